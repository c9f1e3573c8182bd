#include "run/RunCommands.h"

#include <QAction>
#include <QButtonGroup>
#include <QDockWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextBlock>
#include <algorithm>

#include "common/Dialogs.h"
#include "editing/SourceEdit.h"
#include "live/ErrorMarks.h"
#include "live/LineGutter.h"
#include "live/LiveCheck.h"
#include "live/LiveEditing.h"
#include "loading/ProgramLoad.h"
#include "model/SourceModel.h"
#include "run/PanelInputs.h"
#include "run/PaperTape.h"
#include "run/ProgramRun.h"
#include "run/RegistersView.h"
#include "run/RunPanel.h"
#include "run/RunSettings.h"
#include "run/StateCommands.h"
#include "run/TracePane.h"

namespace hp9100 {

namespace {

// Scrolls `edit` so that `block` is on screen, a few lines below the top
// when it was not; a block already in view stays where it is.
void KeepInView(QPlainTextEdit* edit, const QTextBlock& block) {
    const QRect view = edit->viewport()->rect();
    const QTextBlock first = edit->cursorForPosition(view.topLeft()).block();
    const QTextBlock last = edit->cursorForPosition(view.bottomLeft()).block();
    if (block.blockNumber() > first.blockNumber() && block.blockNumber() < last.blockNumber()) {
        return;
    }
    // The scroll bar of a plain text edit counts layout lines.
    edit->verticalScrollBar()->setValue(std::max(0, block.firstLineNumber() - 3));
}

QTextEdit::ExtraSelection LineBand(const QTextBlock& block, const QColor& colour) {
    QTextEdit::ExtraSelection band;
    band.cursor = QTextCursor(block);
    band.format.setBackground(colour);
    band.format.setProperty(QTextFormat::FullWidthSelection, true);
    return band;
}

// Widens `window` by `grow` pixels for the panel, within the screen: a
// window near the right edge moves left rather than hang off the screen.
void Widen(QWidget* window, int grow) {
    if (window->isMaximized() || window->isFullScreen()) return;
    const QScreen* screen = window->screen();
    const QRect room = screen ? screen->availableGeometry() : QRect();
    const int frame = window->frameGeometry().width() - window->width();
    const int frameHeight = window->frameGeometry().height() - window->height();
    int width = window->width() + grow;
    // The display, the keys and the lists below them want some height too:
    // on a screen 1,000 pixels high, all of it.
    int height = std::max(window->height(), 1000);
    if (room.isValid()) {
        width = std::min(width, room.width() - frame);
        height = std::min(height, room.height() - frameHeight);
    }
    window->resize(width, height);
    if (room.isValid()) {
        const QRect now = window->frameGeometry();
        window->move(std::clamp(now.left(), room.left(), room.right() + 1 - now.width()),
                     std::clamp(now.top(), room.top(), room.bottom() + 1 - now.height()));
    }
}

}  // namespace

RunCommands::RunCommands(QMainWindow& window, QAction* before, SourceEdit& editor,
                         SourceModel& source, LiveEditing& live, Dialogs& dialogs,
                         const calc::Settings& settings, bool panelShown)
    : QObject(&window),
      window_(window),
      editor_(editor),
      source_(source),
      dialogs_(dialogs),
      live_(live) {
    CreateMenu(before);
    CreateRun(settings);
    // The panel is kept as the user left it; a first start leaves the editor alone.
    if (panelShown) ShowCalculatorPanel(true);
}

QList<QAction*> RunCommands::Commands() const { return commands_; }

void RunCommands::SetListing(QPlainTextEdit* listing) { listing_ = listing; }

void RunCommands::CreateMenu(QAction* before) {
    Run1 = new QMenu(QStringLiteral("&Run"), &window_);
    window_.menuBar()->insertMenu(before, Run1);
    auto command = [this](const QString& caption, const QKeySequence& shortcut,
                          void (RunCommands::*handler)()) {
        QAction* action = Run1->addAction(caption);
        action->setShortcut(shortcut);
        connect(action, &QAction::triggered, this, handler);
        commands_.append(action);
        return action;
    };
    // The keys of Visual Studio and Qt Creator where this editor leaves them
    // free: Ctrl+F10 and Shift+F11. Their Step Over is F10, which is Step
    // here (one step, into a subroutine too), so Step Over takes F11: one
    // key beside Step for the command used most after it, with Step Out on
    // Shift of the same key. Shift+F10 opens the context menu on Linux
    // desktops and stays free.
    RunProgram1 =
        command(QStringLiteral("&Run (Cont)"), QKeySequence(Qt::Key_F8), &RunCommands::Run);
    RunToCursor1 = command(QStringLiteral("Ru&n to Cursor"), QKeySequence(Qt::CTRL | Qt::Key_F10),
                           &RunCommands::RunToCursor);
    StepProgram1 = command(QStringLiteral("&Step"), QKeySequence(Qt::Key_F10), &RunCommands::Step);
    StepOver1 =
        command(QStringLiteral("Step O&ver"), QKeySequence(Qt::Key_F11), &RunCommands::StepOver);
    StepOut1 = command(QStringLiteral("Step O&ut"), QKeySequence(Qt::SHIFT | Qt::Key_F11),
                       &RunCommands::StepOut);
    // Back is the forward key with Ctrl+Shift: F10 steps, F8 runs. Shift
    // alone stays with Stop (Shift+F8), and Shift+F10 opens the context
    // menu on the desktops.
    StepBack1 = command(QStringLiteral("Ste&p Back"),
                        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F10), &RunCommands::StepBack);
    RunBack1 = command(QStringLiteral("Run Bac&k"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F8),
                       &RunCommands::RunBack);
    StopProgram1 =
        command(QStringLiteral("St&op"), QKeySequence(Qt::SHIFT | Qt::Key_F8), &RunCommands::Stop);
    ResetProgram1 = command(QStringLiteral("R&eset to +0.0 (End)"),
                            QKeySequence(Qt::CTRL | Qt::Key_R), &RunCommands::Reset);
    Run1->addSeparator();
    Breakpoint1 = command(QStringLiteral("Toggle &Breakpoint"), QKeySequence(Qt::Key_F7),
                          &RunCommands::ToggleBreakpoint);
    Run1->addSeparator();
    // A program keyed on the panel, or one that changed itself while it ran,
    // becomes text to read, change and save.
    MemoryToSource1 = Run1->addAction(QStringLiteral("&Memory to Source"));
    MemoryToSource1->setStatusTip(
        QStringLiteral("What the calculator's memory holds, as a new source"));
    connect(MemoryToSource1, &QAction::triggered, this, &RunCommands::MemoryToSource);
    Run1->addSeparator();
    SaveState1 = Run1->addAction(QStringLiteral("S&ave State..."));
    connect(SaveState1, &QAction::triggered, this, [this] { stateCommands->SaveState(); });
    LoadState1 = Run1->addAction(QStringLiteral("&Load State..."));
    connect(LoadState1, &QAction::triggered, this, [this] { stateCommands->LoadState(); });
    Run1->addSeparator();
    // Checkable: the panel's own close button hides it too.
    Calculator1 = Run1->addAction(QStringLiteral("&Calculator Panel"));
    Calculator1->setCheckable(true);
    Calculator1->setShortcut(QKeySequence(Qt::Key_F6));
    connect(Calculator1, &QAction::triggered, this, &RunCommands::ShowCalculatorPanel);
    commands_.append(Calculator1);
    Trace1 = Run1->addAction(QStringLiteral("Trace &History"));
    Trace1->setCheckable(true);
    connect(Trace1, &QAction::triggered, this, &RunCommands::ShowTrace);
    RunSettings1 = Run1->addAction(QStringLiteral("Calculator Se&ttings..."));
    connect(RunSettings1, &QAction::triggered, this, &RunCommands::ChooseSettings);
}

