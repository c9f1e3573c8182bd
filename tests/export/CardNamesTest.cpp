/*
 * Tests how the dialog's values travel to and from the names file, a scrambled list stored beside
 * the source under the extension .cdf. Saving writes nine lines in a fixed order; loading applies
 * the lines it finds to an existing record and then settles the grey placeholder look of the
 * texts. Whether that last pass runs depends on the file: it does after a good or a malformed one,
 * but not when the file is missing or cannot be opened.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ExportTestSupport.h"
#include "assembler/Listing.h"
#include "export/CardNames.h"
#include "export/ScrambledTextFile.h"

namespace hp9100 {
namespace {

using test::RecordedMessages;
using test::TempDir;
using Lines = std::vector<std::string>;

// A names file beside `source` holding `lines`.
void StoreNames(const std::string& source, const Lines& lines) {
    // A fatal assertion leaves only this helper, so the calling test carries on, already marked as
    // failed.
    ASSERT_TRUE(SaveScrambledList(ReplaceExtension(source, ".cdf"), lines));
}

TEST(CardNames, NamesFileHoldsTheNineValuesAsShown) {
    TempDir dir;
    const std::string source = dir.File("prog.asm");
    CardNamesData data;
    data.saveCard = true;
    data.cardB = {"Second", false};
    data.cardBProtect = true;
    data.title = {"", false};
    data.date = {"05/03/2024", false};
    RecordedMessages messages;
    EXPECT_TRUE(messages.Written(SaveCardNames(data, source), kNamesFileFailed));
    EXPECT_TRUE(messages.errors.empty());

    Lines lines;
    ASSERT_TRUE(LoadScrambledList(dir.File("prog.cdf"), lines));
    // The order is saveCard, cards A and B, their protect flags, saveMarked, name, title, date.
    // Flags are stored as -1 or 0 and texts as they stand, so an untouched field stores the word
    // Optional and the emptied title an empty line.
    EXPECT_EQ(lines,
              (Lines{"-1", "Optional", "Second", "0", "-1", "0", "Optional", "", "05/03/2024"}));

    // Loading into a fresh dialog gives the same values back; the empty title
    // comes back as the grey placeholder.
    CardNamesData loaded;
    EXPECT_TRUE(LoadCardNames(loaded, source).ok());
    CardNamesData expected = data;
    expected.title = CardText{};
    EXPECT_EQ(loaded, expected);
}

TEST(CardNames, FlagLinesReadAsSetForNonzeroNumbersAndTrue) {
    const std::vector<std::pair<std::string, bool>> cases{
        {"-1", true},   {"1", true},      {"2", true},      {"+7", true},     {"0.5", true},
        {"true", true}, {"TRUE", true},   {"tRuE", true},   {"0", false},     {"-0", false},
        {"0.0", false}, {"", false},      {"False", false}, {"yes", false},   {"x1", false},
        {" 1", false},  {"1.2.3", false}, {"-", false},     {"truex", false}, {".", false},
    };
    // A number counts only if it fills the whole line, with at most one sign and one point: "+7"
    // and "0.5" are set, " 1" and "1.2.3" are not. The only word that sets a flag is "true", in
    // any mix of capitals.
    for (const auto& [line, set] : cases)
        EXPECT_EQ(ReadStoredFlag(line), set) << '"' << line << '"';
}

TEST(CardNames, EachLineGoesToItsValue) {
    TempDir dir;
    const std::string source = dir.File("prog.asm");
    // Ten lines and one more: the tenth and the eleventh do nothing.
    StoreNames(source,
               {"true", "A", "B", "1", "-1", "-1", "Name", "Title", "01/02/2003", "ignored", "-1"});
    CardNamesData data;
    EXPECT_TRUE(LoadCardNames(data, source).ok());
    CardNamesData expected;
    expected.saveCard = expected.cardAProtect = expected.cardBProtect = expected.saveMarked = true;
    expected.cardA = {"A", false};
    expected.cardB = {"B", false};
    expected.name = {"Name", false};
    expected.title = {"Title", false};
    expected.date = {"01/02/2003", false};
    EXPECT_EQ(data, expected);
}

TEST(CardNames, ShortFileChangesOnlyItsValuesAndThePlaceholdersSettle) {
    TempDir dir;
    const std::string source = dir.File("prog.asm");
    StoreNames(source, {"-1", "", "OPTIONAL", "yes", "-1"});
    CardNamesData data;
    // The five stored lines end at cardBProtect, so the fields set here are out of the file's
    // reach. What still changes in them comes from the placeholder pass alone.
    data.saveMarked = true;
    data.name = {"", false};      // settles to the placeholder
    data.title = {"Kept", true};  // a real text loses the grey look
    data.date = {"Optional", false};
    EXPECT_TRUE(LoadCardNames(data, source).ok());

    CardNamesData expected;
    expected.saveCard = true;
    expected.cardA = {"Optional", true};  // stored empty: the grey placeholder
    expected.cardB = {"OPTIONAL", true};  // the word in capitals keeps the grey look
    expected.cardAProtect = false;        // "yes" is no flag
    expected.cardBProtect = true;
    expected.saveMarked = true;  // the file has no line for it
    expected.name = {"Optional", true};
    expected.title = {"Kept", false};
    expected.date = {"Optional", false};  // the word keeps the date's normal look
    EXPECT_EQ(data, expected);
}

TEST(CardNames, StoredEmptyDateComesBackAsThePlaceholder) {
    TempDir dir;
    const std::string source = dir.File("prog.asm");
    StoreNames(source, {"0", "a", "b", "0", "0", "-1", "n", "t", ""});
    CardNamesData data;
    // Starting from a real date shows that the empty ninth line is applied: if it were skipped,
    // 05/03/2024 would stay.
    data.date = {"05/03/2024", false};  // today's date, put in before loading
    EXPECT_TRUE(LoadCardNames(data, source).ok());
    EXPECT_EQ(data.date, (CardText{"Optional", true}));
}

TEST(CardNames, NoNamesFileChangesNothing) {
    TempDir dir;
    CardNamesData data;
    data.cardA = {"", false};  // the placeholder pass would change this
    const CardNamesData before = data;
    // A missing file counts as success, because a source need not have stored names, and the
    // record comes back untouched.
    EXPECT_TRUE(LoadCardNames(data, dir.File("prog.asm")).ok());
    EXPECT_EQ(data, before);
}

TEST(CardNames, UnreadableNamesFileAppliesNoLineButSettlesPlaceholders) {
    TempDir dir;
    const std::string source = dir.File("prog.asm");
    test::WriteBytes(dir.File("prog.cdf"), "not a container at all");
    CardNamesData data;
    // Both texts start in a state the pass corrects: an empty text without the grey look and a
    // real text with it. That makes the pass visible although no line was applied.
    data.cardA = {"", false};
    data.cardB = {"Kept", true};
    const Result<void> loaded = LoadCardNames(data, source);
    ASSERT_FALSE(loaded.ok());
    EXPECT_EQ(loaded.failure().code, FailureCode::NotContainer);
    CardNamesData expected;
    expected.cardA = {"Optional", true};
    expected.cardB = {"Kept", false};
    expected.date = {"Optional", true};
    EXPECT_EQ(data, expected);
}

TEST(CardNames, NamesFileThatCannotBeOpenedIsAFailureThatChangesNothing) {
    TempDir dir;
    const std::string source = dir.File("prog.asm");
    StoreNames(source, {"-1"});
    test::MakeUnreadable(dir.File("prog.cdf"));
    // The rights are given up in a child process, so the rest of the test run keeps its own. A
    // failed expectation inside the child would not reach the parent, so all conditions are folded
    // into the exit code: 0 if they hold, 1 if not.
    EXPECT_EXIT(
        {
            test::GiveUpRoot();
            CardNamesData data;
            data.cardA.text.clear();  // the placeholder pass would change this
            const CardNamesData before = data;
            const Result<void> loaded = LoadCardNames(data, source);
            std::_Exit(!loaded.ok() && loaded.failure().code == FailureCode::CannotOpen &&
                               loaded.failure().path.ends_with("prog.cdf") && data == before
                           ? 0
                           : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(CardNames, FailedSaveIsReported) {
    TempDir dir;
    // A folder in the place of the names file makes the save fail even when the tests run as root.
    std::filesystem::create_directory(dir.File("prog.cdf"));
    RecordedMessages messages;
    EXPECT_FALSE(
        messages.Written(SaveCardNames(CardNamesData{}, dir.File("prog.asm")), kNamesFileFailed));
    EXPECT_EQ(messages.errors,
              Lines{"ERROR: Failed to save names data file\nprog.cdf: is a directory"});
}

TEST(CardNames, ANamesFileThatIsTheSourceIsLeftAlone) {
    TempDir dir;
    // Giving prog.cdf the extension .cdf yields the same path, so an ordinary save would replace
    // the program text with the names.
    const std::string source = dir.File("prog.cdf");
    test::WriteBytes(source, "stop\n");
    RecordedMessages messages;
    EXPECT_FALSE(messages.Written(SaveCardNames(CardNamesData{}, source), kNamesFileFailed));
    EXPECT_EQ(messages.errors, Lines{"ERROR: Failed to save names data file\n"
                                     "prog.cdf is the source file itself; it was left as it was"});
    EXPECT_EQ(test::ReadBytes(source), "stop\n");
}

}  // namespace
}  // namespace hp9100
