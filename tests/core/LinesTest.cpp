#include <gtest/gtest.h>

#include <array>

#include "text/Lines.h"

namespace hp9100 {
namespace {

TEST(SplitLines, EveryBreakEndsALineAndAFinalBreakStartsNone) {
    using Lines = std::vector<std::string>;
    struct Row {
        const char* text;
        Lines expected;
    };
    const std::array rows = {
        Row{"", {}},
        Row{"a", {"a"}},
        Row{"a\n", {"a"}},
        Row{"a\r\nb\r\n", {"a", "b"}},
        Row{"a\rb\nc", {"a", "b", "c"}},
        Row{"\n", {""}},
        Row{"a\n\n", {"a", ""}},
        Row{"a\r\n\r\nb", {"a", "", "b"}},
        Row{"a\n\rb", {"a", "", "b"}},  // LF then CR is two breaks
        Row{"a\xE2\x80\xA8"
            "b\xE2\x80\xA9"
            "c\xE2\x80\xA9",
            {"a", "b", "c"}},  // U+2028, U+2029
        Row{"a\xE2\x80\xA0"
            "b",
            {"a\xE2\x80\xA0"
             "b"}},  // U+2020 is no break
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::PrintToString(std::string(row.text)));
        EXPECT_EQ(SplitLines(row.text), row.expected);
    }
}

}  // namespace
}  // namespace hp9100
