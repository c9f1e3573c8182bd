#include "window/TmainFM.h"

#include <QAction>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QTextBlock>
#include <QTimer>

#include "common/EditorFonts.h"
#include "common/WindowHelpers.h"
#include "editing/EditorLines.h"
#include "editing/Palette.h"
#include "editing/PaletteListBox.h"
#include "editing/SourceEdit.h"
#include "exporting/ExportCommand.h"
#include "files/SourceImport.h"
#include "listing/ListingRefusal.h"
#include "listing/Printing.h"
#include "listing/TviewFM.h"
#include "live/LiveEditing.h"
#include "run/ProgramRun.h"
#include "run/RunCommands.h"
#include "text/TextHelpers.h"
#include "window/CalculatorMemory.h"
#include "window/EditCommands.h"
#include "window/Help.h"
#include "window/RecentFiles.h"

TmainFM::TmainFM(QWidget* parent)
    : QMainWindow(parent),
      editorConfig(hp9100::EditorConfigPath()),
      dialogs_(std::make_unique<hp9100::QtDialogs>()) {
    // The fields start as their declarations say: bNew set, nothing changed,
    // no file, and empty lists.
    setFont(hp9100::TahomaFont(13));
    changeTimer = new QTimer(this);
    changeTimer->setInterval(100);
    changeTimer->setSingleShot(true);
    connect(changeTimer, &QTimer::timeout, this, &TmainFM::changeTimerTimer);
    CreateEditorAndPalette();
    fileCommands =
        new hp9100::FileCommands(*this, *assMemo, source_, dialogs_, *changeTimer, sharedFiles);
    CreateMenu();
    SetTabStops();
    recentFiles = new hp9100::RecentFiles(*this, RFileItems(), source_, *fileCommands, dialogs_);
    palette = new hp9100::PaletteCommands(*assMemo, *codeLB, source_);
    help = new hp9100::HelpCommands(*this, dialogs_, sharedFiles);
    liveEditing = new hp9100::LiveEditing(*this, *assMemo, source_);
    editCommands = new hp9100::EditCommands(*this);
    printCommands = new hp9100::PrintCommands(*this, *File1, Close1, *assMemo, source_, dialogs_);
    exportCommand = new hp9100::ExportCommand(*this, *assMemo, source_, dialogs_);
    ConnectSource();

    // Client area 776 x 443 between the menu bar and the status bar, in the
    // middle of the screen.
    resize(776, 443 + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    // The settings file is read here, before the window is shown; what is
    // wrong with it is told at the first activation, with the store.
    editorConfig.Load();
    runCommands =
        new hp9100::RunCommands(*this, Help1->menuAction(), *assMemo, source_, *liveEditing,
                                dialogs_, editorConfig.RunSettings(), editorConfig.PanelShown());
    commands_.append(runCommands->Commands());
    connect(fileCommands, &hp9100::FileCommands::sourceReplaced, runCommands->programRun,
            &hp9100::ProgramRun::SourceReplaced);
    connect(runCommands, &hp9100::RunCommands::memoryTaken, fileCommands,
            &hp9100::FileCommands::MemoryToSource);
    connect(runCommands, &hp9100::RunCommands::panelShownChanged, this,
            [this](bool shown) { TellOfEditorConfig(editorConfig.SetPanelShown(shown)); });
    connect(runCommands, &hp9100::RunCommands::settingsChosen, this,
            [this](const hp9100::calc::Settings& settings) {
                TellOfEditorConfig(editorConfig.SetRunSettings(settings));
            });
    hp9100::ProgramRun* run = runCommands->programRun;
    run->SetSpeed(editorConfig.CalculatorSpeed() ? hp9100::ProgramRun::Speed::Calculator
                                                 : hp9100::ProgramRun::Speed::Fastest);
    connect(run, &hp9100::ProgramRun::speedChanged, this, [this](hp9100::ProgramRun::Speed speed) {
        TellOfEditorConfig(
            editorConfig.SetCalculatorSpeed(speed == hp9100::ProgramRun::Speed::Calculator));
    });
    // The memory as the last session left it; what is wrong with its file is
    // told at the first activation.
    calculatorMemory = new hp9100::CalculatorMemory(hp9100::CalculatorMemoryPath(), *run, this);
    calculatorMemory->Restore();
    connect(runCommands, &hp9100::RunCommands::machineTouched, calculatorMemory,
            &hp9100::CalculatorMemory::Touch);
    connect(calculatorMemory, &hp9100::CalculatorMemory::report, this,
            &TmainFM::TellOfEditorConfig);
}

void TmainFM::ConnectSource() {
    connect(&source_, &hp9100::SourceModel::fileChanged, this, [this] {
        UpdateCaption();
        RefreshListView();
    });
    connect(&source_, &hp9100::SourceModel::assembled, this, &TmainFM::Assembled);
    connect(fileCommands, &hp9100::FileCommands::fileChosen, recentFiles, [this] {
        recentFiles->PromoteRecentFile();
        recentFiles->RefreshRecentMenu();
    });
}

TmainFM::~TmainFM() { FormDestroy(); }

void TmainFM::CreateEditorAndPalette() {
    auto* client = new QWidget(this);
    auto* layout = new QHBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    assMemo = new hp9100::SourceEdit(client);
    assMemo->setFont(hp9100::TahomaFont(15));
    assMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    assMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    assMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab types a tab; the editor is reached by clicking, not by the Tab order.
    assMemo->setTabChangesFocus(false);
    assMemo->setFocusPolicy(Qt::ClickFocus);
    connect(assMemo, &QPlainTextEdit::textChanged, this, &TmainFM::assMemoChange);
    // What a new user needs to start, gone with the first character typed.
    assMemo->setPlaceholderText(
        QStringLiteral("Write one statement a line: a key such as Pi, Multiply or Stop, a number "
                       "such as 2.5, or goto with a label.\n"
                       "F9 assembles the program, F8 runs it on the calculator.\n"
                       "File > Examples has whole programs to start from."));

    codeLB = new PaletteListBox(client);
    codeLB->setFixedWidth(184);
    codeLB->setToolTip(QStringLiteral("Double click to add instruction"));
    codeLB->setFocusPolicy(Qt::ClickFocus);
    connect(codeLB, &PaletteListBox::doubleClicked, this, &TmainFM::codeLBDblClick);

    layout->addWidget(assMemo, 1);
    layout->addWidget(codeLB);
    setCentralWidget(client);

    // Key preview: the window sees every key before the editor and the palette.
    assMemo->installEventFilter(this);
    codeLB->installEventFilter(this);
    installEventFilter(this);
}

void TmainFM::CreateMenu() {
    auto command = [this](QMenu* menu, const QString& caption, const QKeySequence& shortcut,
                          void (TmainFM::*handler)()) {
        QAction* action = menu->addAction(caption);
        action->setShortcut(shortcut);
        connect(action, &QAction::triggered, this, handler);
        commands_.append(action);
        return action;
    };

    File1 = menuBar()->addMenu(QStringLiteral("&File"));
    New1 = command(File1, QStringLiteral("&New"), QKeySequence(Qt::CTRL | Qt::Key_N),
                   &TmainFM::New1Click);
    File1->addSeparator();
    Open1 = command(File1, QStringLiteral("&Open"), QKeySequence(Qt::CTRL | Qt::Key_O),
                    &TmainFM::Open1Click);
    OpenLast1 = command(File1, QStringLiteral("Open &Last"), QKeySequence(Qt::Key_F5),
                        &TmainFM::OpenLast1Click);
    RecentFiles1 = File1->addMenu(QStringLiteral("&Recent Files"));
    RecentFiles1->setToolTipsVisible(true);
    for (QAction** item : {&RFile1, &RFile2, &RFile3, &RFile4, &RFile5}) {
        *item = RecentFiles1->addAction(QString());
        (*item)->setVisible(false);
        connect(*item, &QAction::triggered, this, &TmainFM::RFile1Click);
    }
    // Filled as it opens, so that it always shows what is installed.
    Examples1 = File1->addMenu(QStringLiteral("Exa&mples"));
    Examples1->setToolTipsVisible(true);
    connect(Examples1, &QMenu::aboutToShow, fileCommands,
            [this] { fileCommands->FillExamplesMenu(*Examples1); });
    Import1 = command(File1, QStringLiteral("&Import..."), QKeySequence(Qt::CTRL | Qt::Key_I),
                      &TmainFM::Import1Click);
    File1->addSeparator();
    Save1 = command(File1, QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S),
                    &TmainFM::Save1Click);
    SaveAs1 = command(File1, QStringLiteral("Save &As"), QKeySequence(Qt::CTRL | Qt::Key_F),
                      &TmainFM::SaveAs1Click);
    Export1 = command(File1, QStringLiteral("&Export"), QKeySequence(Qt::CTRL | Qt::Key_E),
                      &TmainFM::Export1Click);
    File1->addSeparator();
    est1 =
        command(File1, QStringLiteral("Assem&ble"), QKeySequence(Qt::Key_F9), &TmainFM::est1Click);
    ViewList1 = command(File1, QStringLiteral("&View List"), QKeySequence(Qt::Key_F12),
                        &TmainFM::ViewList1Click);
    File1->addSeparator();
    Close1 = command(File1, QStringLiteral("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_X),
                     &TmainFM::Close1Click);

    Help1 = menuBar()->addMenu(QStringLiteral("&Help"));
    Open2 = command(Help1, QStringLiteral("&Open"), QKeySequence(Qt::CTRL | Qt::Key_H),
                    &TmainFM::Open2Click);
    // F1 is the desktop's help key; Ctrl+H stays Open.
    Manual1 =
        command(Help1, QStringLiteral("&Manual"), QKeySequence(Qt::Key_F1), &TmainFM::Manual1Click);
    Help1->addSeparator();
    About1 = Help1->addAction(QStringLiteral("&About"));
    connect(About1, &QAction::triggered, this, &TmainFM::About1Click);
}

void TmainFM::SetTabStops() {
    // Stops at 40, 52 and 140 dialog units; four units make one average
    // character of the editor's font. Beyond the third stop Qt's own spacing applies.
    const qreal unit = QFontMetricsF(assMemo->font()).averageCharWidth() / 4.0;
    QTextOption option = assMemo->document()->defaultTextOption();
    QList<QTextOption::Tab> tabs;
    for (const int dialogUnits : {40, 52, 140}) {
        tabs.append(QTextOption::Tab(dialogUnits * unit, QTextOption::LeftTab));
    }
    option.setTabs(tabs);
    assMemo->document()->setDefaultTextOption(option);
}

void TmainFM::SetViewer(TviewFM* viewer) {
    viewFM_ = viewer;
    if (viewer) {
        viewer->ShareCommands(commands_);
        liveEditing->AttachViewer(viewer, viewer->viewMemo);
    }
    runCommands->SetListing(viewer ? viewer->viewMemo : nullptr);
}

TviewFM* TmainFM::Viewer() const { return viewFM_; }

void TmainFM::SetDialogs(std::unique_ptr<hp9100::Dialogs> dialogs) {
    if (dialogs) {
        dialogs_.SetTarget(std::move(dialogs));
    }
}

// --- First activation, closing, destruction ---

void TmainFM::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        FormActivate();
        // Coming back to the window is when another program's change to the
        // file matters to the user.
        fileCommands->QueueSourceCheck();
    }
}

