// PROGRAM mode: the PROGRAM/RUN switch, keys written as steps at the
// counter, and the STEP PRGM key.
#include "MachineSteps.h"
#include "calculator/Machine.h"

namespace hp9100::calc {

using namespace internal;

void Machine::SetProgramMode(bool program) {
    if (program == programMode_) return;
    programMode_ = program;
    // A number half keyed or a GoTo waiting for its address belongs to the
    // mode it was begun in: in PROGRAM the keys that would finish it are
    // written instead, and back in RUN the user starts afresh.
    EndEntry();
    pending_ = {};
    // A program cannot run while its steps are being keyed.
    if (program) runState_ = RunState::Stopped;
}

Outcome Machine::KeyIntoProgram(int code) {
    // Nothing executes: every key, GoTo, END, CONT and STOP among them, is
    // only written, and X, Y, Z, the flag and the calculator's time stay as
    // they are. The step counts as written, as a step a program stored.
    const int step = counter_;
    SetCode(step, code);
    counter_ = NextStep(step);
    return {Halt::None, code, -1};
}

Outcome Machine::StepProgram() {
    // STEP PRGM is a key like the others while a program runs or pauses.
    if (runState_ == RunState::Running) {
        Note(Rule::KeysWhileRunning, kKeyboardStep);
        return {};
    }
    if (runState_ == RunState::Pausing) {
        Note(Rule::Pause, kKeyboardStep);
        runState_ = RunState::Stopped;
        return {Halt::Stop, -1, -1};
    }
    error_ = MachineError::None;
    if (programMode_) {
        // Past a step without changing it, to check a program keyed in
        // (after (-)d.d comes (+)0.0, as for a key written).
        counter_ = NextStep(counter_);
        return {};
    }
    // In RUN it is the debugging key it was built as: one step at the
    // counter, as the single-step key of HP's later calculators does. A
    // PAUSE stepped alone has nothing to wait for.
    const Outcome outcome = Step();
    runState_ = RunState::Stopped;
    return outcome;
}

}  // namespace hp9100::calc
