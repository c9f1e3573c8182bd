#include <gtest/gtest.h>

#include <array>

#include "assembler/SourceColumns.h"

namespace hp9100 {
namespace {

// A span of the prepared line (comment cut, blanks collapsed, control and
// non-ASCII characters dropped) back in the line as written.
TEST(SpanInLine, FindsThePreparedCharactersInTheLineAsWritten) {
    struct Row {
        const char* line;
        size_t offset, length;  // in the prepared line
        int column, width;      // in the line as written
    };
    const std::array rows = {
        Row{"stop now", 5, 3, 5, 3},
        Row{"   stop \t  now  ", 5, 3, 11, 3},   // leading blanks and a run of blanks
        Row{"   stop \t  now  ", 0, 8, 3, 11},   // the run of blanks inside the span
        Row{"st\x01op now", 0, 4, 0, 5},         // a control character is dropped, yet counted
        Row{"\xC3\xA9t\xC3\xA9 x", 2, 1, 4, 1},  // two-byte characters count once
        Row{"\xF0\x9F\x98\x80x", 0, 1, 1, 1},    // so does a four-byte one
        Row{"stop // now", 5, 3, 0, 0},          // the comment is not in the prepared line
        Row{"stop now", 5, 0, 5, 0},             // an empty span: where it stands
        Row{"", 0, 1, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        const TextSpan span = SpanInLine(row.line, row.offset, row.length);
        EXPECT_EQ(span.column, row.column);
        EXPECT_EQ(span.length, row.width);
    }
}

TEST(CharacterCount, CountsCodePoints) {
    EXPECT_EQ(CharacterCount(""), 0);
    EXPECT_EQ(CharacterCount("caf\xC3\xA9 \xF0\x9F\x98\x80"), 6);
}

}  // namespace
}  // namespace hp9100
