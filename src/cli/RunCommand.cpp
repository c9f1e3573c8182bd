#include "cli/RunCommand.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

#include "calculator/Machine.h"
#include "calculator/MachineDisplay.h"
#include "calculator/StateFile.h"
#include "calculator/TraceRow.h"
#include "cli/FailureText.h"
#include "cli/RunProgramFile.h"
#include "loading/KeyStatements.h"
#include "machine/Memory.h"
#include "machine/StepAddress.h"
#include "text/QuotedName.h"

namespace hp9100::cli {
namespace {

using calc::Halt;
using calc::Machine;
using calc::Outcome;

constexpr std::uint64_t kDefaultMaxSteps = 10'000'000;
// Without --keys: END, then CONT, runs the program from (+)0.0.
constexpr std::string_view kDefaultKeys = "end; cont";

struct RunOptions {
    std::string file;
    std::optional<std::string> keys;
    bool trace = false;
    bool values = false;
    bool registers = false;
    std::uint64_t maxSteps = kDefaultMaxSteps;
    std::optional<calc::AngleUnit> unit;
    std::optional<int> fixedWheel;  // --fixed N
    bool floating = false;          // --float
    calc::Settings settings;
    std::optional<std::string> state;      // --state S
    std::optional<std::string> saveState;  // --save-state S
};

int UsageError(Console& console, const std::string& problem) {
    console.err << kProgramName << ": " << problem << " (try '" << kProgramName << " --help')\n";
    return kExitUsage;
}

template <class T>
std::optional<T> WholeNumber(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The options of --run, or the reason they are wrong.
std::optional<std::string> ParseOptions(const std::vector<std::string>& args, RunOptions& o) {
    std::vector<std::string> files;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg.size() < 2 || arg.front() != '-') {
            files.push_back(arg);
            continue;
        }
        const auto value = [&]() -> std::optional<std::string> {
            if (i + 1 == args.size()) return std::nullopt;
            return args[++i];
        };
        if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--trace") {
            o.trace = true;
        } else if (arg == "--values") {
            o.values = true;
        } else if (arg == "--registers") {
            o.registers = true;
        } else if (arg == "--deg" || arg == "--rad") {
            if (o.unit) return "'--deg' and '--rad' go once, one of them";
            o.unit = arg == "--deg" ? calc::AngleUnit::Degrees : calc::AngleUnit::Radians;
        } else if (arg == "--float") {
            if (o.floating || o.fixedWheel) return "'--fixed' and '--float' go once, one of them";
            o.floating = true;
        } else if (arg == "--keys") {
            if (o.keys) return "'--keys' given twice";
            o.keys = value();
            if (!o.keys) return "'--keys' needs the keys";
        } else if (arg == "--state" || arg == "--save-state") {
            std::optional<std::string>& path = arg == "--state" ? o.state : o.saveState;
            if (path) return QuotedValue(arg) + " given twice";
            path = value();
            if (!path) return QuotedValue(arg) + " needs a state file";
        } else if (arg == "--max-steps") {
            const std::optional<std::string> text = value();
            const std::optional<std::uint64_t> steps =
                text ? WholeNumber<std::uint64_t>(*text) : std::nullopt;
            if (!steps) return "'--max-steps' needs a whole number of steps";
            o.maxSteps = *steps;
        } else if (arg == "--fixed") {
            if (o.floating || o.fixedWheel) return "'--fixed' and '--float' go once, one of them";
            const std::optional<std::string> text = value();
            o.fixedWheel = text ? WholeNumber<int>(*text) : std::nullopt;
            if (!o.fixedWheel || *o.fixedWheel < 0 || *o.fixedWheel > 9)
                return "'--fixed' needs the wheel's digits, 0 to 9";
        } else if (arg == "--set") {
            const std::optional<std::string> text = value();
            const size_t equals = text ? text->find('=') : std::string::npos;
            if (equals == std::string::npos) return "'--set' needs NAME=VALUE";
            if (std::optional<std::string> problem =
                    calc::ApplySetting(o.settings, std::string_view(*text).substr(0, equals),
                                       std::string_view(*text).substr(equals + 1)))
                return *problem;
        } else if (arg == "--run") {
            return "'--run' given twice";
        } else {
            return "unknown option " + QuotedValue(arg) + " for --run";
        }
    }
    if (files.size() != 1) return "--run takes exactly one file";
    o.file = files.front();
    return std::nullopt;
}

// Runs while the machine runs, a PAUSE included (the command line does not
// wait it out), within the steps left.
Outcome RunOn(Machine& machine, std::uint64_t& stepsLeft, bool trace, Console& console) {
    Outcome outcome{};
    while (machine.runState() != calc::RunState::Stopped) {
        const std::uint64_t before = machine.stepsExecuted();
        if (trace) {
            if (stepsLeft == 0) return machine.Run(0);
            machine.Resume();
            outcome = machine.Step();
            console.out << calc::TraceRowText(calc::TraceRowOf(machine, outcome)) << '\n';
        } else {
            outcome = machine.Run(stepsLeft);
        }
        stepsLeft -= machine.stepsExecuted() - before;
        if (outcome.halt != Halt::None && outcome.halt != Halt::Pause) return outcome;
    }
    return outcome;
}

std::string HaltText(const Outcome& outcome, const Machine& machine) {
    switch (outcome.halt) {
        case Halt::Stop:
            return "Stop";
        case Halt::End:
            return "End";
        case Halt::Breakpoint:
            return "a breakpoint";
        case Halt::StepLimit:
            return "the step limit";
        case Halt::Error:
            return std::string(calc::ErrorText(machine.error()));
        default:
            return {};
    }
}

