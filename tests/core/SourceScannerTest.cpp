#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

#include "assembler/SourceScanner.h"
#include "text/TextHelpers.h"

namespace hp9100 {
namespace {

// "word@column+width ...", then "!column+length" for each run of dropped
// characters and "|column" where a comment begins.
std::string Render(std::string_view text) {
    const SourceScan scan(text);
    const ScannedLine line = scan[0];
    std::string out;
    const auto add = [&out](const std::string& part) {
        if (!out.empty()) out += ' ';
        out += part;
    };
    for (size_t i = 0; i < line.words.size(); ++i) {
        const ScannedWord& word = line.words[i];
        add(std::string(line.Word(i)) + "@" + std::to_string(word.column) + "+" +
            std::to_string(word.width));
    }
    for (const TextSpan& run : line.unread)
        add("!" + std::to_string(run.column) + "+" + std::to_string(run.length));
    if (!line.Comment().empty()) add("|" + std::to_string(line.commentColumn));
    return out;
}

TEST(SourceScanner, SplitsALineIntoWordsWithTheirColumns) {
    struct Row {
        const char* line;
        const char* scan;
    };
    const std::array rows = {
        Row{"", ""}, Row{" \t ", ""}, Row{"  Loop:\tSTOP   // note", "loop:@2+5 stop@8+4 |15"},
        Row{"\t\tx->[A]", "x->[a]@2+6"},  // a tab is one character
        Row{"y<->[-f]  GoTo x", "y<->[-f]@0+8 goto@10+4 x@15+1"},
        Row{"a:b: stop", "a:b:@0+4 stop@5+4"},
        // The first "//" cuts the line, wherever a "/b" stands.
        Row{"x->[3] /b old // new", "x->[3]@0+6 /b@7+2 old@10+3 |14"},
        Row{"stop /b old", "stop@0+4 |5"}, Row{"stop/B", "stop@0+4 |4"},
        Row{"// only a comment", "|0"},
        // Characters outside printable ASCII are dropped, yet counted as
        // the editor counts them: a code point each.
        Row{"St\x01op", "stop@0+5 !2+1"},  // a control character joins the halves
        Row{"caf\xC3\xA9: 12", "caf:@0+5 12@6+2 !3+1"},
        Row{"\xC3\xA9 Stop", "stop@2+4 !0+1"},  // a word of dropped characters vanishes
        Row{"\xF0\x9F\x98\x80x \x7F\x7F", "x@1+1 !0+1 !3+2"},
        Row{"a\xC2\xA0\xC2\xA0"
            "b",
            "ab@0+4 !1+2"},
        Row{"\x80stop", "stop@0+4"},  // a stray continuation byte is no character
        Row{"1\r", "1@0+1 !1+1"},
        Row{"\xC3\xA9t\xC3\xA9 // caf\xC3\xA9",
            "t@1+1 !0+1 !2+1 |4"},  // the comment is not scanned
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(Render(row.line), row.scan);
    }
}

// A span of the prepared line (comment cut, blanks collapsed, control and
// non-ASCII characters dropped) back in the line as written.
TEST(SourceScanner, FindsThePreparedCharactersInTheLineAsWritten) {
    struct Row {
        const char* line;
        size_t offset, length;  // in the prepared line
        int column, width;      // in the line as written
    };
    const std::array rows = {
        Row{"stop now", 5, 3, 5, 3},
        Row{"   stop \t  now  ", 5, 3, 11, 3},   // leading blanks and a run of blanks
        Row{"   stop \t  now  ", 0, 8, 3, 11},   // the run of blanks inside the span
        Row{"   stop \t  now  ", 4, 1, 7, 1},    // a blank: the first of its run
        Row{"st\x01op now", 0, 4, 0, 5},         // a control character is dropped, yet counted
        Row{"st\x01op\x01 now", 2, 3, 3, 4},     // within a word, to the blank after it
        Row{"\xC3\xA9t\xC3\xA9 x", 2, 1, 4, 1},  // two-byte characters count once
        Row{"\xF0\x9F\x98\x80x", 0, 1, 1, 1},    // so does a four-byte one
        Row{"x->[\xC3\xA9-\xC3\xA9"
            "5]",
            4, 2, 5, 3},                 // an operand inside a word with dropped characters
        Row{"stop // now", 5, 3, 0, 0},  // the comment is not in the prepared line
        Row{"stop now", 5, 0, 5, 0},     // an empty span: where it stands
        Row{"stop now", 6, 5, 0, 0},     // a span that runs past the end
        Row{"", 0, 1, 0, 0},
        Row{"", 0, 0, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        const SourceScan scan(row.line);
        const TextSpan span = scan[0].SpanAt(row.offset, row.length);
        EXPECT_EQ(span.column, row.column);
        EXPECT_EQ(span.length, row.width);
    }
}

// The scan against the text helpers it stands for, on random lines of every
// kind of character: the prepared text is PrepareLine's, its words are
// GetWord's, and each word's columns are those of its first and last
// characters read in the line as written.
TEST(SourceScanner, AgreesWithTheTextHelpersOnRandomLines) {
    const std::array<std::string_view, 16> pieces = {"a",
                                                     "B",
                                                     "7",
                                                     " ",
                                                     "  ",
                                                     "\t",
                                                     ":",
                                                     "/",
                                                     "b",
                                                     "\x01",
                                                     "\x7F",
                                                     "\xC3\xA9",
                                                     "\xF0\x9F\x98\x80",
                                                     "\x80",
                                                     "-[",
                                                     "]"};
    std::mt19937 random(9100);
    for (int round = 0; round < 5000; ++round) {
        std::string text;
        for (int n = static_cast<int>(random() % 24); n > 0; --n)
            text += pieces[random() % pieces.size()];
        SCOPED_TRACE(text);
        // Several lines in one scan, as the assembler scans a source.
        const std::vector<std::string> lines = {"stop", text, text + " x"};
        const SourceScan scan(lines);
        ASSERT_EQ(scan.size(), lines.size());
        for (size_t l = 0; l < lines.size(); ++l) {
            const std::string& raw = lines[l];
            const ScannedLine line = scan[l];
            const std::string_view code = StripCommentView(raw);
            ASSERT_EQ(line.prepared, PrepareLine(raw));
            ASSERT_EQ(line.commentBegin, static_cast<int>(code.size()));
            ASSERT_EQ(line.commentColumn, CharacterCount(code));
            ASSERT_EQ(GetWord(line.prepared, static_cast<int>(line.words.size())), "");
            for (size_t i = 0; i < line.words.size(); ++i) {
                const ScannedWord& word = line.words[i];
                ASSERT_EQ(line.Word(i), GetWord(line.prepared, static_cast<int>(i)));
                const std::string_view run = std::string_view(raw).substr(
                    static_cast<size_t>(word.begin), static_cast<size_t>(word.end - word.begin));
                ASSERT_EQ(TidyText(run, 2, false), line.Word(i));
                ASSERT_EQ(run.find_first_of(" \t"), std::string_view::npos);
                size_t firstRead = std::string_view::npos, lastRead = 0;
                for (size_t b = static_cast<size_t>(word.begin); b < static_cast<size_t>(word.end);
                     ++b) {
                    const auto ch = static_cast<unsigned char>(raw[b]);
                    if (ch <= ' ' || ch >= 127) continue;
                    if (firstRead == std::string_view::npos) firstRead = b;
                    lastRead = b;
                }
                const int column = CharacterCount(std::string_view(raw).substr(0, firstRead));
                EXPECT_EQ(word.column, column);
                EXPECT_EQ(word.width,
                          CharacterCount(std::string_view(raw).substr(0, lastRead)) + 1 - column);
            }
        }
    }
}

TEST(SourceScanner, ScansVeryLongLines) {
    std::string many;
    for (int i = 0; i < 20000; ++i) many += "\tStop";
    const SourceScan scan(many);
    const ScannedLine line = scan[0];
    ASSERT_EQ(line.words.size(), 20000u);
    EXPECT_EQ(line.words.back().column, 19999 * 5 + 1);
    EXPECT_EQ(line.Word(19999), "stop");
    // The blank before the last word is the tab before it.
    const size_t blank = static_cast<size_t>(line.words.back().offset) - 1;
    EXPECT_EQ(line.SpanAt(blank, 1).column, 19999 * 5);

    const std::string word = std::string(65536, 'A') + "\xC3\xA9]";
    const SourceScan one(word);
    EXPECT_EQ(one[0].SpanAt(65536, 1).column, 65537);
    EXPECT_EQ(one[0].words.front().width, 65538);
}

TEST(CharacterCount, CountsCodePoints) {
    EXPECT_EQ(CharacterCount(""), 0);
    EXPECT_EQ(CharacterCount("caf\xC3\xA9 \xF0\x9F\x98\x80"), 6);
}

}  // namespace
}  // namespace hp9100