void TmainFM::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // A desktop that keeps a new window from taking the focus would leave the
    // palette and the recent files empty until the user clicks the window, so
    // the first showing starts the sequence too; bNew keeps it to one run.
    if (bNew) {
        QMetaObject::invokeMethod(this, &TmainFM::FormActivate, Qt::QueuedConnection);
    }
}

void TmainFM::FormActivate() {
    if (!bNew) {
        return;
    }
    // Cleared first: a step that throws ends the sequence for good, and the
    // application's handler reports the error.
    bNew = false;
    palette->FillPalette();
    recentFiles->SyncRecentFiles(hp9100::RecentFiles::RecentSync::Read);
    // Read when the window was made; told now that the window is there.
    TellOfEditorConfig(editorConfig.TakeLoadReport());
    TellOfEditorConfig(calculatorMemory->TakeLoadReport());
    recentFiles->RefreshRecentMenu();
    fileCommands->NewSource();
    if (!startupFile.isEmpty()) {
        fileCommands->OpenSource(startupFile);
    }
}

void TmainFM::Close1Click() { close(); }

void TmainFM::closeEvent(QCloseEvent* event) {
    // FormCloseQuery: the window closes only when the changes may be discarded.
    if (fileCommands->AskSaveChanges()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void TmainFM::FormDestroy() {
    // A destructor must not throw; a store that cannot be written is lost
    // silently anyway.
    try {
        recentFiles->SyncRecentFiles(hp9100::RecentFiles::RecentSync::Write);
    } catch (...) {
    }
    // The calculator keeps its memory with the power off.
    try {
        static_cast<void>(calculatorMemory->Keep());
    } catch (...) {
    }
}

void TmainFM::TellOfEditorConfig(const QString& text) {
    if (!text.isEmpty()) dialogs_.showError(this, text);
}

// --- Keys ---

bool TmainFM::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (hp9100::IsCtrlA(key)) {
            // Claimed, so the key press comes to FormKeyDown below.
            event->accept();
            return true;
        }
        if (IsMenuShortcut(key)) {
            // Left unclaimed, so the menu's shortcut takes the key before the
            // editor can use it to cut or delete.
            event->ignore();
            return true;
        }
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (FormKeyDown(key)) {
            return true;
        }
        // A menu key that no shortcut took (its window not active, say) is
        // still not the editor's to use.
        if (watched != this && IsMenuShortcut(key)) {
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

bool TmainFM::FormKeyDown(QKeyEvent* event) {
    if (!hp9100::IsCtrlA(event)) {
        return false;
    }
    assMemo->selectAll();
    return true;
}

bool TmainFM::IsMenuShortcut(const QKeyEvent* event) const {
    return hp9100::IsShortcutOf(commands_, event);
}

// --- The menu's commands, each in its room ---

void TmainFM::New1Click() { fileCommands->New(); }

void TmainFM::Open1Click() { fileCommands->Open(); }

void TmainFM::OpenLast1Click() { recentFiles->OpenLast(); }

void TmainFM::RFile1Click() { recentFiles->OpenItem(qobject_cast<QAction*>(sender())); }

void TmainFM::Import1Click() { fileCommands->Import(); }

void TmainFM::Save1Click() { fileCommands->Save(); }

void TmainFM::SaveAs1Click() { fileCommands->SaveAs(); }

void TmainFM::Export1Click() { exportCommand->Export(); }

void TmainFM::Open2Click() { help->Open(); }

void TmainFM::Manual1Click() { help->ShowManual(); }

void TmainFM::About1Click() { help->About(); }

void TmainFM::codeLBDblClick() { palette->AddInstruction(); }

// --- Change tracking ---

void TmainFM::assMemoChange() {
    // Lines of an opened file still arriving are no change either.
    if (!source_.bIgnoreMemoUpdate && !assMemo->IsLoading()) {
        source_.SetModified(true);
    }
}

void TmainFM::changeTimerTimer() {
    changeTimer->stop();
    source_.bIgnoreMemoUpdate = false;
}

// --- Caption, line selection, Assemble, viewer ---

void TmainFM::UpdateCaption() {
    // An imported source, or an example, is named after the file it came
    // from until it is saved, a source taken from memory after memory.
    const QString& sFileName = source_.sFileName();
    QString title = QString::fromStdString(hp9100::FileTitle(sFileName.toStdString()));
    if (sFileName.isEmpty() && !source_.sImportedFrom().isEmpty()) {
        title = hp9100::ImportedTitle(source_.sImportedFrom());
    } else if (sFileName.isEmpty() && !source_.sExample().isEmpty()) {
        title = hp9100::ExampleTitle(source_.sExample());
    } else if (sFileName.isEmpty() && source_.bFromMemory()) {
        title = hp9100::MemoryTitle();
    }
    setWindowTitle(hp9100::LiteralWindowTitle(QStringLiteral("9100B Code Editor [") + title +
                                              QStringLiteral("]")));
}

void TmainFM::SelectSourceLine(int index) {
    // A line of a file still arriving is selected where it will be.
    assMemo->FinishLoading();
    if (index < 0 || index >= hp9100::EditorLineCount(*assMemo->document())) {
        return;
    }
    assMemo->FocusIfPossible();
    editCommands->Jumping(assMemo->textCursor().position());
    const QTextBlock block = assMemo->document()->findBlockByNumber(index);
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
    assMemo->setTextCursor(cursor);
    assMemo->ensureCursorVisible();
}

const hp9100::LastAssembly& TmainFM::AssembleSource(hp9100::AssemblyShown shown) {
    // The whole text, also of a file still arriving.
    assMemo->FinishLoading();
    return source_.Assemble(hp9100::EditorLines(*assMemo->document()), shown);
}

void TmainFM::Assembled(const hp9100::LastAssembly& last, hp9100::AssemblyShown shown) {
    switch (last.status) {
        case hp9100::AssemblyStatus::Success:
            hp9100::ShowRefusedListingFiles(dialogs_, this, last.refusedListingFiles);
            break;
        case hp9100::AssemblyStatus::LabelCheckFailed:
            // The label check's own text; the previous program and listing stay.
            dialogs_.showError(this, QString::fromStdString(last.message));
            SelectSourceLine(last.errorLine);
            break;
        case hp9100::AssemblyStatus::RunFailed:
            dialogs_.showError(this,
                               QStringLiteral("Error:\r\r") + QString::fromStdString(last.message));
            SelectSourceLine(last.errorLine);
            break;
    }
    if (shown == hp9100::AssemblyShown::Everywhere) {
        liveEditing->Assembled(last);
        RefreshListView();
    }
}

void TmainFM::est1Click() { AssembleSource(hp9100::AssemblyShown::Everywhere); }

void TmainFM::RefreshListView() {
    if (!viewFM_) {
        return;
    }
    viewFM_->SetCaption(
        QString::fromStdString(hp9100::FileTitle(source_.sFileName().toStdString())));
    viewFM_->PutList(source_.listList());
}

void TmainFM::ViewList1Click() {
    RefreshListView();
    if (!viewFM_) {
        return;
    }
    // A viewer already open behind the main window comes to the front, as
    // the command's name promises.
    viewFM_->show();
    viewFM_->raise();
    viewFM_->activateWindow();
}
