// Program images into the machine's memory: from an assembly, or from any
// file the import reads (its ProgramImage); and the way back, what memory
// holds as an image for the import to turn into source.
#pragma once

#include "assembler/CodeCell.h"
#include "assembler/ProgramImage.h"
#include "calculator/Machine.h"

namespace hp9100::calc {

// The assembled steps; a blank step (one no statement wrote, such as a gap
// left by org) counts as memory the program never wrote.
void LoadAssembly(Machine& machine, const CodeList& codeList);

// The image's codes from step 0 on; every one of them counts as written.
void LoadImage(Machine& machine, const ProgramImage& image);

// What memory holds, from (+)0.0 to the last step written (by a load, a key
// in PROGRAM mode or a number stored), or on to the last blank step that a
// branch among them reaches or reads; none when nothing was written. A register
// that holds a number gives its fourteen characters as the steps they are
// when the counter runs through them, and a header line names it and the
// number; the first header line says where the image came from.
ProgramImage MemoryImage(const Machine& machine);

}  // namespace hp9100::calc
