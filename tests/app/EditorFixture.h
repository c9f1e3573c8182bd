// The real editor windows for one test, in a temporary working folder of its
// own (the help document is looked up there) and with a temporary
// configuration folder of its own (where the recent-files store and the
// settings file live, so no test reads or writes the user's), with scripted
// dialogs in place of every box.
// Tests reach the main window through the queries and actions here, not
// through its fields, so that the window can change inside without every
// test changing with it. It brings the window's part types along, since
// many tests drive those parts.
#pragma once

#include <QAction>
#include <QByteArray>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ScriptedDialogs.h"
#include "editing/PaletteListBox.h"
#include "listing/TviewFM.h"
#include "window/EditorApplication.h"
#include "window/RecentFilesStore.h"
#include "window/TmainFM.h"

class QDockWidget;
class QMainWindow;
class QStatusBar;
namespace hp9100 {
class EditorStatusBar;
class ErrorMarks;
class FindBar;
class GoToLineBar;
class LineGutter;
class LiveCheck;
class ManualWindow;
class Navigation;
class PrintCommands;
class ProgramRun;
class RunPanel;
class SourceHighlighter;
class TracePane;
}  // namespace hp9100

class EditorFixture {
public:
    EditorFixture();
    ~EditorFixture();
    EditorFixture(const EditorFixture&) = delete;
    EditorFixture& operator=(const EditorFixture&) = delete;

    // Creates the main window, then the hidden viewer, as start-up does.
    void Create();
    // Shows the main window; true once its first activation has run and the
    // quiet period after it has ended.
    bool Show();
    // Create() and Show().
    bool Start();
    // Ends the run: the main window is destroyed (writing the store), then the viewer.
    void Destroy();

    // True once the quiet period after New or Open is over.
    bool WaitQuiet();
    // Puts `text` into the editor as if loaded, unchanged afterwards.
    void SetText(const QString& text);
    // Puts the editor's cursor at document position `position`, selecting nothing.
    void PlaceCursor(int position);

    // A path inside the test's working folder.
    QString Path(const QString& name) const;
    // Where the editor keeps its recent-files store during the test.
    static QString StorePath();
    // Writes `bytes` to the file `name` of the working folder and returns its path.
    QString WriteFile(const QString& name, const QByteArray& bytes) const;
    static QByteArray ReadFile(const QString& path);
    // What a tooltip or label shows for `text`: Qt reads it as HTML when
    // Qt::mightBeRichText says it might be, else as it stands.
    static QString ShownText(const QString& text);

    // --- The main window and its parts ---
    // The main window as the desktop sees it: shown, active, closed, its menu bar.
    QMainWindow* MainWindow() const;
    hp9100::SourceEdit* Editor() const;
    PaletteListBox* Palette() const;
    // The list viewer's text.
    QPlainTextEdit* ListView() const;
    QStatusBar* StatusBar() const;
    // The menu with this title: one of the menu bar's, or a submenu of one.
    QMenu* Menu(const QString& title) const;
    // What a menu caption shows: its words without the mark of its mnemonic.
    static QString Words(const QString& caption);
    // The item `text` of the menu `menu`; null when there is none. Menus and
    // items are named by their words.
    QAction* Action(const QString& menu, const QString& text) const;
    // The recent-files item `index` (0 for the newest).
    QAction* RecentItem(int index) const;
    std::array<QAction*, 5> RecentItems() const;
    // Every command of the window, in menus or not.
    QList<QAction*> Commands() const;
    hp9100::LineGutter* Gutter() const;
    hp9100::SourceHighlighter* Highlighter() const;
    hp9100::LiveCheck* Check() const;
    hp9100::ErrorMarks& Marks() const;
    hp9100::EditorStatusBar* EditorStatus() const;
    // The find bar and the go-to-line bar, made (hidden) when they were not yet.
    hp9100::FindBar* FindBar() const;
    hp9100::GoToLineBar* LineBar() const;
    hp9100::Navigation* Navigation() const;
    // The word under the editor that says the source has changed.
    QLabel* ModifiedLabel() const;
    hp9100::PrintCommands* Printing() const;
    hp9100::ProgramRun* Run() const;
    // The calculator panel and its dock, built (not shown) when they were not yet.
    hp9100::RunPanel* RunPanel() const;
    QDockWidget* CalculatorDock() const;
    // The trace of the history; null until Run > Trace History first showed it.
    hp9100::TracePane* TracePane() const;
    // True once the window has built the panel, on its own.
    bool RunPanelBuilt() const;

