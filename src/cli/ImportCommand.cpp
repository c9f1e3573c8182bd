#include <filesystem>
#include <string>
#include <vector>

#include "cli/CardCommands.h"
#include "cli/FailureText.h"
#include "import/ProgramFile.h"
#include "text/FileIO.h"
#include "text/QuotedName.h"

namespace hp9100::cli {
namespace {

std::string SourceText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + '\n';
    return text;
}

int Fail(Console& console, const std::string& file, const std::string& problem) {
    console.err << kProgramName << ": " << QuotedName(file) << ": " << problem << '\n';
    return kExitUsage;
}

}  // namespace

int RunImport(const std::vector<std::string>& files, const OutputOptions& output,
              Console& console) {
    const std::string& file = files.at(0);
    // A pipe is read too; no file this system writes comes near a source's limit.
    const Result<std::string> read = ReadFileBounded(file, kMaxSourceBytes, FileKinds::AnyReadable);
    if (!read) {
        console.err << FailureLine(read.failure(), FileTask::Read) << '\n';
        return kExitUsage;
    }

    const ImportResult result = ImportProgramFile(read.value());
    if (!result.ok()) {
        for (const Diagnostic& diagnostic : result.diagnostics)
            console.err << QuotedName(file) << ": error: " << diagnostic.message << '\n';
        return kExitAssemblyError;
    }
    if (output.path.empty()) {
        console.out << SourceText(result.lines);
        return kExitOk;
    }
    // The file read is never replaced by its own import, --force or not.
    if (IsSameFile(file, output.path))
        return Fail(console, output.path, "is the file being imported; not written");
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(output.path, error)) &&
        !output.force)
        return Fail(console, output.path, "already exists; not written (--force replaces it)");
    const Result<void> written = ReplaceOutputFile(output.path, SourceText(result.lines), file);
    if (!written) {
        console.err << FailureLine(written.failure(), FileTask::WriteOutput) << '\n';
        return kExitUsage;
    }
    return kExitOk;
}

}  // namespace hp9100::cli
