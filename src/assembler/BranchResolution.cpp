#include "BranchResolution.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>

#include "assembler/KeyTable.h"
#include "machine/StepAddress.h"

namespace hp9100 {

namespace {

bool InMinusHalf(int step) { return step >= kHalfSteps; }

// The page prefix that names the half of `target`.
int PrefixCode(int target) { return CodeOf(InMinusHalf(target) ? Key::Subtract : Key::Add); }

// Memory after pass 1 as numbers: labels and targets are numbered once, so
// pass 2 finds a target by an array lookup instead of a scan of memory. The
// steps after the cells are blank, to the end of memory.
PassOneSteps StepsOf(const CodeList& cells) {
    const size_t memory = std::max(cells.size(), static_cast<size_t>(kProgramSteps));
    PassOneSteps steps;
    steps.code.reserve(memory);
    steps.kind.reserve(memory);
    steps.label.reserve(memory);
    steps.target.reserve(memory);
    std::unordered_map<std::string_view, int> labelNumbers;
    for (const CodeCell& cell : cells) {
        steps.code.push_back(KeyCodeValue(cell));
        steps.kind.push_back(StepKindOf(cell));
        if (cell.Label.empty()) {
            steps.label.push_back(-1);
            continue;
        }
        const auto [it, added] =
            labelNumbers.try_emplace(cell.Label, static_cast<int>(steps.labelStep.size()));
        if (added) steps.labelStep.push_back(static_cast<int>(steps.label.size()));
        steps.label.push_back(it->second);
    }
    for (size_t id = 0; id < cells.size(); ++id) {
        const auto it =
            IsBranchKind(steps.kind[id]) ? labelNumbers.find(cells[id].Target) : labelNumbers.end();
        steps.target.push_back(it == labelNumbers.end() ? -1 : it->second);
    }
    steps.code.resize(memory, KeyCodeValue(CodeCell::Blank()));
    steps.kind.resize(memory, StepKind::Blank);
    steps.label.resize(memory, -1);
    steps.target.resize(memory, -1);
    return steps;
}

// Writes the key codes pass 2 wrote into the cells, makes the prefixes'
// cells, and puts the cells in step order. Memory held `passOne` steps
// after pass 1, the cells the first of them; the steps after the cells
// need none as long as they are blank.
void WriteBack(CodeList& cells, const BranchMemory& memory, size_t passOne) {
    // Pass 2 writes codes into the steps of branches, which have cells; a
    // blank step after them that gets a code gets a cell too.
    size_t listed = cells.size();
    for (size_t id = listed; id < passOne; ++id)
        if (memory.Written(static_cast<int>(id))) listed = id + 1;
    if (listed > cells.size()) cells.resize(listed, CodeCell::Blank());
    for (size_t id = 0; id < listed; ++id)
        if (memory.Written(static_cast<int>(id)))
            cells[id].KeyCode = std::to_string(memory.CodeOf(static_cast<int>(id)));
    const auto total = static_cast<size_t>(memory.CellCount());
    if (total == passOne) return;  // no prefix: nothing has moved

    CodeList prefixes;
    prefixes.reserve(total - passOne);
    for (size_t id = passOne; id < total; ++id) {
        const auto origin = static_cast<size_t>(memory.OriginOf(static_cast<int>(id)));
        CodeCell copy = origin < listed ? cells[origin] : CodeCell::Blank();
        copy.KeyCode = std::to_string(memory.CodeOf(static_cast<int>(id)));
        prefixes.push_back(std::move(copy));
    }
    // An insertion moves the cells after it on by one and deletes a blank
    // step, so the pass 1 cells keep their order, and the blank steps
    // without a cell stay the last.
    const std::vector<int>& order = memory.Order();
    std::vector<std::uint8_t> kept(listed, 0);
    size_t steps = 0;  // the steps that have a cell
    size_t next = 0;   // no pass 1 cell before this one may follow
    for (size_t step = 0; step < order.size(); ++step) {
        const auto id = static_cast<size_t>(order[step]);
        if (id >= listed && id < passOne) continue;
        if (steps != step || (id < listed && id < next))
            throw std::logic_error("pass 2 moved a step out of order");
        ++steps;
        if (id < listed) {
            kept[id] = 1;
            next = id + 1;
        }
    }
    // In place, each cell moved once or twice, not copied: first the
    // blank steps the prefixes took are dropped, then from the last step
    // back each cell goes to its step, which is never before the place it
    // holds.
    size_t left = 0;
    for (size_t id = 0; id < listed; ++id) {
        if (!kept[id]) continue;
        if (left != id) cells[left] = std::move(cells[id]);
        ++left;
    }
    cells.resize(steps);
    for (size_t step = steps; step-- > 0;) {
        const auto id = static_cast<size_t>(order[step]);
        if (id >= passOne) {
            cells[step] = std::move(prefixes[id - passOne]);
        } else if (--left != step) {
            cells[step] = std::move(cells[left]);
        }
    }
}

void WriteAddress(BranchMemory& memory, int rowStep, int target) {
    memory.WriteCode(rowStep, AddressDigitCode(StepRow(target)));
    memory.WriteCode(rowStep + 1, AddressDigitCode(StepColumn(target)));
}

}  // namespace

StepKind StepKindOf(const CodeCell& cell) {
    if (cell.Kind.empty()) return StepKind::Blank;
    if (cell.Kind == "G") return StepKind::Branch;
    if (cell.Kind == "IF") return StepKind::ConditionalBranch;
    return StepKind::Other;
}

void BranchMemory::Load(const PassOneSteps& steps) {
    const size_t size = steps.code.size();
    // Room for a prefix a step: no insertion moves the vectors.
    for (auto* v : {&order_, &origin_, &code_, &label_, &target_}) v->reserve(size * 2);
    kind_.reserve(size * 2);
    kindByStep_.reserve(size * 2);
    written_.reserve(size * 2);
    kind_ = steps.kind;
    kindByStep_ = steps.kind;
    code_ = steps.code;
    label_ = steps.label;
    target_ = steps.target;
    labelStep_ = steps.labelStep;
    if (identity_.size() != size) {
        identity_.resize(size);
        std::iota(identity_.begin(), identity_.end(), 0);
    }
    order_ = identity_;
    origin_ = identity_;
    written_.assign(size, 0);
}

// memchr: the scans of memory are the inner loops of pass 2.
int BranchMemory::NextBranch(int step) const {
    const size_t size = kindByStep_.size();
    const size_t from = static_cast<size_t>(step);
    if (from >= size) return static_cast<int>(size);
    size_t found = size;
    for (const StepKind kind : {StepKind::Branch, StepKind::ConditionalBranch}) {
        const void* at =
            std::memchr(kindByStep_.data() + from, static_cast<int>(kind), found - from);
        if (at != nullptr)
            found = static_cast<size_t>(static_cast<const StepKind*>(at) - kindByStep_.data());
    }
    return static_cast<int>(found);
}

int BranchMemory::TargetOf(int step) const {
    const int label = target_[Id(step)];
    return label < 0 ? -1 : labelStep_[static_cast<size_t>(label)];
}

bool BranchMemory::StartsLabel(int step) const {
    const int label = label_[Id(step)];
    return label >= 0 && labelStep_[static_cast<size_t>(label)] == step;
}

// Key codes are kept as numbers while the pass runs; the cells get them
// as text once, when it ends.
void BranchMemory::WriteCode(int step, int code) {
    code_[Id(step)] = code;
    written_[Id(step)] = 1;
}

int BranchMemory::InsertPrefix(int step, int code) {
    const size_t original = Id(step);
    const int id = static_cast<int>(code_.size());
    kind_.push_back(kind_[original]);
    label_.push_back(label_[original]);
    target_.push_back(target_[original]);
    origin_.push_back(origin_[original]);
    code_.push_back(code);
    written_.push_back(1);
    // The copy comes first among the cells of its label when none stood before it.
    const int label = label_.back();
    const bool firstOfLabel = label >= 0 && labelStep_[static_cast<size_t>(label)] >= step;

    order_.insert(order_.begin() + step, id);
    kindByStep_.insert(kindByStep_.begin() + step, kind_.back());
    const size_t from = static_cast<size_t>(step) + 1;
    const void* found = from < kindByStep_.size() ? std::memchr(kindByStep_.data() + from,
                                                                static_cast<int>(StepKind::Blank),
                                                                kindByStep_.size() - from)
                                                  : nullptr;
    if (found == nullptr) return -1;
    const auto blank = static_cast<const StepKind*>(found) - kindByStep_.data();
    order_.erase(order_.begin() + blank);
    kindByStep_.erase(kindByStep_.begin() + blank);
    // The cells from `step` up to the blank's old step moved one step on.
    const int movedEnd = static_cast<int>(blank) - 1;
    for (int& first : labelStep_)
        if (first >= step && first < movedEnd) ++first;
    if (firstOfLabel) labelStep_[static_cast<size_t>(label)] = step;
    return static_cast<int>(blank);
}

namespace {

// One branch as pass 2 reads it at step `n`.
struct BranchAt {
    int target = -1;           // the target's step; -1 when no cell carries its label
    int address = 0;           // its first address step, or its prefix
    bool hasPrefix = false;    // a prefix stands before the address
    bool inOtherHalf = false;  // without a prefix, the target is in the other half
    int last = 0;              // the branch's last step
};

BranchAt ReadBranch(const BranchMemory& memory, int n) {
    BranchAt branch;
    branch.target = memory.TargetOf(n);
    // A goto after a condition key has no key step: its first address step is the branch.
    const int a = memory.KindAt(n) == StepKind::ConditionalBranch ? n : n + 1;
    const int v = a < memory.Size() ? memory.CodeAt(a) : -1;
    branch.address = a;
    branch.hasPrefix = IsPageCode(v);
    branch.last = branch.hasPrefix ? a + 2 : a + 1;
    branch.inOtherHalf = InMinusHalf(branch.last) != InMinusHalf(branch.target);
    return branch;
}

}  // namespace

// Pass 2 reads memory from step 0, writing every branch's address, and
// inserts a page prefix before the address of the first branch whose
// target lies in the other half; steps have then moved, and it reads
// memory again from step 0. Only the last reading, which inserts nothing,
// writes the addresses that stay. So the insertions are found first and
// the addresses written once. After an insertion the branches before the
// one that took it stand where they stood, and read as they read, unless
// a target among the steps that moved crossed the middle of memory: only
// then does the search go back to step 0.
std::optional<BranchFailure> ResolveSteps(BranchMemory& memory) {
    int n = 0;
    while ((n = memory.NextBranch(n)) < memory.Size()) {
        const BranchAt branch = ReadBranch(memory, n);
        if (branch.target < 0) return BranchFailure{DiagnosticCode::LabelNotFound, n};
        if (branch.last >= memory.Size())
            return BranchFailure{DiagnosticCode::GotoExceedsMemory, n};
        if (branch.hasPrefix) {
            n = branch.address + 3;
        } else if (!branch.inOtherHalf) {
            n = branch.address + 2;
        } else {
            // The prefix is a copy of the first address step (for a goto after
            // a condition key it carries the branch), and takes the nearest
            // free step after the branch.
            const int a = branch.address;
            const int blank = memory.InsertPrefix(a, PrefixCode(branch.target));
            if (blank < 0) return BranchFailure{DiagnosticCode::PagedGotoNoMemory, n};
            // The steps from a on moved one step: the last of the "+" half
            // went over to the "-" half if it was among them. Branches to it
            // may now want a prefix.
            if (a < kHalfSteps && blank > kHalfSteps && memory.StartsLabel(kHalfSteps)) n = 0;
        }
    }
    for (n = 0; (n = memory.NextBranch(n)) < memory.Size();) {
        const BranchAt branch = ReadBranch(memory, n);
        const int a = branch.address;
        if (branch.hasPrefix) {
            // A prefix names the target's half. A later insertion can move the
            // branch or its target across the middle of memory, so the prefix
            // found may no longer be needed, or name the wrong half. Removing
            // it would move steps again; instead it is kept and made to name
            // the target's half, which reaches the target from either half.
            memory.WriteCode(a, PrefixCode(branch.target));
            WriteAddress(memory, a + 1, branch.target);
            n = a + 3;
        } else {
            WriteAddress(memory, a, branch.target);
            n = a + 2;
        }
    }
    return std::nullopt;
}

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
    const PassOneSteps steps = StepsOf(run.codeList);
    BranchMemory memory(steps);
    if (const std::optional<BranchFailure> failure = ResolveSteps(memory)) {
        // A missing label is its branch's fault; memory running out, the program's.
        const int line = failure->code == DiagnosticCode::LabelNotFound
                             ? std::stoi(run.codeList[static_cast<size_t>(memory.OriginOf(
                                                          memory.CellAt(failure->step)))]
                                             .LineIndex)
                             : lastLine;
        run.error = MakeDiagnostic(failure->code, line);
        run.error->step = failure->step;
    }
    WriteBack(run.codeList, memory, steps.code.size());
}

}  // namespace hp9100
