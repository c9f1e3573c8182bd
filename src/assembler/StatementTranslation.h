// Pass 1: one source line becomes the program steps of its statement.
#pragma once

#include <string>
#include <string_view>

#include "assembler/LabelCheck.h"
#include "assembler/Run.h"

namespace hp9100 {

// The message for a register operand longer than a sign and one character.
inline constexpr std::string_view kRegisterTooLongMessage =
    "Expecting one register, 0 - 9 or a - f, with an optional (-)";

// Places the steps of line `lineIndex` at `run.nextStep`, or sets the run's
// error. `prepared` is the line after PrepareLine.
void TranslateLine(RunState& run, std::string_view line, std::string_view prepared, int lineIndex,
                   const LabelNames& labels);

// Places one step at `run.nextStep`; fails the run when memory is full.
bool EmitCell(RunState& run, CodeCell cell);

// The line's comment from its first "//" to the end, as written; empty without one.
std::string CommentOf(std::string_view line);

// The keystroke text of a number ("M" = Chg Sign, "E" = Enter Exp), or the
// empty text when the word is no number. Sets `errorMessage` for a bad
// mantissa or exponent.
std::string NumberToKeys(std::string_view word, std::string& errorMessage);

bool IsNumberText(std::string_view text);
bool IsMantissaText(std::string_view text);
bool IsDigitText(std::string_view text);

}  // namespace hp9100
