// The nine values of the card-names dialog, in the order of the names file
// (".cdf").
#pragma once

#include <string>
#include <string_view>

namespace hp9100 {

// The grey word an empty name field shows instead of a value.
inline constexpr std::string_view kPlaceholderText = "Optional";

// A text field of the dialog. While `placeholder` is set the field shows the
// grey word "Optional" and `text` holds that word.
struct CardText {
    std::string text{kPlaceholderText};
    bool placeholder = true;

    friend bool operator==(const CardText&, const CardText&) = default;
};

// What the dialog shows when it is created: nothing ticked, the four names
// showing the placeholder, the date empty in the normal colour.
struct CardNamesData {
    bool saveCard = false;      // "Card File": write the .mcf
    CardText cardA;             // card A name
    CardText cardB;             // card B name
    bool cardAProtect = false;  // card A write-protect mark
    bool cardBProtect = false;  // card B write-protect mark
    bool saveMarked = false;    // "Marked Cards": write the .ocf
    CardText name;              // marked cards' name
    CardText title;             // marked cards' title
    CardText date{"", false};   // dd/mm/yyyy once the OK button has read it

    friend bool operator==(const CardNamesData&, const CardNamesData&) = default;
};

// A stored flag: "-1" for set, "0" for not set.
std::string FlagText(bool set);

}  // namespace hp9100
