#include "listing/ListingRefusal.h"

namespace hp9100 {

void ShowRefusedListingFiles(Dialogs& dialogs, QWidget* parent,
                             const std::vector<FailedOutput>& failed) {
    QString text;
    for (const FailedOutput& output : failed) {
        if (output.result.problem == WriteProblem::IsSource) {
            text += QLatin1Char('\n') + QString::fromStdString(SourceRefusalText(output.path));
        }
    }
    if (!text.isEmpty()) {
        dialogs.showError(parent, QStringLiteral("ERROR: Failed to save listing file") + text);
    }
}

}  // namespace hp9100