void RunCommands::CreateRun(const calc::Settings& settings) {
    programRun = new ProgramRun(source_, editor_, this);
    programRun->SetSettings(settings);
    stateCommands = new StateCommands(window_, *programRun, source_, dialogs_, this);
    // What changes the calculator's state by hand, besides the machine's own changes.
    connect(programRun, &ProgramRun::changed, this, [this](bool settled) {
        if (settled) emit machineTouched();
    });
    connect(programRun, &ProgramRun::changed, this, &RunCommands::ShowRunPosition);
    connect(live_.gutter, &LineGutter::lineClicked, programRun, &ProgramRun::ToggleBreakpoint);
    // The breakpoints and the step stay with their lines as lines come and go
    // above them (so does the band); the gutter shows them there at once.
    connect(editor_.document(), &QTextDocument::contentsChange, this, &RunCommands::ShowRunMarks);
}

void RunCommands::CreatePanel() {
    calculatorDock_ = new QDockWidget(QStringLiteral("HP 9100B"), &window_);
    calculatorDock_->setObjectName(QStringLiteral("calculatorDock"));
    calculatorDock_->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    calculatorDock_->hide();
    runPanel_ = new RunPanel(*programRun);
    // The panel fits a screen 1,000 pixels high as it stands, its lists
    // scrolling within themselves; only a smaller screen scrolls it whole.
    auto* scroll = new QScrollArea(calculatorDock_);
    scroll->setWidget(runPanel_);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMinimumWidth(runPanel_->sizeHint().width() + 20);
    calculatorDock_->setWidget(scroll);
    window_.addDockWidget(Qt::RightDockWidgetArea, calculatorDock_);

    connect(runPanel_, &RunPanel::settingsRequested, this, &RunCommands::ChooseSettings);
    runPanel_->inputs->SetDialogs([this]() -> Dialogs& { return dialogs_; });
    runPanel_->paperTape->SetDialogs([this]() -> Dialogs& { return dialogs_; });
    connect(runPanel_->inputs, &PanelInputs::changed, this, &RunCommands::machineTouched);
    connect(runPanel_->fixedSwitch, &QButtonGroup::idClicked, this, &RunCommands::machineTouched);
    connect(runPanel_->angleSwitch, &QButtonGroup::idClicked, this, &RunCommands::machineTouched);
    connect(runPanel_->wheel, &QSpinBox::valueChanged, this, &RunCommands::machineTouched);
    // The registers view shows how the source uses each register as it is
    // written, from the check made before the panel was there too.
    connect(live_.check, &LiveCheck::checked, runPanel_, [this] { ShowMemoryMap(); });
    ShowMemoryMap();
    // The panel's close button and the menu item tell the same story.
    connect(calculatorDock_, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (window_.isVisible() && !window_.isMinimized()) Calculator1->setChecked(visible);
    });
    connect(calculatorDock_->toggleViewAction(), &QAction::triggered, this,
            [this](bool shown) { ShowCalculatorPanel(shown); });
}

