/*
 * Checks the scrambled list file down to its bytes. A file is a header word, a CR, the body length
 * in decimal, a CR and the body, where lines end in CR LF; every byte is XORed with one mask and
 * characters are stored as Latin-1. The tests write lists and compare raw bytes, or mask handmade
 * content and load it, which reaches input the writer never produces. The failure tests also look
 * at what is left: a failed save must keep the old file, and a failed load empties the list or
 * leaves it alone depending on the cause.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ExportTestSupport.h"
#include "export/ScrambledTextFile.h"

namespace hp9100 {
namespace {

using test::Masked;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;
using Lines = std::vector<std::string>;

// A list the reader must replace or leave alone.
const Lines kEarlierLines{"earlier", "lines"};

TEST(ScrambledTextFile, WritesTheTwoLineExampleByteForByte) {
    TempDir dir;
    const std::string path = dir.File("two.dat");
    ASSERT_TRUE(SaveScrambledList(path, {"ab", "c"}));
    // N e W e CR 7 CR a b CR LF c CR LF, each byte XOR 0xA5.
    const std::string expected = {'\xEB', '\xC0', '\xF2', '\xC0', '\xA8', '\x92', '\xA8',
                                  '\xC4', '\xC7', '\xA8', '\xAF', '\xC6', '\xA8', '\xAF'};
    // The length 7 counts the body only, line endings included: "ab" CR LF is 4 and "c" CR LF is
    // 3. With the 7 bytes before the body, the file has 14.
    EXPECT_EQ(ReadBytes(path), expected);

    // Filling the list beforehand separates three outcomes that an empty one would blur: replaced,
    // emptied and left alone.
    Lines lines = kEarlierLines;
    EXPECT_TRUE(LoadScrambledList(path, lines));
    EXPECT_EQ(lines, (Lines{"ab", "c"}));
}

TEST(ScrambledTextFile, EmptyListIsSevenBytesAndLoadsAsNothing) {
    TempDir dir;
    const std::string path = dir.File("empty.dat");
    ASSERT_TRUE(SaveScrambledList(path, {}));
    EXPECT_EQ(ReadBytes(path),
              std::string({'\xEB', '\xC0', '\xF2', '\xC0', '\xA8', '\x95', '\xA8'}));

    Lines lines = kEarlierLines;
    // An empty list can be saved, but loading it reports false, just as a broken file does. The
    // bool alone does not tell the two apart.
    EXPECT_FALSE(LoadScrambledList(path, lines));
    EXPECT_TRUE(lines.empty());
}

TEST(ScrambledTextFile, StoresEachLatin1CharacterAsOneByte) {
    TempDir dir;
    const std::string path = dir.File("latin1.dat");
    // "é" (U+00E9) and "ÿ" (U+00FF) are two UTF-8 bytes each, one byte on disk.
    ASSERT_TRUE(SaveScrambledList(path, {"\xC3\xA9\xC3\xBF"}));
    // The length counts bytes on disk, not UTF-8 bytes: two characters plus CR LF make 4, where
    // the UTF-8 text would give 6.
    EXPECT_EQ(ReadBytes(path), Masked("NeWe\r4\r\xE9\xFF\r\n"));
}

TEST(ScrambledTextFile, RoundTripsLists) {
    const std::vector<Lines> cases{
        {""},                                  // one empty line: L = 2
        {"a", "", ""},                         // trailing empty lines are kept
        {"", "", "x"},                         // so are leading ones
        {"tab\there", "~|", "-1", "0"},        // control characters other than CR and LF
        {std::string("nul\0byte", 8)},         // even code 0
        {"\xC2\x80\xC2\xA0\xC3\x80\xC3\xBF"},  // U+0080, U+00A0, U+00C0, U+00FF
        Lines(396, "63"),                      // the largest card file
    };
    TempDir dir;
    const std::string path = dir.File("round.dat");
    for (const Lines& list : cases) {
        SCOPED_TRACE(list.empty() ? "" : list.front());
        ASSERT_TRUE(SaveScrambledList(path, list));
        Lines lines = kEarlierLines;
        EXPECT_TRUE(LoadScrambledList(path, lines));
        EXPECT_EQ(lines, list);
    }
}

TEST(ScrambledTextFile, LineBreaksInsideALineSplitItOnLoading) {
    TempDir dir;
    const std::string path = dir.File("breaks.dat");
    // Breaks are stored without any escape, so the reader cannot tell them from line endings. Two
    // entries come back as five, and such a list does not survive a round trip.
    ASSERT_TRUE(SaveScrambledList(path, {"a\rb\nc\r\nd", "e"}));
    Lines lines;
    EXPECT_TRUE(LoadScrambledList(path, lines));
    EXPECT_EQ(lines, (Lines{"a", "b", "c", "d", "e"}));
}

TEST(ScrambledTextFile, RefusesTextItCannotStoreAndKeepsTheOldFile) {
    const std::vector<std::string> cases{
        "\xC4\x80",            // U+0100, the first character above Latin-1
        "price \xE2\x82\xAC",  // the euro sign
        "\xF0\x9F\x98\x80",    // a character beyond the 16-bit range
        "\xE9t\xE9",           // Latin-1 bytes that are not UTF-8
        "\xC3",                // a character cut short
        "\xC0\x81",            // an overlong form of code 1
    };
    TempDir dir;
    const std::string path = dir.File("keep.dat");
    ASSERT_TRUE(SaveScrambledList(path, {"old"}));
    const std::string before = ReadBytes(path);
    for (const std::string& line : cases) {
        SCOPED_TRACE(line);
        // The bad text comes second, after a line that could be stored, so a writer that replaced
        // the file line by line would already have damaged it. The comparison below shows that
        // nothing was changed.
        EXPECT_FALSE(SaveScrambledList(path, {"fine", line}));
        EXPECT_EQ(ReadBytes(path), before);
        EXPECT_FALSE(SaveScrambledList(dir.File("new.dat"), {line}));
    }
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"keep.dat"}));
}

struct BadFile {
    const char* why;
    std::string plain;  // the file's content before masking
};

TEST(ScrambledTextFile, RefusesBrokenFilesAndEmptiesTheList) {
    // The length must be a positive number that fills its line and is covered by the bytes that
    // follow. "body one byte short" promises 8 where "ab" CR LF "c" CR LF gives 7. The two huge
    // lengths check that neither the conversion nor the comparison with the file size overflows
    // into an accepted value.
    const std::vector<BadFile> cases{
        {"empty file", ""},
        {"no CR after the header word", "NeWe"},
        {"file ends in the length line", "NeWe\r7"},
        {"empty length line", "NeWe\r\rab\r\n"},
        {"length 0", "NeWe\r0\rab\r\n"},
        {"negative length", "NeWe\r-4\rab\r\n"},
        {"length not a number", "NeWe\r4x\rab\r\n"},
        {"length with a blank", "NeWe\r 4\rab\r\n"},
        {"only a sign", "NeWe\r-\rab\r\n"},
        {"body one byte short", "NeWe\r8\rab\r\nc\r\n"},
        {"no body at all", "NeWe\r3\r"},
        {"length of 2^62", "NeWe\r4611686018427387904\rab\r\n"},
        {"length beyond 64 bits", "NeWe\r99999999999999999999999999\rab\r\n"},
    };
    TempDir dir;
    const std::string path = dir.File("bad.dat");
    for (const BadFile& bad : cases) {
        SCOPED_TRACE(bad.why);
        WriteBytes(path, Masked(bad.plain));
        Lines lines = kEarlierLines;
        EXPECT_FALSE(LoadScrambledList(path, lines));
        EXPECT_TRUE(lines.empty());
    }
}

struct GoodFile {
    const char* why;
    std::string plain;
    Lines lines;
};

TEST(ScrambledTextFile, ReadsWhatTheWriterWouldNotWrite) {
    // The reader takes any header word and goes by the length alone. With length 3, "ab" CR LF is
    // cut after the CR, which still ends the line; with length 4, everything after the LF is
    // ignored. In the 8-byte case a lone CR, a lone LF and a CR LF each end one line, and the
    // final LF adds an empty one.
    const std::vector<GoodFile> cases{
        {"another header word", "XYZ\r4\rab\r\n", {"ab"}},
        {"an empty header word", "\r4\rab\r\n", {"ab"}},
        {"LF inside the header word", "Ne\nWe\r4\rab\r\n", {"ab"}},
        {"bytes after the body", "NeWe\r4\rab\r\nzz\r\nNeWe", {"ab"}},
        {"last line without an ending", "NeWe\r5\rab\r\nc", {"ab", "c"}},
        {"lone CR and lone LF", "NeWe\r8\ra\rb\nc\r\n\n", {"a", "b", "c", ""}},
        {"CR LF split by the length", "NeWe\r3\rab\r\n", {"ab"}},
        {"length with leading zeros", "NeWe\r004\rab\r\n", {"ab"}},
        {"length with a plus sign", "NeWe\r+4\rab\r\n", {"ab"}},
        {"a byte above 127", "NeWe\r1\r\xFC", {"\xC3\xBC"}},
    };
    TempDir dir;
    const std::string path = dir.File("good.dat");
    for (const GoodFile& good : cases) {
        SCOPED_TRACE(good.why);
        WriteBytes(path, Masked(good.plain));
        Lines lines = kEarlierLines;
        EXPECT_TRUE(LoadScrambledList(path, lines));
        EXPECT_EQ(lines, good.lines);
    }
}

TEST(ScrambledTextFile, MissingFileLeavesTheListAlone) {
    TempDir dir;
    Lines lines = kEarlierLines;
    // A path with no file behind it leaves the caller's values in place, whereas a file that
    // exists but is broken empties the list.
    EXPECT_FALSE(LoadScrambledList(dir.File("missing.dat"), lines));
    EXPECT_EQ(lines, kEarlierLines);
    // A folder is no container file either.
    EXPECT_FALSE(LoadScrambledList(dir.File(""), lines));
    EXPECT_EQ(lines, kEarlierLines);
}

TEST(ScrambledTextFile, FailedWriteLeavesTheOldFileWhole) {
    TempDir dir;
    const std::string path = dir.File("store.dat");
    ASSERT_TRUE(SaveScrambledList(path, {"old"}));
    const std::string before = ReadBytes(path);
    {
        // The new content is far longer than 16 bytes: the write fails part way.
        test::FileSizeLimit limit(16);
        // Fifty lines of 23 characters plus CR LF make a body of 1250 bytes, so the limit is hit
        // long after writing has begun. The old file can only survive if the new content is not
        // written straight over it.
        EXPECT_FALSE(SaveScrambledList(path, Lines(50, "a longer line than fits")));
    }
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"store.dat"}));

    // A folder the user may not write to: no file beside the old one can be
    // made.
    EXPECT_EXIT(
        {
            test::GiveUpRoot();
            std::_Exit(SaveScrambledList(path, {"new"}) ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
    // The rights were given up in the child process only, so the parent can still read the file
    // and list the folder here.
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"store.dat"}));
}

TEST(ScrambledTextFile, AFileLargerThanAContainerIsNeitherReadNorWritten) {
    TempDir dir;
    const std::string path = dir.File("big.dat");
    // A well-formed container whose body makes it one byte too large.
    const size_t body = kMaxContainerBytes - std::string("NeWe\r\r").size() - 7 + 1;
    // The total is 6 fixed bytes ("NeWe" and two CR), 7 digits for the length, and the body, which
    // adds up to one byte above the limit. The 7 holds only while the body length has seven
    // digits; the size assertion below fails if the limit is changed so that it no longer does.
    std::string plain = "NeWe\r" + std::to_string(body) + "\r";
    plain += std::string(body - 2, 'a') + "\r\n";
    ASSERT_EQ(plain.size(), kMaxContainerBytes + 1);
    WriteBytes(path, Masked(plain));
    Lines lines = kEarlierLines;
    EXPECT_FALSE(LoadScrambledList(path, lines));
    EXPECT_TRUE(lines.empty());
    // One byte less, and it is read.
    WriteBytes(path, Masked("NeWe\r" + std::to_string(body - 1) + "\r" +
                            std::string(body - 3, 'a') + "\r\n"));
    EXPECT_TRUE(LoadScrambledList(path, lines));

    // The writer makes no file that the reader would refuse.
    const std::string before = ReadBytes(path);
    // A line of body - 2 characters plus CR LF gives the same oversized body as above.
    // SaveScrambledList reports only false, so WriteScrambledList is called as well to see the
    // reason.
    EXPECT_FALSE(SaveScrambledList(path, {std::string(body - 2, 'a')}));
    const Result<void> tooLarge = WriteScrambledList(path, {std::string(body - 2, 'a')});
    ASSERT_FALSE(tooLarge.ok());
    EXPECT_EQ(tooLarge.failure().code, FailureCode::ContentTooLarge);
    EXPECT_EQ(ReadBytes(path), before);
}

TEST(ScrambledTextFile, CannotWriteOverAFolderOrIntoAMissingOne) {
    TempDir dir;
    std::filesystem::create_directory(dir.File("folder.dat"));
    EXPECT_FALSE(SaveScrambledList(dir.File("folder.dat"), {"a"}));
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("folder.dat")));
    EXPECT_FALSE(SaveScrambledList(dir.File("no/such/folder.dat"), {"a"}));
    // An empty path must fail like the others rather than name some default file.
    EXPECT_FALSE(SaveScrambledList("", {"a"}));
}

TEST(ScrambledTextFile, FileThatCannotBeOpenedFailsNamingItAndWhy) {
    TempDir dir;
    const std::string path = dir.File("locked.dat");
    ASSERT_TRUE(SaveScrambledList(path, {"a"}));
    test::MakeUnreadable(path);
    // The child reports through its exit code and stderr, which the pattern at the end is matched
    // against. "lines left: 0" is part of the contract: a file that exists but cannot be opened
    // empties the list, unlike a missing one.
    EXPECT_EXIT(
        {
            test::GiveUpRoot();
            const Result<std::vector<std::string>> read = ReadScrambledList(path);
            Lines lines = kEarlierLines;
            const bool loaded = LoadScrambledList(path, lines);
            if (read.ok() || loaded) std::_Exit(1);
            std::fprintf(stderr, "failed: %s: %s; lines left: %zu\n", read.failure().path.c_str(),
                         FailureReason(read.failure()).c_str(), lines.size());
            std::_Exit(read.failure().code == FailureCode::CannotOpen ? 0 : 1);
        },
        ::testing::ExitedWithCode(0),
        "failed: .*/locked\\.dat: cannot open the file: Permission denied; lines left: 0");
}

}  // namespace
}  // namespace hp9100
