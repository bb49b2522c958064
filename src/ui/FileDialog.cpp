// File dialogs and their test hook.
#include "FileDialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <optional>

namespace frv::ui {

namespace {

// While true, execute shows nothing and answers from the queue instead; answerInsteadOfShowing
// sets it.
bool answering = false;
// A function-local static, so the queue exists on first use; an empty optional in it stands for a
// cancel.
std::deque<std::optional<QString>>& answers()
{
    static std::deque<std::optional<QString>> queue;
    return queue;
}

// Native engine names a Linux or macOS user may pick for the game.
const QStringList nativeGameNames = {"quake2", "q2pro", "yquake2", "q2repro", "quake2.x86_64", "quake2.exe"};

// Off Windows, "*.*" would match only names with a dot, so it becomes "*", and a "quake2.exe"
// pattern is widened to the listed native names.
QStringList nativePatterns(const QString& pattern)
{
#ifdef _WIN32
    return {pattern};
#else
    if (pattern == "*.*")
        return {"*"};
    if (pattern.compare("quake2.exe", Qt::CaseInsensitive) == 0)
        return nativeGameNames;
    return {pattern};
#endif
}

} // namespace

// The filter alternates descriptions and patterns, split on "|": off Windows, "All (*.*)|*.*"
// becomes "All (*.*) (*)". A trailing description with no patterns after it is dropped by the i +
// 1 bound.
QStringList NameFilters(const QString& filter)
{
    QStringList result;
    const QStringList parts = filter.split('|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(';', Qt::SkipEmptyParts))
            patterns += nativePatterns(pattern.trimmed());
        result += parts[i] + " (" + patterns.join(' ') + ")";
    }
    return result;
}

FileDialog::FileDialog(Mode mode, QString title, QString filter, QString defaultSuffix, QString fileName)
    : mode_(mode), title_(std::move(title)), filter_(std::move(filter)), defaultSuffix_(std::move(defaultSuffix)),
      fileName_(std::move(fileName))
{
}

bool FileDialog::execute(QWidget* parent)
{
    // Every call is recorded, even when the queue is empty; an empty queue then answers as a
    // cancel.
    if (answering) {
        shown().push_back({title_, fileName_, filter_, mode_});
        std::optional<QString> answer;
        if (!answers().empty()) {
            answer = answers().front();
            answers().pop_front();
        }
        if (!answer)
            return false;
        fileName_ = QFileInfo(*answer).absoluteFilePath();
        return true;
    }

    QFileDialog dialog(parent, title_);
    dialog.setAcceptMode(mode_ == Mode::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(mode_ == Mode::Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(NameFilters(filter_));
    dialog.setDefaultSuffix(defaultSuffix_);
    if (!fileName_.isEmpty()) {
        const QFileInfo seed(fileName_);
        // A bare name has "." as its path, so the dialog keeps its own starting folder and only
        // preselects the name.
        if (seed.path() != ".")
            dialog.setDirectory(seed.absolutePath());
        dialog.selectFile(seed.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    fileName_ = QFileInfo(dialog.selectedFiles().front()).absoluteFilePath();
    return true;
}

// Switching either way empties both the queue and the record, so no answer or record carries over
// from an earlier use.
void FileDialog::answerInsteadOfShowing(bool answer)
{
    answering = answer;
    answers().clear();
    shown().clear();
}

void FileDialog::setNextFileName(const QString& chosen)
{
    answers().push_back(chosen);
}

void FileDialog::setNextCancel()
{
    answers().push_back(std::nullopt);
}

std::deque<FileDialog::Shown>& FileDialog::shown()
{
    static std::deque<Shown> record;
    return record;
}

} // namespace frv::ui
