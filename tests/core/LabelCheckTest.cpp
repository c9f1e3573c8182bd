#include <gtest/gtest.h>

#include <array>

#include "assembler/LabelCheck.h"

namespace hp9100 {
namespace {

using Lines = std::vector<std::string>;

TEST(CheckLabels, RefusesBadLabelsWithTheirMessageAndLine) {
    using Code = DiagnosticCode;
    struct Row {
        Lines source;
        int line;
        Code code = Code::InvalidLabel;
        const char* word = "";  // the label word an "Invalid label" message ends with
    };
    const std::array rows = {
        Row{{"abcdefgh: stop"}, -1},
        Row{{"Loop1: stop", "12: stop", "stop // note: here", "stop x:y"}, -1},
        Row{{"stop", "abcdefghi: stop"}, 1, Code::InvalidLabel, "abcdefghi:"},
        Row{{"a_b: stop"}, 0, Code::InvalidLabel, "a_b:"},
        Row{{"a-b: stop"}, 0, Code::InvalidLabel, "a-b:"},
        Row{{": stop"}, 0, Code::InvalidLabel, ":"},
        Row{{"top:"}, 0, Code::InvalidLabel, "top:"},
        Row{{"top: // comment only"}, 0, Code::InvalidLabel, "top:"},
        Row{{"top: /b gone"}, 0, Code::InvalidLabel, "top:"},
        Row{{"a:b stop"}, 0, Code::InvalidLabel, "a:b"},
        Row{{"Caf\xc3\xa9: stop"}, -1},  // the accent is dropped: the label is caf
        Row{{"stop", "top: goto x:y"}, 1, Code::MultipleColons},
        // Syntax problems come first, line by line; duplicates only afterwards.
        Row{{"a: stop", "a: stop", "x:y: stop"}, 2, Code::MultipleColons},
        Row{{"a: 1", "b: 2", "B: 3", "A: 4"}, 3, Code::DuplicatedLabel},
        Row{{"a: 1", "b: 2", "b: 3", "c: 4"}, 2, Code::DuplicatedLabel},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.source));
        const LabelCheckResult result = CheckLabels(row.source, 8, true);
        EXPECT_EQ(result.line, row.line);
        if (row.line < 0) {
            EXPECT_EQ(result.message, "");
            continue;
        }
        EXPECT_EQ(result.code, row.code);
        EXPECT_EQ(result.message, DiagnosticMessage(row.code, row.word));
    }
}

TEST(CheckLabels, DuplicatesPassWhenNotChecked) {
    EXPECT_EQ(CheckLabels({"a: 1", "a: 2"}, 8, false).line, -1);
    EXPECT_EQ(CheckLabels({"abcd: 1"}, 3, true).line, 0);
}

TEST(LabelExists, ComparesSmallLettersExactly) {
    const Lines source = {"// top: in a comment", "  Top:  stop", "stop x:", "9: 1"};
    EXPECT_TRUE(LabelExists(source, "top"));
    EXPECT_TRUE(LabelExists(source, "TOP"));
    EXPECT_TRUE(LabelExists(source, "9"));
    EXPECT_FALSE(LabelExists(source, "top:"));
    EXPECT_FALSE(LabelExists(source, "x"));  // not the first word
    EXPECT_FALSE(LabelExists(source, ""));
}

}  // namespace
}  // namespace hp9100
