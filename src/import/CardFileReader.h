// The card files, read back from the lines their container holds: the card
// file (.mcf) and the marked cards (.ocf).
#pragma once

#include <string>
#include <vector>

#include "import/ProgramFile.h"

namespace hp9100 {

// True when the lines begin as a card file: two card names, then two
// write-protect flags ("-1" or "0"), then key codes.
bool LooksLikeCardFile(const std::vector<std::string>& lines);
// True when the lines begin as marked cards: name, title, day, month and
// year, then rows of "-1~0~" and the key codes.
bool LooksLikeMarkedCards(const std::vector<std::string>& lines);

// The program of a card file, its card names and write-protect marks as
// comment lines.
ProgramFile ReadCardFileLines(const std::vector<std::string>& lines);

// The program of marked cards, their name, title and date as comment lines.
// The rows hide where the program ends: the "0" entries at the end of the
// last row are padding, except those a trailing branch or register key
// needs as its address or register (the calculator reads two address steps
// after a condition key too), and those up to a step that a branch reaches.
// So a program whose last steps are "0" keys that nothing reaches comes
// back without them.
ProgramFile ReadMarkedCardLines(const std::vector<std::string>& lines);

}  // namespace hp9100
