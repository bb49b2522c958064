// The composer: a snapshot of the live profile, then the game's console commands in their fixed order.
#include "quake/quake_game.h"

#include "quake/flags.h"
#include "quake/profile_table.h"
#include "store/number_rule.h"

namespace frv {

TQuakeGame CurrentGame;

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

} // namespace

std::string BuildCommandLine(TQuakeGame& game)
{
    takeSnapshot();

    std::string line;
    auto item = [&line](bool present, const char* head, const std::string& value = {}) {
        if (present)
            line.append(head).append(value).append(" ");
    };
    item(!game.Game.empty(), "+set game ", game.Game);
    item(game.DeathMatch, "+set deathmatch 1");
    item(game.Coop, "+set coop 1");
    item(game.Dedicated, "+set dedicated 1");
    item(game.DMFlags != 0, "+set dmflags ", IntToStr(game.DMFlags));
    item(game.FragLimit != 0, "+set fraglimit ", IntToStr(game.FragLimit));
    item(game.TimeLimit != 0, "+set timelimit ", IntToStr(game.TimeLimit));
    item(game.MaxClients != 0, "+set maxclients ", IntToStr(game.MaxClients));
    item(!game.PlayerName.empty(), "+set playername ", game.PlayerName);
    item(!game.IPServer.empty(), "+connect ", game.IPServer);
    item(game.Cheats, "+set cheats 1");
    item(!game.Exec.empty(), "+exec ", game.Exec);
    return line;
}

} // namespace frv
