#include "BranchResolution.h"

#include <cstdint>
#include <numeric>
#include <string>
#include <unordered_map>
#include <utility>

#include "assembler/KeyTable.h"
#include "assembler/StepAddress.h"

namespace hp9100 {

namespace {

enum class CellKind : std::uint8_t { Other, Blank, Branch, ConditionalBranch };

CellKind KindOf(const CodeCell& cell) {
    if (cell.Kind.empty()) return CellKind::Blank;
    if (cell.Kind == "G") return CellKind::Branch;
    if (cell.Kind == "IF") return CellKind::ConditionalBranch;
    return CellKind::Other;
}

bool InMinusHalf(int step) { return step >= kHalfSteps; }

// Memory as pass 2 sees it. Cells stay where they are (pass 1's cells, then
// the inserted prefixes); `order` lists them in step order, so a page prefix
// is inserted by moving indexes, not records. Labels and targets are numbered
// once, so finding a target is an array lookup instead of a scan of memory.
class Memory {
public:
    explicit Memory(CodeList& cells) : cells_(cells) {
        order_.resize(cells_.size());
        std::iota(order_.begin(), order_.end(), 0);
        position_ = order_;
        for (auto* v : {&position_, &code_, &label_, &target_}) v->reserve(cells_.size() * 2);
        kind_.reserve(cells_.size() * 2);
        std::unordered_map<std::string_view, int> labelNumbers;
        for (const CodeCell& cell : cells_) {
            kind_.push_back(KindOf(cell));
            if (cell.Label.empty()) {
                label_.push_back(-1);
                continue;
            }
            const auto [it, added] =
                labelNumbers.try_emplace(cell.Label, static_cast<int>(firstCell_.size()));
            if (added) firstCell_.push_back(static_cast<int>(label_.size()));
            label_.push_back(it->second);
        }
        kindByStep_ = kind_;
        for (const CodeCell& cell : cells_) code_.push_back(KeyCodeValue(cell));
        written_.assign(cells_.size(), false);
        for (size_t id = 0; id < cells_.size(); ++id) {
            const bool branch =
                kind_[id] == CellKind::Branch || kind_[id] == CellKind::ConditionalBranch;
            const auto it = branch ? labelNumbers.find(cells_[id].Target) : labelNumbers.end();
            target_.push_back(it == labelNumbers.end() ? -1 : it->second);
        }
    }

    int Size() const { return static_cast<int>(order_.size()); }
    CodeCell& At(int step) { return Cell(Id(step)); }
    CellKind KindAt(int step) const { return kindByStep_[static_cast<size_t>(step)]; }
    // The first step from `step` on that begins a branch; Size() when none does.
    int NextBranch(int step) const {
        const size_t size = kindByStep_.size();
        size_t i = static_cast<size_t>(step);
        while (i < size && kindByStep_[i] != CellKind::Branch &&
               kindByStep_[i] != CellKind::ConditionalBranch)
            ++i;
        return static_cast<int>(i);
    }

    // The step of the first cell that carries the target label of the branch at `step`.
    int TargetOf(int step) const {
        const int label = target_[Id(step)];
        return label < 0 ? -1
                         : position_[static_cast<size_t>(firstCell_[static_cast<size_t>(label)])];
    }

    // Key codes are kept as numbers while the pass runs and written into
    // the cells' text once, when it ends.
    int CodeAt(int step) const { return code_[Id(step)]; }
    void WriteCode(int step, int code) {
        code_[Id(step)] = code;
        written_[Id(step)] = true;
    }

    // Inserts a copy of the cell at `step` with the key `code` in front of
    // it, then deletes the first blank cell after it; false when none is left.
    bool InsertPrefix(int step, int code) {
        const int original = order_[static_cast<size_t>(step)];
        CodeCell copy = Cell(static_cast<size_t>(original));
        const int id = static_cast<int>(cells_.size() + prefixes_.size());
        prefixes_.push_back(std::move(copy));
        kind_.push_back(kind_[static_cast<size_t>(original)]);
        label_.push_back(label_[static_cast<size_t>(original)]);
        target_.push_back(target_[static_cast<size_t>(original)]);
        position_.push_back(step);
        code_.push_back(code);
        written_.push_back(true);

        // The copy now comes first among the cells of its label.
        const int label = label_.back();
        if (label >= 0 &&
            position_[static_cast<size_t>(firstCell_[static_cast<size_t>(label)])] >= step)
            firstCell_[static_cast<size_t>(label)] = id;

        order_.insert(order_.begin() + step, id);
        kindByStep_.insert(kindByStep_.begin() + step, kind_.back());
        size_t blank = static_cast<size_t>(step) + 1;
        while (blank < kindByStep_.size() && kindByStep_[blank] != CellKind::Blank) ++blank;
        if (blank == order_.size()) return false;
        order_.erase(order_.begin() + static_cast<std::ptrdiff_t>(blank));
        kindByStep_.erase(kindByStep_.begin() + static_cast<std::ptrdiff_t>(blank));
        for (size_t i = static_cast<size_t>(step); i < blank; ++i)
            position_[static_cast<size_t>(order_[i])] = static_cast<int>(i);
        return true;
    }

