// Help > Open: the user's help document, handed to the desktop's viewer.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <exception>

#include "window/TmainFM.h"

void TmainFM::Open2Click() {
    // The document in the working folder comes first, as it always has; the
    // user's manual installed with the editor stands in when there is none.
    const QString name = QStringLiteral("brellmar.pdf");
    // Found from the program, so that any install prefix works: PREFIX/bin
    // holds the program, PREFIX/share/doc/hp9100-editor the manual.
    const QString installed =
        QDir::cleanPath(QCoreApplication::applicationDirPath() +
                        QStringLiteral("/../share/doc/hp9100-editor/brellmar.pdf"));
    OpenHelpFile(!QFileInfo(name).isFile() && QFileInfo(installed).isFile() ? installed : name);
}

bool TmainFM::OpenHelpFile(const QString& name) {
    // Looked up in the working folder as it is now; a folder of that name is no document.
    const QFileInfo document(name);
    if (!document.isFile()) {
        dialogs_->showError(this, QStringLiteral("Cannot find help file"));
        return false;
    }
    // The viewer is started and not waited for; only a request that could
    // not be made at all (no desktop opener, say) is reported.
    bool requested = false;
    try {
        requested = dialogs_->openDocument(document.absoluteFilePath());
    } catch (const std::exception&) {
        requested = false;
    }
    if (!requested) {
        dialogs_->showError(this, QStringLiteral("ERROR: Failed to load help file") + name);
        return false;
    }
    return true;
}
