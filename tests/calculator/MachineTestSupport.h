// What the machine's tests share: numbers from text, a machine holding an
// assembled program, keys pressed as the command line presses them, and
// the notes a run recorded.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "assembler/Assembler.h"
#include "calculator/Machine.h"
#include "loading/KeyStatements.h"
#include "loading/ProgramLoad.h"

namespace hp9100::calc::test {

inline Decimal D(const std::string& text) {
    const DecimalResult r = ParseDecimal(text);
    EXPECT_TRUE(r.ok()) << text;
    return r.value;
}

// A machine holding the program of `source` (lines separated by "\n").
inline Machine WithProgram(const std::string& source, const Settings& settings = {}) {
    Machine machine(settings);
    if (source.empty()) return machine;
    std::vector<std::string> lines;
    std::istringstream in(source);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    const AssemblyResult assembly = AssembleLines(lines);
    EXPECT_TRUE(assembly.ok()) << assembly.diagnostic.message;
    LoadAssembly(machine, assembly.codeList);
    return machine;
}

// Presses the keys as the command line does: a run started by CONT goes on
// through its pauses until it halts; an error ends the keys.
inline Outcome Press(Machine& machine, const std::string& keys, std::uint64_t limit = 100000) {
    const KeyStatements statements = ParseKeyStatements(keys);
    EXPECT_TRUE(statements.ok()) << statements.error;
    Outcome last{};
    for (const KeyPress& press : statements.presses) {
        last = PressOn(machine, press);
        while (last.halt != Halt::Error && machine.runState() != RunState::Stopped) {
            last = machine.Run(limit);
            if (last.halt != Halt::Pause && last.halt != Halt::None) break;
        }
        if (last.halt == Halt::Error || last.halt == Halt::StepLimit) break;
    }
    return last;
}

// The steps at which the run noted `rule`, in order.
inline std::vector<int> NoteSteps(const Machine& machine, Rule rule) {
    std::vector<int> steps;
    for (const AssumptionNote& note : machine.notes())
        if (note.rule == rule) steps.push_back(note.step);
    return steps;
}

inline bool HasNote(const Machine& machine, Rule rule) { return !NoteSteps(machine, rule).empty(); }

}  // namespace hp9100::calc::test
