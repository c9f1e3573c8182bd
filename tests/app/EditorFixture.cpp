#include "EditorFixture.h"

#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextDocument>

#include "editing/EditorLines.h"
#include "editing/Palette.h"
#include "exporting/ExportCommand.h"
#include "files/FileCommands.h"
#include "listing/Printing.h"
#include "live/LiveEditing.h"
#include "run/ProgramRun.h"
#include "run/RunCommands.h"
#include "run/RunPanel.h"
#include "window/EditCommands.h"
#include "window/Help.h"
#include "window/RecentFiles.h"
#include "window/RecentFilesStore.h"

EditorFixture::EditorFixture()
    : previousFolder_(QDir::currentPath()), previousConfig_(qgetenv("XDG_CONFIG_HOME")) {
    QDir::setCurrent(folder_.path());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_.path()));
}

EditorFixture::~EditorFixture() {
    Destroy();
    QDir::setCurrent(previousFolder_);
    if (previousConfig_.isNull()) {
        qunsetenv("XDG_CONFIG_HOME");
    } else {
        qputenv("XDG_CONFIG_HOME", previousConfig_);
    }
}

void EditorFixture::Create() {
    window = std::make_unique<TmainFM>();
    if (auto* app = qobject_cast<EditorApplication*>(qApp)) {
        app->SetMainWindow(window.get());
    }
    viewer = std::make_unique<TviewFM>();
    window->SetViewer(viewer.get());
    auto scripted = std::make_unique<ScriptedDialogs>();
    dialogs = scripted.get();
    window->SetDialogs(std::move(scripted));
    // Nothing of the build's or of an installed editor: a test that wants a
    // manual or examples puts them there, or names the source tree's.
    SetSharedFiles(Path(QStringLiteral("share/manual.md")), Path(QStringLiteral("share/examples")));
}

bool EditorFixture::Show() {
    window->show();
    if (!QTest::qWaitForWindowActive(window.get())) {
        return false;
    }
    return QTest::qWaitFor([this] { return !window->bNew; }) && WaitQuiet();
}

bool EditorFixture::Start() {
    Create();
    return Show();
}

void EditorFixture::Destroy() {
    window.reset();
    dialogs = nullptr;
    viewer.reset();
}

bool EditorFixture::WaitQuiet() {
    return QTest::qWaitFor([this] { return !window->source().bIgnoreMemoUpdate; }, 2000);
}

void EditorFixture::SetText(const QString& text) {
    window->assMemo->setPlainText(text);
    window->source().SetModified(false);
}

void EditorFixture::PlaceCursor(int position) {
    QTextCursor cursor = window->assMemo->textCursor();
    cursor.setPosition(position);
    window->assMemo->setTextCursor(cursor);
}

QString EditorFixture::Path(const QString& name) const { return folder_.filePath(name); }

QString EditorFixture::StorePath() { return hp9100::RecentFilesStorePath(); }

QString EditorFixture::WriteFile(const QString& name, const QByteArray& bytes) const {
    const QString path = Path(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes);
    }
    return path;
}

