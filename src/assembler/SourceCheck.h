// The live check: every diagnostic of a source, and where each of its lines
// went in the program image, from one assembly in memory. It writes no file
// and shows nothing; the editor marks what it finds and the command line
// prints it.
#pragma once

#include <string>
#include <vector>

#include "assembler/Diagnostics.h"
#include "assembler/StepMap.h"

namespace hp9100 {

struct SourceCheck {
    // Every problem found, in line order (and by column within a line):
    //  - every label problem: a line whose label breaks the form rules, and
    //    every later definition of a name defined before;
    //  - every line whose statement is wrong on its own, that is translated
    //    by itself at step 0 (lines with a label form problem are not read);
    //  - the one error that the Assemble command reports for the same lines
    //    (same line, same message), always: when the lines above are all
    //    sound it is the org, memory or branch error the assembly finds.
    std::vector<Diagnostic> diagnostics;
    // Where the lines went. When the check found nothing these are the
    // addresses of the final program image. Otherwise they come from pass 1
    // alone, a failing line giving no step and the next line going on where
    // it began, without page prefixes: sound for the lines before
    // `soundLines`, a best guess for the others.
    StepMap stepMap;
    // The lines before this index have their final addresses, whatever the
    // later lines become: the line count when the check found nothing, else
    // at most the first line a diagnostic names, and earlier when a page
    // prefix that is not yet known could move the steps of a line.
    int soundLines = 0;
    // The steps of the program image, from step 0 to the last written one
    // (of pass 1's image when the check found something).
    int programSteps = 0;

    bool ok() const { return diagnostics.empty(); }
};

// Checks the editor's lines (one text line each, without line breaks).
SourceCheck CheckSource(const std::vector<std::string>& lines);

}  // namespace hp9100
