// The Run menu of the main window and the calculator panel beside the
// editor: running, stepping and stopping the program, its breakpoints, and
// where it stands in the source and in the listing. The machine and the
// breakpoints are there from the start; the panel is built the first time
// it is shown (F6, F8, F10), so that a start with it hidden does not wait
// for its sixty-four keys and its registers; the trace likewise.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include "assembler/ProgramImage.h"
#include "calculator/Settings.h"

class QAction;
class QDockWidget;
class QMainWindow;
class QMenu;
class QPlainTextEdit;

namespace hp9100 {

class Dialogs;
class LiveEditing;
class ProgramRun;
class RunPanel;
class SourceEdit;
class SourceModel;
class StateCommands;
class TracePane;

class RunCommands : public QObject {
    Q_OBJECT

public:
    // The Run menu goes into the window's menu bar before `before`; the
    // machine starts with `settings`, the panel shown when `panelShown`.
    RunCommands(QMainWindow& window, QAction* before, SourceEdit& editor, SourceModel& source,
                LiveEditing& live, Dialogs& dialogs, const calc::Settings& settings,
                bool panelShown);

    // The listing in which the current step is marked too; null for none.
    void SetListing(QPlainTextEdit* listing);
    // The commands whose keys the window keeps from the editor.
    QList<QAction*> Commands() const;

    // F8: shows the panel and runs from the counter.
    void Run();
    // F10: shows the panel and runs one step.
    void Step();
    // Ctrl+F10: shows the panel and runs to the cursor's line.
    void RunToCursor();
    // F11: shows the panel and steps over a subroutine call (else one step).
    void StepOver();
    // Shift+F11: shows the panel and runs until the subroutine returns.
    void StepOut();
    // Ctrl+Shift+F10: the machine as it was before the last step.
    void StepBack();
    // Ctrl+Shift+F8: back to the previous breakpoint, or as far as the history reaches.
    void RunBack();
    // Shows or hides the trace of the history below the editor.
    void ShowTrace(bool shown);
    void Stop();
    void Reset();
    // F7: a breakpoint on the cursor's line, or none.
    void ToggleBreakpoint();
    // The settings dialog; a choice goes to the machine and to settingsChosen.
    void ChooseSettings();
    // Shows or hides the panel beside the editor (F6).
    void ShowCalculatorPanel(bool shown);
    // Takes what memory holds as a program image, for memoryTaken.
    void MemoryToSource();

    // The panel and its dock, built (hidden) if they were not yet.
    RunPanel* Panel();
    QDockWidget* Dock();
    // True once the panel has been built.
    bool PanelBuilt() const { return runPanel_ != nullptr; }

    QMenu* Run1 = nullptr;
    QAction* RunProgram1 = nullptr;
    QAction* StepProgram1 = nullptr;
    QAction* RunToCursor1 = nullptr;
    QAction* StepOver1 = nullptr;
    QAction* StepOut1 = nullptr;
    QAction* StepBack1 = nullptr;
    QAction* RunBack1 = nullptr;
    QAction* StopProgram1 = nullptr;
    QAction* ResetProgram1 = nullptr;
    QAction* Breakpoint1 = nullptr;
    QAction* MemoryToSource1 = nullptr;  // what memory holds as a new source
    QAction* SaveState1 = nullptr;
    QAction* LoadState1 = nullptr;
    QAction* Calculator1 = nullptr;  // shows or hides the calculator panel
    QAction* Trace1 = nullptr;       // shows or hides the trace
    QAction* RunSettings1 = nullptr;
    ProgramRun* programRun = nullptr;
    StateCommands* stateCommands = nullptr;
    // The trace and its dock, made when first shown.
    QDockWidget* traceDock = nullptr;
    TracePane* tracePane = nullptr;

signals:
    // The user showed or hid the panel; the window keeps it for the next session.
    void panelShownChanged(bool shown);
    // The user chose the calculator's settings; the window keeps them too.
    void settingsChosen(const calc::Settings& settings);
    // Memory to Source: what memory held when it was chosen, for the window
    // to put into the editor as a new source.
    void memoryTaken(const hp9100::ProgramImage& image);
    // Something of the calculator's state may have changed: a step, a run
    // that stopped, a key, a value given, a switch.
    void machineTouched();

private:
    void CreateMenu(QAction* before);
    // The machine, and what follows it in the editor: breakpoints, the arrow, the band.
    void CreateRun(const calc::Settings& settings);
    void CreatePanel();
    // A command that runs the program shows the panel first.
    void ShowPanelToRun();
    // The source's use of each register, from the last live check, in the registers view.
    void ShowMemoryMap();
    // The current step's line in the editor, the gutter and the viewer.
    void ShowRunPosition(bool settled);
    // The breakpoints and the current step's arrow in the gutter, where their lines are now.
    void ShowRunMarks();
    // The block of the step the arrow and the band show; -1 while the program runs.
    int ShownBlock() const;

    QMainWindow& window_;
    SourceEdit& editor_;
    SourceModel& source_;
    Dialogs& dialogs_;
    LiveEditing& live_;
    QPointer<QPlainTextEdit> listing_;
    QList<QAction*> commands_;
    RunPanel* runPanel_ = nullptr;
    QDockWidget* calculatorDock_ = nullptr;
};

}  // namespace hp9100
