// The machine's history, for stepping back: the steps a program ran, from
// which the machine as it was before or after any of them comes back.
//
// The machine is a value and its steps are deterministic, so the history
// keeps a full copy of the machine every kCheckpointSteps steps and, for
// each step, its address and code; any state between two copies is the
// nearer copy run on. Whatever changes the machine between two recorded
// runs (a key pressed by hand, a value typed into a register, a switch)
// starts a new copy, so a replay only ever covers program steps. The notes
// and the print log only grow, so the copies leave them out and keep their
// lengths: the history holds one copy of each, as they grew.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "calculator/Machine.h"
#include "calculator/TraceRow.h"

namespace hp9100::calc {

// Steps between two copies of the machine: a state between them is at most
// this many steps of replay away (some 14 us of arithmetic keys, 1.1 ms of
// sines and logarithms: within a frame), and a copy with the steps after it
// takes some 5 KiB, 5 bytes a step.
inline constexpr int kCheckpointSteps = 1024;
// The memory a history takes at most; its oldest steps drop off beyond it.
// That is some 12.8 million steps of a program run without interruption.
inline constexpr std::size_t kHistoryBytes = std::size_t{64} << 20;

class MachineHistory {
public:
    explicit MachineHistory(std::size_t byteLimit = kHistoryBytes);

    // Machine::Step, recorded. Recording from an earlier step (after
    // StepBack, RunBack or GoToAfter) first drops the steps after it.
    Outcome Step(Machine& machine);
    // Machine::Run, recorded, with the same stops: a halt, a breakpoint
    // (not for the first step) or `limit` steps.
    Outcome Run(Machine& machine, std::uint64_t limit, const Breakpoints& breakpoints = {});

    // Steps are numbered from 0, the first one recorded since the history
    // was made or cleared. The oldest one held, and one past the newest.
    std::uint64_t first() const;
    std::uint64_t end() const { return end_; }
    // How many steps the history holds.
    std::uint64_t size() const { return end_ - first(); }
    // Where the machine stands: before step position(), which is end() after
    // a recorded step.
    std::uint64_t position() const { return position_; }
    // How many steps StepBack can go back from here.
    std::uint64_t reach() const { return position_ - first(); }

    // Stepping back restores the calculator as it was: X, Y, Z, the entry,
    // what is pending, the flag, the counter, the returns, memory, the
    // paper, the notes and the calculator's time. The switches and the
    // simulator's settings stay as the user has set them, and the machine
    // is held stopped there, as at a breakpoint.

    // The machine as it was before the step before position(); false (and
    // the machine left alone) when the history reaches no further back.
    bool StepBack(Machine& machine);
    // Back to the latest step before position() whose address is a
    // breakpoint, as it was before that step ran; or, with none, as far as
    // the history reaches. The number of steps gone back.
    std::uint64_t RunBack(Machine& machine, const Breakpoints& breakpoints);
    // The machine as it was right after `step` (first() <= step < end());
    // position() becomes step + 1.
    void GoToAfter(Machine& machine, std::uint64_t step);

    // The address a step ran at, and its code, without replaying anything.
    int AddressOf(std::uint64_t step) const;
    int CodeOf(std::uint64_t step) const;
    // The rows of up to `count` steps from `step` on (those the history
    // holds), as --trace printed them: one replay for them all.
    std::vector<TraceRow> Rows(std::uint64_t step, std::size_t count) const;
    // The machine exactly as it was right after `step`, switches and
    // settings as they were then, notes and paper included.
    Machine StateAfter(std::uint64_t step) const;

    // Forgets every step, as when a new program is loaded.
    void Clear();
    // Drops the steps after position(), as Step and Run do before they record.
    void DropLater();
    // The memory the history takes, in bytes, and the most it may take.
    std::size_t bytes() const;
    std::size_t byteLimit() const { return byteLimit_; }

private:
    // The notes and the print log as they grew, shared by the copies made
    // while they grew; tearing off the paper (or a machine put back whole)
    // starts new ones.
    struct Records {
        std::vector<AssumptionNote> notes;
        std::vector<PrintedLine> paper;
        std::size_t bytes() const;
    };
    // A copy of the machine before step `first`, and the steps from it on.
    struct Block {
        Machine start;  // without notes and print log
        std::uint64_t first = 0;
        std::shared_ptr<Records> records;
        std::size_t notes = 0;  // the lengths of the notes and the print log at the start
        std::size_t paper = 0;
        int count = 0;
        std::array<std::uint16_t, kCheckpointSteps> steps{};  // address | code << 9
    };

    // Before the first step of a recorded run: drops the later steps, and
    // starts a new copy unless the machine is just as the last step left it.
    void Begin(Machine& machine);
    void NewBlock(Machine& machine);
    void Record(const Outcome& outcome);
    // After the last step of a recorded run, before anything else changes the machine.
    void Finish(Machine& machine);
    // The block holding `step` (first() <= step < end()).
    std::size_t BlockOf(std::uint64_t step) const;
    // The machine as `block` starts, with its notes and print log when `records`.
    static Machine Start(const Block& block, bool records);
    // Copies `from` into `to` but its notes and print log.
    static void CopyWithoutRecords(Machine& from, Machine& to);
    // Makes `state`, the machine at `position` as `block` replayed it, the
    // live machine: its switches and settings stay, and it is held stopped.
    void Hold(Machine& machine, Machine&& state, std::uint64_t position, const Block& block);
    // Goes on from the machine's notes and print log: they grew from the
    // Records of the newest steps, or start new ones.
    void TakeRecords(const Machine& machine);
    void DropOldest();
    void CountFrozenRecords();

    std::size_t byteLimit_;
    std::deque<Block> blocks_;
    std::uint64_t end_ = 0;
    std::uint64_t position_ = 0;
    std::shared_ptr<Records> records_;  // those the newest steps grow
    std::size_t frozenBytes_ = 0;       // of the older Records still in use
    // The machine as the last recorded step left it; invalid after a step
    // back, when the next record starts a copy of its own.
    Machine expected_;
    bool expectedValid_ = false;
    // Where a step back put the machine: the Records its notes and print log
    // come from, and their lengths there.
    std::shared_ptr<Records> positionRecords_;
    std::size_t positionNotes_ = 0;
    std::size_t positionPaper_ = 0;
};

}  // namespace hp9100::calc
