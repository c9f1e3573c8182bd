// The command line of hp9100-asm: a small table of commands, each chosen by
// its option (or by none, for plain file names), each in a file of its own.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace hp9100::cli {

inline constexpr std::string_view kProgramName = "hp9100-asm";

// Exit statuses: every file assembled; an assembly error in some file; a
// wrong command line, or a file that could not be read or written.
inline constexpr int kExitOk = 0;
inline constexpr int kExitAssemblyError = 1;
inline constexpr int kExitUsage = 2;

// The streams a command writes to (standard output and standard error).
struct Console {
    std::ostream& out;
    std::ostream& err;
};

enum class Operands { None, ExactlyOne, OneOrMore };

// Where a command that writes one file of its own puts it: "-o OUT", and
// "--force" to replace a file that is already there.
struct OutputOptions {
    std::string path;  // empty: standard output
    bool force = false;
};

struct Command {
    std::string_view option;    // e.g. "--print"; empty for plain file names
    Operands operands;          // how many file names it takes
    std::string_view synopsis;  // its operands as --help shows them
    std::string_view summary;   // one line for --help
    int (*run)(const std::vector<std::string>& files, Console& console);
    // Set instead of `run` for a command that takes -o and --force.
    int (*runWithOutput)(const std::vector<std::string>& files, const OutputOptions& output,
                         Console& console) = nullptr;
    // Set instead of `run` for a command with options of its own: it gets
    // the whole command line but its own option.
    int (*runWithArgs)(const std::vector<std::string>& args, Console& console) = nullptr;
};

// Runs the command line `args` (the program name not included) and returns
// the exit status.
int RunCommandLine(const std::vector<std::string>& args, Console& console);

}  // namespace hp9100::cli
