// The main window of the 9100B Code Editor: the source editor, the
// instruction palette and the menu. It owns the source's state, which the
// commands of every room share, and a controller for each room; its menu
// handlers hand each command to its controller.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <array>
#include <memory>

#include "common/Dialogs.h"
#include "common/ForwardingDialogs.h"
#include "editing/SourceEdit.h"
#include "files/Examples.h"
#include "files/FileCommands.h"
#include "model/SourceModel.h"
#include "window/EditorConfig.h"

class QAction;
class QMenu;
class QTimer;
class PaletteListBox;
class TviewFM;
namespace hp9100 {
class CalculatorMemory;
class EditCommands;
class ExportCommand;
class HelpCommands;
class LiveEditing;
class PaletteCommands;
class PrintCommands;
class RecentFiles;
class RunCommands;
}  // namespace hp9100

class TmainFM : public QMainWindow {
    Q_OBJECT

public:
    explicit TmainFM(QWidget* parent = nullptr);
    ~TmainFM() override;

    // The list viewer that RefreshListView fills; start-up creates it right after this window.
    void SetViewer(TviewFM* viewer);
    TviewFM* Viewer() const;

    // Every message box and file dialog of the window and its parts goes
    // through these dialogs; SetDialogs puts others in their place for all of them.
    void SetDialogs(std::unique_ptr<hp9100::Dialogs> dialogs);
    hp9100::Dialogs& dialogs() { return dialogs_; }

    // The source: its file, its changes and its last assembly (sFileName,
    // bAssModified, codeList, listList, sourceLines, ...).
    hp9100::SourceModel& source() { return source_; }
    const hp9100::SourceModel& source() const { return source_; }

    bool bNew = true;  // until the first activation has begun
    // The manual's text and the examples, found beside the program.
    hp9100::SharedFiles sharedFiles = hp9100::InstalledSharedFiles();
    // The settings file: the calculator's settings and the panel's state.
    hp9100::EditorConfig editorConfig;
    // The file named on the command line; the first activation opens it.
    QString startupFile;

    // --- Parts of the window ---
    hp9100::SourceEdit* assMemo = nullptr;
    PaletteListBox* codeLB = nullptr;
    QTimer* changeTimer = nullptr;
    QMenu* File1 = nullptr;
    QMenu* RecentFiles1 = nullptr;
    QMenu* Examples1 = nullptr;  // filled from sharedFiles.examples each time it opens
    QMenu* Help1 = nullptr;
    QAction* New1 = nullptr;
    QAction* Open1 = nullptr;
    QAction* OpenLast1 = nullptr;
    QAction* RFile1 = nullptr;
    QAction* RFile2 = nullptr;
    QAction* RFile3 = nullptr;
    QAction* RFile4 = nullptr;
    QAction* RFile5 = nullptr;
    QAction* Import1 = nullptr;
    QAction* Save1 = nullptr;
    QAction* SaveAs1 = nullptr;
    QAction* Export1 = nullptr;
    QAction* est1 = nullptr;
    QAction* ViewList1 = nullptr;
    QAction* Close1 = nullptr;
    QAction* Open2 = nullptr;
    QAction* Manual1 = nullptr;
    QAction* About1 = nullptr;

    // --- The window's commands, a controller for each room ---
    // New, Open, Save, Save As, Import, Examples, the file on disk.
    hp9100::FileCommands* fileCommands = nullptr;
    // menuList and the items RFile1 to RFile5.
    hp9100::RecentFiles* recentFiles = nullptr;
    // "Gosub" and the key names beside the editor.
    hp9100::PaletteCommands* palette = nullptr;
    // Gutter, colours, live error marks, status bar and the editor's extra keys.
    hp9100::LiveEditing* liveEditing = nullptr;
    // The Edit menu: clipboard, find and replace, go to line, back and forward.
    hp9100::EditCommands* editCommands = nullptr;
    // File > Print and Export as PDF.
    hp9100::PrintCommands* printCommands = nullptr;
    // File > Export.
    hp9100::ExportCommand* exportCommand = nullptr;
    // The Run menu and the calculator panel: the program on the simulated calculator.
    hp9100::RunCommands* runCommands = nullptr;
    // The calculator's memory, kept between sessions.
    hp9100::CalculatorMemory* calculatorMemory = nullptr;
    // Help > Open, Manual and About.
    hp9100::HelpCommands* help = nullptr;
    // RFile1 to RFile5, for walking them in order.
    std::array<QAction*, 5> RFileItems() const { return {RFile1, RFile2, RFile3, RFile4, RFile5}; }

    // --- Main window ---
    // Caption "9100B Code Editor [" + title of sFileName + "]"; an untitled
    // source imported from a file shows that file's name and "(imported)".
    void UpdateCaption();
    // Selects line `index` without its break and scrolls it into view; ignores other indexes.
    void SelectSourceLine(int index);
    // One assembly of the editor's whole text; shows its error and selects
    // the line, and with `shown` Everywhere the status bar and the viewer take it up too.
    const hp9100::LastAssembly& AssembleSource(
        hp9100::AssemblyShown shown = hp9100::AssemblyShown::BoxesOnly);
    // The viewer gets the title of sFileName and listList; it is neither shown nor hidden.
    void RefreshListView();
    // How a save names its file (FileCommands::SaveMode).
    using SaveMode = hp9100::FileCommands::SaveMode;

public slots:
    void FormActivate();
    void New1Click();
    void Open1Click();
    void OpenLast1Click();
    void RFile1Click();
    void Import1Click();
    void Save1Click();
    void SaveAs1Click();
    void Export1Click();
    void est1Click();
    void ViewList1Click();
    void Close1Click();
    void Open2Click();
    void Manual1Click();
    void About1Click();
    void codeLBDblClick();
    void assMemoChange();
    void changeTimerTimer();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateEditorAndPalette();
    void CreateMenu();
    // The window's parts that follow the source: caption and viewer on a new
    // name, the boxes, the status bar and the viewer on an assembly.
    void ConnectSource();
    // An assembly ended: its error shown and its line selected, or the
    // listing files it refused; with `shown` Everywhere, the status bar and
    // the viewer too.
    void Assembled(const hp9100::LastAssembly& last, hp9100::AssemblyShown shown);
    // Shows what keeping a setting has to tell, when there is anything.
    void TellOfEditorConfig(const QString& text);
    void SetTabStops();
    void FormDestroy();
    // Ctrl+A selects the whole source; true when the key was used.
    bool FormKeyDown(QKeyEvent* event);
    bool IsMenuShortcut(const QKeyEvent* event) const;

    hp9100::ForwardingDialogs dialogs_;
    hp9100::SourceModel source_;
    QPointer<TviewFM> viewFM_;
    QList<QAction*> commands_;
};
