// The Game and Exec fields offer what lies beside the game: its mod folders, and the scripts of the chosen mod and
// of baseq2. The lists are read when a field takes the focus, and read again only when the game or the mod has
// changed since.
#pragma once

#include <QObject>

class QLineEdit;

namespace frv {
class IProfileFields;
}

namespace frv::ui {

class ModCompletion final : public QObject {
    Q_OBJECT
public:
    // `profile` gives the game's path and the mod that the lists follow.
    ModCompletion(QLineEdit* game, QLineEdit* exec, const frv::IProfileFields& profile);

signals:
    // A completion was chosen: an edit of the field like a typed one.
    void chosen();
};

} // namespace frv::ui
