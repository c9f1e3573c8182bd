#include "SourceFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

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

// The bytes are the whole file: a sequence cut short at its end is an error,
// not the start of more. And the decoder must not swallow a second mark after
// the one already cut off: that one is a character of the text.
QString Decode(QByteArrayView bytes, QStringConverter::Encoding encoding) {
    QStringDecoder decoder(
        encoding, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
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

DecodedSource DecodeSource(const QByteArray& bytes) {
    for (const Mark& mark : kMarks) {
        if (bytes.startsWith(mark.bytes)) {
            const QByteArrayView rest = QByteArrayView(bytes).sliced(mark.bytes.size());
            return {NormaliseBreaks(Decode(rest, mark.converter)), mark.encoding};
        }
    }
    // Checked before decoding: a file that is not UTF-8 is decoded once, as
    // Latin-1, and not first into a text that is thrown away.
    if (!bytes.isValidUtf8()) {
        return {NormaliseBreaks(QString::fromLatin1(bytes)), SourceEncoding::Latin1};
    }
    return {NormaliseBreaks(Decode(bytes, QStringConverter::Utf8)), SourceEncoding::Utf8};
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

std::optional<DecodedSource> ReadSourceFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    return DecodeSource(bytes);
}

bool WriteSourceFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // A folder that takes no new file (while the file itself may be written)
    // leaves no room for the temporary copy; saving in place then beats not
    // saving the user's program at all.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace hp9100
