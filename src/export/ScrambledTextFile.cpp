#include "export/ScrambledTextFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>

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

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

enum class HeaderRead { Line, Ended };

// One header line, read a byte at a time up to its unmasked CR; `next`
// gives the next byte of the file, or EOF.
template <typename NextByte>
HeaderRead ReadHeaderLine(NextByte next, std::string& line) {
    line.clear();
    for (;;) {
        const int got = next();
        if (got == EOF) return HeaderRead::Ended;
        const char plain = static_cast<char>(static_cast<unsigned char>(got) ^ kScrambleMask);
        if (plain == kCr) return HeaderRead::Line;
        line += plain;
    }
}

// The body length of a header read through `next`; 0 or less when the
// header ends early or names no length.
template <typename NextByte>
long long ReadHeader(NextByte next) {
    std::string header;
    if (ReadHeaderLine(next, header) != HeaderRead::Line) return 0;
    // The header word is written but never checked: a file with another word
    // loads all the same.
    if (ReadHeaderLine(next, header) != HeaderRead::Line) return 0;
    return LengthOf(header);
}

// CR LF, a lone CR and a lone LF each end a line; a break at the very end
// starts no further line.
std::vector<std::string> BodyLines(std::string body) {
    Mask(body);
    return SplitLines(Utf8FromLatin1(body));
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

bool SaveScrambledList(const std::string& path, const std::vector<std::string>& lines) {
    const std::optional<std::string> content = ScrambledBytes(lines);
    return content && WriteFileAtomically(path, *content);
}

bool LoadScrambledList(const std::string& path, std::vector<std::string>& lines) {
    if (!FileExists(path)) return false;
    lines.clear();

    errno = 0;
    const File file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        const int error = errno;
        throw ScrambledFileOpenError("Cannot open the file \"" + path + "\" for reading" +
                                     (error != 0 ? ": " + std::string(std::strerror(error)) : ""));
    }

    const long long length = ReadHeader([&file] { return std::fgetc(file.get()); });
    if (length <= 0) return false;

    // The length is only a claim: measure what the file really holds after
    // the header before making room for the body.
    const long bodyStart = std::ftell(file.get());
    if (bodyStart < 0 || std::fseek(file.get(), 0, SEEK_END) != 0) return false;
    const long fileEnd = std::ftell(file.get());
    if (fileEnd < bodyStart || std::fseek(file.get(), bodyStart, SEEK_SET) != 0) return false;
    if (length > fileEnd - bodyStart) return false;

    std::string body(static_cast<size_t>(length), '\0');
    if (std::fread(body.data(), 1, body.size(), file.get()) != body.size()) return false;
    lines = BodyLines(std::move(body));
    return !lines.empty();
}

bool ParseScrambledBytes(std::string_view bytes, std::vector<std::string>& lines) {
    lines.clear();
    size_t at = 0;
    const long long length = ReadHeader([&] {
        return at < bytes.size() ? static_cast<int>(static_cast<unsigned char>(bytes[at++])) : EOF;
    });
    if (length <= 0 || static_cast<unsigned long long>(length) > bytes.size() - at) return false;
    lines = BodyLines(std::string(bytes.substr(at, static_cast<size_t>(length))));
    return !lines.empty();
}

}  // namespace hp9100
