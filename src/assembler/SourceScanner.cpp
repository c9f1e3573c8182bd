#include "assembler/SourceScanner.h"

#include <algorithm>
#include <cstdint>

#include "text/TextHelpers.h"

namespace hp9100 {

namespace {

// A byte that continues a UTF-8 character rather than starting one.
bool IsContinuationByte(unsigned char ch) { return (ch & 0xC0) == 0x80; }

bool IsBlank(unsigned char ch) { return ch == ' ' || ch == '\t'; }

// Printable ASCII other than the blank: what the assembler keeps of a word.
bool IsRead(unsigned char ch) { return ch > ' ' && ch < 127; }

bool EveryByteRead(const ScannedWord& word) { return word.end - word.begin == word.size; }

}  // namespace

SourceScan::SourceScan(const std::vector<std::string>& lines) {
    // A line's prepared text is never longer than the line: room for all of
    // them at once, trimmed at the end.
    std::size_t bytes = 0;
    for (const std::string& line : lines) bytes += line.size();
    lines_.reserve(lines.size());
    words_.reserve(lines.size());
    prepared_.resize(bytes);
    for (const std::string& line : lines) Scan(line);
    prepared_.resize(used_);
}

SourceScan::SourceScan(std::string_view line) {
    prepared_.resize(line.size());
    Scan(line);
    prepared_.resize(used_);
}

void SourceScan::Scan(std::string_view line) {
    const std::string_view code = StripCommentView(line);
    LineEntry entry;
    entry.line = line;
    entry.preparedBegin = used_;
    entry.firstWord = words_.size();
    entry.firstUnread = unread_.size();
    entry.commentBegin = static_cast<int>(code.size());

    char* const out = prepared_.data();
    int character = 0;  // characters before the byte under way
    bool inRun = false;
    ScannedWord word;
    int lastRead = -1;  // the character of the run's last character read; -1 for none yet
    int unreadFrom = -1;
    const auto endUnread = [&](int at) {
        unread_.push_back({unreadFrom, at - unreadFrom});
        unreadFrom = -1;
    };
    const auto endRun = [&](int at) {
        inRun = false;
        if (lastRead < 0) return;  // nothing of it is read: it vanishes
        word.end = at;
        word.size = static_cast<int>(used_ - entry.preparedBegin) - word.offset;
        word.width = lastRead + 1 - word.column;
        words_.push_back(word);
    };
    for (std::size_t i = 0; i < code.size(); ++i) {
        const auto ch = static_cast<unsigned char>(code[i]);
        if (IsRead(ch)) {
            const int at = character++;
            if (!inRun) {
                inRun = true;
                lastRead = -1;
                word.begin = static_cast<int>(i);
                word.runColumn = at;
            }
            if (unreadFrom >= 0) endUnread(at);
            if (lastRead < 0) {
                if (used_ > entry.preparedBegin) out[used_++] = ' ';
                word.offset = static_cast<int>(used_ - entry.preparedBegin);
                word.column = at;
            }
            lastRead = at;
            out[used_++] =
                ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : static_cast<char>(ch);
            continue;
        }
        if (IsBlank(ch)) {
            const int at = character++;
            if (unreadFrom >= 0) endUnread(at);
            if (inRun) endRun(static_cast<int>(i));
            continue;
        }
        // A dropped character, or a byte that continues one.
        if (!inRun) {
            inRun = true;
            lastRead = -1;
            word.begin = static_cast<int>(i);
            word.runColumn = character;
        }
        if (IsContinuationByte(ch)) continue;
        if (unreadFrom < 0) unreadFrom = character;
        ++character;
    }
    if (unreadFrom >= 0) endUnread(character);
    if (inRun) endRun(static_cast<int>(code.size()));

    entry.commentColumn = character;
    entry.preparedEnd = used_;
    entry.wordEnd = words_.size();
    entry.unreadEnd = unread_.size();
    lines_.push_back(entry);
}

ScannedLine SourceScan::operator[](std::size_t index) const {
    const LineEntry& entry = lines_.at(index);
    ScannedLine line;
    line.line = entry.line;
    line.prepared = std::string_view(prepared_).substr(entry.preparedBegin,
                                                       entry.preparedEnd - entry.preparedBegin);
    line.words = std::span<const ScannedWord>(words_).subspan(entry.firstWord,
                                                              entry.wordEnd - entry.firstWord);
    line.unread = std::span<const TextSpan>(unread_).subspan(entry.firstUnread,
                                                             entry.unreadEnd - entry.firstUnread);
    line.commentBegin = entry.commentBegin;
    line.commentColumn = entry.commentColumn;
    return line;
}

std::string_view ScannedLine::Word(std::size_t index) const {
    if (index >= words.size()) return {};
    const ScannedWord& word = words[index];
    return prepared.substr(static_cast<std::size_t>(word.offset),
                           static_cast<std::size_t>(word.size));
}

std::string_view ScannedLine::Comment() const {
    return line.substr(static_cast<std::size_t>(commentBegin));
}

std::string_view ScannedLine::ListedComment() const {
    // The line is cut at "//" whenever it holds one, so a comment that
    // begins with it is the line's first "//" to the end.
    const std::string_view comment = Comment();
    return comment.starts_with("//") ? comment : std::string_view();
}

TextSpan ScannedLine::SpanOf(std::string_view part) const {
    const auto base = reinterpret_cast<std::uintptr_t>(prepared.data());
    const auto at = reinterpret_cast<std::uintptr_t>(part.data());
    if (at < base) return {};
    return SpanAt(at - base, part.size());
}

TextSpan ScannedLine::SpanAt(std::size_t offset, std::size_t length) const {
    if (offset >= prepared.size() || length > prepared.size() - offset) return {};
    const std::size_t last = offset + (length == 0 ? 0 : length - 1);

    // The character of byte `pos` of the prepared text: a character read of
    // a word, or the blank after one, which stands for the first blank after it.
    const auto columnOf = [this](std::size_t pos) {
        const auto after = std::upper_bound(words.begin(), words.end(), pos,
                                            [](std::size_t p, const ScannedWord& w) {
                                                return p < static_cast<std::size_t>(w.offset);
                                            });
        const ScannedWord& word = *(after - 1);
        std::size_t index = pos - static_cast<std::size_t>(word.offset);
        const bool blank = index == static_cast<std::size_t>(word.size);
        if (EveryByteRead(word)) return word.column + static_cast<int>(index);
        int column = word.runColumn;
        for (int b = word.begin; b < word.end; ++b) {
            const auto ch = static_cast<unsigned char>(line[static_cast<std::size_t>(b)]);
            if (IsContinuationByte(ch)) continue;
            if (!blank && IsRead(ch) && index-- == 0) return column;
            ++column;
        }
        return column;
    };
    const int column = columnOf(offset);
    if (length == 0) return {column, 0};
    return {column, columnOf(last) + 1 - column};
}

std::string PrepareLine(std::string_view line) {
    return TidyText(StripCommentView(line), 2, false);
}

int CharacterCount(std::string_view text) {
    int count = 0;
    for (const char c : text)
        if (!IsContinuationByte(static_cast<unsigned char>(c))) ++count;
    return count;
}

}  // namespace hp9100
