// What memory holds as a program image, and back through the import to a
// source that assembles to the same memory: a program keyed in PROGRAM
// mode, one changed by hand, and one that stored a number over its own
// steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MachineTestSupport.h"
#include "assembler/Assembler.h"
#include "import/Disassembler.h"
#include "loading/ProgramLoad.h"

namespace hp9100::calc {
namespace {

using test::Press;
using test::WithProgram;

struct ImageRow {
    const char* name;
    std::string program;  // assembled into memory first
    std::string keys;     // then pressed
    int steps;            // of the image
    std::vector<std::string> header;
};

const std::vector<ImageRow> kImages = {
    {"T1 keyed on the calculator",
     "",
     "end; program; shift up; multiply; pi; multiply; end",
     5,
     {"// From the calculator's memory, steps +0.0 to +0.4."}},
    // The keyed branch reaches a step the source never wrote: the import
    // labels it.
    {"an assembly with a branch keyed over its first steps",
     "loop: 1\nadd\ngoto loop\norg +2.0\npi\nstop",
     "end; program; goto 2.0",
     30,
     {"// From the calculator's memory, steps +0.0 to +2.1."}},
    // Stored over the program's own register +1: its characters become
    // steps, and the header says which number they were.
    {"a program that stored a number over its steps",
     "-1.5e-12\nx->[1]\nend",
     "end; cont",
     28,
     {"// From the calculator's memory, steps +0.0 to +1.d.",
      "// Register +1 held the number -1.50000000000e-12; its characters are the steps +1.0 to "
      "+1.d."}},
    {"a number stored on the (-) page keeps the blank steps before it",
     "pi\nstop",
     "2; x->[-0]",
     210,
     {"// From the calculator's memory, steps +0.0 to -0.d.",
      "// Register -0 held the number 2.00000000000e+00; its characters are the steps -0.0 to "
      "-0.d."}},
};

TEST(MemoryImage, ImportsToASourceThatAssemblesToTheSameMemory) {
    for (const ImageRow& row : kImages) {
        SCOPED_TRACE(row.name);
        Machine machine = WithProgram(row.program);
        Press(machine, row.keys);
        const ProgramImage image = MemoryImage(machine);
        ASSERT_EQ(image.codes.size(), static_cast<size_t>(row.steps));
        std::vector<std::string> header(image.header.begin(), image.header.end());
        EXPECT_EQ(header, row.header);

        const ImportResult source = DisassembleProgram(image);
        ASSERT_TRUE(source.ok()) << source.diagnostics.front().message;
        const AssemblyResult assembly = AssembleLines(source.lines);
        ASSERT_TRUE(assembly.ok()) << assembly.diagnostic.message;
        Machine again;
        LoadAssembly(again, assembly.codeList);
        for (int step = 0; step < kProgramSteps; ++step)
            ASSERT_EQ(again.CodeAt(step), machine.CodeAt(step)) << StepText(step);
        // The source says where it came from.
        ASSERT_FALSE(source.lines.empty());
        EXPECT_EQ(source.lines.front(), row.header.front());
    }
}

TEST(MemoryImage, EndsAfterTheLastStepWrittenOrReached) {
    Machine blank;
    Press(blank, "2; shift up; goto +3.4");
    EXPECT_TRUE(MemoryImage(blank).codes.empty());
    // A blank step written by hand counts: it is part of the program.
    Press(blank, "program; 0");
    EXPECT_EQ(MemoryImage(blank).codes, std::vector<int>(3 * kCharacters + 4 + 1, 0));

    // Blank memory a branch reaches, or reads its address from, is part of
    // what the source must give back.
    const struct {
        const char* name;
        std::vector<Key> keys;
        const char* last;
    } rows[] = {
        {"a branch to blank memory", {Key::GoTo, Key::Three, Key::Zero}, "+3.0"},
        {"a call to the (-) page",
         {Key::GoTo, Key::SubReturn, Key::Subtract, Key::One, Key::Two},
         "-1.2"},
        {"a condition met into blank memory", {Key::IfFlag, Key::Two, Key::One}, "+2.1"},
        {"GoTo without its address", {Key::Pi, Key::GoTo}, "+0.3"},
        {"a branch back", {Key::Pi, Key::GoTo, Key::Zero, Key::Zero}, "+0.3"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Machine machine;
        machine.SetProgramMode(true);
        for (const Key key : row.keys) machine.Press(CodeOf(key));
        const ProgramImage image = MemoryImage(machine);
        ASSERT_FALSE(image.codes.empty());
        EXPECT_EQ(StepText(static_cast<int>(image.codes.size()) - 1), row.last);
        const ImportResult source = DisassembleProgram(image);
        EXPECT_TRUE(source.ok()) << source.diagnostics.front().message;
    }
}

}  // namespace
}  // namespace hp9100::calc
