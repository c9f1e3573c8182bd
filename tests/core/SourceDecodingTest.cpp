/*
 * Runs tables of byte strings through the UTF-8 check and the source decoder. The first test asks
 * only whether bytes are well-formed UTF-8. The second expects a leading byte order mark to settle
 * the encoding, and unmarked bytes to be UTF-8 when well formed and Latin-1 otherwise. The two
 * tests meet in inputs such as C0 80: the check must refuse it, and the decoder must then widen it
 * byte by byte as Latin-1.
 */
#include <gtest/gtest.h>

#include <string>

#include "text/SourceDecoding.h"

namespace hp9100 {
namespace {

using namespace std::string_literals;

struct Utf8Case {
    const char* name;
    // A string rather than a char pointer, so that a row can hold a zero byte. Such a row needs
    // the s suffix: "a\0b"s has three bytes, while the plain literal would end after the a.
    std::string bytes;
    bool valid;
};

TEST(SourceDecoding, RecognisesWellFormedUtf8) {
    // Many rows sit on either side of a limit. ED 9F BF is U+D7FF and passes, ED A0 80 would be
    // U+D800, the first surrogate, and fails; F4 8F BF BF is U+10FFFF and F4 90 80 80 would be one
    // more. An overlong row spells a value that fits in fewer bytes: C1 BF would be 7F, which is
    // plain ASCII.
    const Utf8Case cases[] = {
        {"empty", "", true},
        {"ascii", "stop // note", true},
        {"two bytes", "caf\xC3\xA9", true},
        {"three bytes", "\xE2\x82\xAC", true},
        {"last before surrogates", "\xED\x9F\xBF", true},
        {"first after surrogates", "\xEE\x80\x80", true},
        {"four bytes", "\xF0\x9F\x98\x80", true},
        {"highest code point", "\xF4\x8F\xBF\xBF", true},
        {"NUL is a character", "a\0b"s, true},
        {"overlong two bytes", "\xC0\x80", false},
        {"overlong two bytes C1", "\xC1\xBF", false},
        {"overlong three bytes", "\xE0\x9F\xBF", false},
        {"overlong four bytes", "\xF0\x8F\xBF\xBF", false},
        {"high surrogate", "\xED\xA0\x80", false},
        {"low surrogate", "\xED\xBF\xBF", false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false},
        {"lead F5", "\xF5\x80\x80\x80", false},
        {"byte FF", "a\xFF", false},
        {"lone continuation", "a\x80z", false},
        {"cut short at the end", "a\xE2\x82", false},
        {"cut short by ascii", "\xE2\x82z", false},
        {"Latin-1 e acute", "caf\xE9", false},
    };
    for (const Utf8Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsValidUtf8(c.bytes), c.valid);
    }
}

// Rows are filled by position, and bytes and text have the same type, so swapping the two still
// compiles.
struct DecodeCase {
    const char* name;
    std::string bytes;
    // Expected as UTF-8 whatever the input encoding was: the Latin-1 byte E9 becomes C3 A9.
    std::string text;
    // Compared as well because the text alone can't tell the cases apart: no bytes, a lone UTF-8
    // mark and a lone UTF-16 mark all give empty text.
    SourceEncoding encoding;
};

TEST(SourceDecoding, MarkDecidesElseUtf8ElseLatin1) {
    const std::string euro = "\xE2\x82\xAC";
    // The pair is D83D DE00: 10000 + (3D << 10) + 200 = 1F600, all in hex.
    const std::string grin = "\xF0\x9F\x98\x80";  // U+1F600, a surrogate pair in UTF-16
    // Expected once for each UTF-16 unit without its partner and for an odd last byte, but once
    // per byte in a broken UTF-8 sequence, so E2 82 z gives two and then the z.
    const std::string bad = "\xEF\xBF\xBD";       // U+FFFD
    // Some literals are split because a hex escape takes in every hex digit after it: "\xFE"
    // followed directly by an a would be read as one escape that is too large. An s suffix on one
    // piece covers the whole joined literal.
    const DecodeCase cases[] = {
        {"no bytes", "", "", SourceEncoding::Utf8},
        {"valid UTF-8 kept", "caf\xC3\xA9" + euro, "caf\xC3\xA9" + euro, SourceEncoding::Utf8},
        {"Latin-1 widened", "caf\xE9 \xA3\xFF", "caf\xC3\xA9 \xC2\xA3\xC3\xBF",
         SourceEncoding::Latin1},
        {"one bad byte makes it all Latin-1", "\xC3\xA9\xE9", "\xC3\x83\xC2\xA9\xC3\xA9",
         SourceEncoding::Latin1},
        {"overlong read as Latin-1", "\xC0\x80", "\xC3\x80\xC2\x80", SourceEncoding::Latin1},
        {"UTF-8 mark stripped", "\xEF\xBB\xBFstop", "stop", SourceEncoding::Utf8Bom},
        {"UTF-8 mark alone", "\xEF\xBB\xBF", "", SourceEncoding::Utf8Bom},
        {"UTF-8 mark keeps it UTF-8",
         "\xEF\xBB\xBF"
         "a\xFF"
         "b",
         "a" + bad + "b", SourceEncoding::Utf8Bom},
        {"UTF-16 LE",
         "\xFF\xFE"
         "a\0\xE9\0\xAC\x20"s,
         "a\xC3\xA9" + euro, SourceEncoding::Utf16LeBom},
        {"UTF-16 BE",
         "\xFE\xFF"
         "\0a\0\xE9\x20\xAC"s,
         "a\xC3\xA9" + euro, SourceEncoding::Utf16BeBom},
        {"UTF-16 LE pair", "\xFF\xFE\x3D\xD8\x00\xDE"s, grin, SourceEncoding::Utf16LeBom},
        {"UTF-16 BE pair", "\xFE\xFF\xD8\x3D\xDE\x00"s, grin, SourceEncoding::Utf16BeBom},
        {"UTF-16 mark alone", "\xFF\xFE", "", SourceEncoding::Utf16LeBom},
        {"lone high surrogate then a",
         "\xFF\xFE\x3D\xD8"
         "a\0"s,
         bad + "a", SourceEncoding::Utf16LeBom},
        {"high surrogate at the end",
         "\xFF\xFE"
         "a\0\x3D\xD8"s,
         "a" + bad, SourceEncoding::Utf16LeBom},
        {"lone low surrogate", "\xFE\xFF\xDE\x00\0a"s, bad + "a", SourceEncoding::Utf16BeBom},
        {"odd final byte",
         "\xFF\xFE"
         "a\0b"s,
         "a" + bad, SourceEncoding::Utf16LeBom},
        // After a UTF-8 mark every byte that starts no well-formed sequence
        // is one U+FFFD, as the editor always read them.
        {"overlong after the mark", "\xEF\xBB\xBF\xC0\x80z", bad + bad + "z",
         SourceEncoding::Utf8Bom},
        {"overlong three bytes after the mark", "\xEF\xBB\xBF\xE0\x80\xAFz", bad + bad + bad + "z",
         SourceEncoding::Utf8Bom},
        {"UTF-8 surrogate after the mark", "\xEF\xBB\xBF\xED\xA0\x80", bad + bad + bad,
         SourceEncoding::Utf8Bom},
        {"sequence cut short by a letter", "\xEF\xBB\xBF\xE2\x82z", bad + bad + "z",
         SourceEncoding::Utf8Bom},
        {"last character cut short",
         "\xEF\xBB\xBF"
         "a\xF0\x9F\x98",
         "a" + bad + bad + bad, SourceEncoding::Utf8Bom},
        {"a second mark is a character", "\xEF\xBB\xBF\xEF\xBB\xBFx", "\xEF\xBB\xBFx",
         SourceEncoding::Utf8Bom},
        {"lone high surrogate at the end, BE", "\xFE\xFF\0a\xD8\x3D"s, "a" + bad,
         SourceEncoding::Utf16BeBom},
        {"two high surrogates, then a pair", "\xFF\xFE\x3D\xD8\x3D\xD8\x00\xDE"s, bad + grin,
         SourceEncoding::Utf16LeBom},
        {"low before high is no pair", "\xFF\xFE\x00\xDE\x3D\xD8"s, bad + bad,
         SourceEncoding::Utf16LeBom},
        // Without a whole mark the bytes decide.
        {"a mark cut short is Latin-1", "\xEF\xBB", "\xC3\xAF\xC2\xBB", SourceEncoding::Latin1},
        {"FE alone is Latin-1", "\xFE", "\xC3\xBE", SourceEncoding::Latin1},
        {"C1 controls are Latin-1 characters", "\x80\x9F", "\xC2\x80\xC2\x9F",
         SourceEncoding::Latin1},
        {"valid UTF-8 cut short at the end", "caf\xC3", "caf\xC3\x83", SourceEncoding::Latin1},
    };
    for (const DecodeCase& c : cases) {
        // The row's name appears with a failure, and since the checks are EXPECT, the remaining
        // rows still run.
        SCOPED_TRACE(c.name);
        const DecodedSource decoded = DecodeSourceBytes(c.bytes);
        EXPECT_EQ(decoded.text, c.text);
        EXPECT_EQ(decoded.encoding, c.encoding);
    }
}

}  // namespace
}  // namespace hp9100
