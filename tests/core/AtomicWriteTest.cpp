#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "../export/ExportTestSupport.h"
#include "text/AtomicWrite.h"

namespace hp9100 {
namespace {

namespace fs = std::filesystem;
using detail::TemporaryKind;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;
using Names = std::vector<std::string>;

Names Sorted(Names names) {
    std::sort(names.begin(), names.end());
    return names;
}

constexpr TemporaryKind kKinds[] = {TemporaryKind::UnnamedIfPossible, TemporaryKind::Named};

const char* KindName(TemporaryKind kind) {
    return kind == TemporaryKind::Named ? "named temporary file" : "unnamed temporary file";
}

TEST(AtomicWrite, OneFileIsKnownByEveryNameItHas) {
    TempDir dir;
    WriteBytes(dir.File("prog.asm"), "stop\n");
    WriteBytes(dir.File("other.asm"), "stop\n");
    fs::create_symlink("prog.asm", dir.File("soft.lst"));
    fs::create_symlink("soft.lst", dir.File("chain.lst"));
    fs::create_hard_link(dir.File("prog.asm"), dir.File("hard.lst"));
    const struct {
        std::string output;
        bool same;
    } cases[] = {
        {dir.File("prog.asm"), true},
        {dir.File("./prog.asm"), true},
        {dir.File("soft.lst"), true},
        {dir.File("chain.lst"), true},
        {dir.File("hard.lst"), true},
        {dir.File("other.asm"), false},  // same bytes, another file
        {dir.File("prog.lst"), false},   // not there yet
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        EXPECT_EQ(IsSameFile(c.output, dir.File("prog.asm")), c.same);
        EXPECT_EQ(IsSameFile(dir.File("prog.asm"), c.output), c.same);
    }
    EXPECT_FALSE(IsSameFile(dir.File("gone.asm"), dir.File("gone.asm")));
}

TEST(AtomicWrite, AnOutputThatIsItsSourceIsLeftAlone) {
    TempDir dir;
    const std::string source = dir.File("prog.lst");
    WriteBytes(source, "stop\n");
    fs::create_symlink("prog.lst", dir.File("soft.txt"));
    fs::create_hard_link(source, dir.File("hard.txt"));
    for (const std::string& output : {source, dir.File("soft.txt"), dir.File("hard.txt")}) {
        SCOPED_TRACE(output);
        const WriteResult result = ReplaceOutputFile(output, "+0.0 41\r\n", source);
        EXPECT_EQ(result.problem, WriteProblem::IsSource);
        EXPECT_EQ(WriteProblemText(result), "it is the source file itself");
        EXPECT_EQ(ReadBytes(source), "stop\n");
    }
    EXPECT_EQ(Sorted(dir.Names()), (Names{"hard.txt", "prog.lst", "soft.txt"}));
    EXPECT_TRUE(fs::is_symlink(dir.File("soft.txt")));
    EXPECT_EQ(fs::hard_link_count(source), 2u);
    EXPECT_EQ(SourceRefusalText(dir.File("soft.txt")),
              "soft.txt is the source file itself; it was left as it was");

    // Any other output is written as usual.
    EXPECT_TRUE(ReplaceOutputFile(dir.File("prog.txt"), "x", source).ok());
    EXPECT_EQ(ReadBytes(dir.File("prog.txt")), "x");
}

TEST(AtomicWrite, WritesAndReplacesLeavingOnlyTheFile) {
    for (const TemporaryKind kind : kKinds) {
        SCOPED_TRACE(KindName(kind));
        TempDir dir;
        const std::string path = dir.File("prog.lst");
        ASSERT_TRUE(detail::ReplaceFileWith(path, "first", kind).ok());
        EXPECT_EQ(ReadBytes(path), "first");
        fs::permissions(path,
                        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        ASSERT_TRUE(detail::ReplaceFileWith(path, "second", kind).ok());
        EXPECT_EQ(ReadBytes(path), "second");
        EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        EXPECT_EQ(dir.Names(), Names{"prog.lst"});
    }
}

TEST(AtomicWrite, AFailedWriteLeavesTheOldFileAndNoStray) {
    for (const TemporaryKind kind : kKinds) {
        for (const bool old : {true, false}) {
            SCOPED_TRACE(std::string(KindName(kind)) + (old ? ", replacing" : ", new file"));
            TempDir dir;
            const std::string path = dir.File("prog.lst");
            if (old) WriteBytes(path, "old");
            WriteResult result;
            {
                // The write fails part way, as on a full disk.
                test::FileSizeLimit limit(16);
                result = detail::ReplaceFileWith(path, std::string(1000, 'x'), kind);
            }
            EXPECT_EQ(result.problem, WriteProblem::System);
            EXPECT_EQ(result.error, EFBIG);
            EXPECT_EQ(dir.Names(), old ? Names{"prog.lst"} : Names{});
            if (old) {
                EXPECT_EQ(ReadBytes(path), "old");
            }
        }
    }
}

TEST(AtomicWrite, AFolderThatTakesNoNewFileFailsAndSaysWhy) {
    TempDir dir;
    const std::string path = dir.File("prog.asm");
    WriteBytes(path, "old");
    // The file may be written, the folder may not: there is nowhere to put
    // the new content but over the old, and that is never done.
    fs::permissions(path, fs::perms::all);
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::owner_exec |
                               fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(dir.File(""), readOnly);
    for (const TemporaryKind kind : kKinds) {
        SCOPED_TRACE(KindName(kind));
        EXPECT_EXIT(
            {
                test::GiveUpRoot();
                const WriteResult result = detail::ReplaceFileWith(path, "new", kind);
                std::fprintf(stderr, "%s", WriteProblemText(result).c_str());
                std::_Exit(result.problem == WriteProblem::FolderTakesNoNewFile ? 0 : 1);
            },
            testing::ExitedWithCode(0),
            "^the folder does not allow new files; save under another name$");
        EXPECT_EQ(ReadBytes(path), "old");
        EXPECT_EQ(dir.Names(), Names{"prog.asm"});
    }
    fs::permissions(dir.File(""), fs::perms::owner_all);
}

TEST(AtomicWrite, APipeOrDeviceIsNeverReplaced) {
    TempDir dir;
    ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0600), 0);
    fs::create_symlink("pipe", dir.File("prog.lst"));
    const WriteResult result = ReplaceFile(dir.File("prog.lst"), "x");
    EXPECT_EQ(result.problem, WriteProblem::NotRegular);
    EXPECT_TRUE(fs::is_fifo(dir.File("pipe")));
    EXPECT_EQ(Sorted(dir.Names()), (Names{"pipe", "prog.lst"}));
}

}  // namespace
}  // namespace hp9100
