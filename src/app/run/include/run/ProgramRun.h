// Running the program of the editor on the simulated calculator: the
// machine, the Run, Step, Stop and Reset commands, Run to Cursor, Step Over
// and Step Out, the breakpoints and the step the program stands at. The
// machine runs on the window's thread in slices of about 5 ms between the
// window's events, so the window keeps answering and Stop takes effect at
// once, also in an endless loop. Run and Step record the machine's history,
// so that Step Back, Run Back and the trace can bring back the machine as it
// was (ProgramHistory.cpp).
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTextCursor>
#include <vector>

#include "calculator/Machine.h"
#include "calculator/MachineHistory.h"
#include "calculator/StateFile.h"

class QTimer;

namespace hp9100 {

class SourceEdit;
class SourceModel;

class ProgramRun : public QObject {
    Q_OBJECT

public:
    enum class Speed {
        Fastest,     // as fast as the computer goes; a PAUSE does not wait
        Calculator,  // the calculator's own time per key, a PAUSE shows its seconds
    };

    // Runs the program of `source`, assembled from the lines of `editor`.
    ProgramRun(SourceModel& source, SourceEdit& editor, QObject* parent);

    calc::Machine& machine() { return machine_; }
    const calc::Machine& machine() const { return machine_; }

    // CONT from the counter, after assembling a changed source; false when
    // the source does not assemble (nothing runs then).
    bool Run();
    // One step at the counter, after assembling a changed source.
    bool Step();
    // Runs from the counter as Run does and stops before the first step of
    // line `blockNumber`, or of the nearest line below it that has steps;
    // false when the source does not assemble or no line from there on has
    // a step (nothing runs then).
    bool RunToLine(int blockNumber);
    // With a subroutine call at the counter, runs the call and the
    // subroutine and stops after its return; anything else is one Step.
    bool StepOver();
    // Runs until the subroutine the program is in returns, and stops right
    // after the return; false when the source does not assemble or no call
    // is pending (nothing runs then).
    bool StepOut();
    // Stops a running program at once.
    void Stop();
    // END: the counter to +0.0, pending returns dropped.
    void Reset();
    // A key from the panel, acting on the machine as it stands (no assembly);
    // CONT starts the program in memory running. In PROGRAM the key is
    // written at the counter instead.
    void Press(int code);
    // The panel's PROGRAM/RUN switch; PROGRAM stops a running program.
    void SetProgramMode(bool program);
    // The panel's STEP PRGM: in PROGRAM the counter moves on, in RUN one step
    // of memory as it stands runs.
    void StepProgram();

    bool running() const;

    // The steps Run and Step recorded, for the trace.
    const calc::MachineHistory& history() const { return history_; }
    // The machine as it was before the last step recorded before where it
    // stands; false when the history reaches no further back.
    bool StepBack();
    // Back to the last step before where the machine stands that ran at a
    // breakpoint, as it was before that step, or as far as the history
    // reaches; false when it reaches no further back.
    bool RunBack();
    // The machine as it was right after history step `step`, as a click on
    // the trace's row shows it; a Step or Run from there drops the later steps.
    void GoToAfter(std::uint64_t step);
    // How far back the history reaches: "History: 12,345 steps back".
    QString HistoryText() const;

    // Makes the machine the state of a state file, as at power-on with that
    // state (the history and the paper go); `text` tells how it stands.
    void LoadState(const calc::SavedState& state, const QString& text);
    // A value is about to be given to a register that loading the source's
    // program would write: the program goes into memory first, as the next
    // Run would load it, so the value is there when the run starts.
    void LoadWaitingProgram();

    // New, Open or Import put another text in the editor: a running program
    // stops, the breakpoints go, and the next Run or Step loads the new
    // program even if its steps are the same.
    void SourceReplaced();
    // Sets a breakpoint on the line of `blockNumber`, or takes it away.
    void ToggleBreakpoint(int blockNumber);
    // The lines (block numbers) that hold a breakpoint, in order.
    std::vector<int> BreakpointBlocks() const;
    // The line of the step at the counter, as the loaded program placed it;
    // -1 when the step came from no line (a blank step, memory never loaded).
    int CurrentBlock() const;
    // The line that step `step` came from; -1 for none.
    int BlockOfStep(int step) const;
    // The step the arrow and the band show when stopped: the counter's, or
    // where that comes from no line, the step that halted the last run or step.
    int ShownStep() const;

    Speed speed() const { return speed_; }
    void SetSpeed(Speed speed);
    void SetSettings(const calc::Settings& settings) { machine_.SetSettings(settings); }

