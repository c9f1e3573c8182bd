// What the parts of the machine share beside its class: the order the
// counter runs in, what a key that halts with an error gives back, and how
// its records compare.
#pragma once

#include "calculator/Machine.h"
#include "machine/Memory.h"

namespace hp9100::calc::internal {

// The step after `step`: (-)d.d is followed by (+)0.0.
constexpr int NextStep(int step) { return step + 1 == kProgramSteps ? 0 : step + 1; }

// The register (page * 16 + r) whose characters hold a step.
constexpr int RegisterOfStep(int step) { return MemoryIndex(step) / kCharacters; }

// The outcome of every key or step that ends in an error state.
constexpr Outcome ErrorHalt() { return {Halt::Error, -1, -1}; }

// Decimal's == compares values; the state holds the digits keyed too,
// which the display shows.
inline bool SameNumber(const Decimal& a, const Decimal& b) {
    return a == b && a.keyedDigits == b.keyedDigits;
}

// A line of the paper as it reads: the number, with its digits keyed, and
// the switches it was printed with.
inline bool SamePrinted(const PrintedLine& a, const PrintedLine& b) {
    return SameNumber(a.x, b.x) && a.format.fixed == b.format.fixed &&
           a.format.wheel == b.format.wheel;
}

inline bool SameNote(const AssumptionNote& a, const AssumptionNote& b) {
    return a.rule == b.rule && a.step == b.step;
}

}  // namespace hp9100::calc::internal
