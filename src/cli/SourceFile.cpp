#include "cli/SourceFile.h"

#include <algorithm>
#include <utility>

#include "text/Lines.h"
#include "text/QuotedName.h"
#include "text/SourceText.h"

namespace hp9100::cli {

SourceLines ReadSourceLines(const std::string& path) {
    // Any readable file will do, a pipe such as /dev/stdin included.
    const SourceRead read = ReadSourceText(path, FileKinds::AnyReadable);
    if (!read.ok()) return {{}, read.reason};
    return {SplitLines(read.source.text), {}};
}

std::optional<std::vector<std::string>> ReadSourceOrReport(const std::string& file,
                                                           Console& console, int& status) {
    SourceLines source = ReadSourceLines(file);
    if (!source.error.empty()) {
        console.err << kProgramName << ": " << QuotedName(file) << ": " << source.error << '\n';
        status = std::max(status, kExitUsage);
        return std::nullopt;
    }
    return std::move(source.lines);
}

}  // namespace hp9100::cli