    // --- What the window shows and holds ---
    QString Text() const;
    QString SelectedText() const;
    // The line that holds the editor's cursor, from 0.
    int CursorLine() const;
    // The editor's lines, one text line each; a final line break starts no line.
    int LineCount() const;
    QString Line(int index) const;
    std::vector<std::string> Lines() const;
    // The whole text as it goes to disk, "\n" between lines.
    QString EditorText() const;
    // True when the text changed since the last New, Open or Save.
    bool Modified() const;
    // The current source's full path; empty when untitled.
    const QString& FileName() const;
    QString Caption() const;
    // The recent files, newest first.
    const QStringList& RecentFiles() const;
    // The listing, the program and the lines of the last assembly.
    const std::vector<std::string>& Listing() const;
    const hp9100::CodeList& Program() const;
    const std::vector<std::string>& AssembledLines() const;
    // The encoding that the next save writes.
    hp9100::SourceEncoding Encoding() const;
    // The quiet period after New or Open: running, and the milliseconds left.
    bool InQuietPeriod() const;
    int QuietTimeLeft() const;
    // True while changes to the text do not count as edits.
    bool IgnoringChanges() const;
    // The message in the main window's status bar.
    QString StatusText() const;
    QString ViewerCaption() const;
    QString ViewerText() const;

    // --- Commands and handlers of the window ---
    void Activate();
    void New();
    void NewSource();
    // Loads `path`, or asks for a file with the Open dialog when it is empty.
    void Open(const QString& path);
    // Writes the text to `path`, asking for one when it is empty or `mode` is SaveAs.
    bool Save(const QString& path, TmainFM::SaveMode mode = TmainFM::SaveMode::Save);
    void OpenCommand();
    // The recent-file handler called directly, with no menu item behind it.
    void RecentFileHandler();
    void SaveCommand();
    void SaveAsCommand();
    void OpenLastCommand();
    void Import(const QString& path);
    void Assemble();
    bool AssembleSource();
    void ViewList();
    void AddFromPalette();
    void SelectLine(int index);
    bool AskSaveChanges();
    void PromoteRecentFile();
    void RefreshRecentMenu();
    bool OpenHelpFile(const QString& name);
    // The window that shows the manual in the editor; null before it was asked for.
    hp9100::ManualWindow* Manual() const;
    void OpenHelp();
    bool Close();
    // Triggers the item `text` of the menu `menu`; false when there is no such item.
    bool TriggerAction(const QString& menu, const QString& text);

    // --- State a test sets up without going through a command ---
    // Puts `dialogs` in place of the scripted ones (`dialogs` is then null).
    void SetDialogs(std::unique_ptr<hp9100::Dialogs> replacement);
    void SetModified(bool modified);
    // Names the current source without loading it; the caption follows.
    void SetFileName(const QString& path);
    void UpdateCaption();
    void SetRecentFiles(const QStringList& paths);
    // Where the window finds the manual's text and the examples.
    void SetSharedFiles(const QString& manual, const QString& examples);
    // The file the first activation opens, as the command line names it.
    void SetStartupFile(const QString& path);
    // How the window reads and writes its recent-files store.
    void SetStoreAccess(
        std::function<hp9100::StoreRead(const std::string&)> load,
        std::function<hp9100::StoreWrite(const std::string&, const std::vector<std::string>&)>
            save);

    std::unique_ptr<TmainFM> window;
    std::unique_ptr<TviewFM> viewer;
    ScriptedDialogs* dialogs = nullptr;

private:
    QTemporaryDir folder_;
    QTemporaryDir config_;
    QString previousFolder_;
    QByteArray previousConfig_;
};

// A test program over the real application object, whose error handler is under test too.
#define HP9100_APP_TEST_MAIN(TestClass)         \
    int main(int argc, char** argv) {           \
        EditorApplication app(argc, argv);      \
        TestClass test;                         \
        return QTest::qExec(&test, argc, argv); \
    }
