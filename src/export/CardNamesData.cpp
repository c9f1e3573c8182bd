/*
 * Turns a flag into its stored text.
 */
#include "export/CardNamesData.h"

namespace hp9100 {

// LooksLikeCardFile accepts only these two exact spellings.
std::string FlagText(bool set) { return set ? "-1" : "0"; }

}  // namespace hp9100