QString EditorFixture::ShownText(const QString& text) {
    if (!Qt::mightBeRichText(text)) {
        return text;
    }
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

QByteArray EditorFixture::ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QMainWindow* EditorFixture::MainWindow() const { return window.get(); }

hp9100::SourceEdit* EditorFixture::Editor() const { return window->assMemo; }

PaletteListBox* EditorFixture::Palette() const { return window->codeLB; }

QPlainTextEdit* EditorFixture::ListView() const { return viewer->viewMemo; }

QStatusBar* EditorFixture::StatusBar() const { return window->statusBar(); }

QMenu* EditorFixture::Menu(const QString& title) const {
    QList<QAction*> items = window->menuBar()->actions();
    while (!items.isEmpty()) {
        const QAction* item = items.takeFirst();
        if (QMenu* menu = item->menu()) {
            if (Words(item->text()) == title) {
                return menu;
            }
            items += menu->actions();
        }
    }
    return nullptr;
}

QAction* EditorFixture::Action(const QString& menu, const QString& text) const {
    if (const QMenu* owner = Menu(menu)) {
        for (QAction* item : owner->actions()) {
            if (!item->isSeparator() && Words(item->text()) == text) {
                return item;
            }
        }
    }
    return nullptr;
}

QAction* EditorFixture::RecentItem(int index) const {
    return window->RFileItems().at(static_cast<std::size_t>(index));
}

std::array<QAction*, 5> EditorFixture::RecentItems() const { return window->RFileItems(); }

QList<QAction*> EditorFixture::Commands() const { return window->findChildren<QAction*>(); }

hp9100::LineGutter* EditorFixture::Gutter() const { return window->liveEditing->gutter; }

hp9100::SourceHighlighter* EditorFixture::Highlighter() const {
    return window->liveEditing->highlighter;
}

hp9100::LiveCheck* EditorFixture::Check() const { return window->liveEditing->check; }

hp9100::ErrorMarks& EditorFixture::Marks() const { return *window->liveEditing->marks; }

hp9100::EditorStatusBar* EditorFixture::EditorStatus() const {
    return window->liveEditing->statusBar;
}

hp9100::FindBar* EditorFixture::FindBar() const { return window->editCommands->Finder(); }

hp9100::GoToLineBar* EditorFixture::LineBar() const { return window->editCommands->LineBar(); }

hp9100::Navigation* EditorFixture::Navigation() const { return window->editCommands->navigation; }

QLabel* EditorFixture::ModifiedLabel() const { return window->editCommands->modifiedLabel; }

hp9100::PrintCommands* EditorFixture::Printing() const { return window->printCommands; }

hp9100::ProgramRun* EditorFixture::Run() const { return window->runCommands->programRun; }

hp9100::RunPanel* EditorFixture::RunPanel() const { return window->runCommands->Panel(); }

bool EditorFixture::RunPanelBuilt() const { return window->runCommands->PanelBuilt(); }

QDockWidget* EditorFixture::CalculatorDock() const { return window->runCommands->Dock(); }

hp9100::TracePane* EditorFixture::TracePane() const { return window->runCommands->tracePane; }

QString EditorFixture::Text() const { return window->assMemo->toPlainText(); }

QString EditorFixture::SelectedText() const { return window->assMemo->textCursor().selectedText(); }

int EditorFixture::CursorLine() const { return window->assMemo->textCursor().blockNumber(); }

// The readers of the whole text finish a file still arriving first, as the
// window's commands do.
int EditorFixture::LineCount() const {
    window->assMemo->FinishLoading();
    return hp9100::EditorLineCount(*window->assMemo->document());
}

QString EditorFixture::Line(int index) const {
    window->assMemo->FinishLoading();
    return hp9100::EditorLine(*window->assMemo->document(), index);
}

std::vector<std::string> EditorFixture::Lines() const {
    window->assMemo->FinishLoading();
    return hp9100::EditorLines(*window->assMemo->document());
}

QString EditorFixture::EditorText() const {
    window->assMemo->FinishLoading();
    return hp9100::EditorText(*window->assMemo->document());
}

bool EditorFixture::Modified() const { return window->source().bAssModified(); }

const QString& EditorFixture::FileName() const { return window->source().sFileName(); }

QString EditorFixture::Caption() const { return window->windowTitle(); }

const QStringList& EditorFixture::RecentFiles() const { return window->recentFiles->menuList; }

const std::vector<std::string>& EditorFixture::Listing() const {
    return window->source().listList();
}

const hp9100::CodeList& EditorFixture::Program() const { return window->source().codeList(); }

const std::vector<std::string>& EditorFixture::AssembledLines() const {
    return window->source().sourceLines();
}

hp9100::SourceEncoding EditorFixture::Encoding() const { return window->source().sourceEncoding; }

bool EditorFixture::InQuietPeriod() const { return window->changeTimer->isActive(); }

int EditorFixture::QuietTimeLeft() const { return window->changeTimer->remainingTime(); }

bool EditorFixture::IgnoringChanges() const { return window->source().bIgnoreMemoUpdate; }

QString EditorFixture::StatusText() const { return window->statusBar()->currentMessage(); }

QString EditorFixture::ViewerCaption() const { return viewer->windowTitle(); }

QString EditorFixture::ViewerText() const { return viewer->viewMemo->toPlainText(); }

void EditorFixture::Activate() { window->FormActivate(); }

void EditorFixture::New() { window->New1Click(); }

void EditorFixture::NewSource() { window->fileCommands->NewSource(); }

void EditorFixture::Open(const QString& path) { window->fileCommands->OpenSource(path); }

bool EditorFixture::Save(const QString& path, TmainFM::SaveMode mode) {
    return window->fileCommands->SaveSource(path, mode);
}

void EditorFixture::OpenCommand() { window->Open1Click(); }

void EditorFixture::RecentFileHandler() { window->RFile1Click(); }

void EditorFixture::SaveCommand() { window->Save1Click(); }

void EditorFixture::SaveAsCommand() { window->SaveAs1Click(); }

void EditorFixture::OpenLastCommand() { window->OpenLast1Click(); }

void EditorFixture::Import(const QString& path) { window->fileCommands->ImportSource(path); }

void EditorFixture::Assemble() { window->est1Click(); }

bool EditorFixture::AssembleSource() { return window->AssembleSource().ok(); }

void EditorFixture::ViewList() { window->ViewList1Click(); }

void EditorFixture::AddFromPalette() { window->codeLBDblClick(); }

void EditorFixture::SelectLine(int index) { window->SelectSourceLine(index); }

bool EditorFixture::AskSaveChanges() { return window->fileCommands->AskSaveChanges(); }

void EditorFixture::PromoteRecentFile() { window->recentFiles->PromoteRecentFile(); }

void EditorFixture::RefreshRecentMenu() { window->recentFiles->RefreshRecentMenu(); }

bool EditorFixture::OpenHelpFile(const QString& name) { return window->help->OpenHelpFile(name); }

hp9100::ManualWindow* EditorFixture::Manual() const { return window->help->ManualWindow(); }

void EditorFixture::SetSharedFiles(const QString& manual, const QString& examples) {
    window->sharedFiles = {manual, examples};
}

QString EditorFixture::Words(const QString& caption) {
    // "&&" shows one ampersand; a single "&" marks the mnemonic and shows nothing.
    QString words;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size()) ++i;
        words += caption.at(i);
    }
    return words;
}

