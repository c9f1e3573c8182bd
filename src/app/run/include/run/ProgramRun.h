// Running the program of the editor on the simulated calculator: the
// machine, the Run, Step, Stop and Reset commands, Run to Cursor, Step Over
// and Step Out, the breakpoints and the step the program stands at. The
// machine runs on the window's thread in slices of about 5 ms between the
// window's events, so the window keeps answering and Stop takes effect at
// once, also in an endless loop.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTextCursor>
#include <vector>

#include "calculator/Machine.h"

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

private:
    // The image of the last assembly in memory, and the switch at RUN:
    // assembles first when the source changed since (as F9 does, its boxes,
    // listing files, status bar and viewer included) and loads a new image;
    // false when the source does not assemble.
    bool PrepareProgram();
    void LoadAssembly();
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
