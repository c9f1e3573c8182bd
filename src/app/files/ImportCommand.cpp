// File > Import: a card file, marked cards, a digest or a listing back into
// the editor as a new source, to be read, changed, assembled and saved; and
// Run > Memory to Source, the same for the calculator's memory.
#include <QFileInfo>
#include <QMainWindow>

#include "common/Dialogs.h"
#include "editing/SourceEdit.h"
#include "files/FileCommands.h"
#include "files/SourceImport.h"
#include "model/SourceModel.h"

namespace hp9100 {

namespace {

FileDialogRequest ImportRequest() {
    FileDialogRequest request;
    request.title = QStringLiteral("Import 9100B Program");
    // The content tells the kinds apart, so any entry opens any of them.
    request.filters = {QStringLiteral("Card and Listing Files (*.mcf *.ocf *.lst *.txt)"),
                       QStringLiteral("Card Files (*.mcf)"),
                       QStringLiteral("Marked Cards (*.ocf)"),
                       QStringLiteral("Listings (*.lst)"),
                       QStringLiteral("Digests (*.txt)"),
                       QStringLiteral("All Files (*)")};
    request.fileMustExist = true;
    return request;
}

}  // namespace

void FileCommands::Import() {
    if (AskSaveChanges()) {
        ImportSource(QString());
    }
}

void FileCommands::ImportSource(const QString& path) {
    QString target = path;
    if (target.isEmpty()) {
        target = dialogs_.getOpenFileName(&window_, ImportRequest());
        if (target.isEmpty()) {
            return;
        }
    }
    // Read before anything changes: a file that holds no program leaves the
    // editor with the text the user chose to keep.
    const ImportedSource imported = ImportSourceFile(target);
    if (!imported.ok()) {
        dialogs_.showError(&window_, imported.failure);
        return;
    }

    PutImportedText(imported.text);
    // Named after its origin; the card file is no source, so the recent
    // list is left alone.
    source_.SetFile(QString(), target);
    Imported(target);
}

void FileCommands::MemoryToSource(const ProgramImage& image) {
    if (!AskSaveChanges()) {
        return;
    }
    const ImportedSource imported = ImportMemorySource(image);
    if (!imported.ok()) {
        dialogs_.showError(&window_, imported.failure);
        return;
    }
    PutImportedText(imported.text);
    source_.SetFromMemory();
    Message(QStringLiteral("Memory taken as a new source: save it to keep it"));
}

void FileCommands::PutImportedText(const QString& text) {
    IgnoreChanges();
    editor_.LoadText(text);
    emit sourceReplaced();
    editor_.FocusIfPossible();
    // A new source, as after New. The encoding of the last file loaded stays
    // in force, as it does for New.
    source_.ClearAssembly();
    // The text exists only in the editor: closing, New or Open must offer to
    // save it. Set here, not by the replacement's own change notifications,
    // which the quiet period ignores.
    source_.SetModified(true);
}

void FileCommands::Imported(const QString& path) {
    Message(QStringLiteral("Imported %1 as a new source: save it to keep it")
                .arg(QFileInfo(path).fileName()));
}

}  // namespace hp9100
