// Arbitrary bytes as a source file, decoded. Beyond the sanitizers' checks,
// the decoder is held to its rules by a second, plainer decoder written here
// from them: the mark (or its absence) names the encoding; the characters are
// those of that encoding, every malformed piece after a mark one U+FFFD.
// Saving in the encoding of the load (its mark first) must give back the very
// bytes read whenever they were well-formed, and always gives bytes that load
// again as the same text in the same encoding.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/SourceDecoding.h"

namespace {

using hp9100::SourceEncoding;
using namespace std::string_view_literals;

constexpr char32_t kReplacement = 0xFFFD;

void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz_source_decoding: %s\n", what);
    std::abort();
}

struct Decoded {
    std::vector<char32_t> chars;
    bool wellFormed = true;  // no U+FFFD was put in for a malformed piece
};

// The character of the UTF-8 sequence at `pos` and its length, or nothing
// when the byte there starts no well-formed sequence: the lead byte's high
// bits give the length, then the value must need that length and be a
// Unicode scalar value.
std::optional<std::pair<char32_t, std::size_t>> Utf8At(std::string_view bytes, std::size_t pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[pos + i]); };
    const unsigned lead = byte(0);
    std::size_t length = 0;
    char32_t value = 0;
    if (lead < 0x80) return std::pair{char32_t{lead}, std::size_t{1}};
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
    } else {
        return std::nullopt;
    }
    if (bytes.size() - pos < length) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
        value = value << 6 | (byte(i) & 0x3F);
    }
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < least[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    return std::pair{value, length};
}

Decoded FromUtf8(std::string_view bytes) {
    Decoded out;
    for (std::size_t pos = 0; pos < bytes.size();) {
        if (const auto sequence = Utf8At(bytes, pos)) {
            out.chars.push_back(sequence->first);
            pos += sequence->second;
        } else {
            out.chars.push_back(kReplacement);
            out.wellFormed = false;
            ++pos;
        }
    }
    return out;
}

Decoded FromUtf16(std::string_view bytes, bool bigEndian) {
    std::vector<char32_t> units;
    for (std::size_t pos = 0; pos + 1 < bytes.size(); pos += 2) {
        const auto high = static_cast<unsigned char>(bytes[pos + (bigEndian ? 0 : 1)]);
        const auto low = static_cast<unsigned char>(bytes[pos + (bigEndian ? 1 : 0)]);
        units.push_back(char32_t{high} << 8 | low);
    }
    Decoded out;
    const auto isHigh = [](char32_t u) { return u >= 0xD800 && u <= 0xDBFF; };
    const auto isLow = [](char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; };
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (isHigh(units[i]) && i + 1 < units.size() && isLow(units[i + 1])) {
            out.chars.push_back(0x10000 + ((units[i] - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else if (isHigh(units[i]) || isLow(units[i])) {
            out.chars.push_back(kReplacement);
            out.wellFormed = false;
        } else {
            out.chars.push_back(units[i]);
        }
    }
    if (bytes.size() % 2 != 0) {
        out.chars.push_back(kReplacement);
        out.wellFormed = false;
    }
    return out;
}

struct Expected {
    SourceEncoding encoding;
    Decoded decoded;
};

Expected Decode(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF"sv))
        return {SourceEncoding::Utf8Bom, FromUtf8(bytes.substr(3))};
    if (bytes.starts_with("\xFF\xFE"sv))
        return {SourceEncoding::Utf16LeBom, FromUtf16(bytes.substr(2), false)};
    if (bytes.starts_with("\xFE\xFF"sv))
        return {SourceEncoding::Utf16BeBom, FromUtf16(bytes.substr(2), true)};
    Decoded utf8 = FromUtf8(bytes);
    if (utf8.wellFormed) return {SourceEncoding::Utf8, std::move(utf8)};
    Decoded latin1;
    for (const char byte : bytes) latin1.chars.push_back(static_cast<unsigned char>(byte));
    return {SourceEncoding::Latin1, std::move(latin1)};
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void AppendUtf16(std::string& out, char32_t c, bool bigEndian) {
    const auto unit = [&](char32_t u) {
        const char high = static_cast<char>(u >> 8);
        const char low = static_cast<char>(u & 0xFF);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    };
    if (c < 0x10000) {
        unit(c);
    } else {
        unit(0xD800 + ((c - 0x10000) >> 10));
        unit(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
}

// The bytes a save in `encoding` writes for the characters, mark first.
std::string Encode(const std::vector<char32_t>& chars, SourceEncoding encoding) {
    std::string out;
    switch (encoding) {
        case SourceEncoding::Utf8:
            for (const char32_t c : chars) AppendUtf8(out, c);
            break;
        case SourceEncoding::Utf8Bom:
            out = "\xEF\xBB\xBF";
            for (const char32_t c : chars) AppendUtf8(out, c);
            break;
        case SourceEncoding::Utf16LeBom:
            out = "\xFF\xFE";
            for (const char32_t c : chars) AppendUtf16(out, c, false);
            break;
        case SourceEncoding::Utf16BeBom:
            out = "\xFE\xFF";
            for (const char32_t c : chars) AppendUtf16(out, c, true);
            break;
        case SourceEncoding::Latin1:
            for (const char32_t c : chars) {
                Check(c <= 0xFF, "a Latin-1 text holds a character above U+00FF");
                out += static_cast<char>(c);
            }
            break;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const hp9100::DecodedSource decoded = hp9100::DecodeSourceBytes(bytes);
    const Expected expected = Decode(bytes);

    Check(decoded.encoding == expected.encoding, "the wrong encoding");
    const Decoded text = FromUtf8(decoded.text);
    Check(text.wellFormed, "the decoded text is not UTF-8");
    Check(text.chars == expected.decoded.chars, "the decoded text has other characters");
    Check(hp9100::IsValidUtf8(bytes) == FromUtf8(bytes).wellFormed,
          "IsValidUtf8 disagrees on the bytes");

    // A save in the encoding of the load gives back the file, mark and all,
    // when it was well-formed; a repaired file changes only where it was
    // repaired, and once saved it loads as it was saved.
    const std::string saved = Encode(text.chars, decoded.encoding);
    Check((saved == bytes) == expected.decoded.wellFormed,
          "a save does not give back the bytes of a well-formed file");
    const hp9100::DecodedSource reloaded = hp9100::DecodeSourceBytes(saved);
    Check(reloaded.encoding == decoded.encoding, "a saved file loads in another encoding");
    Check(reloaded.text == decoded.text, "a saved file loads as another text");
    return 0;
}
