#include "export/ScrambledTextFile.h"

#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include "text/FileIO.h"
#include "text/Lines.h"

namespace hp9100 {

namespace {

constexpr char kHeaderWord[] = "NeWe";
constexpr char kCr = '\r';

// The Latin-1 byte of every character of a UTF-8 line; nothing when a
// character lies above U+00FF or the line is not UTF-8 (a byte we cannot name
// a character for would be stored as some other character).
std::optional<std::string> Latin1Bytes(std::string_view utf8) {
    std::string bytes;
    bytes.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            bytes += static_cast<char>(lead);
            continue;
        }
        // U+0080 to U+00FF are the two-byte sequences C2 xx and C3 xx; every
        // other lead byte starts a larger character or is no character.
        if ((lead != 0xC2 && lead != 0xC3) || i + 1 >= utf8.size()) return std::nullopt;
        const auto next = static_cast<unsigned char>(utf8[i + 1]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        bytes += static_cast<char>(((lead & 0x1F) << 6) | (next & 0x3F));
        ++i;
    }
    return bytes;
}

// The UTF-8 text of Latin-1 bytes: each byte is the character of that code.
std::string Utf8FromLatin1(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            text += c;
        } else {
            text += static_cast<char>(0xC0 | (byte >> 6));
            text += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return text;
}

void Mask(std::string& bytes) {
    for (char& c : bytes) c = static_cast<char>(static_cast<unsigned char>(c) ^ kScrambleMask);
}

// The body length of the second header line. A sign and decimal digits, the
// whole line; anything else is not a number and counts as 0. A number too
// large for 64 bits is kept at the largest value, which no file can hold.
long long LengthOf(std::string_view text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) return 0;
    long long value = 0;
    constexpr long long kLargest = std::numeric_limits<long long>::max();
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return 0;
        const int digit = text[i] - '0';
        value = value > (kLargest - digit) / 10 ? kLargest : value * 10 + digit;
    }
    return negative ? -value : value;
}

// One header line from `pos` up to its unmasked CR, which is not part of it;
// nothing when the bytes end first. `pos` moves past the CR.
std::optional<std::string> HeaderLine(std::string_view bytes, size_t& pos) {
    std::string line;
    for (; pos < bytes.size(); ++pos) {
        const char plain =
            static_cast<char>(static_cast<unsigned char>(bytes[pos]) ^ kScrambleMask);
        if (plain == kCr) {
            ++pos;
            return line;
        }
        line += plain;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ScrambledBytes(const std::vector<std::string>& lines) {
    std::string body;
    for (const std::string& line : lines) {
        const std::optional<std::string> bytes = Latin1Bytes(line);
        if (!bytes) return std::nullopt;
        body += *bytes;
        body += "\r\n";
    }
    std::string content = kHeaderWord;
    content += kCr;
    content += std::to_string(body.size());
    content += kCr;
    content += body;
    Mask(content);
    return content;
}

Result<void> WriteScrambledList(const std::string& path, const std::vector<std::string>& lines,
                                const std::string& source) {
    const std::optional<std::string> content = ScrambledBytes(lines);
    if (!content) return Failure(FailureCode::Unstorable, path);
    // A file the reader would refuse is not written either.
    if (content->size() > kMaxContainerBytes) return Failure(FailureCode::ContentTooLarge, path);
    return ReplaceOutputFile(path, *content, source);
}

bool SaveScrambledList(const std::string& path, const std::vector<std::string>& lines) {
    return WriteScrambledList(path, lines).ok();
}

Result<std::vector<std::string>> ReadScrambledList(const std::string& path) {
    const Result<std::string> file =
        ReadFileBounded(path, kMaxContainerBytes, FileKinds::RegularOnly);
    if (!file) return file.failure();
    std::vector<std::string> lines;
    if (!DecodeScrambledList(file.value(), lines)) return Failure(FailureCode::NotContainer, path);
    return lines;
}

bool LoadScrambledList(const std::string& path, std::vector<std::string>& lines) {
    if (!FileExists(path)) return false;
    Result<std::vector<std::string>> read = ReadScrambledList(path);
    if (!read) {
        lines.clear();
        return false;
    }
    lines = std::move(read).value();
    return true;
}

bool DecodeScrambledList(std::string_view fileBytes, std::vector<std::string>& lines) {
    lines.clear();
    size_t pos = 0;
    // The header word is written but never checked: a file with another word
    // loads all the same.
    if (!HeaderLine(fileBytes, pos)) return false;
    const std::optional<std::string> lengthLine = HeaderLine(fileBytes, pos);
    if (!lengthLine) return false;
    // The length is only a claim: it is measured against what the file
    // really holds after the header.
    const long long length = LengthOf(*lengthLine);
    if (length <= 0 || static_cast<unsigned long long>(length) > fileBytes.size() - pos)
        return false;

    std::string body(fileBytes.substr(pos, static_cast<size_t>(length)));
    Mask(body);
    // CR LF, a lone CR and a lone LF each end a line; a break at the very
    // end starts no further line.
    lines = SplitLines(Utf8FromLatin1(body));
    return !lines.empty();
}

}  // namespace hp9100
