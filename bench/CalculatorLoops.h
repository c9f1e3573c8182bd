// The loops the calculator's benchmarks run, written once so that the
// history's figures compare with the plain machine's: a loop of stack and
// arithmetic keys and a loop of transcendental functions, each in a machine
// with its counter at (+)0.0.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "assembler/Assembler.h"
#include "calculator/Machine.h"
#include "loading/ProgramLoad.h"
#include "machine/Keys.h"

namespace bench {

// The assembly of `lines`; a benchmark whose program does not assemble
// would measure nothing, so it stops there.
inline hp9100::AssemblyResult Assembled(const std::vector<std::string>& lines) {
    hp9100::AssemblyResult result = hp9100::AssembleLines(lines);
    if (!result.ok()) {
        std::fprintf(stderr, "benchmark program: %s\n", result.diagnostic.message.c_str());
        std::abort();
    }
    return result;
}

enum class Loop {
    // With X = Y = 1 every value stays put, every operation exact: twelve
    // steps a round, the goto and its address included.
    StackArithmetic,
    // Six functions a round of nine steps, from X = 0.5; the values stay in
    // their domains.
    Transcendental,
};

inline hp9100::calc::Machine LoopMachine(Loop loop) {
    using hp9100::CodeOf;
    using hp9100::Key;
    using hp9100::calc::Decimal;
    hp9100::calc::Machine machine;
    if (loop == Loop::StackArithmetic) {
        LoadAssembly(machine, Assembled({"top: shift up", "multiply", "add", "subtract", "x<->y",
                                         "x<->y", "roll up", "roll down", "divide", "goto top"})
                                  .codeList);
        machine.SetX(Decimal{false, 100'000'000'000, 0});
        machine.Press(CodeOf(Key::ShiftUp));  // Y = 1
    } else {
        LoadAssembly(
            machine,
            Assembled({"top: sinx", "cosx", "tanx", "ex", "lnx", "sqrt", "goto top"}).codeList);
        machine.SetX(Decimal{false, 500'000'000'000, -1});
    }
    machine.Press(CodeOf(Key::End));
    return machine;
}

}  // namespace bench
