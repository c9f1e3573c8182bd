// Keys to press, written as source statements: the words of a source line
// ("2", "x->[3]", "hyper sinx", "end") plus "goto ADDRESS" ("goto +1.4"),
// separated by ";" or a line break, as statements stand one a line in a
// source. They become key codes through the assembler's own translation of a
// line, so a key is named the same in a source and here. Three words work
// the controls that have no code: "program" and "run" set the PROGRAM/RUN
// switch, "step prgm" presses STEP PRGM.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calculator/Machine.h"

namespace hp9100::calc {

// What one press works: a key of the table, or a control without a code.
enum class Control : std::uint8_t {
    Key,          // the key of KeyPress::code
    ProgramMode,  // the PROGRAM/RUN switch to PROGRAM
    RunMode,      // the switch to RUN
    StepPrgm,     // the STEP PRGM key
};

struct KeyPress {
    Control control = Control::Key;
    int code = -1;  // the key's code, for Control::Key
};

struct KeyStatements {
    std::vector<KeyPress> presses;  // in the order they are pressed
    std::string error;              // the first statement that names no key; empty when all do
    // The first character that no statement may hold (a control character
    // other than a tab or a line break, or one outside ASCII), as its bytes;
    // empty when there is none. A source drops such a character unread; a
    // key pressed in its place would be a key the user never asked for.
    std::string character;
    bool ok() const { return error.empty() && character.empty(); }
};

// The presses of `text`; an empty statement (";;") presses nothing. Nothing
// is pressed when a statement names no key or a character is refused.
KeyStatements ParseKeyStatements(std::string_view text);

// Works `press` on the machine: presses the key, moves the switch or
// presses STEP PRGM, and says what happened (nothing, for the switch).
Outcome PressOn(Machine& machine, const KeyPress& press);

}  // namespace hp9100::calc