RunPanel* RunCommands::Panel() {
    if (!runPanel_) CreatePanel();
    return runPanel_;
}

QDockWidget* RunCommands::Dock() {
    if (!runPanel_) CreatePanel();
    return calculatorDock_;
}

void RunCommands::ShowMemoryMap() {
    const LiveCheck& check = *live_.check;
    if (check.TooLarge()) {
        runPanel_->registers->ClearMemoryMap();
        return;
    }
    const SourceCheck& result = check.Result();
    runPanel_->registers->ShowMemoryMap(MemoryMapOf(result.registerAccesses, result.programRows),
                                        result.programRows);
}

void RunCommands::ShowCalculatorPanel(bool shown) {
    if (shown && !Dock()->isVisible()) {
        // The editor keeps its width: the window grows by the panel's.
        const int grow = calculatorDock_->minimumSizeHint().width();
        calculatorDock_->show();
        Widen(&window_, grow);
    } else if (!shown && calculatorDock_) {
        calculatorDock_->hide();
    }
    Calculator1->setChecked(shown);
    emit panelShownChanged(shown);
}

void RunCommands::ShowPanelToRun() {
    if (!calculatorDock_ || !calculatorDock_->isVisible()) ShowCalculatorPanel(true);
}

void RunCommands::Run() {
    ShowPanelToRun();
    programRun->Run();
}

