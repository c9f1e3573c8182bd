#include "calculator/MachineHistory.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "MachineSteps.h"

namespace hp9100::calc {

using internal::SameNote;
using internal::SamePrinted;

namespace {

constexpr int kAddressBits = 9;  // 392 steps
constexpr std::uint16_t kAddressMask = (1 << kAddressBits) - 1;
// What a block costs beyond its own size: the deque's pointer to it, and
// the allocator's header.
constexpr std::size_t kBlockOverhead = 32;

// True when `kept` is where `now` began: every entry of it is in `now`, in order.
template <class T, class Same>
bool GrewFrom(const std::vector<T>& now, const std::vector<T>& kept, Same same) {
    return now.size() >= kept.size() && std::equal(kept.begin(), kept.end(), now.begin(), same);
}

template <class T>
void AppendFrom(std::vector<T>& kept, const std::vector<T>& now) {
    kept.insert(kept.end(), now.begin() + static_cast<std::ptrdiff_t>(kept.size()), now.end());
}

void RunSteps(Machine& machine, std::uint64_t steps) {
    for (std::uint64_t i = 0; i < steps; ++i) machine.Step();
}

}  // namespace

std::size_t MachineHistory::Records::bytes() const {
    return sizeof(Records) + notes.capacity() * sizeof(AssumptionNote) +
           paper.capacity() * sizeof(PrintedLine);
}

MachineHistory::MachineHistory(std::size_t byteLimit)
    : byteLimit_(byteLimit), records_(std::make_shared<Records>()) {}

std::uint64_t MachineHistory::first() const {
    return blocks_.empty() ? end_ : blocks_.front().first;
}

std::size_t MachineHistory::bytes() const {
    return sizeof(*this) + blocks_.size() * (sizeof(Block) + kBlockOverhead) + records_->bytes() +
           frozenBytes_;
}

void MachineHistory::CopyWithoutRecords(Machine& from, Machine& to) {
    std::vector<AssumptionNote> notes = std::exchange(from.notes_, {});
    std::vector<PrintedLine> paper = std::exchange(from.printLog_, {});
    to = from;
    from.notes_ = std::move(notes);
    from.printLog_ = std::move(paper);
}

Machine MachineHistory::Start(const Block& block, bool records) {
    Machine machine = block.start;
    if (records) {
        const Records& r = *block.records;
        machine.notes_.assign(r.notes.begin(),
                              r.notes.begin() + static_cast<std::ptrdiff_t>(block.notes));
        machine.printLog_.assign(r.paper.begin(),
                                 r.paper.begin() + static_cast<std::ptrdiff_t>(block.paper));
    }
    return machine;
}

void MachineHistory::Clear() {
    blocks_.clear();
    end_ = position_ = 0;
    records_ = std::make_shared<Records>();
    frozenBytes_ = 0;
    expectedValid_ = false;
    positionRecords_.reset();
}

void MachineHistory::CountFrozenRecords() {
    frozenBytes_ = 0;
    const Records* counted = records_.get();
    // The Records of the blocks follow one another: a block shares those of
    // the block before it or has newer ones.
    for (const Block& block : blocks_) {
        if (block.records.get() == counted) continue;
        counted = block.records.get();
        frozenBytes_ += counted->bytes();
    }
}

void MachineHistory::DropOldest() {
    while (blocks_.size() > 1 && bytes() > byteLimit_) {
        const bool lastOfItsRecords = blocks_[0].records != blocks_[1].records;
        blocks_.pop_front();
        if (lastOfItsRecords) CountFrozenRecords();
    }
}

void MachineHistory::DropLater() {
    if (position_ == end_) return;
    while (!blocks_.empty() && blocks_.back().first >= position_) blocks_.pop_back();
    if (!blocks_.empty()) {
        Block& last = blocks_.back();
        last.count = static_cast<int>(std::min<std::uint64_t>(
            static_cast<std::uint64_t>(last.count), position_ - last.first));
    }
    end_ = position_;
    // The steps kept came before position(), so their notes and print log
    // are no longer than the machine's there.
    records_ = positionRecords_;
    records_->notes.resize(positionNotes_);
    records_->paper.resize(positionPaper_);
    CountFrozenRecords();
    expectedValid_ = false;
}

void MachineHistory::TakeRecords(const Machine& machine) {
    Records& kept = *records_;
    if (GrewFrom(machine.notes_, kept.notes, SameNote) &&
        GrewFrom(machine.printLog_, kept.paper, SamePrinted)) {
        AppendFrom(kept.notes, machine.notes_);
        AppendFrom(kept.paper, machine.printLog_);
        return;
    }
    // The paper was torn off, or the machine put back whole: the older
    // steps keep the Records they had.
    records_ = std::make_shared<Records>(Records{machine.notes_, machine.printLog_});
    CountFrozenRecords();
}

void MachineHistory::NewBlock(Machine& machine) {
    Block& block = blocks_.emplace_back();
    CopyWithoutRecords(machine, block.start);
    block.first = end_;
    block.records = records_;
    block.notes = machine.notes_.size();
    block.paper = machine.printLog_.size();
    DropOldest();
}

void MachineHistory::Begin(Machine& machine) {
    DropLater();
    // A machine's notes and print log grow only along with its own fields
    // (the noted rules, the count of prints), so a machine just as the last
    // step left it, with as many of each, holds the same ones.
    const bool asLeft = expectedValid_ && machine.notes_.size() == records_->notes.size() &&
                        machine.printLog_.size() == records_->paper.size() &&
                        machine.SameStateButRecords(expected_);
    if (!asLeft) {
        TakeRecords(machine);
        NewBlock(machine);
    } else if (blocks_.empty() || blocks_.back().count == kCheckpointSteps) {
        NewBlock(machine);
    }
}

void MachineHistory::Record(const Outcome& outcome) {
    Block& block = blocks_.back();
    block.steps[static_cast<std::size_t>(block.count++)] =
        static_cast<std::uint16_t>(outcome.step | outcome.code << kAddressBits);
    ++end_;
}

void MachineHistory::Finish(Machine& machine) {
    AppendFrom(records_->notes, machine.notes_);
    AppendFrom(records_->paper, machine.printLog_);
    CopyWithoutRecords(machine, expected_);
    expectedValid_ = true;
    position_ = end_;
}

Outcome MachineHistory::Step(Machine& machine) {
    Begin(machine);
    const Outcome outcome = machine.Step();
    Record(outcome);
    Finish(machine);
    return outcome;
}

Outcome MachineHistory::Run(Machine& machine, std::uint64_t limit, const Breakpoints& breakpoints) {
    // As Machine::Run, with each step recorded: the checks between steps
    // are the same, and a stop they make comes after Finish, so the history
    // sees it as a change of the machine.
    machine.Resume();
    Outcome last{};
    std::uint64_t done = 0;
    for (; machine.runState_ == RunState::Running; ++done) {
        if (done == limit) {
            if (done > 0) Finish(machine);
            machine.runState_ = RunState::Stopped;
            return {Halt::StepLimit, -1, -1};
        }
        if (done > 0 && breakpoints.test(static_cast<std::size_t>(machine.counter_))) {
            Finish(machine);
            machine.runState_ = RunState::Stopped;
            return {Halt::Breakpoint, -1, -1};
        }
        if (done == 0) {
            Begin(machine);
        } else if (blocks_.back().count == kCheckpointSteps) {
            NewBlock(machine);
        }
        last = machine.Step();
        Record(last);
        if (last.halt != Halt::None) {
            Finish(machine);
            return last;
        }
    }
    if (done > 0) Finish(machine);
    return last;
}

std::size_t MachineHistory::BlockOf(std::uint64_t step) const {
    if (step < first() || step >= end_) throw std::out_of_range("a step the history does not hold");
    const auto after =
        std::upper_bound(blocks_.begin(), blocks_.end(), step,
                         [](std::uint64_t s, const Block& b) { return s < b.first; });
    return static_cast<std::size_t>(after - blocks_.begin()) - 1;
}

int MachineHistory::AddressOf(std::uint64_t step) const {
    const Block& block = blocks_[BlockOf(step)];
    return block.steps[static_cast<std::size_t>(step - block.first)] & kAddressMask;
}

int MachineHistory::CodeOf(std::uint64_t step) const {
    const Block& block = blocks_[BlockOf(step)];
    return block.steps[static_cast<std::size_t>(step - block.first)] >> kAddressBits;
}

void MachineHistory::Hold(Machine& machine, Machine&& state, std::uint64_t position,
                          const Block& block) {
    // The switches are where the user's hand put them and the settings are
    // the user's reading of the calculator: neither goes back in time.
    const Settings settings = machine.settings_;
    const bool program = machine.programMode_;
    const bool fixed = machine.fixed_;
    const int wheel = machine.wheel_;
    const AngleUnit unit = machine.angleUnit_;
    machine = std::move(state);
    machine.settings_ = settings;
    machine.programMode_ = program;
    machine.fixed_ = fixed;
    machine.wheel_ = wheel;
    machine.angleUnit_ = unit;
    machine.runState_ = RunState::Stopped;
    position_ = position;
    positionRecords_ = block.records;
    positionNotes_ = machine.notes_.size();
    positionPaper_ = machine.printLog_.size();
    expectedValid_ = false;
}

bool MachineHistory::StepBack(Machine& machine) {
    if (position_ == first()) return false;
    const std::uint64_t step = position_ - 1;
    const Block& block = blocks_[BlockOf(step)];
    Machine state = Start(block, true);
    RunSteps(state, step - block.first);
    Hold(machine, std::move(state), step, block);
    return true;
}

std::uint64_t MachineHistory::RunBack(Machine& machine, const Breakpoints& breakpoints) {
    const std::uint64_t from = position_;
    if (from == first()) return 0;
    std::uint64_t target = first();
    bool found = false;
    for (std::size_t b = BlockOf(from - 1) + 1; b-- > 0 && !found;) {
        const Block& block = blocks_[b];
        const std::uint64_t last =
            std::min<std::uint64_t>(from, block.first + static_cast<std::uint64_t>(block.count));
        for (std::uint64_t s = last; s-- > block.first;) {
            if (breakpoints.test(block.steps[static_cast<std::size_t>(s - block.first)] &
                                 kAddressMask)) {
                target = s;
                found = true;
                break;
            }
        }
    }
    const Block& block = blocks_[BlockOf(target)];
    Machine state = Start(block, true);
    RunSteps(state, target - block.first);
    Hold(machine, std::move(state), target, block);
    return from - target;
}

Machine MachineHistory::StateAfter(std::uint64_t step) const {
    const Block& block = blocks_[BlockOf(step)];
    Machine state = Start(block, true);
    RunSteps(state, step - block.first + 1);
    return state;
}

void MachineHistory::GoToAfter(Machine& machine, std::uint64_t step) {
    const Block& block = blocks_[BlockOf(step)];
    Hold(machine, StateAfter(step), step + 1, block);
}

std::vector<TraceRow> MachineHistory::Rows(std::uint64_t step, std::size_t count) const {
    std::vector<TraceRow> rows;
    const std::uint64_t from = std::max(step, first());
    if (from >= end_ || count == 0) return rows;
    const std::uint64_t to = std::min<std::uint64_t>(end_, from + count);
    rows.reserve(static_cast<std::size_t>(to - from));
    std::size_t b = BlockOf(from);
    // The notes and print log play no part in a step's X, Y and Z: the
    // replay goes without them.
    Machine machine = Start(blocks_[b], false);
    RunSteps(machine, from - blocks_[b].first);
    for (std::uint64_t s = from; s < to; ++s) {
        const Block& block = blocks_[b];
        if (s == block.first + static_cast<std::uint64_t>(block.count)) {
            // The next block's copy is the machine before its first step.
            machine = Start(blocks_[++b], false);
        }
        const Outcome outcome = machine.Step();
        rows.push_back(TraceRowOf(machine, outcome));
    }
    return rows;
}

}  // namespace hp9100::calc
