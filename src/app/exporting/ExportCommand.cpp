// The Export command: assemble the editor's text and hand the program to the
// card-names dialog, which writes the card files beside the source.
#include <QFileInfo>

#include "export/CardFiles.h"
#include "exporting/TsaveFM.h"
#include "window/EditCommands.h"
#include "window/TmainFM.h"

void TmainFM::Export1Click() {
    // The card files are named after the source, so it must be on disk; the
    // program exported is the editor's text, saved or not.
    if (sFileName.isEmpty() || !QFileInfo(sFileName).isFile()) {
        dialogs_->showInformation(this,
                                  QStringLiteral("Please save the text file before exporting"));
        return;
    }
    // Assembled as by Assemble, listing files included; the viewer is left
    // as it was. A failed run has shown its own message.
    if (!AssembleSource()) return;
    if (codeList.empty()) {
        dialogs_->showInformation(this, QStringLiteral("There is no file data to export"));
        return;
    }
    // The dialog and its list live for this one export: leaving the block
    // frees them, also when an error passes through.
    TsaveFM saveFM(*dialogs_, this);
    saveFM.UploadData(hp9100::ProgramKeyCodes(codeList), sFileName);
    const QList<QDateTime> before = hp9100::EditCommands::CardFileTimes(sFileName);
    if (saveFM.exec() == QDialog::Accepted) editCommands->Exported(sFileName, before);
}
