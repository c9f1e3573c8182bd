#include "text/Lines.h"

namespace hp9100 {

namespace {

// The UTF-8 length of a line break starting at `i`, or 0.
size_t BreakAt(std::string_view text, size_t i) {
    if (text[i] == '\r') return i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
    if (text[i] == '\n') return 1;
    // U+2028 and U+2029 are E2 80 A8 and E2 80 A9.
    if (text[i] == '\xE2' && text.substr(i + 1, 1) == "\x80" &&
        (text.substr(i + 2, 1) == "\xA8" || text.substr(i + 2, 1) == "\xA9"))
        return 3;
    return 0;
}

}  // namespace

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t length = BreakAt(text, i);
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
