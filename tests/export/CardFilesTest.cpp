/*
 * Tests the two card files made from a program: the .mcf card file, with one key code per line,
 * and the .ocf marked card file, with rows of 28 steps. The first tests compare the lines built in
 * memory; the later ones write real files into a temporary folder and load them back. The failure
 * tests hold the writer to an all-or-nothing rule: when one file cannot be written, the other is
 * not changed either, and the message names the file that failed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ExportTestSupport.h"
#include "export/CardFiles.h"
#include "export/ScrambledTextFile.h"

namespace hp9100 {
namespace {

using test::RecordedMessages;
using test::TempDir;
using Lines = std::vector<std::string>;

// Key codes 1 to 63 over and over, so no step reads like a filling "0".
Lines Program(int steps) {
    // Step 0 gets 1, step 62 gets 63 and step 63 starts again at 1.
    Lines codes;
    for (int i = 0; i < steps; ++i) codes.push_back(std::to_string(i % 63 + 1));
    return codes;
}

// The piece after the last delimiter is kept as an entry of its own, so a row that ends with ~
// gives an empty last entry. The row test relies on this to see that nothing follows the final
// delimiter.
Lines Split(const std::string& row) {
    Lines entries;
    size_t start = 0;
    for (size_t at; (at = row.find('~', start)) != std::string::npos; start = at + 1)
        entries.push_back(row.substr(start, at - start));
    entries.push_back(row.substr(start));  // what follows the last "~"
    return entries;
}

// A complete set of names with both files asked for; tests change single fields of their own copy.
CardNamesData Named() {
    CardNamesData data;
    data.saveCard = data.saveMarked = true;
    data.cardA = {"Loop A", false};
    data.cardB = {"Loop B", false};
    data.cardAProtect = true;
    data.name = {"Sums", false};
    data.title = {"Running total", false};
    data.date = {"05/03/2024", false};
    return data;
}

// The step counts sit on both sides of a row boundary and at the end of the program range.
TEST(CardFiles, RowsHold28StepsAndAreFilledWithZeros) {
    for (const int steps : {1, 27, 28, 29, 30, 56, 391, 392}) {
        SCOPED_TRACE(steps);
        const Lines program = Program(steps);
        const Lines lines = MarkedCardFileLines(Named(), program);
        // Rounds up to whole rows: 28 steps give 55 / 28 = 1 row, 29 give 56 / 28 = 2, and 392
        // give 14. Five header lines stand before the rows.
        const size_t rows = static_cast<size_t>((steps + 27) / 28);
        ASSERT_EQ(lines.size(), 5 + rows);

        // Runs on across the rows, so each row has to continue where the one before stopped.
        size_t step = 0;
        for (size_t row = 0; row < rows; ++row) {
            const Lines entries = Split(lines[5 + row]);
            // "-1", "0", 29 entries, and nothing after the last "~".
            ASSERT_EQ(entries.size(), 32u) << lines[5 + row];
            EXPECT_EQ(entries[0], "-1");
            EXPECT_EQ(entries[1], "0");
            EXPECT_EQ(entries.back(), "");
            for (size_t entry = 2; entry < 31; ++entry) {
                // Entries 2 to 29 are the 28 step places; entry 30 is 0 even in a full row.
                // EXPECT_EQ evaluates its arguments once, so the increment moves on by one step
                // per entry.
                if (entry < 30 && step < program.size())
                    EXPECT_EQ(entries[entry], program[step++]);
                else
                    EXPECT_EQ(entries[entry], "0");
            }
        }
        // Catches steps lost at the end, which the comparison of single entries would not notice.
        EXPECT_EQ(step, program.size());
    }
}

// Spells out whole rows, so the exact text is checked without Split. One step leaves 28 zeros to
// reach 29 entries; with 30 steps the first row is full and ends in its fixed 0, and the second
// holds steps 29 and 30 followed by 27 zeros.
TEST(CardFiles, RowLinesOfTheSmallCases) {
    const auto zeros = [](int count) {
        std::string text;
        for (int i = 0; i < count; ++i) text += "0~";
        return text;
    };
    EXPECT_EQ(MarkedCardFileLines(Named(), {"36"}).at(5), "-1~0~36~" + zeros(28));

    Lines program = Program(30);
    std::string first = "-1~0~";
    for (int i = 0; i < 28; ++i) first += program[static_cast<size_t>(i)] + "~";
    const Lines lines = MarkedCardFileLines(Named(), program);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[5], first + "0~");
    EXPECT_EQ(lines[6], "-1~0~29~30~" + zeros(27));
}

// The header is name, title, day, month and year, one per line. The lines are there even when
// empty, so the rows start at the same index.
TEST(CardFiles, MarkedCardsHeaderFromNameTitleAndDate) {
    const auto header = [](const CardNamesData& data) {
        const Lines lines = MarkedCardFileLines(data, {"1"});
        return Lines(lines.begin(), lines.begin() + 5);
    };
    CardNamesData data = Named();
    EXPECT_EQ(header(data), (Lines{"Sums", "Running total", "05", "03", "2024"}));

    // The placeholder flag decides, not the text: name and title still hold their old words here,
    // yet both lines come out empty.
    data.name.placeholder = data.title.placeholder = true;
    data.date.text = "";
    EXPECT_EQ(header(data), (Lines{"", "", "", "", ""}));

    // The date is cut by position and not at the slashes: characters 0 and 1 give 5/, characters 3
    // and 4 give /2, and nothing is left from character 6 on. Two-digit days and months are needed
    // for a proper header.
    data.date.text = "5/3/24";  // a short date gives short lines
    EXPECT_EQ(header(data), (Lines{"", "", "5/", "/2", ""}));
}

// Two name lines and two protect marks come before the steps, so 392 steps make 396 lines. Unlike
// the marked card rows, a short program is not filled up: one step gives five lines. A mark is -1
// for a protected card and 0 otherwise.
TEST(CardFiles, CardFileHoldsNamesMarksAndEveryStep) {
    CardNamesData data = Named();
    const Lines program = Program(392);
    Lines lines = CardFileLines(data, program);
    ASSERT_EQ(lines.size(), 396u);
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 4), (Lines{"Loop A", "Loop B", "-1", "0"}));
    EXPECT_EQ(Lines(lines.begin() + 4, lines.end()), program);

    data.cardA.placeholder = true;
    data.cardAProtect = false;
    data.cardBProtect = true;
    lines = CardFileLines(data, {"0"});
    EXPECT_EQ(lines, (Lines{"", "Loop B", "0", "-1", "0"}));
}

// A blank cell counts as key code 0, so gaps left in the program keep their place and later steps
// do not move up.
TEST(CardFiles, KeyCodesOfTheProgramInStepOrder) {
    CodeList cells(3, CodeCell::Blank());
    cells[0].KeyCode = "36";
    cells[2].KeyCode = "63";
    EXPECT_EQ(ProgramKeyCodes(cells), (Lines{"36", "0", "63"}));
}

struct FlagsCase {
    bool saveCard;
    bool saveMarked;
};

// Asking for no file at all still counts as success and leaves the folder empty of card files.
TEST(CardFiles, SaveFilesWritesWhatTheFlagsAskFor) {
    for (const FlagsCase flags : {FlagsCase{false, false}, FlagsCase{true, false},
                                  FlagsCase{false, true}, FlagsCase{true, true}}) {
        SCOPED_TRACE(std::to_string(flags.saveCard) + std::to_string(flags.saveMarked));
        TempDir dir;
        CardNamesData data = Named();
        data.saveCard = flags.saveCard;
        data.saveMarked = flags.saveMarked;
        RecordedMessages messages;
        EXPECT_TRUE(messages.CardsWritten(WriteCardFiles(dir.File("prog.asm"), data, {"1", "2"})));
        EXPECT_TRUE(messages.errors.empty());

        Lines lines;
        // Loading fails for a file that does not exist, so the return value also shows whether the
        // file was written.
        EXPECT_EQ(LoadScrambledList(dir.File("prog.mcf"), lines), flags.saveCard);
        if (flags.saveCard) {
            EXPECT_EQ(lines, CardFileLines(data, {"1", "2"}));
        }
        EXPECT_EQ(LoadScrambledList(dir.File("prog.ocf"), lines), flags.saveMarked);
        if (flags.saveMarked) {
            EXPECT_EQ(lines, MarkedCardFileLines(data, {"1", "2"}));
        }
        EXPECT_FALSE(std::filesystem::exists(dir.File("prog.cdf")));
    }
}

TEST(CardFiles, AFailedWriteWritesNeitherFileAndNamesTheOneThatFailed) {
    // The old card files of another program stand beside the source; a
    // failure must leave both of them, never one new file beside one old.
    const struct {
        const char* folder;  // a folder in the place of this card file
        const char* error;
    } cases[] = {
        {"prog.mcf", "ERROR: Failed to save Card File\nprog.mcf: is a directory"},
        {"prog.ocf", "ERROR: Failed to save Marked Card File\nprog.ocf: is a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        TempDir dir;
        for (const char* name : {"prog.mcf", "prog.ocf"}) test::WriteBytes(dir.File(name), "old");
        // The old file has to go first, since a directory cannot be created under a name already
        // in use. A directory in that place makes the write fail without any change of
        // permissions.
        std::filesystem::remove(dir.File(c.folder));
        std::filesystem::create_directory(dir.File(c.folder));
        RecordedMessages messages;
        EXPECT_FALSE(messages.CardsWritten(WriteCardFiles(dir.File("prog.asm"), Named(), {"1"})));
        EXPECT_EQ(messages.errors, Lines{c.error});
        for (const char* name : {"prog.mcf", "prog.ocf"}) {
            // The check covers both orders: the file that could have been written must keep its
            // old content whether it comes before or after the one that fails.
            if (std::string(name) != c.folder) {
                EXPECT_EQ(test::ReadBytes(dir.File(name)), "old");
            }
        }
        EXPECT_EQ(dir.Names().size(), 2u);  // no temporary file left
    }
    {
        // A card name the container cannot store is a failed write too.
        TempDir dir;
        // Card B's name goes only into the card file, so the marked card file could have been
        // written; the empty folder shows that it was held back too.
        CardNamesData data = Named();
        data.cardB.text = "\xE2\x82\xAC";
        RecordedMessages messages;
        EXPECT_FALSE(messages.CardsWritten(WriteCardFiles(dir.File("prog.asm"), data, {"1"})));
        EXPECT_EQ(messages.errors,
                  Lines{"ERROR: Failed to save Card File\n"
                        "prog.mcf: the text holds characters the file cannot store"});
        EXPECT_TRUE(dir.Names().empty());
    }
}

// A source that already has a card extension gives a card path equal to its own. The third case
// reaches the source through a link, so comparing the names alone would not find it.
TEST(CardFiles, SaveFilesNeverWritesOverTheSource) {
    const struct {
        const char* source;
        const char* link;  // a symbolic link to the source, named like a card file
        const char* refused;
        std::string error;
    } cases[] = {
        {"prog.mcf", "", "prog.mcf",
         "ERROR: Failed to save Card File\nprog.mcf is the source file itself; it was left as it "
         "was"},
        {"prog.ocf", "", "prog.ocf",
         "ERROR: Failed to save Marked Card File\n"
         "prog.ocf is the source file itself; it was left as it was"},
        {"prog.asm", "prog.ocf", "prog.ocf",
         "ERROR: Failed to save Marked Card File\n"
         "prog.ocf is the source file itself; it was left as it was"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source + std::string(" ") + c.link);
        TempDir dir;
        const std::string source = dir.File(c.source);
        test::WriteBytes(source, "Pi\n");
        // The link target is a bare file name, which is resolved from the folder of the link and
        // so reaches the source beside it.
        if (*c.link != '\0') std::filesystem::create_symlink(c.source, dir.File(c.link));
        RecordedMessages messages;
        EXPECT_FALSE(messages.CardsWritten(WriteCardFiles(source, Named(), {"1"})));
        EXPECT_EQ(messages.errors, Lines{c.error});
        EXPECT_EQ(test::ReadBytes(source), "Pi\n");
        // Refused before anything was written: not even the other card file.
        EXPECT_EQ(dir.Names().size(), *c.link != '\0' ? 2u : 1u);
    }
}

}  // namespace
}  // namespace hp9100
