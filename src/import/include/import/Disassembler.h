// The way back: a program image becomes source lines that assemble to the
// same key codes, step for step.
//
// Branches become goto, gosub and their conditional forms with a label on
// the line of their target (a listing's own label where it printed one,
// else a name made of the address: p1c marks +1.c, m00 marks -0.0); page
// prefixes are left to the assembler. Runs of digit keys are joined into
// numbers. A run of "0" steps that nothing jumps into becomes an org when it
// is ten steps or longer or the program cannot run into it (after a goto,
// End or Sub Return); other "0" steps stay keys.
#pragma once

#include <string>
#include <vector>

#include "assembler/Diagnostics.h"
#include "assembler/ProgramImage.h"

namespace hp9100 {

struct ImportResult {
    // The source, one text line each; empty when there are diagnostics.
    std::vector<std::string> lines;
    // What no source can reproduce, each naming its step, in step order.
    std::vector<Diagnostic> diagnostics;

    bool ok() const { return diagnostics.empty(); }
};

// The source of `image`: its header lines, then one statement per line.
ImportResult DisassembleProgram(const ProgramImage& image);

}  // namespace hp9100
