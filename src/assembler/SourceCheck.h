// The live check: every diagnostic of a source, and where each of its lines
// went in the program image, from one assembly in memory. It writes no file
// and shows nothing; the editor marks what it finds and the command line
// prints it.
#pragma once

#include <string>
#include <vector>

#include "assembler/Diagnostics.h"

namespace hp9100 {

// For every source line, the steps (0 to 391) that its statement became, in
// step order, page prefixes included.
struct StepMap {
    std::vector<std::vector<int>> stepsOfLine;  // one entry per source line

    // The first step of `line`; -1 when the line gave no step (or is no line).
    int FirstStep(int line) const;
};

struct SourceCheck {
    // Every problem found, in line order. Among them, always, the one error
    // that the Assemble command reports for the same lines (same line, same
    // message).
    std::vector<Diagnostic> diagnostics;
    // Where the lines went. When the check found nothing these are the
    // addresses of the final program image; otherwise they are sound only
    // for the lines before `soundLines`.
    StepMap stepMap;
    // The lines before this index have their final addresses: the line
    // count when the check found nothing, else the first line a diagnostic
    // names (or earlier, when a later failure moved steps).
    int soundLines = 0;
    // The steps of the program image, from step 0 to the last written one.
    int programSteps = 0;

    bool ok() const { return diagnostics.empty(); }
};

// Checks the editor's lines (one text line each, without line breaks).
SourceCheck CheckSource(const std::vector<std::string>& lines);

}  // namespace hp9100
