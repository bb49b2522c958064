// File dialogs and their test hook.
#include "file_dialog.h"

#include "platform/paths.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QUrl>
#include <optional>

namespace frv::ui {

namespace {

// While this is true, execute records each use and answers from the queue instead of showing a
// dialog. Only answerInsteadOfShowing sets it.
bool answering = false;
std::deque<std::optional<QString>>& answers()
{
    // A function-local static exists from its first use, whatever the order of static
    // initialisation; an empty optional in it stands for a cancel.
    static std::deque<std::optional<QString>> queue;
    return queue;
}

} // namespace

QStringList NameFilters(const QString& filter)
{
    QStringList result;
    const QStringList parts = filter.split('|');
    // Parts are taken two at a time, so a trailing description without patterns is dropped:
    // "A|*.x;*.y|B" gives only "A (…)", with each of *.x and *.y expanded by NativeFilePatterns.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(';', Qt::SkipEmptyParts))
            for (const std::string& native : platform::NativeFilePatterns(pattern.trimmed().toStdString()))
                patterns += QString::fromStdString(native);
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
    // The test path records what a real dialog would have opened with, then takes the front
    // answer. An empty queue and a queued nullopt both count as a cancel.
    if (answering) {
        shown().push_back({title_, fileName_, filter_, mode_, openingFolder(), places_});
        std::optional<QString> answer;
        if (!answers().empty()) {
            answer = answers().front();
            answers().pop_front();
        }
        if (!answer)
            return false;
        // A relative answer is made absolute against the working directory, as a chosen file would
        // be.
        fileName_ = QFileInfo(*answer).absoluteFilePath();
        return true;
    }

    QFileDialog dialog(parent, title_);
    dialog.setAcceptMode(mode_ == Mode::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(mode_ == Mode::Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(NameFilters(filter_));
    dialog.setDefaultSuffix(defaultSuffix_);
    if (!places_.isEmpty()) {
        // The places are ours only in Qt's own dialog: a desktop's native one keeps its own list.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        QList<QUrl> urls;
        for (const QString& folder : places_)
            urls += QUrl::fromLocalFile(folder);
        dialog.setSidebarUrls(urls);
    }
    const QString folder = openingFolder();
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    // Only the name part is preselected; the folder was set just above from openingFolder.
    if (!fileName_.isEmpty())
        dialog.selectFile(QFileInfo(fileName_).fileName());
    // A cancel, or an accept with no selection, leaves fileName_ as it was, so the next use opens
    // with the same seed.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    fileName_ = QFileInfo(dialog.selectedFiles().front()).absoluteFilePath();
    return true;
}

QString FileDialog::openingFolder() const
{
    const QFileInfo seed(fileName_);
    // A bare name such as "a.frv" has the path ".", so it names no folder and the start folder is
    // used. "/x/a.frv" opens in "/x".
    if (!fileName_.isEmpty() && seed.path() != ".")
        return seed.absolutePath();
    return startFolder_;
}

// Switching either way clears both the queue and the record, so no answers or records carry over
// from a previous test.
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
