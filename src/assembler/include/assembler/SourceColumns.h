// Where the assembler's words stand in a line as the user wrote it. The
// passes read each line prepared (comment cut, control and non-ASCII
// characters dropped, blanks collapsed, small letters); a diagnostic must
// point at the characters the editor shows.
#pragma once

#include <cstddef>
#include <string_view>

namespace hp9100 {

struct TextSpan {
    int column = 0;  // 0-based, in characters (code points) of the line as written
    int length = 0;  // characters from the first to the last one covered
};

// The characters of `line` that became characters [offset, offset + length)
// of PrepareLine(line). A span of length 0 gives the column where `offset`
// stands; a span beyond the prepared line gives {0, 0}.
TextSpan SpanInLine(std::string_view line, std::size_t offset, std::size_t length);

// The number of characters (code points) of UTF-8 text. A byte that only
// continues a character is never counted, so damaged text never counts more.
int CharacterCount(std::string_view text);

}  // namespace hp9100
