// The current file changed on disk by another program (a second editor, a
// version-control checkout): a Save asks before writing over it, and coming
// back to the window says so and offers to reload. Nothing is reloaded and
// no change in the editor is dropped without the user's word.
#include <QApplication>
#include <QFile>
#include <QScopedValueRollback>
#include <QTimer>

#include "text/QuotedName.h"
#include "window/TmainFM.h"

namespace {

// A name with a line break or bytes that are no UTF-8 is escaped as the
// command line prints it, so the box shows it on one line as it is on disk.
QString Quoted(const QString& path) {
    const std::string name = QFile::encodeName(path).toStdString();
    return QLatin1Char('"') + QString::fromStdString(hp9100::QuotedName(name)) + QLatin1Char('"');
}

QString SaveOverChangedText(const QString& path) {
    return Quoted(path) +
           QStringLiteral(
               "\n\nThis file has been changed on disk by another program since it was opened "
               "or saved here.\n\nSave anyway, and write over the changes made there?");
}

QString SaveOverRemovedText(const QString& path) {
    return Quoted(path) +
           QStringLiteral(
               "\n\nThis file has been deleted or moved by another program since it was opened "
               "or saved here.\n\nSave it again under this name?");
}

QString ReloadText(const QString& path, bool unsavedChanges) {
    return Quoted(path) +
           QStringLiteral("\n\nThis file has been changed on disk by another program.\n\n") +
           (unsavedChanges ? QStringLiteral("Reload it from disk? The changes you have not "
                                            "saved would be lost.")
                           : QStringLiteral("Reload it from disk?"));
}

QString RemovedText(const QString& path) {
    return Quoted(path) + QStringLiteral(
                              "\n\nThis file has been deleted or moved by another program. The "
                              "text stays in the editor; save it to write the file again.");
}

}  // namespace

void TmainFM::RememberSourceOnDisk(const hp9100::FileIdentity& identity) {
    sourceOnDisk.known = identity;
    sourceOnDisk.told = identity;
}

bool TmainFM::MayOverwriteOnDisk(const QString& target) {
    // Another name was chosen in the Save dialog, which asks itself before
    // replacing a file.
    if (target != sFileName || !sourceOnDisk.known.exists) {
        return true;
    }
    const hp9100::FileIdentity now = hp9100::IdentityOf(target);
    if (now == sourceOnDisk.known) {
        return true;
    }
    // Answered here, so not asked again when the window is next activated.
    sourceOnDisk.told = now;
    // Enter keeps what is on disk: writing over it cannot be undone.
    return dialogs_->askYesNoCancel(
               this, now.exists ? SaveOverChangedText(target) : SaveOverRemovedText(target),
               hp9100::Answer::No) == hp9100::Answer::Yes;
}

void TmainFM::QueueSourceCheck() {
    if (sourceCheckQueued_) {
        return;
    }
    sourceCheckQueued_ = true;
    // A box shown from inside the activation would take the activation away
    // again before it has finished.
    QTimer::singleShot(0, this, [this] {
        sourceCheckQueued_ = false;
        CheckSourceOnDisk();
    });
}

void TmainFM::CheckSourceOnDisk() {
    // While a box of the window's own is up, its answer comes first; the
    // window's next activation looks again.
    if (checkingSource_ || QApplication::activeModalWidget() != nullptr || sFileName.isEmpty() ||
        !sourceOnDisk.known.exists) {
        return;
    }
    const hp9100::FileIdentity now = hp9100::IdentityOf(sFileName);
    if (now == sourceOnDisk.known || now == sourceOnDisk.told) {
        return;
    }
    sourceOnDisk.told = now;
    const QScopedValueRollback<bool> checking(checkingSource_, true);
    if (!now.exists) {
        // The editor now holds the only copy of the text: closing the window
        // or opening another file must offer to save it.
        bAssModified = true;
        dialogs_->showInformation(this, RemovedText(sFileName));
    } else if (dialogs_->askYesNoCancel(this, ReloadText(sFileName, bAssModified),
                                        bAssModified ? hp9100::Answer::No : hp9100::Answer::Yes) ==
               hp9100::Answer::Yes) {
        // The same reading as Open, so the encoding is found afresh.
        OpenSource(sFileName);
    }
}
