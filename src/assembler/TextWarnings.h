// What a line holds that the assembler never reads, found in the text as
// written: characters that the cleaning of a line drops, and a comment that
// the listing leaves out. Pass 1 warns of the words it reads and leaves
// unused; this stage warns of the characters it never sees.
#pragma once

#include <vector>

#include "assembler/Diagnostics.h"
#include "assembler/SourceScanner.h"

namespace hp9100 {

// The warnings of line `lineIndex`: one for each run of control or
// non-ASCII characters before its comment (CharacterNotRead), and one for a
// comment begun with "/b" or "/B" (CommentLeftOut; it matters only on a
// line that gives steps, which the caller knows), in column order.
std::vector<Diagnostic> UnreadTextWarnings(const ScannedLine& line, int lineIndex);

}  // namespace hp9100
