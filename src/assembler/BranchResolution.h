// Pass 2: every goto and gosub gets the row and column digits of its target,
// with a page prefix ("+" or "-") before them when the target lies in the
// other half of memory.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "assembler/Run.h"

namespace hp9100 {

// Resolves every branch of `run.codeList`, or sets the run's error: a
// missing label on the branch's line, a memory failure on `lastLine`; either
// way with the step of the cell that begins the branch.
void ResolveBranches(RunState& run, int lastLine);

// The first cell from step 0 whose label is `name`; -1 when none.
int FindLabel(const CodeList& codeList, std::string_view name);

// Deletes the first blank cell at or after `start`; false when there is none.
bool FreeBlankCell(CodeList& codeList, int start);

// How pass 2 tells the cells of memory apart.
enum class StepKind : std::uint8_t { Other, Blank, Branch, ConditionalBranch };

StepKind StepKindOf(const CodeCell& cell);

inline bool IsBranchKind(StepKind kind) {
    return kind == StepKind::Branch || kind == StepKind::ConditionalBranch;
}

// Memory after pass 1, as pass 2 reads it: for each step its key code (as
// KeyCodeValue reads it), its kind, and the number of its label and, for a
// branch, of its target label; -1 for none. Labels are numbered from 0, and
// `labelStep` gives the first step of each; -1 for a label no step carries,
// which is a missing label to a branch that targets it.
struct PassOneSteps {
    std::vector<int> code;
    std::vector<StepKind> kind;
    std::vector<int> label;
    std::vector<int> target;
    std::vector<int> labelStep;
};

// Memory while pass 2 runs. Cells stay where they are (pass 1's cells, then
// the inserted prefixes); `order` lists them in step order, so a page prefix
// is inserted by moving indexes, not records. Finding a target is an array
// lookup instead of a scan of memory. One memory can be loaded again and
// again, and keeps its room.
class BranchMemory {
public:
    BranchMemory() = default;
    explicit BranchMemory(const PassOneSteps& steps) { Load(steps); }
    void Load(const PassOneSteps& steps);

    int Size() const { return static_cast<int>(order_.size()); }
    StepKind KindAt(int step) const { return kindByStep_[static_cast<size_t>(step)]; }
    // The first step from `step` on that begins a branch; Size() when none does.
    int NextBranch(int step) const;
    // The step of the first cell that carries the target label of the branch
    // at `step`; -1 when no cell carries it.
    int TargetOf(int step) const;
    int CodeAt(int step) const { return code_[Id(step)]; }
    void WriteCode(int step, int code);
    // Inserts a copy of the cell at `step` with the key `code` in front of
    // it, then deletes the first blank cell after it: the steps from `step`
    // to the one before that blank move one step on. Gives the step the
    // blank stood at, counted after the insertion; -1 when none is left.
    int InsertPrefix(int step, int code);

    // Whether the cell at `step` is the first of its label: where branches
    // to that label go.
    bool StartsLabel(int step) const;

    // The cell at `step`: a pass 1 step's number, or a prefix's, which comes
    // after them.
    int CellAt(int step) const { return static_cast<int>(Id(step)); }
    // The pass 1 cell whose fields `cell` carries: a prefix is a copy.
    int OriginOf(int cell) const { return origin_[static_cast<size_t>(cell)]; }
    int CodeOf(int cell) const { return code_[static_cast<size_t>(cell)]; }
    bool Written(int cell) const { return written_[static_cast<size_t>(cell)] != 0; }
    int CellCount() const { return static_cast<int>(code_.size()); }
    const std::vector<int>& Order() const { return order_; }

private:
    // Every step asked about is below Size(): the loops of pass 2 see to that.
    size_t Id(int step) const { return static_cast<size_t>(order_[static_cast<size_t>(step)]); }

    std::vector<int> identity_;          // 0, 1, 2...: the order of memory after pass 1
    std::vector<int> order_;             // cell number of each step
    std::vector<StepKind> kind_;         // by cell number
    std::vector<StepKind> kindByStep_;   // by step, for the searches for a blank or a branch
    std::vector<int> code_;              // key code of each cell number, -1 for none
    std::vector<std::uint8_t> written_;  // whether pass 2 wrote that code
    std::vector<int> label_;             // label number of each cell, -1 for none
    std::vector<int> target_;            // target label number of each cell, -1 for none
    std::vector<int> origin_;            // pass 1 cell of each cell number
    std::vector<int> labelStep_;         // step of the first cell of each label, -1 for none
};

// Why pass 2 stopped, at the step of the cell that begins the branch.
struct BranchFailure {
    DiagnosticCode code;
    int step = 0;
};

// Pass 2 on `memory`; the failure that stopped it, if one did.
std::optional<BranchFailure> ResolveSteps(BranchMemory& memory);

}  // namespace hp9100
