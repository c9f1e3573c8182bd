/*
 * Exercises the checks on the card-names dialog's values, from single texts up to the whole
 * record. The first two tests feed tables straight to the text check and the date reader. The
 * others mostly start from Ticked(), change a few values, run CleanAndCheckCardNames and look at
 * two outcomes: the field and message that RecordedMessages notes, and the texts left behind,
 * since the call rewrites the record in place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExportTestSupport.h"
#include "export/CardNamesCheck.h"

namespace hp9100 {
namespace {

using test::RecordedMessages;
using Lines = std::vector<std::string>;

const std::string kInvalidCharacter = "ERROR: Invalid character found in text: ~|";
const std::string kOptionalNotAllowed = "ERROR: [Optional] not allowed";

TEST(CardNamesCheck, CardTextRefusesRecordSeparatorsAndThePlaceholderWord) {
    const std::vector<std::pair<std::string, std::string>> cases{
        // text, the message it gives (empty: it passes)
        {"", ""},
        {"Card 1", ""},
        {"optional card", ""},
        {"a~b", kInvalidCharacter},
        {"|", kInvalidCharacter},
        {"Optional~", kInvalidCharacter},  // the characters are checked first
        {"optional", kOptionalNotAllowed},
        {"OPTIONAL", kOptionalNotAllowed},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(CheckCardText(text), message.empty());
        // CheckCardText answers yes or no and CardTextProblem gives the reason, so each text goes
        // through both and the two must agree. Wrapping the message in a list keeps "no problem"
        // (an empty list) apart from a problem with a blank message.
        const std::optional<CardCheckCode> problem = CardTextProblem(text);
        EXPECT_EQ(problem ? Lines{CardCheckMessage(*problem)} : Lines{},
                  message.empty() ? Lines{} : Lines{message});
    }
}

TEST(CardNamesCheck, DatesAreReadDayFirst) {
    const std::vector<std::pair<std::string, std::string>> cases{
        // text, the date written back (empty: no date)
        {"05/03/2024", "05/03/2024"},
        {"5/3/2024", "05/03/2024"},
        {"5.3.2024", "05/03/2024"},
        {"31-12-1999", "31/12/1999"},
        {"  7/8/2001 ", "07/08/2001"},
        {"29/02/2024", "29/02/2024"},  // a leap year
        {"29/02/2000", "29/02/2000"},
        {"29/02/1900", ""},  // no leap year
        {"29/02/2023", ""},
        {"31/04/2024", ""},
        {"0/1/2024", ""},
        {"1/0/2024", ""},
        {"1/13/2024", ""},
        {"1/1/0000", ""},
        {"05/03/24", ""},  // the year needs four digits
        {"05/03/20245", ""},
        {"123/1/2024", ""},
        {"05/03-2024", ""},  // one separator, used twice
        {"05 03 2024", ""},
        {"05/03/2024x", ""},
        {"Optional", ""},
        {"", ""},
    };
    for (const auto& [text, date] : cases) {
        SCOPED_TRACE(text);
        // A refusal is folded into the empty string, which cannot be mistaken for a date that was
        // read. 1/13/2024 ends up there because 13 is taken as the month and is not swapped with
        // the day.
        EXPECT_EQ(ReadCardDate(text).value_or(""), date);
    }
}

// Both groups ticked, every text a real value.
CardNamesData Ticked() {
    CardNamesData data;
    data.saveCard = data.saveMarked = true;
    // These raw texts make cleaning visible: a tab becomes a blank, a DEL is dropped, outer blanks
    // around a word stay, and the date lacks its leading zeros. Later tests compare against these
    // exact values.
    data.cardA = {"Card\tA", false};
    data.cardB = {"Card B", false};
    data.name = {"  Name ", false};
    data.title = {"Title\x7F", false};
    data.date = {"5/3/2024", false};
    return data;
}

TEST(CardNamesCheck, OkCleansTheTickedGroupsAndNormalisesTheDate) {
    CardNamesData data = Ticked();
    RecordedMessages messages;
    EXPECT_EQ(messages.Checked(CleanAndCheckCardNames(data)), std::nullopt);
    EXPECT_TRUE(messages.errors.empty());
    EXPECT_EQ(data.cardA.text, "Card A");
    EXPECT_EQ(data.name.text, "  Name ");
    EXPECT_EQ(data.title.text, "Title");
    EXPECT_EQ(data.date.text, "05/03/2024");

    data = Ticked();
    data.cardB.text = "   \t ";  // blanks only: saved as an empty line
    data.date.text = "";         // an empty date is not checked
    EXPECT_EQ(messages.Checked(CleanAndCheckCardNames(data)), std::nullopt);
    EXPECT_EQ(data.cardB.text, "");
    EXPECT_EQ(data.date.text, "");
}

TEST(CardNamesCheck, PlaceholdersAndUntickedGroupsAreLeftAlone) {
    CardNamesData data = Ticked();
    // Unticking saveMarked takes name, title and date out of both cleaning and checking, so the
    // tilde, the DEL and the unreadable date pass unreported. cardA is in the group still ticked;
    // it is exempt through its placeholder flag, as the same word with the flag off is refused.
    data.saveMarked = false;
    data.cardA = {"Optional", true};
    data.date.text = "not a date";
    data.name.text = "a~b";
    RecordedMessages messages;
    EXPECT_EQ(messages.Checked(CleanAndCheckCardNames(data)), std::nullopt);
    EXPECT_TRUE(messages.errors.empty());
    EXPECT_EQ(data.cardA.text, "Optional");
    EXPECT_EQ(data.title.text, "Title\x7F");
    EXPECT_EQ(data.date.text, "not a date");
}

struct FailedCheck {
    const char* why;
    void (*change)(CardNamesData&);
    CardField field;
    std::string message;
};

TEST(CardNamesCheck, FirstFailureIsReportedAndNamesItsField) {
    const std::vector<FailedCheck> cases{
        {"card A with a tilde", [](CardNamesData& d) { d.cardA.text = "a~"; }, CardField::CardA,
         kInvalidCharacter},
        {"card B with a bar", [](CardNamesData& d) { d.cardB.text = "b|"; }, CardField::CardB,
         kInvalidCharacter},
        {"card B the placeholder word once cleaned",
         [](CardNamesData& d) { d.cardB.text = "OPTI\x01ONAL"; }, CardField::CardB,
         kOptionalNotAllowed},
        {"a date that is no date", [](CardNamesData& d) { d.date.text = "32/1/2024"; },
         CardField::Date, "ERROR: Invalid date"},
        {"the grey placeholder in the date",
         [](CardNamesData& d) {
             // The flag that exempts a card text does not exempt the date: once its group is
             // ticked, the date must be empty or readable.
             d.date = {"Optional", true};
         },
         CardField::Date, "ERROR: Invalid date"},
        {"title with a tilde", [](CardNamesData& d) { d.title.text = "~"; }, CardField::Title,
         kInvalidCharacter},
        {"card A fails before the date",
         [](CardNamesData& d) {
             d.cardA.text = "|";
             d.date.text = "bad";
         },
         CardField::CardA, kInvalidCharacter},
    };
    for (const FailedCheck& failure : cases) {
        SCOPED_TRACE(failure.why);
        CardNamesData data = Ticked();
        failure.change(data);
        RecordedMessages messages;
        EXPECT_EQ(messages.Checked(CleanAndCheckCardNames(data)), failure.field);
        // Comparing the whole list also shows that checking stops at the first failure: "|" in
        // card A together with "bad" as the date gives one message, not two.
        EXPECT_EQ(messages.errors, Lines{failure.message});
    }
}

TEST(CardNamesCheck, CleaningStaysWhenTheCheckFails) {
    CardNamesData data = Ticked();
    data.cardB.text = "a\t~";
    RecordedMessages messages;
    EXPECT_EQ(messages.Checked(CleanAndCheckCardNames(data)), CardField::CardB);
    // The stop at card B leaves the record half done: both card texts are already cleaned, while
    // the date still lacks its zeros. A caller that keeps the record after a failure keeps these
    // changes.
    EXPECT_EQ(data.cardA.text, "Card A");
    EXPECT_EQ(data.cardB.text, "a ~");
    EXPECT_EQ(data.date.text, "5/3/2024");  // not reached
    EXPECT_EQ(data.name.text, "  Name ");
}

TEST(CardNamesCheck, TheDialogMayReadDatesItsOwnWay) {
    CardNamesData data = Ticked();
    data.date.text = "March 5, 2024";
    RecordedMessages messages;
    // The reader passed in decides what counts as a date, and the text it returns replaces the one
    // in the record.
    const DateReader byLocale = [](std::string_view text) -> std::optional<std::string> {
        if (text == "March 5, 2024") return "05/03/2024";
        return std::nullopt;
    };
    EXPECT_EQ(messages.Checked(CleanAndCheckCardNames(data, byLocale)), std::nullopt);
    EXPECT_EQ(data.date.text, "05/03/2024");
}

}  // namespace
}  // namespace hp9100
