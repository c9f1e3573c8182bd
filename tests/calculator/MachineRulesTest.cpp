// The machine to the letter of its reference: the fixed readings noted where
// a run relies on them, a not-met IF in front of each length of address, a
// keyed mantissa of 0 under an exponent, the prefixes a failed trig key
// takes, each rule noted once where a run first relies on it, and the
// calculator's time for LOG.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MachineTestSupport.h"
#include "calculator/Machine.h"

namespace hp9100::calc {
namespace {

using test::D;
using test::HasNote;
using test::NoteSteps;
using test::Press;
using test::WithProgram;

TEST(MachineRules, EachFixedReadingIsNotedWhereTheRunReliesOnIt) {
    struct Row {
        const char* name;
        std::string program;
        std::string keys;
        Rule rule;
        bool noted;
        std::string x;  // X afterwards, when not empty
    };
    const std::vector<Row> rows = {
        {"INT of a negative fraction", "", "2.5; chg sign; intx", Rule::IntOfNegative, true, "-2"},
        {"INT of a negative integer", "", "2; chg sign; intx", Rule::IntOfNegative, false, "-2"},
        {"INT of a positive fraction", "", "2.5; intx", Rule::IntOfNegative, false, "2"},
        {"TO POLAR", "", "3; shift up; 4; to polar", Rule::PolarRect, true, "5"},
        {"TO RECT", "", "30; shift up; 2; to rect", Rule::PolarRect, true, "1.73205080757"},
        {"END as a step", "pi\nend", "end; cont", Rule::EndAsStep, true, "3.14159265359"},
        {"CONT as a step", "cont\npi\nstop", "end; cont", Rule::EndAsStep, true, "3.14159265359"},
        {"END keyed", "", "pi; end", Rule::EndAsStep, false, "3.14159265359"},
        {"PRINT", "", "pi; print space", Rule::Print, true, "3.14159265359"},
        {"a product below the range", "", "1e-50; shift up; 1e-50; multiply", Rule::Underflow, true,
         "1e-50"},
        {"the smallest product", "", "1e-50; shift up; 1e-49; multiply", Rule::Underflow, false,
         "1e-49"},
        {"a difference of zero", "", "1.5; shift up; subtract", Rule::Underflow, false, "1.5"},
        {"e to the x below the range", "", "300; chg sign; ex", Rule::Underflow, true, "0"},
        {"e to the x far below", "", "1000; chg sign; ex", Rule::Underflow, true, "0"},
        {"TO RECT below the range", "", "60; shift up; 1e-99; to rect", Rule::Underflow, true, "0"},
        {"a number keyed below the range", "", ".1; enter exp; 99; chg sign", Rule::Underflow, true,
         "0"},
        {"a number keyed at the bottom", "", "1; enter exp; 99; chg sign", Rule::Underflow, false,
         "1e-99"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Machine machine = WithProgram(row.program);
        Press(machine, row.keys);
        EXPECT_EQ(machine.error(), MachineError::None);
        EXPECT_EQ(HasNote(machine, row.rule), row.noted);
        if (!row.x.empty()) {
            EXPECT_EQ(ValueText(machine.x()), ValueText(D(row.x)));
        }
    }
    // A product below the range is 0 in Y, noted at the step that made it.
    Machine machine = WithProgram("1e-50\nshift up\nmultiply\nstop");
    Press(machine, "end; cont");
    EXPECT_EQ(machine.y(), Decimal{});
    EXPECT_EQ(NoteSteps(machine, Rule::Underflow), (std::vector<int>{6}));
}

// A condition not met in front of each form of address: where the run goes
// on, under each reading of the skip, and whether it was noted.
TEST(MachineRules, ANotMetIfSkipsTheAddressThatFollows) {
    constexpr int kIfXLessY = 42;
    constexpr int kPi = 46;
    constexpr int kStop = 33;
    struct Row {
        const char* name;
        std::vector<int> after;  // the steps after the IF
        int wholeAddress;        // the step the run resumes at, by default
        int strictTwo;           // ... and with skip=two
        bool noted;
    };
    const std::vector<Row> rows = {
        {"two address keys", {0, 5, kPi, kStop}, 3, 3, false},
        {"an ordinary key", {kPi, kStop, kPi, kStop}, 3, 3, false},
        {"page key and two", {27, 0, 5, kPi, kStop}, 4, 3, true},
        {"minus page key and two", {28, 1, 2, kPi, kStop}, 4, 3, true},
        {"SUB and two", {63, 0, 5, kPi, kStop}, 4, 3, true},
        {"SUB, page key and two", {63, 28, 0, 5, kPi, kStop}, 5, 3, true},
    };
    for (const Row& row : rows) {
        for (const SkipRule skip : {SkipRule::WholeAddress, SkipRule::StrictTwo}) {
            SCOPED_TRACE(std::string(row.name) +
                         (skip == SkipRule::StrictTwo ? " skip=two" : " whole address"));
            Settings settings;
            settings.skip = skip;
            Machine machine(settings);
            std::vector<int> codes = {kIfXLessY};
            codes.insert(codes.end(), row.after.begin(), row.after.end());
            machine.Load(codes);
            // X = Y = 0: X < Y is not met.
            const Outcome outcome = machine.Step();
            EXPECT_EQ(outcome.halt, Halt::None);
            EXPECT_FALSE(machine.collectingOperand());
            EXPECT_EQ(machine.counter(),
                      skip == SkipRule::WholeAddress ? row.wholeAddress : row.strictTwo);
            EXPECT_EQ(NoteSteps(machine, Rule::Skip),
                      row.noted ? std::vector<int>{0} : std::vector<int>{});
        }
    }
}

TEST(MachineRules, AKeyedMantissaOfZeroStaysZeroUnderAnExponent) {
    struct Row {
        const char* keys;
        const char* x;
    };
    const std::vector<Row> rows = {
        {"0; enter exp; 5", "0"},   {"0e5", "0"},
        {".; enter exp; 5", "0"},   {"0.0; enter exp; 5; chg sign", "0"},
        {"enter exp; 5", "1e5"},    {"2; enter exp; 5", "2e5"},
        {"0.5; enter exp; 1", "5"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.keys);
        Machine machine;
        Press(machine, "7; shift up");  // X and Y hold something else before the entry
        Press(machine, row.keys);
        EXPECT_EQ(ValueText(machine.x()), ValueText(D(row.x)));
    }
    // The source line 0e5 keys 0, ENTER EXP, 5, and runs to 0 as well.
    Machine machine = WithProgram("7\nshift up\n0e5\nstop");
    EXPECT_EQ(machine.CodeAt(2), 0);
    EXPECT_EQ(machine.CodeAt(3), 22);
    EXPECT_EQ(machine.CodeAt(4), 5);
    Press(machine, "end; cont");
    EXPECT_EQ(ValueText(machine.x()), ValueText(Decimal{}));
    EXPECT_EQ(ValueText(machine.y()), ValueText(D("7")));
}

TEST(MachineRules, ATrigKeyTakesArcAndHyperWhetherItSucceedsOrNot) {
    struct Row {
        const char* failing;
        MachineError error;
    };
    const std::vector<Row> rows = {
        {"2; arc sinx", MachineError::Improper},
        {"0.5; hyper arc cosx", MachineError::Improper},
        {"1000; hyper cosx", MachineError::Overflow},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.failing);
        Machine machine;
        Press(machine, row.failing);
        EXPECT_EQ(machine.error(), row.error);
        EXPECT_FALSE(machine.arc());
        EXPECT_FALSE(machine.hyper());
        // The next SinX is a sine, in degrees.
        Press(machine, "0.5; sinx");
        EXPECT_EQ(ValueText(machine.x()), ValueText(D("0.00872653549837")));
    }
}

TEST(MachineRules, EachRuleIsNotedOnceWhereTheRunFirstReliedOnIt) {
    const std::string kTwoThirdsTwice = "2\nshift up\n3\ndivide\n2\nshift up\n3\ndivide\nstop";
    struct Row {
        const char* name;
        std::string program;
        std::string keys;
        Rule rule;
        std::vector<int> steps;  // of the rule's notes, in order
        std::uint64_t limit = 100000;
    };
    const std::vector<Row> rows = {
        // Three register statements without a page key, the program run twice.
        {"registers of the (+) page",
         "1\nx->[5]\ny->[6]\nx<-[5]\nend",
         "end; cont; cont",
         Rule::PageDefault,
         {2}},
        // 2 / 3 twice: 0.666666666667, where truncating gives ...666.
        {"two results cut to twelve digits", kTwoThirdsTwice, "end; cont", Rule::Rounding, {3}},
        {"CHG SIGN outside an entry, twice",
         "chg sign\nchg sign\nstop",
         "end; cont",
         Rule::EntryLimits,
         {0}},
        // Two stretches of blank memory, each run through twice.
        {"memory never written",
         "1\norg +5.0\n2",
         "end; cont",
         Rule::UnwrittenMemory,
         {1},
         2 * kProgramSteps},
        // The number 5 over the program's own register: the run goes on
        // through its fourteen characters, read as steps.
        {"a number's characters run as steps",
         "5\nx->[0]\nstop",
         "end; cont",
         Rule::NumberLayout,
         {3},
         40},
        // A key pressed by hand and a step of the program each have their note.
        {"the keyboard apart from the program",
         "x->[5]\nend",
         "x->[6]; end; cont; x->[7]",
         Rule::PageDefault,
         {kKeyboardStep, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Machine machine = WithProgram(row.program);
        Press(machine, row.keys, row.limit);
        EXPECT_EQ(NoteSteps(machine, row.rule), row.steps);
    }
    // Once the notes are forgotten, the next run notes its rules again.
    Machine machine = WithProgram(kTwoThirdsTwice);
    Press(machine, "end; cont");
    machine.ClearNotes();
    EXPECT_TRUE(machine.notes().empty());
    Press(machine, "end; cont");
    EXPECT_EQ(NoteSteps(machine, Rule::Rounding), std::vector<int>{3});
}

TEST(MachineRules, LogCountsTheTimeOfAKeyWithoutAFigure) {
    struct Row {
        const char* keys;
        std::uint64_t milliseconds;
    };
    // The digit 2 ms, then the function.
    const std::vector<Row> rows = {{"2; logx", 4}, {"2; lnx", 58}, {"2; ex", 143}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.keys);
        Machine machine;
        Press(machine, row.keys);
        EXPECT_EQ(machine.calculatorMilliseconds(), row.milliseconds);
    }
}

}  // namespace
}  // namespace hp9100::calc
