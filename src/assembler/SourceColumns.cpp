#include "assembler/SourceColumns.h"

#include "text/TextHelpers.h"

namespace hp9100 {

namespace {

// A byte that continues a UTF-8 character rather than starting one.
bool IsContinuationByte(unsigned char ch) { return (ch & 0xC0) == 0x80; }

}  // namespace

int CharacterCount(std::string_view text) {
    int count = 0;
    for (const char c : text)
        if (!IsContinuationByte(static_cast<unsigned char>(c))) ++count;
    return count;
}

TextSpan SpanInLine(std::string_view line, std::size_t offset, std::size_t length) {
    // Walks the line as PrepareLine does (StripComment, then TidyText with
    // small letters and blanks collapsed) and notes the character each
    // prepared character came from. Every prepared character but a blank is
    // one ASCII byte of the line; a blank stands for the first blank of its run.
    const std::size_t last = offset + (length == 0 ? 0 : length - 1);
    std::size_t prepared = 0;
    int character = 0;
    bool pendingBlank = false;
    int blankCharacter = 0;
    TextSpan span;
    bool started = false;
    const auto take = [&](int at) {
        if (prepared == offset) {
            span.column = at;
            started = true;
        }
        if (started && prepared == last) span.length = length == 0 ? 0 : at + 1 - span.column;
        return prepared++ == last;
    };
    for (const char c : StripCommentView(line)) {
        const auto ch = static_cast<unsigned char>(c);
        if (IsContinuationByte(ch)) continue;
        const int at = character++;
        if (ch == ' ' || ch == '\t') {
            if (!pendingBlank && prepared > 0) blankCharacter = at;
            pendingBlank = prepared > 0;
            continue;
        }
        if (ch < 32 || ch >= 127) continue;
        if (pendingBlank && take(blankCharacter)) return span;
        pendingBlank = false;
        if (take(at)) return span;
    }
    return {};
}

}  // namespace hp9100
