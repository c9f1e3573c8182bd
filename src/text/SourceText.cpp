#include "text/SourceText.h"

#include <string_view>

#include "text/Lines.h"

namespace hp9100 {

namespace {

// The 1-based number of the first line longer than kMaxSourceLineLength
// characters (code points), or 0. Lines end as SplitLines ends them.
std::size_t FirstOverlongLine(std::string_view text) {
    std::size_t line = 1;
    std::size_t length = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t lineBreak = LineBreakLength(text, i); lineBreak > 0) {
            i += lineBreak;
            ++line;
            length = 0;
            continue;
        }
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && ++length > kMaxSourceLineLength)
            return line;
        ++i;
    }
    return 0;
}

}  // namespace

SourceRead ReadSourceText(const std::string& path, FileKinds kinds) {
    const FileBytes file = ReadFileBounded(path, kMaxSourceBytes, kinds);
    SourceRead read;
    if (!file.ok()) {
        read.problem = file.problem;
        read.reason = ReadProblemText(file);
        return read;
    }
    read.source = DecodeSourceBytes(file.bytes);
    if (const std::size_t line = FirstOverlongLine(read.source.text); line > 0) {
        read.problem = ReadProblem::LineTooLong;
        read.reason = "line " + std::to_string(line) + " is longer than " +
                      std::to_string(kMaxSourceLineLength) + " characters";
        read.source = {};
    }
    return read;
}

}  // namespace hp9100
