#include "listing/ListingRefusal.h"

#include "common/FailureText.h"

namespace hp9100 {

void ShowRefusedListingFiles(Dialogs& dialogs, QWidget* parent,
                             const std::vector<Failure>& failed) {
    const QString text = RefusedListingText(failed);
    if (!text.isEmpty()) {
        dialogs.showError(parent, text);
    }
}

}  // namespace hp9100
