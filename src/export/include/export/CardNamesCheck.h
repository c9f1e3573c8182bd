// What the OK button of the card-names dialog does to the texts before any
// card file is written: clean them, check them, read the date. The dialog
// and the command line's card export share it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "export/CardNamesData.h"

namespace hp9100 {

// The dialog fields a failed check hands the keyboard focus to.
enum class CardField { CardA, CardB, Date, Name, Title };

// Reads a date typed by the user; the date as dd/mm/yyyy, or nothing when
// the text is no date.
using DateReader = std::function<std::optional<std::string>(std::string_view)>;

// Why OK refused a text of the dialog.
enum class CardCheckCode {
    InvalidCharacter,  // a "~" or "|", which would break the card files' records
    PlaceholderWord,   // the placeholder word itself, in any case
    InvalidDate,       // a date that reads as no date
};

// The error box's text for `code`, as the dialog shows it and the command
// line prints it ("ERROR: Invalid date").
std::string CardCheckMessage(CardCheckCode code);

// The first check a text fails, and the field it is in.
struct CardCheckFailure {
    CardField field;
    CardCheckCode code;
    friend bool operator==(const CardCheckFailure&, const CardCheckFailure&) = default;
};

// Why a name may not go on a card; nothing when it may.
std::optional<CardCheckCode> CardTextProblem(std::string_view text);

// True when a name may go on a card: no "~" or "|" and not the placeholder
// word (CardTextProblem says which).
bool CheckCardText(std::string_view text);

// A date written day first, as the dialog asks for it ("dd/mm/yyyy"): day
// and month of one or two digits and a four-digit year, separated by "/",
// "." or "-" (the same one twice), blanks around the whole allowed. Nothing
// for any other text or a day the calendar does not have.
std::optional<std::string> ReadCardDate(std::string_view text);

// Cleans and checks the texts of the ticked groups in the order of the OK
// button: card A, card B, then the date, name and title. The first failure
// ends the run and comes back with its field, so the field can take the
// focus. Cleaning done before a failure stays in `data`. Texts of unticked
// groups stay as they are.
std::optional<CardCheckFailure> CleanAndCheckCardNames(CardNamesData& data,
                                                       const DateReader& readDate = ReadCardDate);

}  // namespace hp9100
