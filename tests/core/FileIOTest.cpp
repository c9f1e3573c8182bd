#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "text/FileIO.h"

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

TEST_F(FileIO, ReadsFilesAndRefusesWhatIsNone) {
    ASSERT_TRUE(WriteFileAtomically(File("a"), std::string("x\0y\r\n", 5)));
    EXPECT_EQ(ReadFileBytes(File("a")), std::string("x\0y\r\n", 5));
    EXPECT_EQ(ReadFileBytes(File("missing")), std::nullopt);
    EXPECT_EQ(ReadFileBytes(folder_.string()), std::nullopt);
    EXPECT_TRUE(FileExists(File("a")));
    EXPECT_FALSE(FileExists(folder_.string()));
    EXPECT_FALSE(FileExists(""));
}

TEST_F(FileIO, ReplacingKeepsTheModeAndFollowsALink) {
    const std::string target = File("target");
    ASSERT_TRUE(WriteFileAtomically(target, "old"));
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(target, File("link"));

    ASSERT_TRUE(WriteFileAtomically(File("link"), "new"));
    EXPECT_TRUE(fs::is_symlink(File("link")));
    EXPECT_EQ(ReadFileBytes(target), "new");
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(FileIO, AFileTheUserMayNotWriteIsLeftAlone) {
    const std::string path = File("locked");
    ASSERT_TRUE(WriteFileAtomically(path, "keep"));
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(folder_, fs::perms::all);  // the folder itself would allow a rename
    // Root may write any file, so the check runs in a child that gives up root.
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(90);
            std::_Exit(WriteFileAtomically(path, "new") ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadFileBytes(path), "keep");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(FileIO, ALinkToAMissingFileCreatesIt) {
    fs::create_symlink("made", File("link"));
    ASSERT_TRUE(WriteFileAtomically(File("link"), "x"));
    EXPECT_EQ(ReadFileBytes(File("made")), "x");
    EXPECT_TRUE(fs::is_symlink(File("link")));
}

TEST_F(FileIO, AFailedWriteLeavesNoTrace) {
    fs::create_directory(File("dir"));
    EXPECT_FALSE(WriteFileAtomically(File("dir"), "x"));
    EXPECT_TRUE(fs::is_directory(File("dir")));
    EXPECT_FALSE(WriteFileAtomically(File("no/such/folder/file"), "x"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST(JoinCrLf, EndsEveryLineWithCrLf) {
    EXPECT_EQ(JoinCrLf({}), "");
    EXPECT_EQ(JoinCrLf({"a", ""}), "a\r\n\r\n");
}

}  // namespace
}  // namespace hp9100
