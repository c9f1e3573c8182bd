#include "text/SourceText.h"

#include <string_view>

namespace hp9100 {

namespace {

// The 1-based number of the first line longer than kMaxSourceLineLength
// characters (code points), or 0. Lines end as SplitLines ends them: at CR,
// LF and the separators U+2028 and U+2029.
std::size_t FirstOverlongLine(std::string_view text) {
    std::size_t line = 1;
    std::size_t length = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool separator = byte == 0xE2 && text.substr(i + 1, 1) == "\x80" &&
                               (text.substr(i + 2, 1) == "\xA8" || text.substr(i + 2, 1) == "\xA9");
        if (byte == '\r' || byte == '\n' || separator) {
            // CR LF is one break.
            if (byte == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            if (separator) i += 2;
            ++line;
            length = 0;
            continue;
        }
        if ((byte & 0xC0) != 0x80 && ++length > kMaxSourceLineLength) return line;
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
