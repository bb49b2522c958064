// The status reply parser, server addresses, and the query against a stand-in server on 127.0.0.1.
#include "support/child_process.h"
#include "support/status_server.h"

#include "formats/server_status.h"
#include "quake/server_query.h"

#include <gtest/gtest.h>
#include <sched.h>

namespace frv {
namespace {

using namespace std::chrono_literals;
using formats::ParseStatusReply;
using formats::ServerStatus;

// Every accepted reply starts with four 0xff bytes and "print\n". The refused cases show that
// missing them, or another word after the bytes, is not a status reply.
const std::string Header = "\xff\xff\xff\xffprint\n";

TEST(StatusReply, NormalReplyGivesInfoAndPlayersAsSent)
{
    std::string why;
    // On failure ParseStatusReply returns no status and fills why, which the assertion prints.
    const std::optional<ServerStatus> status = ParseStatusReply(test::NormalStatusReply, why);
    ASSERT_TRUE(status) << why;
    EXPECT_EQ(status->hostname(), "Stand-in Arena");
    EXPECT_EQ(status->map(), "q2dm1");
    EXPECT_EQ(status->game(), "ctf");
    EXPECT_EQ(status->maxClients, 16);
    // Rules keep the order of the info string. The fourth and the last are checked by position.
    ASSERT_EQ(status->rules.size(), 7u);
    EXPECT_EQ(status->rules[3], (std::pair<std::string, std::string>("deathmatch", "1")));
    EXPECT_EQ(status->rules.back(), (std::pair<std::string, std::string>("version", "3.20")));
    ASSERT_EQ(status->players.size(), 3u);
    EXPECT_EQ(status->players[0].name, "Player One");
    EXPECT_EQ(status->players[0].score, 12);
    EXPECT_EQ(status->players[0].ping, 48);
    // Names keep the bytes as sent, high bits included. SevenBitText makes them readable only when
    // called.
    EXPECT_EQ(status->players[1].name, "\xd2\xe1\xee\xe7\xe5\xf2 X");
    EXPECT_EQ(status->players[1].score, -3);
    EXPECT_EQ(formats::SevenBitText(status->players[1].name), "Ranger X");
    // An empty quoted name is a player with an empty name, not a refusal.
    EXPECT_EQ(status->players[2].name, "");
}

TEST(StatusReply, ShapesOfInfoAndPlayerLines)
{
    // Each case gives the text after Header, the game() expected, and the counts of rules and
    // players.
    struct Case {
        const char* what;
        std::string body;
        std::string game;
        size_t rules;
        size_t players;
    };
    // game() falls back to baseq2 when gamedir is absent or empty, a repeated key counts once with
    // its first value, and a final key without a value still counts as a rule. Fields after the
    // quoted name are ignored, and 256 players are accepted.
    const Case cases[] = {
        {"no gamedir is baseq2, no players", "\\hostname\\x\n", "baseq2", 1, 0},
        {"an empty gamedir is baseq2", "\\gamedir\\\\mapname\\m\n", "baseq2", 2, 0},
        {"a key sent twice keeps its first value", "\\gamedir\\ctf\\gamedir\\rogue\n", "ctf", 1, 0},
        {"a last key without a value", "\\hostname\\x\\needpass\n", "baseq2", 2, 0},
        {"a name holding blanks and quotes' neighbours", "\\a\\b\n1 2 \"a \"b\" c\"\n", "baseq2", 1, 1},
        {"extra fields after the name", "\\a\\b\n1 2 \"n\" 10.0.0.1\n", "baseq2", 1, 1},
        {"256 players",
         "\\a\\b\n" +
             [] {
                 std::string lines;
                 for (int i = 0; i < 256; ++i)
                     lines += "0 0 \"\"\n";
                 return lines;
             }(),
         "baseq2", 1, 256},
    };
    for (const Case& c : cases) {
        std::string why;
        const auto status = ParseStatusReply(Header + c.body, why);
        ASSERT_TRUE(status) << c.what << ": " << why;
        EXPECT_EQ(status->game(), c.game) << c.what;
        EXPECT_EQ(status->rules.size(), c.rules) << c.what;
        EXPECT_EQ(status->players.size(), c.players) << c.what;
    }
}

TEST(StatusReply, HostileShapesAreRefused)
{
    // Five hundred player lines are refused, while the 256 in the case above were accepted.
    std::string thousands = Header + "\\a\\b\n";
    for (int i = 0; i < 500; ++i)
        thousands += "0 0 \"\"\n";
    // Each case breaks one rule. The cases are a size past MaxStatusReplyBytes, a missing final
    // break, numbers out of range or carrying a sign, a name not enclosed in two quotes, an empty
    // info line, another print message, a missing header, and empty input.
    const std::pair<const char*, std::string> cases[] = {
        {"larger than a datagram", Header + "\\a\\" + std::string(formats::MaxStatusReplyBytes, 'x') + "\n"},
        {"no line break", Header + "\\hostname\\endless"},
        {"a player line without its line break", Header + "\\a\\b\n1 2 \"n\""},
        {"hundreds of player lines", thousands},
        {"a score out of range", Header + "\\a\\b\n99999999999 2 \"n\"\n"},
        {"a ping out of range", Header + "\\a\\b\n1 -1000000 \"n\"\n"},
        {"maxclients out of range", Header + "\\maxclients\\100000\n"},
        {"maxclients negative", Header + "\\maxclients\\-1\n"},
        {"maxclients not a number", Header + "\\maxclients\\lots\n"},
        {"a player line without a quoted name", Header + "\\a\\b\n1 2 name\n"},
        {"a player line with one quote", Header + "\\a\\b\n1 2 \"name\n"},
        {"a player line of words", Header + "\\a\\b\nhello there \"n\"\n"},
        {"a number with a plus sign", Header + "\\a\\b\n+1 2 \"n\"\n"},
        {"no server info", Header + "\n"},
        {"another print", Header + "Info string length exceeded\n"},
        {"no header", "print\n\\a\\b\n"},
        {"a challenge reply", "\xff\xff\xff\xff"
                              "challenge 1234\n"},
        {"empty", ""},
    };
    for (const auto& [what, bytes] : cases) {
        std::string why;
        EXPECT_FALSE(ParseStatusReply(bytes, why)) << what;
        // Every refusal comes with a reason.
        EXPECT_FALSE(why.empty()) << what;
    }
}

TEST(StatusReply, SevenBitTextDropsControlCharacters)
{
    // Worked bytes: 0xc1 loses its high bit and becomes 'A'. 0xff and 0x9f lose it too, become
    // 0x7f and 0x1f, and are dropped as control characters, as are 0x01 and 0x7f.
    EXPECT_EQ(formats::SevenBitText("\xc1\x62\x01\x7f\xff\x9f"
                                    "c"),
              "Abc");
    EXPECT_EQ(formats::SevenBitText("plain name"), "plain name");
}

TEST(ServerAddress, FormsPlayersWrite)
{
    struct Case {
        const char* text;
        const char* host;
        uint16_t port;
    };
    // Without a port the address gets 27910. Blanks around the text are trimmed, an IPv6 host may
    // be bracketed with or without a port, and a bare "::1" is taken whole as the host.
    const Case cases[] = {
        {"10.0.0.5", "10.0.0.5", 27910},
        {"10.0.0.5:27911", "10.0.0.5", 27911},
        {" q2.example.org:1 ", "q2.example.org", 1},
        {"[::1]:27912", "::1", 27912},
        {"[fe80::1]", "fe80::1", 27910},
        {"::1", "::1", 27910},
        {"host:65535", "host", 65535},
    };
    for (const Case& c : cases) {
        std::string why;
        const auto address = ParseServerAddress(c.text, why);
        ASSERT_TRUE(address) << c.text << ": " << why;
        EXPECT_EQ(address->host, c.host) << c.text;
        EXPECT_EQ(address->port, c.port) << c.text;
    }
    std::string why;
    // text() brackets an IPv6 host and always writes the port, even the default one.
    EXPECT_EQ(ParseServerAddress("[::1]:27912", why)->text(), "[::1]:27912");
    EXPECT_EQ(ParseServerAddress("h", why)->text(), "h:27910");
}

TEST(ServerAddress, OtherTextsAreRefused)
{
    // The refused forms cover empty or blank text, a missing host or port, port 0 or above 65535,
    // a port that is not plain digits, a broken bracket form, and a host holding a blank, a tab or
    // a slash.
    for (const char* text : {"", "   ", ":27910", "host:", "host:0", "host:65536", "host:12x", "host:-1", "[::1",
                             "[::1]27910", "[]:1", "two words", "tab\there", "a/b", "[::1]:"}) {
        std::string why;
        EXPECT_FALSE(ParseServerAddress(text, why)) << text;
        EXPECT_FALSE(why.empty()) << text;
    }
    std::string why;
    // Only the host's length differs from the accepted "h".
    EXPECT_FALSE(ParseServerAddress(std::string(256, 'h'), why));
}

class StatusQuery : public ::testing::Test {
protected:
    static ServerAddress loopback(uint16_t port) { return ServerAddress{"127.0.0.1", port}; }
};

TEST_F(StatusQuery, AnswerOfTheStandInServer)
{
    test::StandInServer server;
    const StatusAnswer answer = QueryServerStatus(loopback(server.port()), 2s);
    ASSERT_EQ(answer.outcome, StatusAnswer::Outcome::Answered) << answer.why;
    // The query sent is the four 0xff bytes followed by "status\n".
    EXPECT_EQ(server.firstQuery(), "\xff\xff\xff\xffstatus\n");
    EXPECT_EQ(answer.status.hostname(), "Stand-in Arena");
    EXPECT_EQ(answer.status.players.size(), 3u);
    EXPECT_GE(answer.pingMs, 0);
    // pingMs is the round trip in milliseconds, below one second on the loopback.
    EXPECT_LT(answer.pingMs, 1000);
}

TEST_F(StatusQuery, ALostQueryIsSentAgain)
{
    // losing(2) drops the first two queries, so only the third is answered.
    test::StandInServer server(test::StandIn().losing(2));
    const StatusAnswer answer = QueryServerStatus(loopback(server.port()), 3s);
    ASSERT_EQ(answer.outcome, StatusAnswer::Outcome::Answered) << answer.why;
    EXPECT_EQ(server.queries(), 3);
    // pingMs stays under StatusResendEvery, so it is timed from the send that was answered, not
    // from the first.
    EXPECT_LT(answer.pingMs, StatusResendEvery.count());
}

TEST_F(StatusQuery, NoAnswerInTime)
{
    test::StandInServer late(test::StandIn().late(1500ms));
    // The reply comes 1500 ms late, past a 300 ms timeout. The reason names the address and port.
    const StatusAnswer fromLate = QueryServerStatus(loopback(late.port()), 300ms);
    EXPECT_EQ(fromLate.outcome, StatusAnswer::Outcome::NoAnswer);
    EXPECT_EQ(fromLate.why, "No answer from 127.0.0.1:" + std::to_string(late.port()));

    // A port where no server listens also ends as NoAnswer.
    const StatusAnswer fromDead = QueryServerStatus(loopback(test::DeadUdpPort()), 300ms);
    EXPECT_EQ(fromDead.outcome, StatusAnswer::Outcome::NoAnswer);
}

// In a network namespace of its own the lookup can reach no name server, so nothing leaves this machine.
TEST_F(StatusQuery, ANameThatDoesNotResolve)
{
    constexpr int Unresolved = 10, Other = 11, NoNamespace = 77;
    // The lambda's return value comes back as status. unshare(CLONE_NEWNET) moves the caller into
    // a new, empty network namespace.
    const int status = test::exitStatusInChild([] {
        if (unshare(CLONE_NEWNET) != 0)
            return NoNamespace;
        const StatusAnswer answer = QueryServerStatus(ServerAddress{"no-such-server.invalid", 27910}, 500ms);
        // Only the start of the reason is checked. The resolver's own message after it may vary.
        const bool said = answer.why.starts_with("Cannot resolve no-such-server.invalid: ");
        return answer.outcome == StatusAnswer::Outcome::Unresolved && said ? Unresolved : Other;
    });
    if (status == NoNamespace)
        GTEST_SKIP() << "no network namespace of its own for this test";
    EXPECT_EQ(status, Unresolved);
}

TEST_F(StatusQuery, ALateAnswerWithinTheTimeoutCounts)
{
    test::StandInServer late(test::StandIn().late(300ms));
    const StatusAnswer answer = QueryServerStatus(loopback(late.port()), 2s);
    ASSERT_EQ(answer.outcome, StatusAnswer::Outcome::Answered) << answer.why;
    // A 300 ms delay within a 2 s timeout still counts, and the ping reflects the delay, with 50
    // ms of slack.
    EXPECT_GE(answer.pingMs, 250);
}

TEST_F(StatusQuery, OnlyTheAddressAndPortAskedMayAnswer)
{
    const std::string impostor = std::string("\xff\xff\xff\xffprint\n") + "\\hostname\\Impostor\n";
    // The configured reply names another host. Since the hostname read is the expected one, the
    // reply that does not come from the queried address and port is passed over.
    test::StandInServer both(test::StandIn().impostor(impostor));
    const StatusAnswer answer = QueryServerStatus(loopback(both.port()), 2s);
    ASSERT_EQ(answer.outcome, StatusAnswer::Outcome::Answered) << answer.why;
    EXPECT_EQ(answer.status.hostname(), "Stand-in Arena");

    // Here the only reply is from elsewhere, so the query waits out its timeout.
    test::StandInServer onlyOther(test::StandIn().answering("").impostor(impostor));
    EXPECT_EQ(QueryServerStatus(loopback(onlyOther.port()), 400ms).outcome, StatusAnswer::Outcome::NoAnswer);
}

TEST_F(StatusQuery, HostileRepliesAreRefusedNotTrusted)
{
    // The replies are 9000 bytes without a header, 60000 backslashes, an info line without a
    // break, and 3000 line breaks after the info.
    for (const std::string& reply :
         {std::string(9000, 'x'), Header + std::string(60000, '\\'), Header + "\\hostname\\endless",
          std::string("\xff\xff\xff\xffprint\n") + "\\a\\b\n" + std::string(3000, '\n')}) {
        test::StandInServer server(test::StandIn().answering(reply));
        const StatusAnswer answer = QueryServerStatus(loopback(server.port()), 2s);
        // Replies that arrive but do not parse end as NotStatus, never as Answered.
        EXPECT_EQ(answer.outcome, StatusAnswer::Outcome::NotStatus) << reply.size();
        EXPECT_TRUE(answer.why.starts_with("Bad reply from 127.0.0.1:")) << answer.why;
    }
}

TEST_F(StatusQuery, SummaryNamesAnotherMod)
{
    test::StandInServer server;
    const ServerAddress address = loopback(server.port());
    const StatusAnswer answer = QueryServerStatus(address, 2s);
    ASSERT_EQ(answer.outcome, StatusAnswer::Outcome::Answered) << answer.why;
    // The fourth line appears because the profile's mod, rogue, differs from the server's.
    const std::vector<std::string> lines = StatusSummary(address, answer, std::string("rogue"));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Stand-in Arena");
    EXPECT_EQ(lines[1], "map q2dm1, mod ctf");
    // The third line shows the players counted against maxClients, here 3/16, and the measured
    // ping.
    EXPECT_EQ(lines[2], "3/16 players, " + std::to_string(answer.pingMs) + " ms");
    EXPECT_EQ(lines[3], "The server runs mod ctf, the profile plays rogue");
    // The mod comparison ignores case, and no profile mod means no fourth line.
    EXPECT_EQ(StatusSummary(address, answer, std::string("CTF")).size(), 3u);
    EXPECT_EQ(StatusSummary(address, answer, std::nullopt).size(), 3u);
    // An empty mod is taken as baseq2, which differs from ctf.
    EXPECT_EQ(StatusSummary(address, answer, std::string())[3], "The server runs mod ctf, the profile plays baseq2");
}

} // namespace
} // namespace frv
