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
#include <string>
#include <string_view>
#include <vector>

#include "text/AtomicWrite.h"
#include "text/Result.h"

namespace hp9100 {

// Every byte of a container file is its plain byte XOR this value. It only
// keeps the file from reading as plain text (with the high bit set, no ASCII
// byte stays ASCII); it protects nothing, since anyone can undo it.
inline constexpr unsigned char kScrambleMask = 0xA5;

// The largest container file read or written. The largest the system makes
// is a card file of 396 short lines, or a store of five paths; a larger file
// is no container of ours and is refused before it is read whole.
inline constexpr std::size_t kMaxContainerBytes = std::size_t{1} << 20;

// The bytes of the container that holds `lines`, as the writers store them;
// nothing when a line holds a character above U+00FF or is not UTF-8.
std::optional<std::string> ScrambledBytes(const std::vector<std::string>& lines);

// Writes `lines` to the container at `path`, replacing any file there as a
// whole. False, with any old file left as it was, when a line holds a
// character above U+00FF or is not UTF-8, when the file would be larger than
// kMaxContainerBytes, or when the file cannot be written.
bool SaveScrambledList(const std::string& path, const std::vector<std::string>& lines);

// SaveScrambledList, with the reason of a failure (Unstorable, or
// ContentTooLarge past kMaxContainerBytes, besides those of writing). A
// `source` that is not empty names the file the container is made from (the
// program's source): a container path that names the same file is refused
// and left untouched.
Result<void> WriteScrambledList(const std::string& path, const std::vector<std::string>& lines,
                                const std::string& source = {});

// The lines of the container at `path`, at least one of them. A file that
// is no regular file or holds more than kMaxContainerBytes is refused without
// being read whole; one whose bytes are no container of at least one line
// fails with NotContainer.
Result<std::vector<std::string>> ReadScrambledList(const std::string& path);

// ReadScrambledList into `lines`; true when it gave at least one line. A
// missing file gives false and leaves `lines` alone; any other false leaves
// it empty.
bool LoadScrambledList(const std::string& path, std::vector<std::string>& lines);

// Puts the lines of a container file's whole content `fileBytes` into
// `lines`; true when they are a container of at least one line.
bool DecodeScrambledList(std::string_view fileBytes, std::vector<std::string>& lines);

}  // namespace hp9100
