// The open and save file dialogs, through one door so that tests can answer them in advance.
#pragma once

#include <QString>
#include <QStringList>
#include <deque>

class QWidget;

namespace frv::ui {

class FileDialog {
public:
    enum class Mode { Open, Save };

    // `filter`: description and pattern pairs joined by "|", the first pair preselected.
    FileDialog(Mode mode, QString title, QString filter, QString defaultSuffix = {}, QString fileName = {});

    // The file name the dialog keeps between uses: it opens seeded with it, and a confirmed dialog sets it
    // to the chosen file's full path.
    const QString& fileName() const { return fileName_; }
    void setFileName(const QString& fileName) { fileName_ = fileName; }
    // Where the dialog opens when its file name names no folder, and the places listed beside its files.
    void setStartFolder(const QString& folder) { startFolder_ = folder; }
    void setPlaces(const QStringList& folders) { places_ = folders; }
    const QString& title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }
    const QString& filter() const { return filter_; }
    Mode mode() const { return mode_; }

    // Shows the dialog; true when a file was chosen. A save dialog asks before overwriting a file.
    bool execute(QWidget* parent);

    // For tests: answer dialogs from a queue instead of showing them; an empty queue cancels.
    static void answerInsteadOfShowing(bool answer);
    static void setNextFileName(const QString& chosen);
    static void setNextCancel();
    struct Shown {
        QString title;
        QString seed; // the file name it opened with
        QString filter;
        Mode mode;
        QString folder; // the folder it opened in
        QStringList places;
    };
    static std::deque<Shown>& shown();

private:
    Mode mode_;
    QString title_;
    QString filter_;
    QString defaultSuffix_;
    QString fileName_;
    QString startFolder_;
    QStringList places_;

    // The folder the dialog opens in: the seed's when it names one, else the start folder.
    QString openingFolder() const;
};

// "Description|pattern;pattern|..." as Qt name filters. On Linux and macOS "*.*" matches every file and a
// pattern naming the Windows game executable also matches the native engines' names.
QStringList NameFilters(const QString& filter);

} // namespace frv::ui
