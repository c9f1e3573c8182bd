// Help > Open: the user's help document, handed to the desktop's viewer.
#include <QFileInfo>
#include <exception>

#include "TmainFM.h"

void TmainFM::Open2Click() { OpenHelpFile(QStringLiteral("brellmar.pdf")); }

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
