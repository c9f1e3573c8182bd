// The names file (".cdf") beside a source: the nine values of the card-names
// dialog, so the next export of the same source shows them again.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "export/CardNamesData.h"
#include "text/Result.h"

namespace hp9100 {

// The nine lines of the names file: flags as "-1"/"0", texts as they stand
// (a placeholder is stored as the word "Optional").
std::vector<std::string> CardNamesLines(const CardNamesData& data);

// A flag line of the names file: set for a number other than zero or the
// word True in any case; not set for anything else.
bool ReadStoredFlag(std::string_view line);

// The heading of the box that tells of a names file not written.
inline constexpr std::string_view kNamesFileFailed = "ERROR: Failed to save names data file";

// Writes the names file beside `sFile`. A names file that is `sFile` itself
// fails with IsSource and is left alone.
Result<void> SaveCardNames(const CardNamesData& data, const std::string& sFile);

// Puts the names file beside `sFile` into `data` and settles the
// placeholders. Without a names file `data` stays exactly as it was, and the
// result is good. A names file that is there but cannot be read or is no
// container gives its failure; one that cannot be opened (CannotOpen) leaves
// `data` exactly as it was.
Result<void> LoadCardNames(CardNamesData& data, const std::string& sFile);

}  // namespace hp9100
