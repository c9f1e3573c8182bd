// The last five source files: the store "tolvane.dat" in the working folder,
// menuList, and the items RFile1 to RFile5 of the submenu "Recent Files".
#include <QAction>
#include <QFileInfo>
#include <algorithm>

#include "LiveToolTip.h"
#include "TmainFM.h"
#include "export/ScrambledTextFile.h"
#include "text/TextHelpers.h"

namespace {

const std::string kRecentFilesStore = "tolvane.dat";
constexpr int kRecentFileCount = 5;

// A file the user can open again: a link counts when its target exists, a folder never.
bool RecentFileExists(const QString& path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

// Two paths name one entry when they agree after folding A to Z, and only those letters.
std::string FoldedPath(const QString& path) { return hp9100::AsciiLower(path.toStdString()); }

// A menu reads "&" as the mark of a mnemonic; doubled, it shows as itself.
QString MenuCaption(const QString& text) {
    QString caption = text;
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return caption;
}

}  // namespace

void TmainFM::SyncRecentFiles(bool bSave) {
    std::vector<std::string> lines;
    if (!bSave) {
        // A store that exists but cannot be opened costs this run the list,
        // not its start: the reason is shown and the list stays as it was.
        try {
            if (!recentFilesStore.load(kRecentFilesStore, lines)) {
                return;
            }
        } catch (const hp9100::ScrambledFileOpenError& error) {
            dialogs_->showError(this, QString::fromStdString(error.what()));
            return;
        }
        for (std::string& line : lines) {
            if (hp9100::TakeNumberPrefix(line, true) == 0) {
                menuList.append(QString::fromStdString(line));
            }
        }
        return;
    }
    for (const QString& path : menuList) {
        // The store holds characters up to U+00FF only; a path beyond that is
        // left out, so the other recent files are still kept.
        const bool storable =
            std::all_of(path.cbegin(), path.cend(), [](QChar ch) { return ch.unicode() <= 0xFF; });
        if (storable) lines.push_back(hp9100::MakeNumberPrefix(0) + path.toStdString());
    }
    // A store that cannot be written costs only this run's list; nothing is shown.
    recentFilesStore.save(kRecentFilesStore, lines);
}

void TmainFM::PromoteRecentFile() {
    const std::string key = FoldedPath(sFileName);
    for (qsizetype i = 0; i < menuList.size(); ++i) {
        if (FoldedPath(menuList.at(i)) == key) {
            menuList.removeAt(i);
            break;
        }
    }
    menuList.insert(0, sFileName);
}

void TmainFM::RefreshRecentMenu() {
    // Trimmed before the existence test: older entries do not move up to
    // replace missing ones.
    while (menuList.size() > kRecentFileCount) {
        menuList.removeLast();
    }
    menuList.removeIf([](const QString& path) { return !RecentFileExists(path); });

    const auto items = RFileItems();
    for (qsizetype i = 0; i < kRecentFileCount; ++i) {
        QAction* item = items.at(static_cast<std::size_t>(i));
        if (i < menuList.size()) {
            const QString& path = menuList.at(i);
            item->setText(
                MenuCaption(QString::fromStdString(hp9100::FileTitle(path.toStdString()))));
            // The path itself is the item's data; its hint shows it as written.
            item->setData(path);
            item->setToolTip(hp9100::PlainToolTip(path));
            item->setVisible(true);
        } else {
            item->setText(QString());
            item->setData(QVariant());
            item->setToolTip(QString());
            item->setVisible(false);
        }
    }
}

void TmainFM::RFile1Click() {
    auto* item = qobject_cast<QAction*>(sender());
    if (item == nullptr) {
        return;
    }
    const QString path = item->data().toString();
    if (RecentFileExists(path)) {
        if (AskSaveChanges()) {
            OpenSource(path);
        }
        return;
    }
    dialogs_->showInformation(this, QStringLiteral("File not found"));
    RefreshRecentMenu();
}

void TmainFM::OpenLast1Click() {
    if (RFile1->isVisible() && RecentFileExists(RFile1->data().toString())) {
        RFile1->trigger();
    }
}
