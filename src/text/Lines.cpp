#include "text/Lines.h"

namespace hp9100 {

size_t LineBreakLength(std::string_view text, size_t pos) {
    if (text[pos] == '\r') return pos + 1 < text.size() && text[pos + 1] == '\n' ? 2 : 1;
    if (text[pos] == '\n') return 1;
    // U+2028 and U+2029 are E2 80 A8 and E2 80 A9.
    if (text[pos] == '\xE2' && text.substr(pos + 1, 1) == "\x80" &&
        (text.substr(pos + 2, 1) == "\xA8" || text.substr(pos + 2, 1) == "\xA9"))
        return 3;
    return 0;
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t length = LineBreakLength(text, i);
        if (length == 0) {
            ++i;
            continue;
        }
        lines.emplace_back(text.substr(start, i - start));
        i += length;
        start = i;
    }
    // Text after the last break is a line; a final break does not start one.
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

}  // namespace hp9100
