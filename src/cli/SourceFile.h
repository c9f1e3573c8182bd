// Reading a source file the way the editor loads it: the bytes are decoded
// to UTF-8 text and split into the editor's lines.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hp9100::cli {

enum class SourceEncoding {
    Utf8WithMark,
    Utf16LittleEndian,
    Utf16BigEndian,
    Utf8,
    Latin1,
};

struct DecodedSource {
    std::string text;  // UTF-8, without the byte-order mark
    SourceEncoding encoding = SourceEncoding::Utf8;
};

// True when `bytes` are well-formed UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// The text of a source file's bytes: a byte-order mark decides (UTF-8,
// UTF-16 LE, UTF-16 BE); without one, UTF-8 when the bytes are valid UTF-8,
// else Latin-1, so no byte is lost. Malformed sequences after a mark become
// U+FFFD.
DecodedSource DecodeSourceBytes(std::string_view bytes);

struct SourceLines {
    std::vector<std::string> lines;  // the editor's lines, without line breaks
    std::string error;               // why the file could not be read; empty on success
};

// The editor's lines of the source file at `path`, or the reason it cannot be read.
SourceLines ReadSourceLines(const std::string& path);

}  // namespace hp9100::cli
