#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cli/SourceFile.h"

namespace hp9100::cli {
namespace {

using namespace std::string_literals;

struct Utf8Case {
    const char* name;
    std::string bytes;
    bool valid;
};

TEST(SourceFileTest, RecognisesWellFormedUtf8) {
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

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::string text;
    SourceEncoding encoding;
};

TEST(SourceFileTest, MarkDecidesElseUtf8ElseLatin1) {
    const std::string euro = "\xE2\x82\xAC";
    const std::string grin = "\xF0\x9F\x98\x80";  // U+1F600, a surrogate pair in UTF-16
    const std::string bad = "\xEF\xBF\xBD";       // U+FFFD
    const DecodeCase cases[] = {
        {"no bytes", "", "", SourceEncoding::Utf8},
        {"valid UTF-8 kept", "caf\xC3\xA9" + euro, "caf\xC3\xA9" + euro, SourceEncoding::Utf8},
        {"Latin-1 widened", "caf\xE9 \xA3\xFF", "caf\xC3\xA9 \xC2\xA3\xC3\xBF",
         SourceEncoding::Latin1},
        {"one bad byte makes it all Latin-1", "\xC3\xA9\xE9", "\xC3\x83\xC2\xA9\xC3\xA9",
         SourceEncoding::Latin1},
        {"overlong read as Latin-1", "\xC0\x80", "\xC3\x80\xC2\x80", SourceEncoding::Latin1},
        {"UTF-8 mark stripped", "\xEF\xBB\xBFstop", "stop", SourceEncoding::Utf8WithMark},
        {"UTF-8 mark alone", "\xEF\xBB\xBF", "", SourceEncoding::Utf8WithMark},
        {"UTF-8 mark keeps it UTF-8",
         "\xEF\xBB\xBF"
         "a\xFF"
         "b",
         "a" + bad + "b", SourceEncoding::Utf8WithMark},
        {"UTF-16 LE",
         "\xFF\xFE"
         "a\0\xE9\0\xAC\x20"s,
         "a\xC3\xA9" + euro, SourceEncoding::Utf16LittleEndian},
        {"UTF-16 BE",
         "\xFE\xFF"
         "\0a\0\xE9\x20\xAC"s,
         "a\xC3\xA9" + euro, SourceEncoding::Utf16BigEndian},
        {"UTF-16 LE pair", "\xFF\xFE\x3D\xD8\x00\xDE"s, grin, SourceEncoding::Utf16LittleEndian},
        {"UTF-16 BE pair", "\xFE\xFF\xD8\x3D\xDE\x00"s, grin, SourceEncoding::Utf16BigEndian},
        {"UTF-16 mark alone", "\xFF\xFE", "", SourceEncoding::Utf16LittleEndian},
        {"lone high surrogate then a",
         "\xFF\xFE\x3D\xD8"
         "a\0"s,
         bad + "a", SourceEncoding::Utf16LittleEndian},
        {"high surrogate at the end",
         "\xFF\xFE"
         "a\0\x3D\xD8"s,
         "a" + bad, SourceEncoding::Utf16LittleEndian},
        {"lone low surrogate", "\xFE\xFF\xDE\x00\0a"s, bad + "a", SourceEncoding::Utf16BigEndian},
        {"odd final byte",
         "\xFF\xFE"
         "a\0b"s,
         "a" + bad, SourceEncoding::Utf16LittleEndian},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedSource decoded = DecodeSourceBytes(c.bytes);
        EXPECT_EQ(decoded.text, c.text);
        EXPECT_EQ(decoded.encoding, c.encoding);
    }
}

class SourceFileReadTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("hp9100-sourcefile-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = (dir_ / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::filesystem::path dir_;
};

TEST_F(SourceFileReadTest, SplitsDecodedTextIntoEditorLines) {
    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"empty file", "", {}},
        {"one line without a break", "stop", {"stop"}},
        {"final break starts no line", "stop\n", {"stop"}},
        {"every kind of break", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"LF CR is two breaks", "a\n\rb", {"a", "", "b"}},
        {"blank lines kept", "a\r\n\r\n\r\n", {"a", "", ""}},
        {"UTF-16 LE with CR LF",
         "\xFF\xFE"
         "a\0\r\0\n\0b\0\r\0"s,
         {"a", "b"}},
        {"Latin-1 with CR", "\xE9\rx", {"\xC3\xA9", "x"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SourceLines source = ReadSourceLines(Write("prog.asm", c.bytes));
        EXPECT_EQ(source.error, "");
        EXPECT_EQ(source.lines, c.lines);
    }
}

TEST_F(SourceFileReadTest, MissingFileAndDirectoryAreRefused) {
    EXPECT_EQ(ReadSourceLines((dir_ / "none.asm").string()).error, "no such file");
    EXPECT_EQ(ReadSourceLines(dir_.string()).error, "is a directory");
}

}  // namespace
}  // namespace hp9100::cli
