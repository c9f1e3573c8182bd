// What the OK button of the card-names dialog does to the texts before any
// card file is written: clean them, check them, read the date. The dialog
// and the command line's card export share it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "export/CardMessages.h"
#include "export/CardNamesData.h"

namespace hp9100 {

// The dialog fields a failed check hands the keyboard focus to.
enum class CardField { CardA, CardB, Date, Name, Title };

// Reads a date typed by the user; the date as dd/mm/yyyy, or nothing when
// the text is no date.
using DateReader = std::function<std::optional<std::string>(std::string_view)>;

// True when a name may go on a card: no "~" or "|" (they would break the
// card files' records) and not the placeholder word. Reports why not.
bool CheckCardText(std::string_view text, CardMessages& messages);

// A date written day first, as the dialog asks for it ("dd/mm/yyyy"): day
// and month of one or two digits and a four-digit year, separated by "/",
// "." or "-" (the same one twice), blanks around the whole allowed. Nothing
// for any other text or a day the calendar does not have.
std::optional<std::string> ReadCardDate(std::string_view text);

// Cleans and checks the texts of the ticked groups in the order of the OK
// button: card A, card B, then the date, name and title. A failure is
// reported and ends the run; its field is returned so it can take the focus.
// Cleaning done before a failure stays in `data`. Texts of unticked groups
// stay as they are.
std::optional<CardField> CleanAndCheckCardNames(CardNamesData& data, CardMessages& messages,
                                                const DateReader& readDate = ReadCardDate);

}  // namespace hp9100
