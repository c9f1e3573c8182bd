// The text of a source file's bytes, the same for the editor and the command
// line, so that one file always gives one listing.
#pragma once

#include <string>
#include <string_view>

namespace hp9100 {

enum class SourceEncoding {
    Utf8,        // no mark; also the encoding before any file has been loaded
    Utf8Bom,     // EF BB BF
    Utf16LeBom,  // FF FE
    Utf16BeBom,  // FE FF
    Latin1,      // bytes that are not valid UTF-8, one character per byte
};

struct DecodedSource {
    std::string text;  // UTF-8, without the byte-order mark; line breaks as in the file
    SourceEncoding encoding = SourceEncoding::Utf8;
};

// True when `bytes` are well-formed UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// A byte-order mark decides (UTF-8, UTF-16 LE, UTF-16 BE); without one, UTF-8
// when the bytes are valid UTF-8, else Latin-1, so no byte is lost. After a
// mark, every byte that starts no well-formed UTF-8 sequence, every lone
// UTF-16 surrogate and a final odd byte become U+FFFD.
DecodedSource DecodeSourceBytes(std::string_view bytes);

}  // namespace hp9100
