// The texts the program shows besides the 24 of the main window: messages, questions, reasons, dialog titles.
// Each has a key in the language file and a default: the text it was designed with (French for the window's
// messages, English for the companion's and the server status), so that a language file without the key reads as
// before. The current language's texts are set once the language is known.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace frv {

enum class Message : std::size_t {
    LaunchFailed,
    NoProgram,
    NotAlongPath,
    NoSuchProgram,
    ProgramIsFolder,
    NotExecutable,
    NoGameFolder,
    SystemError,
    NoProfile,
    ProfileIsDanglingLink,
    ProfileIsLinkLoop,
    ProfileUnreadable,
    ProfileTooLarge,
    NoGameSection,
    CannotWrite,
    SettingRead,
    SettingKey,
    SettingWrite,
    SettingType,
    UnsavedQuestion,
    SaveButton,
    DiscardButton,
    CancelButton,
    TrustQuestion,
    StartButton,
    AboutCaption,
    FlagCaption,
    LanguageCaption,
    GamePathCaption,
    ServerUnresolved,
    ServerUnreachable,
    ServerSilent,
    ServerBadReply,
    ServerGame,
    ServerPlayers,
    ServerOtherMod,
};
inline constexpr std::size_t MessageCount = static_cast<std::size_t>(Message::ServerOtherMod) + 1;

struct MessageKey {
    const char* name;
    const char* defaultText; // %1, %2 ... stand for what the message names
};

// In the order of Message.
inline constexpr std::array<MessageKey, MessageCount> MessageKeys = {{
    {"MSG_LAUNCHFAILED", "Impossible de lancer Quake !"},
    {"MSG_NOPROGRAM", "Path ne nomme aucun programme."},
    {"MSG_NOTALONGPATH", "%1 : aucun programme de ce nom dans le PATH."},
    {"MSG_NOSUCHPROGRAM", "%1 n'existe pas."},
    {"MSG_PROGRAMISFOLDER", "%1 est un dossier, pas un programme."},
    {"MSG_NOTEXECUTABLE", "%1 n'est pas exécutable."},
    {"MSG_NOGAMEFOLDER", "Le dossier du jeu %1 est inaccessible : %2"},
    {"MSG_SYSTEMERROR", "Erreur du système : %1"},
    {"MSG_NOPROFILE", "No profile file %1"},
    {"MSG_PROFILEDANGLINGLINK", "No profile file %1: it is a link to a missing file"},
    {"MSG_PROFILELINKLOOP", "Cannot read %1: it is a link that leads nowhere"},
    {"MSG_PROFILEUNREADABLE", "Cannot read %1"},
    {"MSG_PROFILETOOLARGE", "Larger than %2 MiB, not read: %1"},
    {"MSG_NOGAMESECTION", "%1 has no [GAME] section: is it a profile?"},
    {"MSG_CANNOTWRITE", "Ne peut écrire dans %1"},
    {"MSG_SETTINGREAD", "Erreur à l'obtention des données pour '%1'"},
    {"MSG_SETTINGKEY", "Erreur de création de la clé %1"},
    {"MSG_SETTINGWRITE", "Erreur à définition des données pour '%1'"},
    {"MSG_SETTINGTYPE", "Type de données incorrect pour '%1'"},
    {"MSG_UNSAVED", "Le profil a été modifié.\\nVoulez-vous enregistrer les modifications ?"},
    {"MSG_SAVE", "&Enregistrer"},
    {"MSG_DISCARD", "&Ne pas enregistrer"},
    {"MSG_CANCEL", "Annuler"},
    {"MSG_TRUST", "Ce profil va lancer un programme que vous n'avez jamais lancé depuis Fravelon :\\n\\n%1\\n\\n"
                  "Profil : %2\\n\\nNe le lancez que si vous faites confiance à l'auteur de ce profil."},
    {"MSG_START", "&Lancer"},
    {"MSG_ABOUT", "A propos"},
    {"MSG_FLAGCAPTION", "Add flag"},
    {"MSG_LANGUAGECAPTION", "Language"},
    {"MSG_GAMEPATHCAPTION", "Where is QUAKE2.EXE ?"},
    {"MSG_SERVERUNRESOLVED", "Cannot resolve %1: %2"},
    {"MSG_SERVERUNREACHABLE", "Cannot reach %1: %2"},
    {"MSG_SERVERSILENT", "No answer from %1"},
    {"MSG_SERVERBADREPLY", "Bad reply from %1: %2"},
    {"MSG_SERVERGAME", "map %1, mod %2"},
    {"MSG_SERVERPLAYERS", "%1/%2 players, %3 ms"},
    {"MSG_SERVEROTHERMOD", "The server runs mod %1, the profile plays %2"},
}};

using MessageTexts = std::array<std::string, MessageCount>;

// A message as the language file holds it, made ready to show: "\n" (backslash, n) breaks the line, since an INI
// value is one line.
std::string MessageFromFile(std::string_view stored);

// Every message's default.
MessageTexts DefaultMessages();

// The messages of the current language; until a language is set, the defaults.
void UseMessages(const MessageTexts& texts);
const std::string& Text(Message message);

// The message with %1, %2 ... replaced by `arguments`, in order; a number with no argument stays as it is.
// What is put in is never read again, so an argument holding "%2" stays as it is.
std::string Text(Message message, std::initializer_list<std::string_view> arguments);

} // namespace frv
