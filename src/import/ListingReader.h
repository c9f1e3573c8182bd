// The listing files, read back from their lines: the digest (.txt), with
// the address and octal code of every step, and the listing (.lst), which
// also gives back the labels and comments as the source had them.
#pragma once

#include <string>
#include <vector>

#include "import/ProgramFile.h"

namespace hp9100 {

// True when `line` is the digest line of step 0: "+0.0 " and two octal digits.
bool LooksLikeDigest(const std::string& line);
// True when `line` begins as the listing line of step 0.
bool LooksLikeListing(const std::string& line);

ProgramFile ReadDigestLines(const std::vector<std::string>& lines);
ProgramFile ReadListingLines(const std::vector<std::string>& lines);

}  // namespace hp9100
