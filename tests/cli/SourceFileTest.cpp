/*
 * Checks how the bytes of a source on disk become lines of UTF-8 text, and how a path that gives
 * no source is refused. Each test has a folder of its own, writes raw bytes there and passes the
 * path to ReadSourceLines, whose Result holds either the lines or a Failure.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cli/SourceFile.h"

namespace hp9100::cli {
namespace {

using namespace std::string_literals;

class SourceFileReadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process number and test name keep tests that run at the same time out of each other's
        // folder.
        dir_ = std::filesystem::temp_directory_path() /
               ("hp9100-sourcefile-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = (dir_ / name).string();
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is read.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::filesystem::path dir_;
};

TEST_F(SourceFileReadTest, SplitsDecodedTextIntoEditorLines) {
    // In the UTF-16 row the s suffix keeps the zero bytes, at which a plain literal would end.
    // Breaks are found after decoding: 0D 00 0A 00 is one CR LF. A lone E9 is not UTF-8, so it is
    // read as Latin-1 and comes out as C3 A9.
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
        const Result<std::vector<std::string>> source = ReadSourceLines(Write("prog.asm", c.bytes));
        ASSERT_TRUE(source.ok()) << FailureReason(source.failure());
        EXPECT_EQ(source.value(), c.lines);
    }
}

TEST_F(SourceFileReadTest, MissingFileAndDirectoryAreRefused) {
    EXPECT_EQ(FailureReason(ReadSourceLines((dir_ / "none.asm").string()).failure()),
              "no such file");
    EXPECT_EQ(FailureReason(ReadSourceLines(dir_.string()).failure()), "is a directory");
}

}  // namespace
}  // namespace hp9100::cli