// Every register that holds a number, (+)0 to (+)f, then (-)0 to (-)f: e and
// f always do, a program register once a number was stored over its steps.
void RegisterLines(const Machine& machine, Console& console) {
    for (int page = 0; page < kPages; ++page) {
        for (int r = 0; r < kRegisters; ++r) {
            if (!machine.HoldsNumber(page, r)) continue;
            console.out << 'R' << RegisterName(page * kRegisters + r) << '='
                        << calc::ValueText(machine.Register(page, r)) << '\n';
        }
    }
}

std::string Seconds(std::uint64_t milliseconds) {
    const std::uint64_t tenths = (milliseconds + 50) / 100;
    return std::to_string(tenths / 10) + '.' + std::to_string(tenths % 10);
}

// The machine the state file `path` holds, or nothing after the line on
// standard error that names the file and tells why it is refused.
std::optional<Machine> StartingState(const std::string& path, const calc::Settings& settings,
                                     Console& console) {
    const calc::StateFileRead read = calc::ReadStateFile(path);
    if (read.failure) {
        console.err << FailureLine(*read.failure, FileTask::Read) << '\n';
        return std::nullopt;
    }
    if (!read.state) {
        console.err << QuotedName(path);
        if (read.problem.line > 0) console.err << ':' << read.problem.line;
        console.err << ": error: " << read.problem.reason << '\n';
        return std::nullopt;
    }
    return calc::MachineOf(*read.state, settings);
}

}  // namespace

int RunProgram(const std::vector<std::string>& args, Console& console) {
    RunOptions options;
    if (std::optional<std::string> problem = ParseOptions(args, options))
        return UsageError(console, *problem);

    const calc::KeyStatements keys =
        calc::ParseKeyStatements(options.keys.value_or(std::string(kDefaultKeys)));
    if (!keys.character.empty())
        return UsageError(console, "the character " + QuotedValue(keys.character) +
                                       " in --keys belongs to no key statement");
    if (!keys.ok()) return UsageError(console, "no key in --keys: " + QuotedValue(keys.error));

    Machine machine(options.settings);
    if (options.state) {
        std::optional<Machine> saved = StartingState(*options.state, options.settings, console);
        if (!saved) return kExitUsage;
        machine = std::move(*saved);
    }
    // Switches given on the command line turn those of the state file.
    if (options.unit) machine.SetAngleUnit(*options.unit);
    if (options.fixedWheel) {
        machine.SetFixed(true);
        machine.SetWheel(*options.fixedWheel);
    }
    if (options.floating) machine.SetFixed(false);
    if (std::optional<int> status =
            LoadProgramFile(options.file, options.keys.has_value(), machine, console))
        return *status;

    std::uint64_t stepsLeft = options.maxSteps;
    Outcome last{};
    for (const calc::KeyPress& press : keys.presses) {
        last = calc::PressOn(machine, press);
        // STEP PRGM in RUN runs a step, which the trace shows as any other.
        if (options.trace && last.step >= 0)
            console.out << calc::TraceRowText(calc::TraceRowOf(machine, last)) << '\n';
        if (last.halt == Halt::Error) break;
        if (machine.runState() == calc::RunState::Running)
            last = RunOn(machine, stepsLeft, options.trace, console);
        if (last.halt == Halt::Error || last.halt == Halt::StepLimit) break;
    }

    // What the printer printed comes first, as the paper left it.
    for (const calc::PrintedLine& line : machine.printLog())
        console.out << "print: " << calc::PrintedText(line) << '\n';
    const calc::DisplayLines display = calc::FormatDisplay(machine);
    console.out << display.z << '\n' << display.y << '\n' << display.x << '\n';
    if (options.values) {
        console.out << "X=" << calc::ValueText(machine.x()) << '\n'
                    << "Y=" << calc::ValueText(machine.y()) << '\n'
                    << "Z=" << calc::ValueText(machine.z()) << '\n'
                    << "flag=" << (machine.flag() ? 1 : 0) << '\n'
                    << "counter=" << calc::StepText(machine.counter()) << '\n';
    }
    if (options.registers) RegisterLines(machine, console);
    const std::uint64_t steps = machine.stepsExecuted();
    const std::string stopped = HaltText(last, machine);
    console.out << (stopped.empty() ? "waiting for keys at " : "stopped at ")
                << calc::StepText(machine.counter()) << (stopped.empty() ? "" : " by " + stopped)
                << " after " << steps << (steps == 1 ? " step, " : " steps, ")
                << Seconds(machine.calculatorMilliseconds()) << " s on the calculator\n";
    for (const calc::AssumptionNote& note : machine.notes()) {
        console.out << "note: "
                    << (note.step == calc::kKeyboardStep ? std::string("keyboard")
                                                         : calc::StepText(note.step))
                    << ": " << calc::RuleText(machine.settings(), note.rule) << '\n';
    }
    if (options.saveState) {
        // Never over the program that ran; over the state it started from, yes.
        const Result<void> saved =
            calc::WriteStateFile(*options.saveState, calc::StateOf(machine), options.file);
        if (!saved) {
            console.err << FailureLine(saved.failure(), FileTask::WriteOutput) << '\n';
            return kExitUsage;
        }
    }
    if (last.halt == Halt::Error) return kExitAssemblyError;
    if (last.halt == Halt::StepLimit) return kExitStepLimit;
    return kExitOk;
}

}  // namespace hp9100::cli
