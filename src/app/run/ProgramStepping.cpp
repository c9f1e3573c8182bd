// Run to Cursor, Step Over and Step Out: runs of ProgramRun that stop where
// the user points rather than where the program does. Each runs in the same
// slices as Run, so Stop ends it at once and the panel follows it as it
// follows a run, and each ends as a run ends when the program stops, ends,
// fails or meets a breakpoint first: breakpoints inside a subroutine that is
// stepped over stop it, as debuggers do.
#include <QTextBlock>
#include <QTimer>
#include <climits>

#include "run/ProgramRun.h"

namespace hp9100 {

namespace {

QString Address(int step) { return QString::fromStdString(calc::StepText(step)); }

bool IsCondition(int code) {
    return code == CodeOf(Key::IfFlag) || code == CodeOf(Key::IfEqual) ||
           code == CodeOf(Key::IfLess) || code == CodeOf(Key::IfGreater);
}

}  // namespace

calc::Outcome ProgramRun::PressCont() {
    // A run that stopped inside a statement (a Step after its GoTo, a
    // breakpoint on the line of the address that follows an IF) has the
    // statement's operand half read, and the CONT key would be read as part
    // of it: the address would fail, a met IF would lose its branch. The run
    // goes on with the operand's next step instead.
    if (programOperand_ && machine_.collectingOperand()) {
        machine_.Continue();
        return {};
    }
    return machine_.Press(CodeOf(Key::Cont));
}

int ProgramRun::FirstStepFrom(int blockNumber) const {
    int first = -1;
    int firstBlock = INT_MAX;
    for (std::size_t step = 0; step < stepLines_.size(); ++step) {
        if (stepLines_[step].isNull()) continue;
        const int block = stepLines_[step].blockNumber();
        if (block >= blockNumber && block < firstBlock) {
            firstBlock = block;
            first = static_cast<int>(step);
        }
    }
    return first;
}

calc::Breakpoints ProgramRun::RunBreakpoints() const {
    calc::Breakpoints steps = BreakpointSteps();
    if (runToStep_ >= 0) steps.set(static_cast<std::size_t>(runToStep_));
    return steps;
}

bool ProgramRun::RunToLine(int blockNumber) {
    if (running()) Stop();
    if (!PrepareProgram()) return false;
    // A line without steps (a comment, an empty line, an `org`) stands for
    // the next line that has some, as a debugger moves a breakpoint set on
    // a line without code to the code that follows it.
    const int target = FirstStepFrom(blockNumber);
    if (target < 0) {
        lastHaltText_ = QStringLiteral("No step on or below the cursor's line");
        emit changed(true);
        return false;
    }
    BeginRun();
    // The cursor's step is a breakpoint for this run only, with a
    // breakpoint's rule at the counter: a fresh start from +0.0 stops on it
    // at once, a run that resumes goes past it and stops when it comes back.
    runToStep_ = target;
    runBreakpoints_ = RunBreakpoints();
    firstSlice_ = !fromReset_;
    fromReset_ = false;
    PressCont();
    StartRunning();
    return true;
}

bool ProgramRun::CallAhead() const {
    const int at = machine_.counter();
    const int code = machine_.CodeAt(at);
    const int next = machine_.CodeAt((at + 1) % kProgramSteps);
    const int sub = CodeOf(Key::SubReturn);
    // Stepped as far as SUB or into the address after it.
    if (machine_.collectingCall()) return true;
    // A GoTo or a met IF stepped alone, SUB next. (Were it a register that
    // the machine waits for, the step fails and the run ends there.)
    if (machine_.collectingOperand()) return code == sub;
    // GoTo, SUB, [page], row, column; or IF, SUB, [page], row, column, a
    // call only when the condition is met: not met, the IF skips the
    // address and the Step Over is over after that one step.
    return next == sub && (code == CodeOf(Key::GoTo) || IsCondition(code));
}

bool ProgramRun::StepOver() {
    if (running()) Stop();
    if (!PrepareProgram()) return false;
    if (!CallAhead()) return Step();
    // Over when the call has returned: no more calls pending than now.
    RunUntilReturn(machine_.returnDepth(), false);
    return true;
}

bool ProgramRun::StepOut() {
    if (running()) Stop();
    if (!PrepareProgram()) return false;
    // With no call pending there is no return to run to; running on as Run
    // would surprise more than it helps, so nothing runs and the panel says why.
    if (machine_.returnDepth() == 0) {
        lastHaltText_ = QStringLiteral("No call pending at %1: nothing to step out of")
                            .arg(Address(machine_.counter()));
        emit changed(true);
        return false;
    }
    RunUntilReturn(machine_.returnDepth() - 1, true);
    return true;
}

void ProgramRun::RunUntilReturn(int depth, bool out) {
    BeginRun();
    fromReset_ = false;
    returnGoal_ = {depth, machine_.counter(), out, false};
    // As Step: the first step runs even where a breakpoint is.
    firstSlice_ = true;
    PressCont();
    StartRunning();
}

bool ProgramRun::Returned() const {
    return !machine_.collectingOperand() && machine_.returnDepth() <= returnGoal_.depth;
}

calc::Outcome ProgramRun::RunToReturn(std::uint64_t limit) {
    // Machine::Run's loop, one step at a time so that the run stops right
    // after the step that returns; the caller checks the breakpoint at the
    // counter before the first one, as for Machine::Run.
    for (std::uint64_t done = 0; done < limit; ++done) {
        if (done > 0 && runBreakpoints_.test(static_cast<std::size_t>(machine_.counter()))) {
            machine_.Run(0);
            return {calc::Halt::Breakpoint, -1, -1};
        }
        machine_.Continue();
        const calc::Outcome outcome = history_.Run(machine_, 1);
        if (outcome.halt != calc::Halt::StepLimit) return outcome;
        if (machine_.returnDepth() > returnGoal_.depth) returnGoal_.called = true;
        if (Returned()) break;
    }
    return {calc::Halt::StepLimit, -1, -1};
}

void ProgramRun::Arrived() {
    timer_->stop();
    runEndMs_ = machine_.calculatorMilliseconds();
    const QString at = Address(machine_.counter());
    if (returnGoal_.out) {
        lastHaltText_ = QStringLiteral("Stepped out of the subroutine, now at %1").arg(at);
    } else if (returnGoal_.called) {
        lastHaltText_ = QStringLiteral("Stepped over the call at %1, now at %2")
                            .arg(Address(returnGoal_.from), at);
    } else {
        // An IF not met skipped the call: the one step it was.
        lastHaltText_ =
            SteppedText({calc::Halt::None, machine_.CodeAt(returnGoal_.from), returnGoal_.from});
    }
    returnGoal_ = {};
    programOperand_ = false;
    emit changed(true);
}

}  // namespace hp9100
