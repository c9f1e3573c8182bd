// hp9100-asm's command line run in-process: its exit status and what it
// printed on standard output and standard error.
#pragma once

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CommandLine.h"

namespace hp9100::test {

struct AsmRun {
    int status;
    std::string out;
    std::string err;
};

inline AsmRun HpAsm(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    cli::Console console{out, err};
    const int status = cli::RunCommandLine(args, console);
    return {status, out.str(), err.str()};
}

// Runs the command line inside `folder`, so file names appear as given.
inline AsmRun HpAsmIn(const std::string& folder, const std::vector<std::string>& args) {
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    AsmRun run = HpAsm(args);
    std::filesystem::current_path(before);
    return run;
}

}  // namespace hp9100::test