    // Writes the key codes into the cells and puts the cells back in step order.
    void Finish() {
        for (size_t id = 0; id < code_.size(); ++id)
            if (written_[id]) Cell(id).KeyCode = std::to_string(code_[id]);
        if (prefixes_.empty()) return;  // nothing has moved
        if (order_.size() != cells_.size()) {
            // A prefix found no blank step: one cell more than memory holds.
            CodeList ordered;
            ordered.reserve(order_.size());
            for (const int id : order_) ordered.push_back(std::move(Cell(static_cast<size_t>(id))));
            cells_ = std::move(ordered);
            return;
        }
        // In place, by swaps: a second list of 392 cells would cost an
        // allocation, and page faults, on every assembly with a prefix.
        // `where` is the place of each cell (a place past the pass 1 cells
        // being a prefix's), `held` the cell at each place. Places before
        // `step` are final, and no cell still wanted lies there.
        std::vector<int> where(code_.size());
        std::iota(where.begin(), where.end(), 0);
        std::vector<int> held = where;
        for (size_t step = 0; step < order_.size(); ++step) {
            const int id = order_[step];
            const int place = where[static_cast<size_t>(id)];
            if (place == static_cast<int>(step)) continue;
            std::swap(Cell(step), Cell(static_cast<size_t>(place)));
            const int moved = held[step];
            held[static_cast<size_t>(place)] = moved;
            where[static_cast<size_t>(moved)] = place;
            held[step] = id;
            where[static_cast<size_t>(id)] = static_cast<int>(step);
        }
    }

private:
    size_t Id(int step) const { return static_cast<size_t>(order_.at(static_cast<size_t>(step))); }
    CodeCell& Cell(size_t id) {
        return id < cells_.size() ? cells_[id] : prefixes_.at(id - cells_.size());
    }

    CodeList& cells_;
    CodeList prefixes_;
    std::vector<int> order_;      // cell number of each step (pass 1 cells first, then prefixes)
    std::vector<int> position_;   // step of each cell number
    std::vector<CellKind> kind_;  // by cell number
    std::vector<CellKind> kindByStep_;  // by step, for a quick scan for branches
    std::vector<int> code_;             // key code of each cell number, -1 for none
    std::vector<bool> written_;         // whether pass 2 wrote that code
    std::vector<int> label_;            // label number of each cell, -1 for none
    std::vector<int> target_;           // target label number of each cell, -1 for none
    std::vector<int> firstCell_;        // cell number of the first cell of each label
};

// Fails the run on `line`, about the branch at `step`.
void Fail(RunState& run, DiagnosticCode code, int line, int step) {
    run.error = MakeDiagnostic(code, line);
    run.error->step = step;
}

void WriteAddress(Memory& memory, int rowStep, int target) {
    memory.WriteCode(rowStep, AddressDigitCode(StepRow(target)));
    memory.WriteCode(rowStep + 1, AddressDigitCode(StepColumn(target)));
}

}  // namespace

int FindLabel(const CodeList& codeList, std::string_view name) {
    for (size_t i = 0; i < codeList.size(); ++i)
        if (codeList[i].Label == name) return static_cast<int>(i);
    return -1;
}

bool FreeBlankCell(CodeList& codeList, int start) {
    for (size_t i = static_cast<size_t>(start); i < codeList.size(); ++i) {
        if (codeList[i].IsBlank()) {
            codeList.erase(codeList.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    }
    return false;
}

void ResolveBranches(RunState& run, int lastLine) {
    Memory memory(run.codeList);
    int n = 0;
    while ((n = memory.NextBranch(n)) < memory.Size()) {
        const CellKind kind = memory.KindAt(n);
        const int target = memory.TargetOf(n);
        if (target < 0) {
            Fail(run, DiagnosticCode::LabelNotFound, std::stoi(memory.At(n).LineIndex), n);
            memory.Finish();
            return;
        }
        // A goto after a condition key has no key step: its first address step is the branch.
        const int a = kind == CellKind::ConditionalBranch ? n : n + 1;
        const int v = a < memory.Size() ? memory.CodeAt(a) : -1;
        const bool hasPrefix = v == kAddCode || v == kSubtractCode;
        const int last = hasPrefix ? a + 2 : a + 1;
        if (last >= memory.Size()) {
            Fail(run, DiagnosticCode::GotoExceedsMemory, lastLine, n);
            memory.Finish();
            return;
        }
        const bool targetMinus = InMinusHalf(target);
        const int neededPrefix = targetMinus ? kSubtractCode : kAddCode;

        if (hasPrefix) {
            // A prefix names the target's half. A later insertion can move the
            // branch or its target across the middle of memory, so the prefix
            // found may no longer be needed, or name the wrong half. Removing
            // it would move steps again; instead it is kept and made to name
            // the target's half, which reaches the target from either half.
            memory.WriteCode(a, neededPrefix);
            WriteAddress(memory, a + 1, target);
            n = a + 3;
        } else if (InMinusHalf(last) == targetMinus) {
            WriteAddress(memory, a, target);
            n = a + 2;
        } else {
            // The prefix is a copy of the first address step (for a goto after
            // a condition key it carries the branch), and takes the nearest
            // free step after the branch.
            if (!memory.InsertPrefix(a, neededPrefix)) {
                Fail(run, DiagnosticCode::PagedGotoNoMemory, lastLine, n);
                memory.Finish();
                return;
            }
            // Steps have moved: resolve every branch again from the start.
            n = 0;
        }
    }
    memory.Finish();
}

}  // namespace hp9100
