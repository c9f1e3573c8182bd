// Pass 1: one source line becomes the program steps of its statement.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assembler/Diagnostics.h"
#include "assembler/LabelCheck.h"
#include "assembler/Run.h"
#include "assembler/SourceScanner.h"

namespace hp9100 {

// The words pass 1 reads from a scanned line, as views into its prepared text.
struct StatementWords {
    std::string_view labelWord;  // word 0 with its colon, when it ends with ":"
    std::string_view w1, w2, w3;
    std::string_view statement;  // from w1 to the end of the line (the whole line without w1)
};
StatementWords SplitStatement(const ScannedLine& line);

// Places the steps of line `lineIndex` at `run.nextStep`, or sets the run's error.
void TranslateLine(RunState& run, const ScannedLine& line, int lineIndex, const LabelNames& labels);

// Pass 1 over every line, from a run whose memory is blank; the first
// failing line ends the pass (run.error says why).
void TranslateLines(RunState& run, const SourceScan& scan, const LabelNames& labels);

// Places one step at `run.nextStep`; fails the run when memory is full.
bool EmitCell(RunState& run, CodeCell cell);
// Places a step at `run.nextStep` and returns its cell, for pass 1 to write
// all seven fields of where it stands; nullptr when memory is full, and the
// run has failed.
CodeCell* EmitCell(RunState& run);

// The line's comment from its first "//" to the end, as written; empty without one.
std::string CommentOf(std::string_view line);

// The keystroke text of a number ("M" = Chg Sign, "E" = Enter Exp), or the
// empty text when the word is no number. Sets `error` for a bad mantissa or
// exponent.
std::string NumberToKeys(std::string_view word, std::optional<DiagnosticCode>& error);

bool IsNumberText(std::string_view text);
bool IsMantissaText(std::string_view text);
bool IsDigitText(std::string_view text);

}  // namespace hp9100
