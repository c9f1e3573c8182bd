// Where each source line went in the program image.
#pragma once

#include <vector>

#include "assembler/CodeCell.h"

namespace hp9100 {

// For every source line, the steps (0 to 391) that its statement became, in
// step order, page prefixes included. A line's steps are consecutive: pass 1
// places them together, and a page prefix goes inside its own branch.
struct StepMap {
    std::vector<std::vector<int>> stepsOfLine;  // one entry per source line

    // The first step of `line`; -1 when the line gave no step (or is no line).
    int FirstStep(int line) const;
};

// The map of a program image: each written step belongs to the line its
// LineIndex names. `lineCount` is the number of source lines.
StepMap StepMapOf(const CodeList& codeList, int lineCount);

}  // namespace hp9100
