// The two assembling commands of hp9100-asm: listing files beside each
// source, or the listing of one source on standard output.
#pragma once

#include <string>
#include <vector>

#include "cli/CommandLine.h"

namespace hp9100::cli {

// Assembles every file as the Assemble command does and writes FILE.lst and
// FILE.txt beside each; goes on with the next file after a failure.
int RunAssembleFiles(const std::vector<std::string>& files, Console& console);

// Assembles one file and prints its listing lines; writes no file.
int RunPrintListing(const std::vector<std::string>& files, Console& console);

}  // namespace hp9100::cli
