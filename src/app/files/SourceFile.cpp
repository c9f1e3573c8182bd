#include "files/SourceFile.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <string_view>
#include <utility>

#include "text/SourceText.h"

namespace hp9100 {

namespace {

struct Mark {
    QByteArrayView bytes;
    SourceEncoding encoding;
    QStringConverter::Encoding converter;
};

const Mark kMarks[] = {
    {QByteArrayView("\xEF\xBB\xBF", 3), SourceEncoding::Utf8Bom, QStringConverter::Utf8},
    {QByteArrayView("\xFF\xFE", 2), SourceEncoding::Utf16LeBom, QStringConverter::Utf16LE},
    {QByteArrayView("\xFE\xFF", 2), SourceEncoding::Utf16BeBom, QStringConverter::Utf16BE},
};

// The core's UTF-8 text as a QString. QString::fromUtf8 would drop a U+FEFF
// at the start, but after the file's own mark that one is a character of the
// text.
QString FromUtf8(std::string_view text) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                       QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

// Every line break of the file as one "\n". By hand, in one pass and in
// the text's own memory: QString's replace moves the whole rest of the text
// for every 1024 matches, which for a file of a million lines takes seconds.
QString NormaliseBreaks(QString text) {
    QChar* const begin = text.data();
    const QChar* const end = begin + text.size();
    QChar* out = begin;
    for (const QChar* in = begin; in != end; ++in) {
        if (*in == QLatin1Char('\r')) {
            *out++ = QLatin1Char('\n');
            if (in + 1 != end && in[1] == QLatin1Char('\n')) {
                ++in;
            }
        } else {
            *out++ = *in;
        }
    }
    text.truncate(out - begin);
    return text;
}

// Lines separated by "\n" as they go to disk, CR LF between them; in one
// pass for the same reason.
QString WithCrLf(const QString& text) {
    const qsizetype breaks = text.count(QLatin1Char('\n'));
    QString onDisk(text.size() + breaks, Qt::Uninitialized);
    QChar* out = onDisk.data();
    for (const QChar ch : text) {
        if (ch == QLatin1Char('\n')) {
            *out++ = QLatin1Char('\r');
        }
        *out++ = ch;
    }
    return onDisk;
}

bool FitsLatin1(const QString& text) {
    for (const QChar ch : text) {
        if (ch.unicode() > 0xFF) {
            return false;
        }
    }
    return true;
}

}  // namespace

Result<OpenedSource> ReadSourceFile(const QString& path) {
    // A pipe would hold the window until someone writes to it: only regular
    // files are opened.
    const std::string file = QFile::encodeName(path).toStdString();
    // Every failure gives its reason: a folder, a missing file, no right to
    // read it, a file too large or of the wrong kind.
    const Result<DecodedSource> read = ReadSourceText(file, FileKinds::RegularOnly);
    if (!read) return read.failure();
    QString text = NormaliseBreaks(FromUtf8(read.value().text));
    // Qt's document takes U+FDD0 and U+FDD1 for the edges of a frame and
    // shows them as line breaks, so a save would write line breaks in their
    // place: such a file is not opened rather than changed behind the user.
    if (text.contains(QChar(0xFDD0)) || text.contains(QChar(0xFDD1))) {
        return Failure(FailureCode::Unstorable, file);
    }
    return OpenedSource{std::move(text), read.value().encoding};
}

EncodedSource EncodeSource(const QString& text, SourceEncoding encoding) {
    if (encoding == SourceEncoding::Latin1 && !FitsLatin1(text)) {
        encoding = SourceEncoding::Utf8;
    }
    const QString onDisk = WithCrLf(text);

    // The mark is written by hand: an encoder writes none for an empty text,
    // and a file loaded with a mark keeps it even when it is saved empty.
    QByteArray bytes;
    QStringConverter::Encoding converter = QStringConverter::Utf8;
    for (const Mark& mark : kMarks) {
        if (mark.encoding == encoding) {
            bytes = mark.bytes.toByteArray();
            converter = mark.converter;
        }
    }
    if (encoding == SourceEncoding::Latin1) {
        converter = QStringConverter::Latin1;
    }
    QStringEncoder encoder(converter);
    bytes += encoder.encode(onDisk);
    return {bytes, encoding};
}

Result<void> WriteSourceFile(const QString& path, const QByteArray& bytes) {
    // The core's writer, as for every other file the system writes: the new
    // text takes the name only once complete, and the file keeps its owner,
    // access rules and links (written in place, beside a copy of the old
    // text, where a new file could not keep them).
    return ReplaceFile(QFile::encodeName(path).toStdString(),
                       std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

}  // namespace hp9100
