/*
 * Finds the program's folders and prepares the user's data folder at start. The shipped data
 * folder is the executable's own folder when it holds a crops folder, otherwise a path set at
 * build time relative to it. The user folder is the platform's writable application data location,
 * or .local/share under the home folder when that location is not absolute. prepareUserFolder
 * checks the user folder first; a problem there is shown, kept in folders.userProblem, and stops
 * any copying. Otherwise files are copied from an old folder, and whatever was not copied is
 * reported in one message.
 */
#include "ui/platform/ProgramFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <filesystem>

#include "model/UserFiles.h"
#include "ui/platform/DialogService.h"

namespace korvel::ui {

namespace {

std::filesystem::path toPath(const QString& folder)
{
    return std::filesystem::path(folder.toStdString());
}

} // namespace

QString shippedDataFolder(const QString& executableFolder)
{
    const QDir beside(executableFolder);
    if (QFileInfo(beside.filePath(QStringLiteral("crops"))).isDir())
        return beside.absolutePath();
    // cleanPath resolves the relative part into a plain path.
    return QDir::cleanPath(beside.absoluteFilePath(QStringLiteral(KORVEL_DATA_FROM_BIN)));
}

QString userDataFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (QDir::isAbsolutePath(folder))
        return folder;
    // A relative XDG_DATA_HOME is to be ignored; taken as it stands it would be the working folder.
    return QDir(QDir::homePath()).filePath(QStringLiteral(".local/share/") + QCoreApplication::applicationName());
}

ProgramFolders runningProgramFolders()
{
    return {shippedDataFolder(QCoreApplication::applicationDirPath()), userDataFolder()};
}

QString showUserFolderProblem(const QString& userFolder, const korvel::UserFiles::FolderProblems& problems,
                              QWidget* parent)
{
    // Each problem reads as the folder in native separators, then the system's reason in the local
    // encoding, ending with a full stop.
    const auto inTheWay = [](const korvel::UserFiles::FolderProblem& problem) {
        return QStringLiteral("in the folder ") +
               QDir::toNativeSeparators(QString::fromStdString(problem.where.string())) + QStringLiteral(": ") +
               QString::fromLocal8Bit(problem.reason.c_str()) + QLatin1Char('.');
    };
    const korvel::UserFiles::FolderProblem& custom = problems.customCrops;
    const korvel::UserFiles::FolderProblem& inputs = problems.inputs;
    QString text;
    // When both kinds fail in the same folder for the same reason, one sentence names both.
    if (custom && inputs && custom.where == inputs.where && custom.reason == inputs.reason)
        text = QStringLiteral("Your custom crops and your last inputs cannot be kept ") + inTheWay(custom);
    else if (custom && inputs)
        text = QStringLiteral("Your custom crops cannot be kept ") + inTheWay(custom) +
               QStringLiteral("  Your last inputs cannot be kept ") + inTheWay(inputs);
    else if (custom)
        text = QStringLiteral("Your custom crops cannot be kept ") + inTheWay(custom);
    else
        text = QStringLiteral("Your last inputs cannot be kept ") + inTheWay(inputs);
    // The second paragraph tells what still works: with custom crops untouched only the inputs are
    // lost, and otherwise the shipped crops still work and the inputs' fate depends on whether
    // they failed too.
    if (!custom)
        text += QStringLiteral("\n\nYour custom crops are still kept in the folder ") +
                QDir::toNativeSeparators(QDir(userFolder).filePath(QStringLiteral("crops/custom"))) +
                QStringLiteral(" and can be saved and deleted as usual, but your inputs will not be kept for the next "
                               "start.");
    else
        text += QStringLiteral("\n\nThe shipped crops are listed and can be evaluated as usual, but custom crops "
                               "cannot be saved or deleted") +
                (inputs ? QStringLiteral(", and your inputs will not be kept for the next start.")
                        : QStringLiteral(".  Your last inputs are still kept for the next start."));
    showMessage(parent, text, MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("File Error"));
    // The text is returned so the caller can keep it after the message closes.
    return text;
}

void prepareUserFolder(ProgramFolders& folders, const QString& oldFolder, QWidget* parent)
{
    // An empty user folder means nothing is checked or copied.
    if (folders.user.isEmpty())
        return;
    // A folder problem ends preparation, so nothing is copied into a folder that cannot keep
    // files.
    if (const korvel::UserFiles::FolderProblems problems = korvel::UserFiles::folderProblems(toPath(folders.user))) {
        folders.userProblem = showUserFolderProblem(folders.user, problems, parent);
        return;
    }
    if (oldFolder.isEmpty())
        return;
    const korvel::UserFiles::CopyOutcome outcome =
        korvel::UserFiles::copyFromOldPlace(toPath(oldFolder), toPath(folders.user));
    // Nothing to report means no message is shown.
    if (outcome.empty())
        return;
    const auto names = [](const std::vector<korvel::UserFiles::NotCopied>& files) {
        QStringList list;
        for (const korvel::UserFiles::NotCopied& file : files)
            list << QDir::toNativeSeparators(QString::fromStdString(file.file.string())) + QStringLiteral(" (") +
                        QString::fromLocal8Bit(file.why.c_str()) + QLatin1Char(')');
        // One file per line, each followed by its reason in parentheses.
        return list.join(QLatin1Char('\n'));
    };
    const QString user = QDir::toNativeSeparators(folders.user);
    const QString old = QDir::toNativeSeparators(oldFolder);
    QString text =
        QStringLiteral("Your last inputs and custom crops are now kept in the folder ") + user + QStringLiteral(".");
    // The sections follow in a fixed order: the record problem, then files to retry, files never
    // retried, and files kept because of a name clash.
    if (!outcome.recordProblem.empty())
        text += QStringLiteral("  Nothing was copied there from the folder ") + old +
                QStringLiteral(", because the record of what was copied cannot be kept: ") +
                QDir::toNativeSeparators(QString::fromLocal8Bit(outcome.recordProblem.c_str())) +
                QStringLiteral(".\n\nWithout it, crops you delete could come back.  Remove or repair that file, "
                               "or copy your files over by hand; the next start tries again.");
    if (!outcome.failed.empty())
        text += QStringLiteral("  These files could not be copied there from the folder ") + old +
                QStringLiteral(":\n\n") + names(outcome.failed) +
                QStringLiteral("\n\nThey are still in the old folder; the next start tries them again.");
    if (!outcome.cannotBe.empty())
        text += QStringLiteral("\n\nThese files cannot be copied from the folder ") + old + QStringLiteral(":\n\n") +
                names(outcome.cannotBe) +
                QStringLiteral("\n\nThey are still in the old folder and are not tried again.  Copy over by hand "
                               "what you want to keep, once you can read it, or make the crop again in "
                               "\"Manage Custom Crops\".");
    if (!outcome.kept.empty())
        text += QStringLiteral("\n\nThese files were not copied from the folder ") + old +
                QStringLiteral(", because your folder holds a different file or crop of the same name, which is "
                               "kept:\n\n") +
                names(outcome.kept) +
                QStringLiteral("\n\nThey are still in the old folder; copy over by hand what you want to keep.");
    // All sections go out in one message, under the same title the folder problem uses.
    showMessage(parent, text, MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("File Error"));
}

} // namespace korvel::ui
