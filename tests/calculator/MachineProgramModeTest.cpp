// PROGRAM mode: keys written as steps at the counter, STEP PRGM, the
// display's PROGRAM lines, the switch's effect on an entry and a run, the
// counter set from the keyboard in RUN, and a program keyed on the
// calculator that then runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MachineTestSupport.h"
#include "calculator/Machine.h"
#include "calculator/MachineDisplay.h"
#include "calculator/RegisterLayout.h"
#include "machine/StepAddress.h"

namespace hp9100::calc {
namespace {

using test::D;
using test::NoteSteps;
using test::Press;
using test::WithProgram;

struct Written {
    const char* address;
    Key key;
};

// Keys pressed on a machine holding `program`: what memory holds after
// them at the steps listed, where the counter stands and what X holds.
struct KeyingRow {
    const char* name;
    std::string program;
    std::string keys;
    std::vector<Written> memory;
    const char* counter;
    const char* x;
};

const std::vector<KeyingRow> kKeying = {
    {"T1 keyed from +0.0",
     "",
     "end; program; shift up; multiply; pi; multiply; end",
     {{"+0.0", Key::ShiftUp},
      {"+0.1", Key::Multiply},
      {"+0.2", Key::Pi},
      {"+0.3", Key::Multiply},
      {"+0.4", Key::End}},
     "+0.5",
     "0"},
    // GoTo and its address are four steps here, not a jump.
    {"GoTo is a step",
     "",
     "program; goto +1.4",
     {{"+0.0", Key::GoTo}, {"+0.1", Key::Add}, {"+0.2", Key::One}, {"+0.3", Key::Four}},
     "+0.4",
     "0"},
    {"STOP, CONT and the digits are steps",
     "",
     "program; 12; stop; cont",
     {{"+0.0", Key::One}, {"+0.1", Key::Two}, {"+0.2", Key::Stop}, {"+0.3", Key::Cont}},
     "+0.4",
     "0"},
    {"STEP PRGM passes a step without writing",
     "pi\nstop\nclear x",
     "end; program; step prgm; 7",
     {{"+0.0", Key::Pi}, {"+0.1", Key::Seven}, {"+0.2", Key::ClearX}},
     "+0.2",
     "0"},
    {"keying goes on from where GoTo set the counter",
     "",
     "goto +1.3; program; sqrt; subtract; 1",
     {{"+1.3", Key::Sqrt}, {"+1.4", Key::Subtract}, {"+1.5", Key::One}},
     "+1.6",
     "0"},
    {"after (-)d.d the next key overwrites (+)0.0",
     "pi\nstop",
     "goto -d.c; program; 1; 2; 3",
     {{"-d.c", Key::One}, {"-d.d", Key::Two}, {"+0.0", Key::Three}, {"+0.1", Key::Stop}},
     "+0.1",
     "0"},
    {"STEP PRGM wraps too",
     "pi",
     "goto -d.d; program; step prgm; step prgm; 5",
     {{"+0.0", Key::Pi}, {"+0.1", Key::Five}},
     "+0.2",
     "0"},
    // The switch ends the entry: the 4 keyed after it is a new number.
    {"the switch ends a number being keyed",
     "",
     "12; program; 3; run; 4",
     {{"+0.0", Key::Three}},
     "+0.1",
     "4"},
};

TEST(ProgramMode, KeysAreWrittenAtTheCounterAndNothingExecutes) {
    for (const KeyingRow& row : kKeying) {
        SCOPED_TRACE(row.name);
        Machine machine = WithProgram(row.program);
        machine.SetY(D("7"));
        Press(machine, row.keys);
        for (const Written& written : row.memory) {
            SCOPED_TRACE(written.address);
            const int step = ParseStepAddress(written.address);
            EXPECT_EQ(machine.CodeAt(step), CodeOf(written.key));
            EXPECT_TRUE(machine.WrittenAt(step));
        }
        EXPECT_EQ(StepText(machine.counter()), row.counter);
        EXPECT_EQ(ValueText(machine.x()), ValueText(D(row.x)));
        EXPECT_EQ(ValueText(machine.y()), ValueText(D("7")));
        EXPECT_EQ(machine.stepsExecuted(), 0u);
        EXPECT_EQ(machine.runState(), RunState::Stopped);
        EXPECT_TRUE(machine.notes().empty());
    }
}

TEST(ProgramMode, TheSwitchDropsAHalfKeyedOperandAndStopsARun) {
    // GoTo waiting for its address: in PROGRAM the digits are steps, and
    // back in RUN a digit starts a number rather than finishing the address.
    Machine machine;
    machine.Press(CodeOf(Key::GoTo));
    machine.SetProgramMode(true);
    machine.Press(CodeOf(Key::Five));
    machine.SetProgramMode(false);
    EXPECT_FALSE(machine.collectingOperand());
    Press(machine, "6");
    EXPECT_EQ(StepText(machine.counter()), "+0.1");
    EXPECT_EQ(ValueText(machine.x()), ValueText(D("6")));

    // Setting the switch where it stands keeps the entry going.
    Press(machine, "clear x; 1; run; 2");
    EXPECT_EQ(ValueText(machine.x()), ValueText(D("12")));

    // PROGRAM stops a running program, and nothing runs on in it.
    Machine looping = WithProgram("loop: 1\nadd\ngoto loop");
    Press(looping, "end");
    looping.Press(CodeOf(Key::Cont));
    ASSERT_EQ(looping.runState(), RunState::Running);
    looping.SetProgramMode(true);
    EXPECT_EQ(looping.runState(), RunState::Stopped);
    looping.Continue();
    EXPECT_EQ(looping.runState(), RunState::Stopped);
    EXPECT_EQ(looping.Run(100).halt, Halt::None);
    EXPECT_EQ(looping.stepsExecuted(), 0u);
}

TEST(ProgramMode, AKeyedStepIsWrittenMemory) {
    // The run notes memory never written where it enters it: after the
    // keyed step, not at it.
    Machine machine;
    Press(machine, "program; pi; run; end; cont", 10);
    EXPECT_EQ(NoteSteps(machine, Rule::UnwrittenMemory), std::vector<int>{1});

    // A key written into a register that holds a number makes it hold
    // steps again; its other characters are the number's, as they were.
    Machine stored;
    Press(stored, "-2.5; x->[0]; end; program; 7");
    EXPECT_FALSE(stored.HoldsNumber(0, 0));
    const std::array<int, kCharacters> number = EncodeRegister(D("-2.5"));
    EXPECT_EQ(stored.CodeAt(0), CodeOf(Key::Seven));
    for (int step = 1; step < kCharacters; ++step)
        EXPECT_EQ(stored.CodeAt(step), number[static_cast<size_t>(step)]) << step;
}

TEST(ProgramMode, DisplayShowsTheStepAtTheCounterAndTheOneBefore) {
    struct Row {
        const char* name;
        std::string keys;
        DisplayLines lines;
        bool fixed = false;
    };
    // Codes in octal: Shift Up 27, Multiply 36, Pi 56, End 46.
    const std::vector<Row> rows = {
        {"blank memory at +0.0: the step before is -d.d",
         "program",
         {"+0.0             00", " 7.            e+00", "-d.d             00"}},
        {"the step just keyed at the bottom",
         "program; shift up; multiply; pi",
         {"+0.3             00", " 7.            e+00", "+0.2             56"}},
        {"the last step",
         "goto -d.c; program; end",
         {"-d.d             00", " 7.            e+00", "-d.c             46"}},
        {"STEP PRGM shows the step it comes to",
         "program; shift up; multiply; end; run; end; program; step prgm",
         {"+0.1             36", " 7.            e+00", "+0.0             27"}},
        {"Y as the FIXED switch shows it",
         "program; step prgm",
         {"+0.1             00", "          7.00     ", "+0.0             00"},
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Machine machine;
        machine.SetY(D("7"));
        machine.SetFixed(row.fixed);
        Press(machine, row.keys);
        const DisplayLines lines = FormatDisplay(machine);
        EXPECT_EQ(lines.z, row.lines.z);
        EXPECT_EQ(lines.y, row.lines.y);
        EXPECT_EQ(lines.x, row.lines.x);
    }

    // Back in RUN the lines are numbers again.
    Machine machine;
    Press(machine, "2; program; run");
    EXPECT_EQ(FormatDisplay(machine).x, " 2.            e+00");
}

TEST(RunMode, GoToAndEndFromTheKeyboardSetTheCounter) {
    // A call stopped inside its subroutine: GoTo moves the counter and
    // keeps the return; END goes to +0.0 and drops it.
    Machine machine = WithProgram("gosub sub\nstop\norg -4.0\nsub: stop\nsub return");
    Press(machine, "end; cont");
    ASSERT_EQ(StepText(machine.counter()), "-4.1");
    ASSERT_EQ(machine.returnDepth(), 1);
    const struct {
        const char* keys;
        const char* counter;
        int returns;
    } rows[] = {
        {"goto +c.9", "+c.9", 1}, {"goto -0.0", "-0.0", 1},
        {"goto d.d", "-d.d", 1},  // no page key: the counter's page
        {"end", "+0.0", 0},       {"goto 1.2", "+1.2", 0},
    };
    const std::uint64_t steps = machine.stepsExecuted();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.keys);
        Press(machine, row.keys);
        EXPECT_EQ(StepText(machine.counter()), row.counter);
        EXPECT_EQ(machine.returnDepth(), row.returns);
    }
    EXPECT_EQ(machine.stepsExecuted(), steps);
}

TEST(ProgramMode, CircleAreaKeyedOnTheCalculatorRuns) {
    // T1 as the museum's text keys it: RUN, END, PROGRAM, the five keys,
    // RUN, END, a radius and CONT; the area is in Y.
    Machine machine;
    const Outcome outcome =
        Press(machine, "end; program; shift up; multiply; pi; multiply; end; run; end; 2; cont");
    EXPECT_EQ(outcome.halt, Halt::End);
    EXPECT_EQ(ValueText(machine.y()), ValueText(D("12.5663706144")));
    EXPECT_EQ(StepText(machine.counter()), "+0.0");
    EXPECT_EQ(machine.stepsExecuted(), 5u);
    Press(machine, "3; cont");
    EXPECT_EQ(ValueText(machine.y()), ValueText(D("28.2743338823")));
}

TEST(RunMode, StepPrgmExecutesOneStepAndStaysStopped) {
    Machine machine;
    Press(machine, "program; shift up; multiply; pi; pause; multiply; end; run; end; 2");
    struct Row {
        const char* y;
        const char* counter;
        Halt halt;
    };
    const Row rows[] = {
        {"2", "+0.1", Halt::None},
        {"4", "+0.2", Halt::None},
        {"4", "+0.3", Halt::None},
        {"4", "+0.4", Halt::Pause},  // a PAUSE stepped alone waits for nothing
        {"12.5663706144", "+0.5", Halt::None},
        {"12.5663706144", "+0.0", Halt::End},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.counter);
        const Outcome outcome = machine.StepProgram();
        EXPECT_EQ(outcome.halt, row.halt);
        EXPECT_EQ(ValueText(machine.y()), ValueText(D(row.y)));
        EXPECT_EQ(StepText(machine.counter()), row.counter);
        EXPECT_EQ(machine.runState(), RunState::Stopped);
    }
    EXPECT_EQ(machine.stepsExecuted(), 6u);

    // While a program runs it is a key like the others: ignored, and noted.
    Machine looping = WithProgram("loop: 1\nadd\ngoto loop");
    Press(looping, "end");
    looping.Press(CodeOf(Key::Cont));
    const int counter = looping.counter();
    looping.StepProgram();
    EXPECT_EQ(looping.counter(), counter);
    EXPECT_EQ(looping.runState(), RunState::Running);
    EXPECT_EQ(NoteSteps(looping, Rule::KeysWhileRunning), std::vector<int>{kKeyboardStep});
}

}  // namespace
}  // namespace hp9100::calc
