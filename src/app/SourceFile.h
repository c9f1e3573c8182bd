// Reading and writing the user's source files: the encoding that a file's
// byte-order mark names (else UTF-8 when the bytes are valid UTF-8, else
// Latin-1, so no byte is lost), CR LF between lines on disk, and saves that
// replace the old file only once the new one is whole.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace hp9100 {

enum class SourceEncoding {
    Utf8,        // no mark; also the encoding before any file has been loaded
    Utf8Bom,     // EF BB BF
    Utf16LeBom,  // FF FE
    Utf16BeBom,  // FE FF
    Latin1,      // bytes that are not valid UTF-8, one character per byte
};

struct DecodedSource {
    QString text;  // lines separated by "\n"; a final break stays a final "\n"
    SourceEncoding encoding = SourceEncoding::Utf8;
};

// The text of a file's bytes; CR LF, lone CR and lone LF all end a line.
DecodedSource DecodeSource(const QByteArray& bytes);

struct EncodedSource {
    QByteArray bytes;
    SourceEncoding encoding = SourceEncoding::Utf8;  // the one actually used
};

// The bytes of a text whose lines are separated by "\n", written with CR LF
// and, for an encoding with a mark, the mark first. A text that Latin-1
// cannot hold is written as UTF-8 instead, so no character turns into "?".
EncodedSource EncodeSource(const QString& text, SourceEncoding encoding);

// The decoded file, or nothing when it cannot be opened or read.
std::optional<DecodedSource> ReadSourceFile(const QString& path);

// Writes the bytes through a temporary file that replaces `path` only when
// complete; false when anything failed, and then the old file is untouched.
bool WriteSourceFile(const QString& path, const QByteArray& bytes);

}  // namespace hp9100
