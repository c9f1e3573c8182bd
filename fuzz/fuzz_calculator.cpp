// Random program images and random keys on the machine, in RUN and in
// PROGRAM mode, for a bounded number of steps. Beyond the sanitizers'
// checks: every number the machine holds is normalised and in range, the
// counter is a step of memory, no run executes a step beyond its limit, the
// display formats, a key in PROGRAM writes its code at the counter, moves
// it on and changes nothing else, and no key in RUN writes a step: a
// register that holds steps at the end holds the steps loaded and keyed.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "calculator/Machine.h"
#include "calculator/MachineDisplay.h"

namespace {

using namespace hp9100::calc;

void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz_calculator: %s\n", what);
    std::abort();
}

void CheckNumber(const Decimal& value) {
    if (value.mantissa == 0) {
        Check(value.exponent == 0 && !value.negative, "a zero that is not normalised");
        return;
    }
    Check(value.mantissa >= 100'000'000'000 && value.mantissa < 1'000'000'000'000,
          "a mantissa not of twelve digits");
    Check(value.exponent >= kMinExponent && value.exponent <= kMaxExponent,
          "an exponent out of range");
}

// Which registers a check reads.
enum class Registers { All, HoldingNumbers };

// A register that holds steps reads as the number its fourteen characters
// spell. Decoding all 28 of them after every key was most of this target's
// time, and it decoded the same characters again and again: a key writes a
// register only by storing a number, which the register then holds. So the
// readings of steps are checked when the program is loaded, and at the end
// CheckStepsKept checks that no key wrote a step.
void CheckMachine(const Machine& machine, Registers registers) {
    CheckNumber(machine.x());
    CheckNumber(machine.y());
    CheckNumber(machine.z());
    for (int page = 0; page < 2; ++page)
        for (int r = 0; r < hp9100::kRegisters; ++r)
            if (registers == Registers::All || machine.HoldsNumber(page, r))
                CheckNumber(machine.Register(page, r));
    Check(machine.counter() >= 0 && machine.counter() < hp9100::kProgramSteps,
          "a counter outside memory");
    Check(machine.returnDepth() >= 0 && machine.returnDepth() <= machine.settings().subroutineDepth,
          "more calls pending than the depth allows");
    const DisplayLines display = FormatDisplay(machine);
    Check(!display.x.empty() && !display.y.empty() && !display.z.empty(), "an empty display line");
}

bool HoldsNumber(const Machine& machine, int step) {
    return machine.HoldsNumber(step / hp9100::kHalfSteps,
                               step % hp9100::kHalfSteps / hp9100::kCharacters);
}

// Every register that still holds steps holds `steps`: the codes loaded (0
// beyond them) and the keys written in PROGRAM.
void CheckStepsKept(const Machine& machine, const std::vector<int>& steps) {
    for (int step = 0; step < hp9100::kProgramSteps; ++step) {
        if (HoldsNumber(machine, step)) continue;
        Check(machine.CodeAt(step) == steps[static_cast<std::size_t>(step)],
              "a key in RUN wrote a step");
    }
}

// A key in PROGRAM: its code at the counter, the counter on, nothing run.
// `steps` learns the step; a register that held a number holds steps again
// afterwards, the number's characters among them.
void PressInProgram(Machine& machine, int code, std::vector<int>& steps) {
    const int at = machine.counter();
    if (HoldsNumber(machine, at)) {
        const int first = at - at % hp9100::kCharacters;
        for (int step = first; step < first + hp9100::kCharacters; ++step)
            steps[static_cast<std::size_t>(step)] = machine.CodeAt(step);
    }
    const Decimal x = machine.x();
    const Decimal y = machine.y();
    const std::uint64_t executed = machine.stepsExecuted();
    machine.Press(code);
    steps[static_cast<std::size_t>(at)] = code;
    Check(machine.CodeAt(at) == code && machine.WrittenAt(at) && !HoldsNumber(machine, at),
          "a key in PROGRAM not written at the counter");
    Check(machine.counter() == (at + 1) % hp9100::kProgramSteps,
          "the counter not on the next step after a key in PROGRAM");
    Check(machine.x() == x && machine.y() == y && machine.stepsExecuted() == executed &&
              machine.runState() == RunState::Stopped,
          "a key in PROGRAM executed");
}

