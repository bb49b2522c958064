// The composer: a snapshot of the live profile, then the game's console commands in their fixed order.
#include "quake/composer.h"

#include "quake/flags.h"
#include "quake/profile_table.h"
#include "store/errors.h"
#include "store/number_rule.h"

namespace frv {

namespace {

uint16_t limitOf(ProfileText field)
{
    return static_cast<uint16_t>(static_cast<uint32_t>(StrToIntDef(ProfileFields().text(field), 0)) & 0xFFFFu);
}

void takeSnapshot()
{
    const IProfileFields& fields = ProfileFields();
    for (const ProfileFieldInfo& field : ProfileFieldTable) {
        // A field that no launch uses has no place in the launch record.
        if (field.kind == FieldKind::Text && field.gameText)
            CurrentGame.*field.gameText = fields.text(field.text);
        else if (field.kind == FieldKind::Number && field.gameLimit)
            CurrentGame.*field.gameLimit = limitOf(field.text);
        else if (field.kind == FieldKind::Switch && field.gameSwitch)
            CurrentGame.*field.gameSwitch = fields.isChecked(field.sw);
    }
    CurrentGame.DMFlags = SumCheckedFlags();
}

// The game's console splits its text at blanks and `;` outside double quotes and strips the quotes, so a value
// holding those reaches it whole only in quotes; a quote or a control character in the value cannot be given
// to it at all. A tab is quoted like a blank.
std::string gameValue(const char* field, const std::string& value)
{
    bool needsQuotes = false;
    for (const unsigned char c : value) {
        if (c == '"' || (c < 0x20 && c != '\t') || c == 0x7f)
            throw Exception(std::string("Le champ ") + field +
                            " contient un caractère que le jeu ne peut pas recevoir "
                            "(guillemet, saut de ligne ou autre caractère de contrôle).");
        if (c == ' ' || c == '\t' || c == ';')
            needsQuotes = true;
    }
    return needsQuotes ? '"' + value + '"' : value;
}

} // namespace

std::string BuildCommandLine(TQuakeGame& game)
{
    takeSnapshot();

    const std::string gameName = gameValue("Game", game.Game);
    const std::string exec = gameValue("Exec", game.Exec);
    const std::string playerName = gameValue("PlayerName", game.PlayerName);
    const std::string server = gameValue("IPServer", game.IPServer);

    std::string line;
    auto item = [&line](bool present, const char* head, const std::string& value = {}) {
        if (present)
            line.append(head).append(value).append(" ");
    };
    item(!game.Game.empty(), "+set game ", gameName);
    item(game.DeathMatch, "+set deathmatch 1");
    item(game.Coop, "+set coop 1");
    item(game.Dedicated, "+set dedicated 1");
    item(game.DMFlags != 0, "+set dmflags ", IntToStr(game.DMFlags));
    item(game.FragLimit != 0, "+set fraglimit ", IntToStr(game.FragLimit));
    item(game.TimeLimit != 0, "+set timelimit ", IntToStr(game.TimeLimit));
    item(game.MaxClients != 0, "+set maxclients ", IntToStr(game.MaxClients));
    item(!game.PlayerName.empty(), "+set playername ", playerName);
    // The engines read the player's name from `name`; `playername` stays for anything that reads it.
    item(!game.PlayerName.empty(), "+set name ", playerName);
    item(!game.IPServer.empty(), "+connect ", server);
    item(game.Cheats, "+set cheats 1");
    item(!game.Exec.empty(), "+exec ", exec);
    return line;
}

} // namespace frv
