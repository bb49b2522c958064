// The server field's tool tip against a stand-in server on 127.0.0.1: the mouse rests on eIP, the answer shows.
#include "window_fixture.h"

#include "server_status_tip.h"
#include "support/status_server.h"

#include <QElapsedTimer>
#include <QHelpEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QToolTip>

namespace frv::test {
namespace {

using namespace std::chrono_literals;

// Every test starts with the main window shown and holds the IP field, the Game field and the
// ServerStatusTip child of Form1.
class ServerStatusTipTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        start();
        showMainWindow();
        server = Form1->findChild<QLineEdit*>("eIP");
        game = Form1->findChild<QLineEdit*>("eGame");
        tip = Form1->findChild<ui::ServerStatusTip*>();
        // An assert in SetUp ends the test before any null pointer is used.
        ASSERT_TRUE(server && game && tip);
    }

    void type(QLineEdit* field, const QString& text)
    {
        // Clearing first and then typing makes the text arrive as key presses, the way a user
        // enters it.
        field->clear();
        QTest::keyClicks(field, text);
    }

    // The mouse comes to rest on the server field: the window system's tool-tip event after a move onto it.
    void restOnServerField()
    {
        // Moving the mouse alone does not produce a tool-tip event in the test, so one is sent
        // directly with the field-local point and its screen position.
        const QPoint inside = server->rect().center();
        QTest::mouseMove(server, inside);
        QHelpEvent rest(QEvent::ToolTip, inside, server->mapToGlobal(inside));
        QCoreApplication::sendEvent(server, &rest);
    }

    QLineEdit* server = nullptr;
    QLineEdit* game = nullptr;
    ui::ServerStatusTip* tip = nullptr;
};

TEST_F(ServerStatusTipTest, ShowsWhatTheServerRunsAndAnotherMod)
{
    StandInServer stand;
    type(server, QString::fromStdString(stand.address()));
    type(game, "rogue");
    QSignalSpy shown(tip, &ui::ServerStatusTip::shown);

    QElapsedTimer waited;
    waited.start();
    restOnServerField();
    // The rest must return within 200 ms, so the query runs without blocking the window.
    EXPECT_LT(waited.elapsed(), 200) << "the window waited on the network";
    ASSERT_TRUE(shown.wait(3000));
    const QString text = shown.takeFirst().at(0).toString();
    const QStringList lines = text.split('\n');
    // Four lines are expected: name, map and mod, players, and a last line that appears only
    // because the server's mod (ctf) differs from the profile's game (rogue).
    ASSERT_EQ(lines.size(), 4) << text.toStdString();
    EXPECT_EQ(lines[0], "Stand-in Arena");
    EXPECT_EQ(lines[1], "map q2dm1, mod ctf");
    EXPECT_TRUE(lines[2].startsWith("3/16 players, ")) << lines[2].toStdString();
    EXPECT_EQ(lines[3], "The server runs mod ctf, the profile plays rogue");
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_TRUE(QToolTip::text().contains("Stand-in Arena"));
    EXPECT_EQ(game->text(), "rogue") << "the profile is never changed";

    // A mouse that rests again within a few seconds is answered from what was kept.
    type(game, "ctf");
    restOnServerField();
    // With a kept answer, shown is emitted during the rest itself, so no wait is needed. With the
    // game now ctf, the mismatch line is gone, leaving three lines.
    ASSERT_EQ(shown.size(), 1) << "kept answers show at once";
    EXPECT_EQ(shown.takeFirst().at(0).toString().split('\n').size(), 3);
    // One query in all shows the second rest did not ask the server again.
    EXPECT_EQ(stand.queries(), 1);
}

TEST_F(ServerStatusTipTest, AServerNameIsNeverReadAsMarkup)
{
    // The hostname carries tags and an ampersand, which the tool tip must show escaped as text.
    StandInServer stand(StandIn().answering(std::string("\xff\xff\xff\xffprint\n") + "\\hostname\\<b>Bold</b> & co\n"));
    type(server, QString::fromStdString(stand.address()));
    QSignalSpy shown(tip, &ui::ServerStatusTip::shown);
    restOnServerField();
    ASSERT_TRUE(shown.wait(3000));
    EXPECT_TRUE(QToolTip::text().contains("&lt;b&gt;Bold&lt;/b&gt; &amp; co")) << QToolTip::text().toStdString();
}

TEST_F(ServerStatusTipTest, NoAnswerIsShownToo)
{
    const QString dead = "127.0.0.1:" + QString::number(DeadUdpPort());
    type(server, dead);
    // A 300 ms timeout lets the no-answer text arrive well within the 3-second wait.
    tip->setTimeout(300ms);
    QSignalSpy shown(tip, &ui::ServerStatusTip::shown);
    restOnServerField();
    ASSERT_TRUE(shown.wait(3000));
    EXPECT_EQ(shown.takeFirst().at(0).toString(), "No answer from " + dead);
}

TEST_F(ServerStatusTipTest, AnAnswerAfterTheMouseLeftShowsNothing)
{
    StandInServer stand(StandIn().late(300ms));
    type(server, QString::fromStdString(stand.address()));
    QSignalSpy shown(tip, &ui::ServerStatusTip::shown);
    restOnServerField();
    // The leave event is sent by hand, since moving the mouse alone may not deliver it to the
    // field.
    QTest::mouseMove(Form1->findChild<QLineEdit*>("ePath"));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(server, &leave);
    // The answer comes 300 ms late, after the leave, and must show nothing within a second even
    // though the query was sent.
    EXPECT_FALSE(shown.wait(1000));
    EXPECT_EQ(stand.queries(), 1);
}

} // namespace
} // namespace frv::test
