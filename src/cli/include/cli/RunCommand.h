// hp9100-asm --run: a program on the simulated calculator, with keys pressed
// from the command line, and what the calculator shows afterwards.
#pragma once

#include <string>
#include <vector>

#include "cli/CommandLine.h"

namespace hp9100::cli {

// Exit status of a run that used up --max-steps.
inline constexpr int kExitStepLimit = 3;

// Runs FILE (a source, or any file --import reads) with the options of
// --run; `args` is the command line without "--run".
int RunProgram(const std::vector<std::string>& args, Console& console);

}  // namespace hp9100::cli
