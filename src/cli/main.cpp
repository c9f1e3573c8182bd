// hp9100-asm: the assembler of the HP 9100B editor, for the command line.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "cli/CommandLine.h"

int main(int argc, char** argv) {
    try {
        const std::vector<std::string> args(argv + 1, argv + argc);
        hp9100::cli::Console console{std::cout, std::cerr};
        const int status = hp9100::cli::RunCommandLine(args, console);
        // A listing that did not reach its reader (a full disk, a closed
        // pipe) is no success.
        std::cout.flush();
        if (!std::cout) {
            std::cerr << hp9100::cli::kProgramName << ": write error on standard output\n";
            return hp9100::cli::kExitUsage;
        }
        return status;
    } catch (const std::exception& e) {
        // An unexpected fault inside the assembler ends this run with a
        // message, not with an abort.
        std::cerr << hp9100::cli::kProgramName << ": internal error: " << e.what() << '\n';
        return hp9100::cli::kExitUsage;
    }
}
