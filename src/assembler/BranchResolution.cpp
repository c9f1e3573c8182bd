#include "assembler/BranchResolution.h"

#include <string>
#include <unordered_map>

#include "assembler/KeyTable.h"
#include "assembler/StepAddress.h"

namespace hp9100 {

namespace {

// The first step of every label, so a branch finds its target without
// scanning memory. Rebuilt whenever an insertion moves steps.
class LabelIndex {
public:
    explicit LabelIndex(const CodeList& cells) { Rebuild(cells); }

    void Rebuild(const CodeList& cells) {
        first_.clear();
        for (size_t i = 0; i < cells.size(); ++i)
            if (!cells[i].Label.empty()) first_.try_emplace(cells[i].Label, static_cast<int>(i));
    }
    int Find(const std::string& name) const {
        const auto it = first_.find(name);
        return it == first_.end() ? -1 : it->second;
    }

private:
    std::unordered_map<std::string, int> first_;
};

bool InMinusHalf(size_t step) { return step >= static_cast<size_t>(kHalfSteps); }

// The row and column digits of `target`, typed with the keys that bear them.
void WriteAddress(CodeList& cells, size_t rowCell, int target) {
    cells.at(rowCell).KeyCode = std::to_string(AddressDigitCode(StepRow(target)));
    cells.at(rowCell + 1).KeyCode = std::to_string(AddressDigitCode(StepColumn(target)));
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
    CodeList& cells = run.codeList;
    LabelIndex labels(cells);
    size_t n = 0;
    while (n < cells.size()) {
        const CodeCell& branch = cells[n];
        const bool conditional = branch.Kind == "IF";
        if (branch.Kind != "G" && !conditional) {
            ++n;
            continue;
        }
        const int target = labels.Find(branch.Target);
        if (target < 0) {
            run.Fail("ERROR: Compiler did not find label");
            run.errorLine = std::stoi(branch.LineIndex);
            return;
        }
        // A goto after a condition key has no key step: its first address step is the branch.
        const size_t a = conditional ? n : n + 1;
        const int v = a < cells.size() ? KeyCodeValue(cells[a]) : -1;
        const bool hasPrefix = v == kAddCode || v == kSubtractCode;
        const size_t last = hasPrefix ? a + 2 : a + 1;
        if (last >= cells.size()) {
            run.Fail("Goto instruction exceeds memory space");
            run.errorLine = lastLine;
            return;
        }
        const bool targetMinus = InMinusHalf(static_cast<size_t>(target));
        const int neededPrefix = targetMinus ? kSubtractCode : kAddCode;

        if (hasPrefix) {
            // A prefix names the target's half. A later insertion can move the
            // branch or its target across the middle of memory, so the prefix
            // found may no longer be needed, or name the wrong half. Removing
            // it would move steps again; instead it is kept and made to name
            // the target's half, which reaches the target from either half.
            cells[a].KeyCode = std::to_string(neededPrefix);
            WriteAddress(cells, a + 1, target);
            n = a + 3;
        } else if (InMinusHalf(last) == targetMinus) {
            WriteAddress(cells, a, target);
            n = a + 2;
        } else {
            // The prefix is a copy of the first address step (for a goto after
            // a condition key it carries the branch), and takes the nearest
            // free step after the branch.
            CodeCell prefix = cells[a];
            prefix.KeyCode = std::to_string(neededPrefix);
            cells.insert(cells.begin() + static_cast<std::ptrdiff_t>(a), std::move(prefix));
            if (!FreeBlankCell(cells, static_cast<int>(a) + 1)) {
                run.Fail("Could not resolve Paged Goto - insufficient memory");
                run.errorLine = lastLine;
                return;
            }
            // Steps have moved: resolve every branch again from the start.
            labels.Rebuild(cells);
            n = 0;
        }
    }
}

}  // namespace hp9100
