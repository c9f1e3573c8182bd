// New, Open, Save, Save As and the question before discarding changes.
#include "files/FileCommands.h"

#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QStatusBar>
#include <QTimer>

#include "common/Dialogs.h"
#include "common/FailureText.h"
#include "editing/EditorLines.h"
#include "editing/SourceEdit.h"
#include "files/SourceFile.h"
#include "model/SourceModel.h"

namespace hp9100 {

namespace {

const QString kSaveChangesQuestion = QStringLiteral("File has changed\r\rSave changes?");
const QString kSourcePattern = QStringLiteral("*.asm");

// "All Files" must show every name; "*.*" would hide the names without a dot.
const QStringList kSourceFilters = {QStringLiteral("Source Files (*.asm)"),
                                    QStringLiteral("All Files (*)")};

FileDialogRequest OpenRequest() {
    FileDialogRequest request;
    request.title = QStringLiteral("Open 9100B Source File");
    request.filters = kSourceFilters;
    request.defaultSuffix = QStringLiteral("asm");
    request.presetName = kSourcePattern;
    request.fileMustExist = true;
    return request;
}

FileDialogRequest SaveRequest(const QString& path) {
    FileDialogRequest request;
    request.title = QStringLiteral("Save 9100B Source File");
    request.filters = kSourceFilters;
    request.defaultSuffix = QStringLiteral("asm");
    request.presetName = path.isEmpty() ? kSourcePattern : path;
    request.confirmOverwrite = true;
    return request;
}

}  // namespace

FileCommands::FileCommands(QMainWindow& window, SourceEdit& editor, SourceModel& source,
                           Dialogs& dialogs, QTimer& changeTimer, const SharedFiles& sharedFiles)
    : QObject(&window),
      window_(window),
      editor_(editor),
      source_(source),
      dialogs_(dialogs),
      changeTimer_(changeTimer),
      sharedFiles_(sharedFiles) {}

void FileCommands::New() {
    if (AskSaveChanges()) {
        NewSource();
    }
}

void FileCommands::Open() {
    if (AskSaveChanges()) {
        OpenSource(QString());
    }
}

void FileCommands::Save() {
    if (SaveSource(source_.sFileName(), SaveMode::Save)) Saved(source_.sFileName());
}

void FileCommands::SaveAs() {
    if (SaveSource(source_.sFileName(), SaveMode::SaveAs)) Saved(source_.sFileName());
}

bool FileCommands::AskSaveChanges() {
    if (!source_.bAssModified()) {
        return true;
    }
    switch (dialogs_.askYesNoCancel(&window_, kSaveChangesQuestion)) {
        case Answer::Yes:
            return SaveSource(source_.sFileName(), SaveMode::Save);
        case Answer::No:
            return true;
        case Answer::Cancel:
            break;
    }
    return false;
}

bool FileCommands::SaveSource(const QString& path, SaveMode mode) {
    QString target = path;
    bool usedDialog = false;
    if (target.isEmpty() || mode == SaveMode::SaveAs) {
        // An imported source is offered a name beside the file it came from:
        // "prog.mcf" proposes "prog.asm" in the same folder.
        QString proposed = path;
        if (proposed.isEmpty() && !source_.sImportedFrom().isEmpty()) {
            const QFileInfo origin(source_.sImportedFrom());
            proposed = origin.dir().filePath(origin.completeBaseName() + QStringLiteral(".asm"));
        }
        // An example is offered its own name, in the dialog's folder: the
        // installed examples are not the user's to write over.
        if (proposed.isEmpty() && !source_.sExample().isEmpty()) {
            proposed = QFileInfo(source_.sExample()).fileName();
        }
        target = dialogs_.getSaveFileName(&window_, SaveRequest(proposed));
        if (target.isEmpty()) {
            return false;
        }
        usedDialog = true;
    }
    if (!MayOverwriteOnDisk(target)) {
        return false;
    }

    // The new file replaces the old one only once it is complete, so a full
    // disk or a broken write never costs the user the copy already on disk.
    // A file still arriving in the editor is saved whole.
    editor_.FinishLoading();
    const EncodedSource encoded =
        EncodeSource(EditorText(*editor_.document()), source_.sourceEncoding);
    const Result<void> written = WriteSourceFile(target, encoded.bytes);
    if (!written.ok()) {
        // The second line says why: a full disk, a folder that takes no new
        // file, a file that may not be written.
        dialogs_.showError(&window_, SaveFailedText(written.failure()));
        return false;
    }
    // A Latin-1 source that gained a character Latin-1 lacks is now UTF-8.
    source_.sourceEncoding = encoded.encoding;
    source_.RememberSourceOnDisk(IdentityOf(target));

    source_.SetFile(target);
    if (usedDialog) {
        emit fileChosen();
    }
    source_.SetModified(false);
    return true;
}

void FileCommands::OpenSource(const QString& path) {
    QString target = path;
    if (target.isEmpty()) {
        target = dialogs_.getOpenFileName(&window_, OpenRequest());
        if (target.isEmpty()) {
            return;
        }
    }

    IgnoreChanges();

    // Taken before the read: a change made while it reads shows as a change.
    const FileIdentity onDisk = IdentityOf(target);
    const Result<OpenedSource> read = ReadSourceFile(target);
    if (!read.ok()) {
        dialogs_.showError(&window_, OpenFailedText(read.failure()));
        return;
    }
    const OpenedSource& opened = read.value();
    // The document ends a line at U+2029 but keeps U+2028 inside one; both
    // are line breaks to the assembler and the command line, so to the editor too.
    QString text = opened.text;
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    editor_.LoadText(text);
    emit sourceReplaced();
    source_.sourceEncoding = opened.encoding;
    source_.RememberSourceOnDisk(onDisk);

    source_.ClearAssembly();
    source_.SetFile(target);
    source_.SetModified(false);
    emit fileChosen();
}

void FileCommands::NewSource() {
    // The encoding of the last file loaded stays in force for the new source.
    IgnoreChanges();
    editor_.clear();
    emit sourceReplaced();
    editor_.FocusIfPossible();
    source_.sourceOnDisk = {};
    source_.SetModified(false);
    source_.ClearAssembly();
    source_.SetFile(QString());
}

void FileCommands::IgnoreChanges() {
    source_.bIgnoreMemoUpdate = true;
    EnableChangeTimer();
}

void FileCommands::EnableChangeTimer() {
    if (!changeTimer_.isActive()) {
        changeTimer_.start();
    }
}

void FileCommands::Saved(const QString& path) {
    const QFileInfo file(path);
    Message(QStringLiteral("Saved %1 in %2")
                .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath())));
}

void FileCommands::Message(const QString& text) { window_.statusBar()->showMessage(text, 5000); }

}  // namespace hp9100