void RunCommands::Step() {
    ShowPanelToRun();
    programRun->Step();
}

void RunCommands::RunToCursor() {
    ShowPanelToRun();
    programRun->RunToLine(editor_.textCursor().blockNumber());
}

void RunCommands::StepOver() {
    ShowPanelToRun();
    programRun->StepOver();
}

void RunCommands::StepOut() {
    ShowPanelToRun();
    programRun->StepOut();
}

void RunCommands::StepBack() {
    ShowPanelToRun();
    programRun->StepBack();
}

void RunCommands::RunBack() {
    ShowPanelToRun();
    programRun->RunBack();
}

void RunCommands::ShowTrace(bool shown) {
    if (shown && !traceDock) {
        // Made when first asked for: the trace adds nothing to the start.
        traceDock = new QDockWidget(QStringLiteral("Trace"), &window_);
        traceDock->setObjectName(QStringLiteral("traceDock"));
        traceDock->setAllowedAreas(Qt::BottomDockWidgetArea | Qt::LeftDockWidgetArea |
                                   Qt::RightDockWidgetArea);
        tracePane = new TracePane(*programRun, traceDock);
        traceDock->setWidget(tracePane);
        // The trace goes under the editor, not under the panel: the panel
        // keeps the window's whole height for its display, keys and lists.
        window_.setCorner(Qt::BottomLeftCorner, Qt::LeftDockWidgetArea);
        window_.setCorner(Qt::BottomRightCorner, Qt::RightDockWidgetArea);
        window_.addDockWidget(Qt::BottomDockWidgetArea, traceDock);
        connect(traceDock->toggleViewAction(), &QAction::triggered, Trace1, &QAction::setChecked);
        connect(traceDock, &QDockWidget::visibilityChanged, this, [this](bool visible) {
            if (window_.isVisible() && !window_.isMinimized()) Trace1->setChecked(visible);
        });
    }
    if (traceDock) traceDock->setVisible(shown);
    Trace1->setChecked(shown);
}

void RunCommands::Stop() { programRun->Stop(); }

void RunCommands::MemoryToSource() {
    // Memory as it stands now, also while a program runs on.
    emit memoryTaken(calc::MemoryImage(programRun->machine()));
}

void RunCommands::Reset() { programRun->Reset(); }

void RunCommands::ToggleBreakpoint() {
    programRun->ToggleBreakpoint(editor_.textCursor().blockNumber());
}

void RunCommands::ChooseSettings() {
    RunSettingsDialog dialog(programRun->machine().settings(), &window_);
    if (dialog.exec() == QDialog::Accepted) {
        programRun->SetSettings(dialog.settings());
        emit settingsChosen(dialog.settings());
    }
}

int RunCommands::ShownBlock() const {
    // While the program runs the arrow and the band would only flicker; they
    // come back where it stops.
    return programRun->running() ? -1 : programRun->BlockOfStep(programRun->ShownStep());
}

void RunCommands::ShowRunMarks() {
    live_.gutter->SetRunMarks(programRun->BreakpointBlocks(), ShownBlock());
}

void RunCommands::ShowRunPosition(bool settled) {
    const bool running = programRun->running();
    const int current = settled ? ShownBlock() : -1;
    live_.gutter->SetRunMarks(programRun->BreakpointBlocks(), current);
    if (!settled && running) {
        live_.marks->SetStepBand({});
        return;
    }
    const QColor band(250, 200, 40, 90);
    if (current >= 0) {
        const QTextBlock block = editor_.document()->findBlockByNumber(current);
        live_.marks->SetStepBand({LineBand(block, band)});
        KeepInView(&editor_, block);
    } else {
        live_.marks->SetStepBand({});
    }
    if (listing_) {
        // The listing has one line per step, from +0.0 on.
        const QTextBlock row = listing_->document()->findBlockByNumber(programRun->ShownStep());
        if (!running && row.isValid() && !source_.listList().empty()) {
            listing_->setExtraSelections({LineBand(row, band)});
            KeepInView(listing_, row);
        } else {
            listing_->setExtraSelections({});
        }
    }
}

}  // namespace hp9100
