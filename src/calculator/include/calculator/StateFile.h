// The calculator's state as a plain-text file: every register (a number, or
// the fourteen codes of its steps), X, Y, Z, the flag, the counter and the
// switches, one line each, as doc/manual.md describes it. The editor's Save
// State and Load State and hp9100-asm's --state and --save-state read and
// write it here.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "calculator/Decimal.h"
#include "calculator/Machine.h"
#include "calculator/Settings.h"
#include "text/OwnFile.h"
#include "text/Result.h"

namespace hp9100::calc {

// The first line of every state file; a later format gets another number.
inline constexpr std::string_view kStateFileHeader = "hp9100b-state 1";
// A state file is some 2 KiB; a larger one is none, and is not read whole.
inline constexpr std::size_t kMaxStateFileBytes = std::size_t{8} << 10;

// A register as the file keeps it: a number, or fourteen codes (0-63).
struct SavedRegister {
    bool holdsNumber = true;
    Decimal number;
    std::array<int, kCharacters> codes{};
    friend bool operator==(const SavedRegister&, const SavedRegister&) = default;
};

struct SavedState {
    std::array<SavedRegister, kRegisterCount> registers{};  // +0 ... +f, then -0 ... -f
    Decimal x, y, z;
    bool flag = false;
    int counter = 0;
    bool fixed = false;
    int wheel = 2;
    AngleUnit angleUnit = AngleUnit::Degrees;
    bool programMode = false;  // the PROGRAM/RUN switch at PROGRAM
    friend bool operator==(const SavedState&, const SavedState&) = default;
};

// What a state file holds that it should not: the line (1-based) and what
// is wrong there, in words.
struct StateProblem {
    std::size_t line = 0;
    std::string reason;
};

struct StateRead {
    std::optional<SavedState> state;  // the state, when the text is one
    StateProblem problem;             // else why not
};

// The state of the machine's registers, X, Y, Z, flag, counter and switches.
SavedState StateOf(const Machine& machine);
// A machine as at power-on (nothing keyed, pending or called, no notes, a
// fresh paper) holding `state`, with `settings`.
Machine MachineOf(const SavedState& state, const Settings& settings);

// The state as a file's text, lines ending in "\n".
std::string StateText(const SavedState& state);
// The state a text holds: all of it, in order, each line as StateText
// writes it (a number may be written as any number is keyed, "12" or
// "-1.5e-3"); lines that are blank or begin with "#" are passed over.
StateRead ParseState(std::string_view text);

// True when the bytes are a state file ParseState takes whole.
bool IsStateText(std::string_view bytes);
// The editor's own state file, the calculator's memory between sessions.
inline constexpr OwnFileKind kStateFileKind{kMaxStateFileBytes, IsStateText};

struct StateFileRead {
    std::optional<SavedState> state;  // the state, when the file is one
    std::optional<Failure> failure;   // the file could not be read
    StateProblem problem;             // it was read, but holds no state
};

// The state in the regular file `path`, at most kMaxStateFileBytes long.
StateFileRead ReadStateFile(const std::string& path);
// Writes the state to `path`, replacing the file whole or leaving it as it
// was; never over `source` (the program it ran) when one is named.
Result<void> WriteStateFile(const std::string& path, const SavedState& state,
                            const std::string& source = {});

}  // namespace hp9100::calc
