#include "cli/CardCommands.h"
#include "cli/FailureText.h"
#include "export/ScrambledTextFile.h"
#include "text/FileIO.h"

namespace hp9100::cli {

int RunDumpContainer(const std::vector<std::string>& files, Console& console) {
    const std::string& file = files.at(0);
    // A pipe is read too (a card file given as /dev/stdin); a device or pipe
    // that never ends stops at the container's size limit.
    const Result<std::string> read =
        ReadFileBounded(file, kMaxContainerBytes, FileKinds::AnyReadable);
    if (!read) {
        console.err << FailureLine(read.failure(), FileTask::ReadContainer) << '\n';
        return kExitUsage;
    }
    std::vector<std::string> lines;
    if (!DecodeScrambledList(read.value(), lines)) {
        console.err << FailureLine(Failure(FailureCode::NotContainer, file),
                                   FileTask::ReadContainer)
                    << '\n';
        return kExitAssemblyError;
    }
    for (const std::string& line : lines) console.out << line << '\n';
    return kExitOk;
}

}  // namespace hp9100::cli
