// Random sessions at the calculator for the history's tests: a random
// program image, then steps, runs and everything a user does between them
// (keys pressed by hand, switches, values typed in, the paper torn off, a
// setting changed), played on a machine that records its history and on
// plain machines to check it against.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "calculator/Machine.h"
#include "calculator/MachineHistory.h"
#include "calculator/TraceRow.h"
#include "machine/StepAddress.h"

namespace hp9100::calc::test {

inline constexpr int kStopCode = 33;
inline constexpr int kContCode = 39;

enum class ActionKind {
    Step,      // one step, as the editor's Step does it
    Run,       // CONT, then a run with a limit and breakpoints
    Press,     // a key pressed by hand
    Switches,  // FIXED/FLOATING, the wheel, DEG/RAD
    Type,      // a value typed into X, Y, Z or a register
    Counter,   // the counter set
    TearOff,   // the paper torn off
    Setting,   // the rounding setting flipped
};

struct Action {
    ActionKind kind = ActionKind::Step;
    int a = 0;
    int b = 0;
    Decimal value;
    std::uint64_t limit = 0;
    Breakpoints breakpoints;
};

// A program of random codes, digits and the number keys more often than the
// rest so that numbers get keyed; a random length, up to all of memory.
inline std::vector<int> RandomImage(std::mt19937& rng) {
    std::uniform_int_distribution<int> length(1, kProgramSteps);
    std::uniform_int_distribution<int> any(0, 63);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> addressDigit(0, 13);
    std::vector<int> codes(static_cast<std::size_t>(length(rng)));
    constexpr std::array<int, 4> kEntryKeys = {17, 22, 26, 17};  // ., Enter Exp, Chg Sign
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const int p = percent(rng);
        codes[i] = p < 30   ? digit(rng)
                   : p < 38 ? kEntryKeys[static_cast<std::size_t>(p % 4)]
                            : any(rng);
        if (p >= 38 && p < 41 && i + 4 <= codes.size()) {
            // A call to a row and column of this page: GoTo, Sub Return, two address keys.
            codes[i] = 36;
            codes[i + 1] = 63;
            codes[i + 2] = AddressDigitCode(addressDigit(rng));
            codes[i + 3] = AddressDigitCode(addressDigit(rng));
            i += 3;
        }
    }
    return codes;
}

inline std::vector<Action> RandomActions(std::mt19937& rng, int count) {
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> code(0, 63);
    std::uniform_int_distribution<int> step(0, kProgramSteps - 1);
    std::uniform_int_distribution<int> small(0, 15);
    std::uniform_int_distribution<std::int64_t> mantissa(100'000'000'000, 999'999'999'999);
    std::uniform_int_distribution<int> exponent(-20, 20);
    std::vector<Action> actions;
    for (int i = 0; i < count; ++i) {
        Action action;
        const int p = percent(rng);
        if (p < 55) {
            action.kind = ActionKind::Step;
        } else if (p < 65) {
            action.kind = ActionKind::Run;
            action.limit = static_cast<std::uint64_t>(small(rng) * small(rng));
            for (int k = small(rng) % 4; k > 0; --k)
                action.breakpoints.set(static_cast<std::size_t>(step(rng)));
        } else if (p < 82) {
            action.kind = ActionKind::Press;
            action.a = code(rng);
        } else if (p < 86) {
            action.kind = ActionKind::Switches;
            action.a = small(rng);
        } else if (p < 92) {
            action.kind = ActionKind::Type;
            action.a = small(rng) % 5;  // X, Y, Z, a register, X again
            action.b = code(rng) % 32;  // which register
            action.value = Decimal{small(rng) < 8, mantissa(rng), exponent(rng)};
        } else if (p < 95) {
            action.kind = ActionKind::Counter;
            action.a = step(rng);
        } else if (p < 98) {
            action.kind = ActionKind::TearOff;
        } else {
            action.kind = ActionKind::Setting;
        }
        actions.push_back(action);
    }
    return actions;
}