// At most this many steps per run, and this many in all.
constexpr std::uint64_t kRunLimit = 500;
constexpr std::uint64_t kTotalLimit = 5000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // Two bytes choose the settings and the switches; then the image (up to
    // 392 codes), then a 0xFF byte, then the keys.
    Settings settings;
    settings.subroutineDepth = 1 + data[0] % 6;
    settings.skip = data[0] & 0x08 ? SkipRule::StrictTwo : SkipRule::WholeAddress;
    settings.ifFlagClears = data[0] & 0x10;
    settings.accPairing = data[0] & 0x20 ? AccPairing::XeYf : AccPairing::XfYe;
    settings.fmt = data[0] & 0x40 ? FmtRule::Skip : FmtRule::Halt;
    settings.rounding = data[0] & 0x80 ? Rounding::Truncate : Rounding::HalfUp;
    Machine machine(settings);
    machine.SetAngleUnit(data[1] & 1 ? AngleUnit::Radians : AngleUnit::Degrees);
    machine.SetFixed(data[1] & 2);
    machine.SetWheel((data[1] >> 2) % 10);

    std::vector<int> codes;
    std::size_t at = 2;
    for (; at < size && data[at] != 0xFF &&
           codes.size() < static_cast<std::size_t>(hp9100::kProgramSteps);
         ++at)
        codes.push_back(data[at] & 63);
    machine.Load(codes);
    if (at < size && data[at] == 0xFF) ++at;
    CheckMachine(machine, Registers::All);
    std::vector<int> steps = codes;
    steps.resize(static_cast<std::size_t>(hp9100::kProgramSteps), 0);

    for (; at < size && machine.stepsExecuted() < kTotalLimit; ++at) {
        // 0xC0 and up work the controls without a code: an odd byte moves
        // the PROGRAM/RUN switch, an even one presses STEP PRGM.
        if (data[at] >= 0xC0) {
            if (data[at] & 1) {
                machine.SetProgramMode(!machine.programMode());
            } else if (machine.programMode()) {
                const int before = machine.counter();
                machine.StepProgram();
                Check(machine.counter() == (before + 1) % hp9100::kProgramSteps,
                      "STEP PRGM in PROGRAM not on the next step");
            } else {
                // One step of a stopped machine; a running one ignores it.
                const bool running = machine.runState() == RunState::Running;
                const std::uint64_t before = machine.stepsExecuted();
                machine.StepProgram();
                Check(machine.stepsExecuted() - before <= (running ? 0 : 1),
                      "STEP PRGM ran more than a step");
                Check(running || machine.runState() == RunState::Stopped,
                      "STEP PRGM left the machine running");
            }
            CheckMachine(machine, Registers::HoldingNumbers);
            continue;
        }
        const int code = data[at] & 63;
        if (machine.programMode()) {
            PressInProgram(machine, code, steps);
            CheckMachine(machine, Registers::HoldingNumbers);
            continue;
        }
        machine.Press(code);
        CheckMachine(machine, Registers::HoldingNumbers);
        const std::uint64_t before = machine.stepsExecuted();
        // A key with the top bit set (0x80 to 0xBF) runs one step at a
        // time; else a run. When neither runs, the machine is as just checked.
        if (data[at] & 0x80) {
            machine.Step();
        } else if (machine.runState() != RunState::Stopped) {
            const Outcome outcome = machine.Run(kRunLimit);
            Check(outcome.halt != Halt::None || machine.runState() == RunState::Stopped,
                  "a run that returned while still running");
        } else {
            continue;
        }
        Check(machine.stepsExecuted() - before <= kRunLimit, "a run beyond its limit");
        CheckMachine(machine, Registers::HoldingNumbers);
    }
    CheckStepsKept(machine, steps);
    return 0;
}