void EditorFixture::OpenHelp() { window->Open2Click(); }

bool EditorFixture::Close() { return window->close(); }

bool EditorFixture::TriggerAction(const QString& menu, const QString& text) {
    QAction* item = Action(menu, text);
    if (item == nullptr) {
        return false;
    }
    item->trigger();
    return true;
}

void EditorFixture::SetDialogs(std::unique_ptr<hp9100::Dialogs> replacement) {
    dialogs = nullptr;
    window->SetDialogs(std::move(replacement));
}

void EditorFixture::SetModified(bool modified) { window->source().SetModified(modified); }

void EditorFixture::SetFileName(const QString& path) {
    hp9100::SourceModel& source = window->source();
    source.SetFile(path, source.sImportedFrom(), source.sExample());
}

void EditorFixture::UpdateCaption() { window->UpdateCaption(); }

void EditorFixture::SetRecentFiles(const QStringList& paths) {
    window->recentFiles->menuList = paths;
}

void EditorFixture::SetStartupFile(const QString& path) { window->startupFile = path; }

void EditorFixture::SetStoreAccess(
    std::function<hp9100::StoreRead(const std::string&)> load,
    std::function<hp9100::StoreWrite(const std::string&, const std::vector<std::string>&)> save) {
    window->recentFiles->recentFilesStore.load = std::move(load);
    window->recentFiles->recentFilesStore.save = std::move(save);
}
