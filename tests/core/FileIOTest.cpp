#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "text/FileIO.h"
#include "text/Result.h"
#include "text/SourceText.h"

namespace hp9100 {
namespace {

namespace fs = std::filesystem;

class FileIO : public testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("hp9100-fileio-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    std::string File(const std::string& name) const { return (folder_ / name).string(); }

    fs::path folder_;
};

// The bytes of a file as a source is read, or nothing when it cannot be.
std::optional<std::string> Bytes(const std::string& path) {
    Result<std::string> read = ReadFileBounded(path, kMaxSourceBytes, FileKinds::AnyReadable);
    if (!read) return std::nullopt;
    return std::move(read).value();
}

TEST_F(FileIO, ReadsFilesAndRefusesWhatIsNone) {
    ASSERT_TRUE(ReplaceFile(File("a"), std::string("x\0y\r\n", 5)).ok());
    EXPECT_EQ(Bytes(File("a")), std::string("x\0y\r\n", 5));
    EXPECT_EQ(Bytes(File("missing")), std::nullopt);
    EXPECT_EQ(Bytes(folder_.string()), std::nullopt);
    EXPECT_TRUE(FileExists(File("a")));
    EXPECT_FALSE(FileExists(folder_.string()));
    EXPECT_FALSE(FileExists(""));
}

TEST_F(FileIO, ReplacingKeepsTheModeAndFollowsALink) {
    const std::string target = File("target");
    ASSERT_TRUE(ReplaceFile(target, "old").ok());
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(target, File("link"));

    ASSERT_TRUE(ReplaceFile(File("link"), "new").ok());
    EXPECT_TRUE(fs::is_symlink(File("link")));
    EXPECT_EQ(Bytes(target), "new");
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(FileIO, AFileTheUserMayNotWriteIsLeftAlone) {
    const std::string path = File("locked");
    ASSERT_TRUE(ReplaceFile(path, "keep").ok());
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(folder_, fs::perms::all);  // the folder itself would allow a rename
    // Root may write any file, so the check runs in a child that gives up root.
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(90);
            std::_Exit(ReplaceFile(path, "new").ok() ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(Bytes(path), "keep");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(FileIO, ALinkToAMissingFileCreatesIt) {
    fs::create_symlink("made", File("link"));
    ASSERT_TRUE(ReplaceFile(File("link"), "x").ok());
    EXPECT_EQ(Bytes(File("made")), "x");
    EXPECT_TRUE(fs::is_symlink(File("link")));
}

TEST_F(FileIO, AFailedWriteLeavesNoTrace) {
    fs::create_directory(File("dir"));
    EXPECT_FALSE(ReplaceFile(File("dir"), "x").ok());
    EXPECT_TRUE(fs::is_directory(File("dir")));
    EXPECT_FALSE(ReplaceFile(File("no/such/folder/file"), "x").ok());
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(FileIO, ReadsAreBoundedAndSayWhyTheyFailed) {
    std::ofstream(File("ten"), std::ios::binary) << "0123456789";
    fs::create_directory(File("dir"));
    ASSERT_EQ(::mkfifo(File("pipe").c_str(), 0600), 0);
    using enum FailureCode;
    constexpr std::optional<FailureCode> None;
    const struct {
        std::string path;
        std::size_t limit;
        FileKinds kinds;
        std::optional<FailureCode> problem;
        const char* text;
    } cases[] = {
        {File("ten"), 10, FileKinds::RegularOnly, None, ""},
        {File("ten"), 9, FileKinds::RegularOnly, TooLarge, "too large (more than 9 bytes)"},
        {File("ten"), 9, FileKinds::AnyReadable, TooLarge, "too large (more than 9 bytes)"},
        {File("missing"), 10, FileKinds::AnyReadable, Missing, "no such file"},
        {File("ten/below"), 10, FileKinds::AnyReadable, Missing, "no such file"},
        {File("dir"), 10, FileKinds::AnyReadable, IsFolder, "is a directory"},
        // Asked for regular files only, a pipe without a writer is refused at
        // once instead of waiting for one.
        {File("pipe"), 10, FileKinds::RegularOnly, NotRegular, "not a regular file"},
        {"/dev/zero", 10, FileKinds::RegularOnly, NotRegular, "not a regular file"},
        {"/dev/zero", 3 << 20, FileKinds::AnyReadable, TooLarge, "too large (more than 3 MiB)"},
        {"/dev/zero", 5 << 10, FileKinds::AnyReadable, TooLarge, "too large (more than 5 KiB)"},
        {"/dev/null", 10, FileKinds::AnyReadable, None, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + " under " + std::to_string(c.limit));
        const Result<std::string> read = ReadFileBounded(c.path, c.limit, c.kinds);
        EXPECT_EQ(read.ok() ? None : read.failure().code, c.problem);
        EXPECT_EQ(read.ok() ? "" : FailureReason(read.failure()), c.text);
        if (c.problem != None) {
            EXPECT_EQ(read.failure().path, c.path);
        }
    }
}

TEST_F(FileIO, APipeIsReadOnlyOneBytePastTheLimit) {
    ASSERT_EQ(::mkfifo(File("pipe").c_str(), 0600), 0);
    // The writer offers far more than the limit and counts what it got rid
    // of before the reader hung up.
    constexpr std::size_t kOffered = 8 << 20;
    std::size_t written = 0;
    const auto oldHandler = std::signal(SIGPIPE, SIG_IGN);
    std::thread writer([&] {
        const int fd = ::open(File("pipe").c_str(), O_WRONLY);
        const std::string chunk(4096, 'x');
        while (fd >= 0 && written < kOffered) {
            const ssize_t n = ::write(fd, chunk.data(), chunk.size());
            if (n <= 0) break;
            written += static_cast<std::size_t>(n);
        }
        if (fd >= 0) ::close(fd);
    });
    const Result<std::string> read = ReadFileBounded(File("pipe"), 100000, FileKinds::AnyReadable);
    writer.join();
    std::signal(SIGPIPE, oldHandler);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.failure().code, FailureCode::TooLarge);
    // What the pipe itself buffers is all that went beyond the limit.
    EXPECT_LT(written, std::size_t{1} << 20);
}

TEST_F(FileIO, ASourceOverTheLimitIsRefused) {
    // A source of exactly the limit, in short lines, is read whole.
    std::string atLimit;
    while (atLimit.size() + 5 <= kMaxSourceBytes) atLimit += "stop\n";
    atLimit.resize(kMaxSourceBytes, '\n');
    ASSERT_TRUE(ReplaceFile(File("full.asm"), atLimit).ok());
    const Result<DecodedSource> full = ReadSourceText(File("full.asm"), FileKinds::RegularOnly);
    ASSERT_TRUE(full.ok()) << FailureReason(full.failure());
    EXPECT_EQ(full.value().text.size(), kMaxSourceBytes);
    // One byte more is refused by the size alone: a sparse file, never read.
    const std::string path = File("big.asm");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "stop\n";
    fs::resize_file(path, kMaxSourceBytes + 1);
    const Result<DecodedSource> big = ReadSourceText(path, FileKinds::RegularOnly);
    ASSERT_FALSE(big.ok());
    EXPECT_EQ(big.failure().code, FailureCode::TooLarge);
    EXPECT_EQ(FailureReason(big.failure()).rfind("too large (more than ", 0), 0u);
    // A device that never ends is cut off at the limit as well.
    const Result<DecodedSource> zero = ReadSourceText("/dev/zero", FileKinds::AnyReadable);
    ASSERT_FALSE(zero.ok());
    EXPECT_EQ(zero.failure().code, FailureCode::TooLarge);
}

TEST_F(FileIO, ASourceWithAnOverlongLineIsRefusedByItsNumber) {
    const std::string longest(kMaxSourceLineLength, 'x');
    // Characters are counted, not bytes: "\u00e9" is two bytes of UTF-8.
    std::string accented;
    for (std::size_t i = 0; i < kMaxSourceLineLength; ++i) accented += "\xC3\xA9";
    struct Case {
        const char* what;
        std::string text;
        std::size_t badLine;  // 0 when the source is read
    };
    const Case cases[] = {
        {"a line of exactly the longest length", "stop\n" + longest + "\nend", 0},
        {"the same length in two-byte characters", accented, 0},
        {"one character more, after CR LF", "stop\r\n" + longest + "x", 2},
        {"after a lone CR and a line separator", "a\rb\xE2\x80\xA8" + longest + "x\n", 3},
        {"a file of NUL bytes is one long line", std::string(kMaxSourceLineLength + 1, '\0'), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(ReplaceFile(File("lines.asm"), c.text).ok());
        const Result<DecodedSource> read =
            ReadSourceText(File("lines.asm"), FileKinds::RegularOnly);
        if (c.badLine == 0) {
            EXPECT_TRUE(read.ok()) << FailureReason(read.failure());
            continue;
        }
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.failure().code, FailureCode::LineTooLong);
        EXPECT_EQ(FailureReason(read.failure()),
                  "line " + std::to_string(c.badLine) + " is longer than " +
                      std::to_string(kMaxSourceLineLength) + " characters");
    }
}

TEST(JoinCrLf, EndsEveryLineWithCrLf) {
    EXPECT_EQ(JoinCrLf({}), "");
    EXPECT_EQ(JoinCrLf({"a", ""}), "a\r\n\r\n");
}

}  // namespace
}  // namespace hp9100
