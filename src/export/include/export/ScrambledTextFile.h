// The container of the recent-files store and the card files: a short list
// of text lines behind a header word and the body's length, every byte
// masked with one fixed byte.
//
// Lines are UTF-8 text. On disk every character is one byte, its code, so
// only the characters U+0000 to U+00FF (ISO 8859-1) can be stored; reading
// turns every byte back into that character, written as UTF-8.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "text/AtomicWrite.h"

namespace hp9100 {

// Every byte of a container file is its plain byte XOR this value. It only
// keeps the file from reading as plain text (with the high bit set, no ASCII
// byte stays ASCII); it protects nothing, since anyone can undo it.
inline constexpr unsigned char kScrambleMask = 0xA5;

// The largest container file read or written. The largest the system makes
// is a card file of 396 short lines, or a store of five paths; a larger file
// is no container of ours and is refused before it is read whole.
inline constexpr std::size_t kMaxContainerBytes = std::size_t{1} << 20;

// Raised when a container file exists but cannot be opened for reading; the
// caller does not catch it, so the user sees its text.
class ScrambledFileOpenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The bytes of the container that holds `lines`, as the writers store them;
// nothing when a line holds a character above U+00FF or is not UTF-8.
std::optional<std::string> ScrambledBytes(const std::vector<std::string>& lines);

// Writes `lines` to the container at `path`, replacing any file there as a
// whole. False, with any old file left as it was, when a line holds a
// character above U+00FF or is not UTF-8, when the file would be larger than
// kMaxContainerBytes, or when the file cannot be written.
bool SaveScrambledList(const std::string& path, const std::vector<std::string>& lines);

// SaveScrambledList, with the reason of a failure. A `source` that is not
// empty names the file the container is made from (the program's source):
// a container path that names the same file is refused and left untouched.
WriteResult WriteScrambledList(const std::string& path, const std::vector<std::string>& lines,
                               const std::string& source = {});

// Fills `lines` from the container at `path`; true when it gave at least one
// line. A missing file gives false and leaves `lines` alone; any other false
// leaves it empty: a file that is no regular file or holds more than
// kMaxContainerBytes is refused without being read whole. Throws
// ScrambledFileOpenError (after emptying `lines`) when the file exists but
// cannot be opened.
bool LoadScrambledList(const std::string& path, std::vector<std::string>& lines);

// Puts the lines of a container file's whole content `fileBytes` into
// `lines`; true when they are a container of at least one line.
bool DecodeScrambledList(std::string_view fileBytes, std::vector<std::string>& lines);

// The text of ScrambledFileOpenError for the file `path` and the errno `error`.
std::string ScrambledOpenErrorText(const std::string& path, int error);

}  // namespace hp9100
