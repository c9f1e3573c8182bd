#include "cli/CardCommands.h"
#include "export/ScrambledTextFile.h"
#include "text/FileIO.h"
#include "text/QuotedName.h"

namespace hp9100::cli {

int RunDumpContainer(const std::vector<std::string>& files, Console& console) {
    const std::string& file = files.at(0);
    // A pipe is read too (a card file given as /dev/stdin); a device or pipe
    // that never ends stops at the container's size limit.
    const FileBytes read = ReadFileBounded(file, kMaxContainerBytes, FileKinds::AnyReadable);
    if (read.problem == ReadProblem::CannotOpen) {
        console.err << kProgramName << ": " << ScrambledOpenErrorText(file, read.error) << '\n';
        return kExitUsage;
    }
    if (!read.ok()) {
        console.err << kProgramName << ": " << QuotedName(file) << ": " << ReadProblemText(read)
                    << '\n';
        return kExitUsage;
    }
    std::vector<std::string> lines;
    if (!DecodeScrambledList(read.bytes, lines)) {
        console.err << kProgramName << ": " << QuotedName(file)
                    << ": not a card file or recent-files store (no lines to read)\n";
        return kExitAssemblyError;
    }
    for (const std::string& line : lines) console.out << line << '\n';
    return kExitOk;
}

}  // namespace hp9100::cli
