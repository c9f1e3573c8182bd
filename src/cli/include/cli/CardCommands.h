// The card commands of hp9100-asm: export a program as card files, show
// the lines of any container file (card files, the recent-files store), and
// import card files and listings back into source.
#pragma once

#include <string>
#include <vector>

#include "cli/CommandLine.h"

namespace hp9100::cli {

// Assembles one file and writes its card files as the card-names dialog's OK
// would: with the values of FILE.cdf when there is one, else both files
// with the placeholders and today's date. Never writes FILE.cdf.
int RunExportCards(const std::vector<std::string>& files, Console& console);

// Prints the lines of one container file, one per line.
int RunDumpContainer(const std::vector<std::string>& files, Console& console);

// Turns one card file, marked card file, digest or listing back into
// source: prints it, or writes it to `output.path`.
int RunImport(const std::vector<std::string>& files, const OutputOptions& output, Console& console);

}  // namespace hp9100::cli
