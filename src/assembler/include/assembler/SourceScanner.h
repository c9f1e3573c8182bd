// One reading of the statement language: a source line split into the words
// the assembler reads, each with where it stands in the line as the editor
// shows it. The label check, pass 1, the diagnostics' columns and the
// colours all take their words from here, so a line is walked once.
//
// The assembler reads a line cut before its comment ("//", else "/b", else
// "/B"), with tabs as blanks, every other character outside printable ASCII
// dropped, runs of blanks made single and letters made small. Only blanks
// and tabs part words: a control or non-ASCII character inside a word
// joins its two halves, and a word of such characters alone vanishes.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hp9100 {

// Characters of a line as written, the way the editor counts them.
struct TextSpan {
    int column = 0;  // 0-based, in characters (code points)
    int length = 0;  // characters from the first to the last one covered
};

// A word of a line: its text as the assembler reads it, and where it stands.
struct ScannedWord {
    int offset = 0;     // where its text begins in the line's prepared text
    int size = 0;       // bytes of its text, never 0
    int begin = 0;      // first byte of its run between blanks and tabs in the line as written
    int end = 0;        // the byte after that run (dropped characters in the run included)
    int column = 0;     // the character of its first character read
    int width = 0;      // characters from its first character read to its last, both included
    int runColumn = 0;  // the character where its run begins
};

// A scanned line: views into the line as written and into the scan that
// holds its words, valid while both live unchanged.
struct ScannedLine {
    std::string_view line;      // as written
    std::string_view prepared;  // its words, each after a single blank, in small letters
    std::span<const ScannedWord> words;
    std::span<const TextSpan> unread;  // runs of dropped characters before the comment
    int commentBegin = 0;              // the byte where the comment begins; line.size() without one
    int commentColumn = 0;             // the character where it begins (the code's characters)

    // The text of word `index`; empty past the last word.
    std::string_view Word(std::size_t index) const;
    // From the comment's marker to the end of the line; empty without one.
    std::string_view Comment() const;
    // The "//" comment that a step carries; empty for none or a "/b" comment.
    std::string_view ListedComment() const;
    // The characters of the line as written that became bytes [offset,
    // offset + length) of `prepared`: from the one of its first byte to the
    // one of its last. A blank stands for the first blank of its run. An
    // empty span gives the column where `offset` stands; a span that is not
    // all inside `prepared` gives {0, 0}.
    TextSpan SpanAt(std::size_t offset, std::size_t length) const;
    // The same for `part`, a view into `prepared`.
    TextSpan SpanOf(std::string_view part) const;
};

// The words of every line of a source, scanned once.
class SourceScan {
public:
    SourceScan() = default;
    // The editor's lines (one text line each, without line breaks); they
    // must outlive the scan.
    explicit SourceScan(const std::vector<std::string>& lines);
    // A single line, which must outlive the scan.
    explicit SourceScan(std::string_view line);
    explicit SourceScan(const char* line) : SourceScan(std::string_view(line)) {}
    // A scan keeps views into its lines: a temporary would leave them dangling.
    explicit SourceScan(std::vector<std::string>&&) = delete;
    explicit SourceScan(std::string&&) = delete;

    std::size_t size() const { return lines_.size(); }
    ScannedLine operator[](std::size_t index) const;

private:
    struct LineEntry {
        std::string_view line;
        std::size_t preparedBegin = 0, preparedEnd = 0;
        std::size_t firstWord = 0, wordEnd = 0;
        std::size_t firstUnread = 0, unreadEnd = 0;
        int commentBegin = 0;
        int commentColumn = 0;
    };
    void Scan(std::string_view line);

    std::vector<LineEntry> lines_;
    std::string prepared_;
    std::size_t used_ = 0;  // bytes of prepared_ written
    std::vector<ScannedWord> words_;
    std::vector<TextSpan> unread_;
};

// The text the assembler reads of a line, the plain way: StripComment, then
// TidyText with small letters and blanks kept single. A scanned line's
// `prepared` is the same text.
std::string PrepareLine(std::string_view line);

// The number of characters (code points) of UTF-8 text. A byte that only
// continues a character is never counted, so damaged text never counts more.
int CharacterCount(std::string_view text);

}  // namespace hp9100