// What a user does between steps; false for a step or a run.
inline bool DoOutside(Machine& machine, const Action& action) {
    switch (action.kind) {
        case ActionKind::Press:
            machine.Press(action.a);
            return true;
        case ActionKind::Switches:
            machine.SetFixed(action.a & 1);
            machine.SetWheel(action.a % 10);
            machine.SetAngleUnit(action.a & 2 ? AngleUnit::Radians : AngleUnit::Degrees);
            return true;
        case ActionKind::Type:
            if (action.a == 1) {
                machine.SetY(action.value);
            } else if (action.a == 2) {
                machine.SetZ(action.value);
            } else if (action.a == 3) {
                machine.SetRegister(action.b / kRegisters, action.b % kRegisters, action.value);
            } else {
                machine.SetX(action.value);
            }
            return true;
        case ActionKind::Counter:
            machine.SetCounter(action.a);
            return true;
        case ActionKind::TearOff:
            machine.ClearPrintLog();
            return true;
        case ActionKind::Setting: {
            Settings settings = machine.settings();
            settings.rounding =
                settings.rounding == Rounding::HalfUp ? Rounding::Truncate : Rounding::HalfUp;
            machine.SetSettings(settings);
            return true;
        }
        case ActionKind::Step:
        case ActionKind::Run:
            return false;
    }
    return false;
}

// After one step as the editor takes it: a PAUSE stepped alone has nothing
// to wait for, and a step that set the machine running leaves it stopped.
inline void AfterEditorStep(Machine& machine, const Outcome& outcome) {
    machine.Resume();
    if (machine.runState() == RunState::Running && outcome.halt == Halt::None) machine.Run(0);
}

// The machine as a step back holds it: stopped, with the switches and
// settings of `live`.
inline Machine Held(Machine state, const Machine& live) {
    state.Resume();
    if (state.runState() == RunState::Running) state.Press(kStopCode);
    state.SetFixed(live.fixed());
    state.SetWheel(live.wheel());
    state.SetAngleUnit(live.angleUnit());
    state.SetSettings(live.settings());
    return state;
}

// A session played three ways: `recorded` through a history, `plain`
// through the machine's own Step and Run, and `stepwise` one step at a time,
// which keeps the machine before and after every step and its trace line.
struct Session {
    Machine recorded;
    Machine plain;
    Machine stepwise;
    MachineHistory history;
    // Kept for the steps from `keepFrom` on: step i is at i - keepFrom.
    std::vector<Machine> before;  // before the step
    std::vector<Machine> after;   // right after it
    std::vector<std::string> trace;
    std::uint64_t keepFrom = 0;
    std::uint64_t steps = 0;

    explicit Session(std::size_t byteLimit = kHistoryBytes) : history(byteLimit) {}

    void Load(const std::vector<int>& codes) {
        for (Machine* machine : {&recorded, &plain, &stepwise}) machine->Load(codes);
        history.Clear();
        before.clear();
        after.clear();
        trace.clear();
        steps = 0;
    }

    void StepwiseStep() {
        const bool keep = steps++ >= keepFrom;
        if (keep) before.push_back(stepwise);
        const Outcome outcome = stepwise.Step();
        if (keep) {
            after.push_back(stepwise);
            trace.push_back(TraceRowText(TraceRowOf(stepwise, outcome)));
        }
        lastStepwise = outcome;
    }

    // Machine::Run's stops, one step at a time; Run(0) stops the machine as
    // a limit or a breakpoint does.
    void StepwiseRun(std::uint64_t limit, const Breakpoints& breakpoints) {
        stepwise.Resume();
        for (std::uint64_t done = 0; stepwise.runState() == RunState::Running; ++done) {
            if (done == limit ||
                (done > 0 && breakpoints.test(static_cast<std::size_t>(stepwise.counter())))) {
                stepwise.Run(0);
                return;
            }
            StepwiseStep();
            if (lastStepwise.halt != Halt::None) return;
        }
    }

    void Do(const Action& action) {
        if (DoOutside(recorded, action)) {
            DoOutside(plain, action);
            DoOutside(stepwise, action);
            return;
        }
        if (action.kind == ActionKind::Step) {
            AfterEditorStep(recorded, history.Step(recorded));
            AfterEditorStep(plain, plain.Step());
            StepwiseStep();
            AfterEditorStep(stepwise, lastStepwise);
            return;
        }
        for (Machine* machine : {&recorded, &plain, &stepwise}) machine->Press(kContCode);
        history.Run(recorded, action.limit, action.breakpoints);
        plain.Run(action.limit, action.breakpoints);
        StepwiseRun(action.limit, action.breakpoints);
    }

    Outcome lastStepwise;
};

}  // namespace hp9100::calc::test
