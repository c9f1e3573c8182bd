#include "cli/SourceFile.h"

#include "text/Lines.h"
#include "text/SourceText.h"

namespace hp9100::cli {

SourceLines ReadSourceLines(const std::string& path) {
    // Any readable file will do, a pipe such as /dev/stdin included.
    const SourceRead read = ReadSourceText(path, FileKinds::AnyReadable);
    if (!read.ok()) return {{}, read.reason};
    return {SplitLines(read.source.text), {}};
}

}  // namespace hp9100::cli
