#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "assembler/ImageDecoding.h"
#include "cli/CardCommands.h"
#include "import/ProgramFile.h"
#include "text/FileIO.h"

namespace hp9100::cli {
namespace {

namespace fs = std::filesystem;

// Far more than any listing of 392 steps with long comments; a larger file
// is no file this system wrote, and is not read whole.
constexpr std::streamsize kLargestImport = 8 << 20;

enum class Read { Ok, TooLarge, Failed };

// The bytes of `path`, a pipe included, up to the largest import.
Read ReadBounded(const std::string& path, std::string& bytes) {
    std::ifstream in(fs::path(path), std::ios::binary);
    if (!in) return Read::Failed;
    std::vector<char> buffer(1 << 16);
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
        bytes.append(buffer.data(), static_cast<size_t>(in.gcount()));
        if (bytes.size() > static_cast<size_t>(kLargestImport)) return Read::TooLarge;
    }
    return in.bad() ? Read::Failed : Read::Ok;
}

std::string SourceText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + '\n';
    return text;
}

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return fs::equivalent(fs::path(a), fs::path(b), error) && !error;
}

int Fail(Console& console, const std::string& file, const std::string& problem, int status) {
    console.err << kProgramName << ": " << file << ": " << problem << '\n';
    return status;
}

}  // namespace

int RunImport(const std::vector<std::string>& files, const OutputOptions& output,
              Console& console) {
    const std::string& file = files.at(0);
    std::error_code error;
    if (fs::is_directory(file, error)) return Fail(console, file, "is a directory", kExitUsage);
    if (!fs::exists(file, error)) return Fail(console, file, "no such file", kExitUsage);
    std::string bytes;
    const Read read = ReadBounded(file, bytes);
    if (read == Read::Failed) return Fail(console, file, "cannot read the file", kExitUsage);

    ImportResult result;
    if (read == Read::TooLarge)
        result.diagnostics.push_back(
            ImportDiagnostic(DiagnosticCode::ImportUnknownFile, -1, " (too large)"));
    else
        result = ImportProgramFile(bytes);
    if (!result.ok()) {
        for (const Diagnostic& diagnostic : result.diagnostics)
            console.err << file << ": error: " << diagnostic.message << '\n';
        return kExitAssemblyError;
    }

    if (output.path.empty()) {
        console.out << SourceText(result.lines);
        return kExitOk;
    }
    // The file read is never replaced by its own import, --force or not.
    if (SameFile(file, output.path))
        return Fail(console, output.path, "is the file being imported; not written", kExitUsage);
    if (fs::exists(fs::symlink_status(output.path, error)) && !output.force)
        return Fail(console, output.path, "already exists; not written (--force replaces it)",
                    kExitUsage);
    if (!WriteFileAtomically(output.path, SourceText(result.lines)))
        return Fail(console, output.path, "cannot write the file", kExitUsage);
    return kExitOk;
}

}  // namespace hp9100::cli
