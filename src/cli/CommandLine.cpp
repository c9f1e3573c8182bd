#include "cli/CommandLine.h"

#include <array>

#include "calculator/Settings.h"
#include "cli/AssembleCommands.h"
#include "cli/CardCommands.h"
#include "cli/CheckCommands.h"
#include "cli/RunCommand.h"
#include "notice/Notice.h"
#include "text/QuotedName.h"

namespace hp9100::cli {
namespace {

int RunHelp(const std::vector<std::string>& files, Console& console);
int RunVersion(const std::vector<std::string>& files, Console& console);

// Every command of the tool; --help lists them in this order. A new command
// is one row here and a run function in a file of its own.
const std::array kCommands = {
    Command{"", Operands::OneOrMore, "FILE.asm...",
            "assemble each file; write FILE.lst and FILE.txt beside it", RunAssembleFiles},
    Command{"--print", Operands::ExactlyOne, "FILE.asm",
            "assemble one file and print its listing; write no files", RunPrintListing},
    Command{"--check", Operands::OneOrMore, "FILE.asm...",
            "check each file; print every problem as FILE:LINE:COLUMN: error: MESSAGE\n"
            "      (or warning: MESSAGE for what is accepted but gives no step or may\n"
            "      overwrite the program's own steps; warnings alone exit 0)",
            RunCheckFiles},
    Command{"--map", Operands::OneOrMore, "FILE.asm...",
            "print the address of each line's first step as FILE:LINE: ADDRESS", RunStepMap},
    Command{"--memory", Operands::ExactlyOne, "FILE.asm",
            "print how the program uses each register, +0 to -f, as REGISTER: USE\n"
            "      (program, data, program and data, or free; with the lines that store or "
            "recall)",
            RunMemoryMap},
    Command{"--export", Operands::ExactlyOne, "FILE.asm",
            "assemble one file and write its card file FILE.mcf and marked cards FILE.ocf\n"
            "      as FILE.cdf asks (else both)",
            RunExportCards},
    Command{"--dump", Operands::ExactlyOne, "FILE",
            "print the lines of a card file or the recent-files store", RunDumpContainer},
    Command{"--import", Operands::ExactlyOne, "FILE [-o OUT.asm [--force]]",
            "turn a card file (.mcf), marked cards (.ocf), digest or listing back into\n"
            "      source; print it, or write OUT.asm",
            nullptr, RunImport},
    Command{"--run", Operands::ExactlyOne,
            "FILE [--keys \"STATEMENTS\"] [--trace] [--values] [--registers] [--max-steps N] "
            "[--deg|--rad] [--fixed N|--float] [--set NAME=VALUE]... [--state S] "
            "[--save-state S]",
            "run a source or any file --import reads on the simulated calculator", nullptr, nullptr,
            RunProgram},
    Command{"--help", Operands::None, "", "show this help and exit", RunHelp},
    Command{"--version", Operands::None, "", "show the version and exit", RunVersion},
};

int RunHelp(const std::vector<std::string>&, Console& console) {
    console.out << "Usage:\n";
    for (const Command& command : kCommands) {
        std::string form = std::string(kProgramName);
        for (const std::string_view part : {command.option, command.synopsis}) {
            if (!part.empty()) form += ' ' + std::string(part);
        }
        console.out << "  " << form << '\n' << "      " << command.summary << '\n';
    }
    console.out << "\nAssembles programs for the HP 9100B calculator.\n"
                   "Exit status: 0 when every file assembled, 1 after an assembly error\n"
                   "(reported as FILE:LINE: error: MESSAGE), 2 for a wrong command line\n"
                   "or a file that cannot be read or written (standard output included:\n"
                   "the command stops at the first write that fails); --export then\n"
                   "names every card file it did not write. --export also exits 1 when\n"
                   "there is nothing to export or FILE.cdf is refused; --dump when FILE\n"
                   "holds no lines; --check, --map and --memory when they find an\n"
                   "error; --import when FILE holds no program it can give back\n"
                   "(reported as FILE: error: MESSAGE). --check, --map and --memory\n"
                   "write no files; --import never writes over an existing OUT.asm\n"
                   "without --force, nor ever over FILE.\n"
                   "A named pipe (FIFO) given as FILE is read as any file is: the command\n"
                   "waits until another program writes to it and closes it.\n"
                   "\n"
                   "--run presses the keys of --keys (source statements such as 2, x->[3],\n"
                   "hyper sinx or goto +1.4, separated by ';' or line breaks, and program,\n"
                   "run and step prgm for the PROGRAM/RUN switch and STEP PRGM; without it:\n"
                   "end; cont) and prints each line PRINT/SPACE printed (print: and the X\n"
                   "line), the display (Z, Y, X), where the machine stopped and why, and a\n"
                   "note for every rule it assumed; a source's warnings come first, as\n"
                   "--check prints them. --values adds X, Y, Z, flag and counter at full\n"
                   "precision, --registers every register that holds a number\n"
                   "(R+1=2.50000000000e+00, +0 to +f, then -0 to -f; e and f always hold\n"
                   "one), --trace a line per step. --max-steps bounds the run (10000000\n"
                   "by default). --state S starts from the state file S (FILE is then read\n"
                   "in as a card: registers 0-d of both pages take its steps; e, f, X, Y,\n"
                   "Z, flag and counter keep the state's), --save-state S writes the\n"
                   "state at the end. Exit status: 0 at STOP, END or waiting for keys,\n"
                   "1 after an error halt (an improper operation, ...), an assembly error,\n"
                   "or a file that holds no program to run (a damaged card file, or a\n"
                   "source without a step unless --keys are given; reported as FILE:\n"
                   "error: MESSAGE as --import reports it), 3 at the step limit, 2 for a\n"
                   "wrong command line, an unknown key or character in --keys, an\n"
                   "unreadable file, a refused state file or one that cannot be written.\n"
                   "--set NAME=VALUE changes an assumed rule:\n";
    for (const calc::SettingInfo& setting : calc::kSettingInfo) {
        console.out << "  " << setting.name << '=' << setting.choices << " (default "
                    << calc::SettingValueText(calc::Settings{}, setting.rule) << ")\n";
    }
    return kExitOk;
}

int RunVersion(const std::vector<std::string>&, Console& console) {
    console.out << VersionText(kProgramName);
    return kExitOk;
}

int UsageError(Console& console, const std::string& problem) {
    console.err << kProgramName << ": " << problem << " (try '" << kProgramName << " --help')\n";
    return kExitUsage;
}

bool LooksLikeOption(const std::string& arg) { return arg.size() > 1 && arg.front() == '-'; }

}  // namespace

int RunCommandLine(const std::vector<std::string>& args, Console& console) {
    // Options may stand anywhere, as with most tools; "--" ends them, so a
    // file whose name starts with "-" can still be named.
    // A command with options of its own reads the rest of the line itself.
    for (size_t i = 0; i < args.size() && args[i] != "--"; ++i) {
        for (const Command& command : kCommands) {
            if (command.runWithArgs == nullptr || command.option != args[i]) continue;
            std::vector<std::string> rest = args;
            rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
            return command.runWithArgs(rest, console);
        }
    }
    const Command* chosen = nullptr;
    std::vector<std::string> files;
    OutputOptions output;
    bool outputGiven = false;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || !LooksLikeOption(arg)) {
            files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "-o") {
            if (outputGiven) return UsageError(console, "'-o' given twice");
            if (i + 1 == args.size()) return UsageError(console, "'-o' needs a file name");
            output.path = args[++i];
            outputGiven = true;
            continue;
        }
        if (arg == "--force") {
            output.force = true;
            continue;
        }
        const Command* found = nullptr;
        for (const Command& command : kCommands) {
            if (!command.option.empty() && command.option == arg) found = &command;
        }
        if (found == nullptr) return UsageError(console, "unknown option " + QuotedValue(arg));
        if (chosen != nullptr && chosen != found) {
            return UsageError(console, "'" + std::string(chosen->option) + "' and '" + arg +
                                           "' cannot be combined");
        }
        chosen = found;
    }
    if (chosen == nullptr) chosen = &kCommands.front();
    if ((outputGiven || output.force) && chosen->runWithOutput == nullptr)
        return UsageError(console, "'-o' and '--force' go only with a command that writes a file");
    if (output.force && !outputGiven) return UsageError(console, "'--force' goes only with '-o'");
    if (outputGiven && output.path.empty()) return UsageError(console, "'-o' needs a file name");

    const std::string name = chosen->option.empty() ? "" : std::string(chosen->option) + " ";
    switch (chosen->operands) {
        case Operands::None:
            if (!files.empty()) return UsageError(console, name + "takes no file");
            break;
        case Operands::ExactlyOne:
            if (files.size() != 1) return UsageError(console, name + "takes exactly one file");
            break;
        case Operands::OneOrMore:
            if (files.empty()) {
                return UsageError(console, name.empty() ? "no file given" : name + "needs a file");
            }
            break;
    }
    return chosen->runWithOutput != nullptr ? chosen->runWithOutput(files, output, console)
                                            : chosen->run(files, console);
}

}  // namespace hp9100::cli
