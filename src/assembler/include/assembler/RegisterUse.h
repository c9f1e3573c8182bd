// Where data meets the program. Registers 0 to d of each page hold either
// fourteen program steps or one number, so a statement that stores into a
// register whose row the program fills overwrites steps, and one that
// recalls it reads steps as a number. Pass 1 notes every statement that
// reaches a register; this stage holds them against the rows the finished
// image fills, for the warnings and for the memory map.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "assembler/CodeCell.h"
#include "assembler/Diagnostics.h"
#include "machine/Memory.h"
#include "machine/StepAddress.h"

namespace hp9100 {

// The rows of steps: registers 0-d of each page, +0 ... +d, then -0 ... -d.
inline constexpr int kStepRowCount = kPages * kProgramRegisters;

// What a statement does with its register. An exchange does both.
enum class RegisterAccessKind : std::uint8_t { Store, Recall, Exchange };

// One statement that reaches a register: x->[r], y->[r], y<->[r], x<-[r], a
// register key a-f alone (a recall of the (+) page), ACC+ and ACC- (into e
// and f) and RCL (from e and f).
struct RegisterAccess {
    int line = 0;    // 0-based source line
    int column = 0;  // the register operand, as a diagnostic points at it
    int length = 0;
    int index = 0;  // page * 16 + register: 0 is +0, 15 is +f, 16 is -0
    RegisterAccessKind kind = RegisterAccessKind::Store;

    friend bool operator==(const RegisterAccess&, const RegisterAccess&) = default;
};

// The written steps of one step register's row: its first and its last;
// both -1 when the program writes none there.
struct RowSteps {
    int first = -1;
    int last = -1;
    bool Holds() const { return first >= 0; }
};
// By row: +0 ... +d, then -0 ... -d.
using ProgramRows = std::array<RowSteps, kStepRowCount>;

// The rows of an image that hold steps a statement wrote (org blocks
// included); a blank step (after the last one, or in a gap an org left)
// holds none.
ProgramRows ProgramRowsOf(const CodeList& codeList);

// The row of register `index` (page * 16 + register); -1 for e and f, which
// never hold steps.
int StepRowOf(int index);

// A warning for every access to a register whose row holds program steps,
// in the order of `accesses`: a store or an exchange overwrites the steps,
// a recall reads them as a number.
std::vector<Diagnostic> RegisterWarnings(const std::vector<RegisterAccess>& accesses,
                                         const ProgramRows& rows);

// How the program uses one register.
struct RegisterUse {
    bool program = false;          // its row holds steps
    std::vector<int> storeLines;   // 0-based lines that store into it, each once, in order
    std::vector<int> recallLines;  // 0-based lines that recall it, each once, in order

    bool Data() const { return !storeLines.empty() || !recallLines.empty(); }
};
// By register: +0 ... +f, then -0 ... -f.
using MemoryMap = std::array<RegisterUse, kRegisterCount>;

MemoryMap MemoryMapOf(const std::vector<RegisterAccess>& accesses, const ProgramRows& rows);

// "program", "data", "program and data" or "free".
std::string_view RegisterUseText(const RegisterUse& use);

// One line of the map: "+1: program and data (stores: lines 2, 6; recalls:
// line 3)", lines counted from 1.
std::string MemoryMapLine(int index, const RegisterUse& use);

}  // namespace hp9100
