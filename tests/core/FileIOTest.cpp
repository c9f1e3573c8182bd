#include "text/FileIO.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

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
