// The container of the recent-files store and the card files: a short list
// of text lines behind a header word and the body's length, every byte
// masked with one fixed byte.
//
// Lines are UTF-8 text. On disk every character is one byte, its code, so
// only the characters U+0000 to U+00FF (ISO 8859-1) can be stored; reading
// turns every byte back into that character, written as UTF-8.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace hp9100 {

// Every byte of a container file is its plain byte XOR this value. It only
// keeps the file from reading as plain text (with the high bit set, no ASCII
// byte stays ASCII); it protects nothing, since anyone can undo it.
inline constexpr unsigned char kScrambleMask = 0xA5;

// Raised when a container file exists but cannot be opened for reading; the
// caller does not catch it, so the user sees its text.
class ScrambledFileOpenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The bytes of the container that holds `lines`; nothing when a line holds
// a character above U+00FF or is not UTF-8.
std::optional<std::string> ScrambledBytes(const std::vector<std::string>& lines);

// Writes `lines` to the container at `path`, replacing any file there as a
// whole. False, with any old file left as it was, when a line holds a
// character above U+00FF or is not UTF-8, or when the file cannot be written.
bool SaveScrambledList(const std::string& path, const std::vector<std::string>& lines);

// Fills `lines` from the container at `path`; true when it gave at least one
// line. A missing file gives false and leaves `lines` alone; any other false
// leaves it empty. Throws ScrambledFileOpenError (after emptying `lines`) when
// the file exists but cannot be opened.
bool LoadScrambledList(const std::string& path, std::vector<std::string>& lines);

// The same reading over the bytes of a whole container file: fills `lines`
// and gives true when they hold at least one line; else false, `lines` empty.
bool ParseScrambledBytes(std::string_view bytes, std::vector<std::string>& lines);

}  // namespace hp9100
