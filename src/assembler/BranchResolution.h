// Pass 2: every goto and gosub gets the row and column digits of its target,
// with a page prefix ("+" or "-") before them when the target lies in the
// other half of memory.
#pragma once

#include <string_view>

#include "assembler/Run.h"

namespace hp9100 {

// Resolves every branch of `run.codeList`, or sets the run's error: a
// missing label on the branch's line, a memory failure on `lastLine`; either
// way with the step of the cell that begins the branch.
void ResolveBranches(RunState& run, int lastLine);

// The first cell from step 0 whose label is `name`; -1 when none.
int FindLabel(const CodeList& codeList, std::string_view name);

// Deletes the first blank cell at or after `start`; false when there is none.
bool FreeBlankCell(CodeList& codeList, int start);

}  // namespace hp9100
