#include <filesystem>

#include "cli/CardCommands.h"
#include "export/ScrambledTextFile.h"
#include "text/FileIO.h"

namespace hp9100::cli {

int RunDumpContainer(const std::vector<std::string>& files, Console& console) {
    const std::string& file = files.at(0);
    if (!FileExists(file)) {
        std::error_code ignored;
        console.err << kProgramName << ": " << file << ": "
                    << (std::filesystem::is_directory(file, ignored) ? "is a directory"
                                                                     : "no such file")
                    << '\n';
        return kExitUsage;
    }
    std::vector<std::string> lines;
    try {
        if (!LoadScrambledList(file, lines)) {
            console.err << kProgramName << ": " << file
                        << ": not a card file or recent-files store (no lines to read)\n";
            return kExitAssemblyError;
        }
    } catch (const ScrambledFileOpenError& error) {
        console.err << kProgramName << ": " << error.what() << '\n';
        return kExitUsage;
    }
    for (const std::string& line : lines) console.out << line << '\n';
    return kExitOk;
}

}  // namespace hp9100::cli