    // What the last run or step came to: "Stopped at +0.4 by End", ...
    QString lastHaltText() const { return lastHaltText_; }
    // The calculator's own time of the last run, in milliseconds.
    std::uint64_t lastRunMilliseconds() const;
    // The notes of the last run (or step, or key), in the order they arose.
    std::vector<calc::AssumptionNote> lastRunNotes() const;

    // The largest slice of work before the window's events come in again.
    static constexpr int kSliceMilliseconds = 5;

signals:
    // The machine's state changed: a key, a step, a slice of a run, a halt.
    // `settled` is false for the slices of a running program.
    void changed(bool settled);
    // The history's steps from `from` on are gone or about to be recorded
    // anew; all of them when `cleared` (numbered from 0 again).
    void historyCut(quint64 from, bool cleared);
    // The speed was set to another.
    void speedChanged(ProgramRun::Speed speed);

private:
    // The image of the last assembly in memory, and the switch at RUN:
    // assembles first when the source changed since (as F9 does, its boxes,
    // listing files, status bar and viewer included) and loads a new image;
    // false when the source does not assemble.
    bool PrepareProgram();
    void LoadAssembly();
    // The lines of the steps of the assembly, as in memory now.
    void MapSteps();
    // True when memory holds the steps of the assembly where it would put them.
    bool MemoryHolds(const std::vector<int>& codes) const;
    // The lines of the last assembly, when it is of the source as it stands
    // and memory holds its steps.
    void MapIfInMemory();
    // Before a recorded Step or Run: the steps after where the machine stands go.
    void BeforeRecording();
    // One step at the counter, recorded, the machine stopped after it.
    calc::Outcome StepRecorded();
    void ClearHistory();
    // After the history put the machine back: it stands there, stopped.
    void Restored(const QString& text);
    void StartRunning();
    void Slice();
    void Halted(const calc::Outcome& outcome);
    calc::Breakpoints BreakpointSteps() const;
    void BeginRun();
    // CONT, or on with an operand a stored step began (see ProgramStepping.cpp).
    calc::Outcome PressCont();
    // What a Step says: "Stepped +0.0 3, now at +0.1".
    QString SteppedText(const calc::Outcome& outcome) const;

    // Run to Cursor, Step Over and Step Out (ProgramStepping.cpp).
    int FirstStepFrom(int blockNumber) const;
    calc::Breakpoints RunBreakpoints() const;
    bool CallAhead() const;
    void RunUntilReturn(int depth, bool out);
    calc::Outcome RunToReturn(std::uint64_t limit);
    bool Returned() const;
    void Arrived();

    SourceModel& source_;
    SourceEdit& editor_;
    calc::Machine machine_;
    calc::MachineHistory history_;
    QTimer* timer_;
    Speed speed_ = Speed::Fastest;
    std::vector<int> loadedCodes_;
    bool imageStale_ = false;
    // The line each loaded step came from, as a cursor at the line's start so
    // that it moves with the line while the source is edited.
    std::vector<QTextCursor> stepLines_;
    // Breakpoints, each a cursor at the start of its line for the same reason.
    std::vector<QTextCursor> breakpoints_;
    calc::Breakpoints runBreakpoints_;
    // Run to Cursor's step: a breakpoint for this run only; -1 for none.
    int runToStep_ = -1;
    // What Step Over and Step Out run until: no operand pending and at most
    // `depth` calls pending; `depth` -1 while neither runs.
    struct ReturnGoal {
        int depth = -1;
        int from = 0;  // the step the command began at
        bool out = false;
        bool called = false;  // a call was made: a not-met IF makes none
    };
    ReturnGoal returnGoal_;
    // The operand the machine is collecting, if any, was begun by a stored
    // step (the run stopped inside a statement), not by a key pressed by hand.
    bool programOperand_ = false;
    bool firstSlice_ = false;
    // The counter was set to +0.0 (Reset, or End on the panel) and no step
    // has run since: the run that starts now is a fresh start, and stops at
    // a breakpoint on its very first step. Any other run resumes, and goes
    // on past a breakpoint at the counter, as debuggers do.
    bool fromReset_ = false;
    // Calculator speed: the wall clock and the calculator's time at the run's start.
    QElapsedTimer wall_;
    std::uint64_t wallBaseMs_ = 0;
    std::uint64_t paceBaseMs_ = 0;
    std::uint64_t runStartMs_ = 0;
    std::uint64_t runEndMs_ = 0;
    std::size_t runStartNote_ = 0;
    // The stored step that halted the last run or ran in the last step; -1 for none.
    int haltStep_ = -1;
    QString lastHaltText_;
};

}  // namespace hp9100
