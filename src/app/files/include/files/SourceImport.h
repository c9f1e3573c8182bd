// File > Import: a card file, marked cards, a digest or a listing read back
// as the text of a new source, or the text of the box that says why not;
// and Run > Memory to Source, the same for what the calculator's memory holds.
#pragma once

#include <QString>

#include "assembler/ProgramImage.h"

namespace hp9100 {

struct ImportedSource {
    QString text;     // the source, every line ended by "\n"; empty when failed
    QString failure;  // the error box's text; empty when the import succeeded
    bool ok() const { return failure.isEmpty(); }
};

// Reads the file at `path` (a regular file, at most a source's size) and
// imports the program it holds, whatever its name says.
ImportedSource ImportSourceFile(const QString& path);

// The program of a memory image (calc::MemoryImage) as the text of a new
// source; an image without a step holds no program.
ImportedSource ImportMemorySource(const ProgramImage& image);

// The caption's title part for a source imported from `path`, which has no
// file of its own yet: "prog.mcf (imported)".
QString ImportedTitle(const QString& path);

// The caption's title part for a source taken from memory: "Untitled (from memory)".
QString MemoryTitle();

// The caption's title part for a source opened from the example at `path`:
// "circle.asm (example)".
QString ExampleTitle(const QString& path);

}  // namespace hp9100
