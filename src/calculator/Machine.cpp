// The machine's state, the run loop and the assumption notes. Number entry,
// operands and the keys themselves are in MachineEntry.cpp,
// MachineOperands.cpp and MachineKeys.cpp, PROGRAM mode in
// MachineProgramMode.cpp.
#include "calculator/Machine.h"

#include <stdexcept>

#include "MachineSteps.h"
#include "calculator/RegisterLayout.h"
#include "machine/StepAddress.h"

namespace hp9100::calc {

using namespace internal;

std::string StepText(int step) { return StepAddressText(step); }

std::string_view KeyNameOfCode(int code, bool recall) {
    if (code == CodeOf(Key::XRecall) && recall) return KeyName[kXRecallKey];
    const std::string_view name = CodeInfoOf(code).name;
    return name.empty() ? "(no key)" : name;
}

Machine::Machine(Settings settings) : settings_(settings) {
    // e and f hold numbers only; the program registers start as blank steps.
    for (int page = 0; page < kPages; ++page)
        for (int r = kProgramRegisters; r < kRegisters; ++r)
            holdsNumber_.set(static_cast<size_t>(page * kRegisters + r));
}

void Machine::Load(std::span<const int> codes, const std::vector<bool>* written) {
    if (codes.size() > static_cast<size_t>(kProgramSteps))
        throw std::length_error("a program image holds at most 392 steps");
    for (int step = 0; step < kProgramSteps; ++step) {
        const size_t at = static_cast<size_t>(step);
        const int code = at < codes.size() ? codes[at] : 0;
        if (code < 0 || code >= kCodeCount) throw std::out_of_range("a key code is 00 to 77");
        memory_[static_cast<size_t>(MemoryIndex(step))] = static_cast<std::uint8_t>(code);
        written_[at] =
            at < codes.size() && (written == nullptr || (at < written->size() && (*written)[at]));
    }
    for (int page = 0; page < kPages; ++page)
        for (int r = 0; r < kProgramRegisters; ++r)
            holdsNumber_.reset(static_cast<size_t>(page * kRegisters + r));
}

void Machine::SetCode(int step, int code) {
    if (step < 0 || step >= kProgramSteps || code < 0 || code >= kCodeCount)
        throw std::out_of_range("no such step or key code");
    memory_[static_cast<size_t>(MemoryIndex(step))] = static_cast<std::uint8_t>(code);
    written_.set(static_cast<size_t>(step));
    holdsNumber_.reset(static_cast<size_t>(RegisterOfStep(step)));
}

void Machine::SetRegister(int page, int r, const Decimal& value) {
    if (page < 0 || page >= kPages || r < 0 || r >= kRegisters)
        throw std::out_of_range("no such register");
    StoreRegister(page * kRegisters + r, value);
}

void Machine::SetX(const Decimal& value) {
    EndEntry();
    x_ = value;
}

void Machine::SetCounter(int step) {
    if (step < 0 || step >= kProgramSteps) throw std::out_of_range("no such step");
    counter_ = step;
}

void Machine::SetWheel(int digits) {
    if (digits < 0 || digits > 9) throw std::out_of_range("the wheel has the digits 0 to 9");
    wheel_ = digits;
}

int Machine::CodeAt(int step) const {
    if (step < 0 || step >= kProgramSteps) throw std::out_of_range("no such step");
    return memory_[static_cast<size_t>(MemoryIndex(step))];
}

bool Machine::WrittenAt(int step) const {
    if (step < 0 || step >= kProgramSteps) throw std::out_of_range("no such step");
    return written_.test(static_cast<size_t>(step));
}

bool Machine::HoldsNumber(int page, int r) const {
    return holdsNumber_.test(static_cast<size_t>(page * kRegisters + r));
}

Decimal Machine::Register(int page, int r) const {
    if (page < 0 || page >= kPages || r < 0 || r >= kRegisters)
        throw std::out_of_range("no such register");
    const size_t index = static_cast<size_t>(page * kRegisters + r);
    if (holdsNumber_.test(index)) return numbers_[index];
    std::array<int, kCharacters> characters{};
    const size_t first = static_cast<size_t>(page * kPageCharacters + r * kCharacters);
    for (size_t i = 0; i < characters.size(); ++i) characters[i] = memory_[first + i];
    return DecodeRegister(characters);
}

void Machine::StoreRegister(int index, const Decimal& value) {
    const size_t at = static_cast<size_t>(index);
    numbers_[at] = value;
    holdsNumber_.set(at);
    const int r = index % kRegisters;
    if (r >= kProgramRegisters) return;
    // A number in a program register replaces its fourteen steps, which a
    // program running into it then executes as key codes.
    const int page = index / kRegisters;
    const std::array<int, kCharacters> characters = EncodeRegister(value);
    for (int i = 0; i < kCharacters; ++i) {
        memory_[static_cast<size_t>(page * kPageCharacters + r * kCharacters + i)] =
            static_cast<std::uint8_t>(characters[static_cast<size_t>(i)]);
        written_.set(static_cast<size_t>(page * kHalfSteps + r * kCharacters + i));
    }
}

void Machine::Note(Rule rule, int step) {
    if (Noted(rule, step)) return;
    noted_[static_cast<size_t>(rule)].set(NoteSource(step));
    notes_.push_back({rule, step});
}

Outcome Machine::Fail(MachineError error, int step) {
    if (error == MachineError::Overflow || error == MachineError::Improper)
        Note(Rule::ImproperOperation, step);
    error_ = error;
    runState_ = RunState::Stopped;
    pending_ = {};
    EndEntry();
    return ErrorHalt();
}

Outcome Machine::Press(int code) {
    if (code < 0 || code >= kCodeCount) throw std::out_of_range("a key code is 00 to 77");
    if (runState_ == RunState::Running) {
        if (code == CodeOf(Key::Stop)) {
            runState_ = RunState::Stopped;
            return {Halt::Stop, code, -1};
        }
        Note(Rule::KeysWhileRunning, kKeyboardStep);
        return {};
    }
    if (runState_ == RunState::Pausing) {
        // A key pressed while the display pauses stops the program before its next step.
        Note(Rule::Pause, kKeyboardStep);
        runState_ = RunState::Stopped;
        return {Halt::Stop, code, -1};
    }
    // A key takes the error indication away and then acts as usual.
    error_ = MachineError::None;
    if (programMode_) return KeyIntoProgram(code);
    running_ = false;
    Outcome outcome = Execute(code, kKeyboardStep);
    outcome.code = code;
    return outcome;
}

Outcome Machine::Step() {
    const int step = counter_;
    const int code = memory_[static_cast<size_t>(MemoryIndex(step))];
    counter_ = NextStep(counter_);
    ++stepsExecuted_;
    if (!written_.test(static_cast<size_t>(step))) Note(Rule::UnwrittenMemory, step);
    if (holdsNumber_.test(static_cast<size_t>(RegisterOfStep(step))))
        Note(Rule::NumberLayout, step);
    if (runState_ != RunState::Running) error_ = MachineError::None;
    running_ = true;
    Outcome outcome = Execute(code, step);
    running_ = false;
    outcome.code = code;
    outcome.step = step;
    return outcome;
}

Outcome Machine::Run(std::uint64_t limit, const Breakpoints& breakpoints) {
    Resume();
    Outcome last{};
    for (std::uint64_t done = 0; runState_ == RunState::Running; ++done) {
        // At a breakpoint or the end of its steps the machine stops as at a
        // STOP: keys can be pressed, and CONT goes on from there.
        if (done == limit) {
            runState_ = RunState::Stopped;
            return {Halt::StepLimit, -1, -1};
        }
        if (done > 0 && breakpoints.test(static_cast<size_t>(counter_))) {
            runState_ = RunState::Stopped;
            return {Halt::Breakpoint, -1, -1};
        }
        last = Step();
        if (last.halt != Halt::None) return last;
    }
    return last;
}

Outcome Machine::Execute(int code, int step) {
    calculatorMs_ += kCodeInfo[static_cast<size_t>(code)].milliseconds;
    if (pending_.kind != PendingKind::None) return CollectOperand(code, step);
    return ExecuteKey(code, step);
}

}  // namespace hp9100::calc
