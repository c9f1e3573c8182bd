#include "text/SourceText.h"

namespace hp9100 {

SourceRead ReadSourceText(const std::string& path, FileKinds kinds) {
    const FileBytes file = ReadFileBounded(path, kMaxSourceBytes, kinds);
    SourceRead read;
    if (!file.ok()) {
        read.problem = file.problem;
        read.reason = ReadProblemText(file);
        return read;
    }
    read.source = DecodeSourceBytes(file.bytes);
    return read;
}

}  // namespace hp9100
