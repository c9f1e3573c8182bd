// The machine at the level of keys: the worked examples of the calculator's
// reference, every assumed rule both ways where it changes a result, and
// numbers stored over program steps.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "MachineTestSupport.h"
#include "calculator/Machine.h"
#include "calculator/MachineDisplay.h"
#include "calculator/RegisterLayout.h"

namespace hp9100::calc {
namespace {

using test::D;
using test::HasNote;
using test::Press;
using test::WithProgram;

// One worked example. Empty expectations are not checked; `registers`
// lists "PAGE REGISTER=VALUE" checks such as "+8=42 -5=1".
struct Example {
    const char* name = "";
    std::string program{};
    std::string keys{};
    std::string x{}, y{}, z{};
    std::string counter{};
    Halt halt = Halt::None;
    std::string registers{};
    bool radians = false;
    bool lastDigit = false;  // X and Y within one unit of the twelfth digit
};

void ExpectNear(const Decimal& actual, const std::string& expected, bool lastDigit,
                const char* which) {
    if (expected.empty()) return;
    const Decimal want = D(expected);
    if (!lastDigit) {
        EXPECT_EQ(ValueText(actual), ValueText(want)) << which;
        return;
    }
    const DecimalResult difference = Subtract(actual, want, Rounding::HalfUp);
    ASSERT_TRUE(difference.ok());
    const DecimalResult unit = Multiply(want, D("1e-11"), Rounding::HalfUp);
    EXPECT_LE(Compare(Abs(difference.value), Abs(unit.value)), 0)
        << which << ' ' << ValueText(actual) << " vs " << expected;
}

const std::string kCircle = "shift up\nmultiply\npi\nmultiply\nend";
const std::string kT9 = "if x<y\n0\n6\nclear x\nstop\nstop\npi\nstop";
const std::string kT10 = "if x=y\npi\nstop\nclear x\nstop";
const std::string kT11Keys =
    "1; enter exp; 3; shift up; 999; shift up; .999999999; add; shift down; end; cont";
const std::string kT11Control =
    "1; enter exp; 3; shift up; 999; shift up; .99999999; add; shift down; end; cont";
const std::string kT13 = "gosub sub\nstop\norg +1.0\nsub: pi\nsub return";
// The Moon Lander's first display, its fuel kept in f, then a pause.
const std::string kT14 = "-50\nshift up\n500\nshift up\n120\nx->[f]\npause\nclear x\nstop";

const std::vector<Example> kExamples = {
    {"T1 circle area r=2", kCircle, "end; 2; cont", "3.14159265359", "12.5663706144", "0", "+0.0",
     Halt::End},
    {"T1 again r=1", kCircle, "end; 2; cont; 1; cont", "", "3.14159265359", "", "+0.0", Halt::End},
    {"T1 again r=10", kCircle, "end; 2; cont; 10; cont", "", "314.159265359", "", "+0.0",
     Halt::End},
    {"T1 again r=3", kCircle, "end; 2; cont; 3; cont", "", "28.2743338823", "", "+0.0", Halt::End},
    {"T2 no stack lift", "", "25; sqrt; shift up; 5; add", "5", "10", "0"},
    {"T3 exponent alone", "", "enter exp; 6", "1000000"},
    {"T3 exponent sign", "", "1; enter exp; 9; chg sign", "1e-9"},
    {"T4 square", "", "3; shift up; multiply", "3", "9"},
    {"T4 cube", "", "3; shift up; multiply; multiply", "3", "27"},
    {"T5 divide", "", "12; shift up; 4; divide", "4", "3", "0"},
    {"T5 subtract", "", "12; shift up; 4; subtract", "4", "8", "0"},
    {"T5 add", "", "12; shift up; 4; add", "4", "16", "0"},
    {"T5 multiply", "", "12; shift up; 4; multiply", "4", "48", "0"},
    {"T6 roll up", "", "3; shift up; 2; shift up; 1; roll up", "3", "1", "2"},
    {"T6 roll down", "", "3; shift up; 2; shift up; 1; roll down", "2", "3", "1"},
    {"T6 shift up", "", "3; shift up; 2; shift up; 1; shift up", "1", "1", "2"},
    {"T6 shift down", "", "3; shift up; 2; shift up; 1; shift down", "2", "3", "3"},
    {"T6 exchange", "", "3; shift up; 2; shift up; 1; x<->y", "2", "1", "3"},
    {"T7 store", "", "42; x->[8]", "42", "", "", "", Halt::None, "+8=42"},
    {"T7 exchange", "", "42; x->[8]; clear x; y<->[8]", "0", "42", "", "", Halt::None, "+8=0"},
    {"T7 letter recall", "", "7; x->[b]; clear x; b", "7"},
    {"T7 clear zeroes e", "", "5; x->[e]; 6; x->[a]; clear; e", "0"},
    {"T7 clear keeps a", "", "5; x->[e]; 6; x->[a]; clear; a", "6"},
    {"T7 recall to X", "", "9; x->[3]; clear x; x<-[3]", "9"},
    {"T7 minus page", "", "1; x->[-5]; 2; x->[a]; a", "2", "", "", "", Halt::None, "-5=1 +5=0"},
    {"T8 polar degrees", "", "3; shift up; 4; to polar", "5", "36.8698976458"},
    {"T8 polar radians", "", "3; shift up; 4; to polar", "5", "0.643501108793", "", "", Halt::None,
     "", true},
    {"T8 back to rect", "", "3; shift up; 4; to polar; to rect", "4", "3", "", "", Halt::None, "",
     false, true},
    {"T9 met", kT9, "2; shift up; 1; end; cont", "3.14159265359", "", "", "+0.8", Halt::Stop},
    {"T9 not met", kT9, "2; shift up; 3; end; cont", "0", "", "", "+0.5", Halt::Stop},
    {"T10 met", kT10, "1; shift up; end; cont", "3.14159265359", "", "", "+0.3", Halt::Stop},
    {"T10 not met", kT10, "2; shift up; 1; end; cont", "0", "", "", "+0.5", Halt::Stop},
    {"T11 twelve nines equal", "if x=y\n0\n4\nstop\npi\nstop", kT11Keys, "3.14159265359", "1000",
     "1000", "+0.6", Halt::Stop},
    {"T11 twelve nines not less", "if x<y\n0\n4\nstop\npi\nstop", kT11Keys, "999.999999999", "1000",
     "1000", "+0.4", Halt::Stop},
    {"T11 eleven nines less", "if x<y\n0\n4\nstop\npi\nstop", kT11Control, "3.14159265359", "", "",
     "+0.6", Halt::Stop},
    {"T12 wrap to minus", "org +d.d\npi\nstop", "goto +d.d; cont", "3.14159265359", "", "", "-0.1",
     Halt::Stop},
    {"T12 wrap to plus", "stop\norg -d.d\npi", "goto -d.d; cont", "3.14159265359", "", "", "+0.1",
     Halt::Stop},
    {"T13 subroutine", kT13, "end; cont", "3.14159265359", "", "", "+0.5", Halt::Stop},
    {"T14 lander waits", kT14, "end; cont", "0", "500", "-50", "+1.2", Halt::Stop},
    {"T14 fuel in f", kT14, "end; cont; f", "120", "500", "-50"},
    {"T15 arcsin", "", "0.5; arc sinx", "30", "0", "0"},
    {"T15 sinh", "", "1; hyper sinx", "1.17520119364", "0", "0"},
    {"T15 ln", "", "10; lnx", "2.30258509299", "0", "0"},
    {"T15 log", "", "2; logx", "0.301029995664", "0", "0"},
    {"T15 e to x", "", "1; ex", "2.71828182846", "0", "0"},
    {"T15 root", "", "2; sqrt", "1.41421356237", "0", "0"},
    {"T16 clear", "", "set flag; arc; 7; x->[f]; clear; 0.5; sinx", "0.00872653549837", "0", "0",
     "", Halt::None, "+f=0"},
};

TEST(MachineExamples, WorkedExamples) {
    for (const Example& row : kExamples) {
        SCOPED_TRACE(row.name);
        Machine machine = WithProgram(row.program);
        machine.SetAngleUnit(row.radians ? AngleUnit::Radians : AngleUnit::Degrees);
        const Outcome outcome = Press(machine, row.keys);
        ExpectNear(machine.x(), row.x, row.lastDigit, "X");
        ExpectNear(machine.y(), row.y, row.lastDigit, "Y");
        ExpectNear(machine.z(), row.z, false, "Z");
        if (!row.counter.empty()) {
            EXPECT_EQ(StepText(machine.counter()), row.counter);
        }
        EXPECT_EQ(outcome.halt, row.halt);
        EXPECT_EQ(machine.error(), MachineError::None);
        // Every example leaves no prefix pending and, after CLEAR, no flag.
        EXPECT_FALSE(machine.arc());
        EXPECT_FALSE(machine.hyper());
        if (std::string(row.name) == "T16 clear") {
            EXPECT_FALSE(machine.flag());
        }
        std::istringstream checks(row.registers);
        for (std::string check; checks >> check;) {
            const size_t equals = check.find('=');
            const int page = check[0] == '-' ? 1 : 0;
            const int r = check[1] <= '9' ? check[1] - '0' : check[1] - 'a' + 10;
            EXPECT_EQ(ValueText(machine.Register(page, r)), ValueText(D(check.substr(equals + 1))))
                << check;
        }
    }
}

// Each assumed rule read both ways, where the reading changes a result.
struct SettingCase {
    const char* name = "";
    std::string setting{};  // NAME=VALUE, or empty for the defaults
    std::string program{};
    std::string keys{};
    Rule rule = Rule::Rounding;  // the note the run must record
    std::string x{}, y{};
    std::string counter{};
    Halt halt = Halt::None;
    MachineError error = MachineError::None;
};

// Calls two deep: a call from inside a call.
const std::string kNested =
    "gosub one\nstop\norg +1.0\none: gosub two\nsub return\ntwo: pi\nsub return";
// A condition not met in front of a three-step address (page, row, column).
const std::string kSkip = "if x<y\ngoto far\nshift up\nstop\norg -1.2\nfar: stop";

const std::vector<SettingCase> kSettingCases = {
    {"depth default", "", kNested, "end; cont", Rule::SubroutineDepth, "3.14159265359", "", "+0.5",
     Halt::Stop},
    {"depth one", "subroutine-depth=1", kNested, "end; cont", Rule::SubroutineDepth, "0", "",
     "+1.4", Halt::Error, MachineError::CallsTooDeep},
    {"skip whole address", "", kSkip, "end; cont", Rule::Skip, "0", "0", "+0.6", Halt::Stop},
    {"skip two", "skip=two", kSkip, "end; cont", Rule::Skip, "2", "2", "+0.6", Halt::Stop},
    {"flag kept", "", "set flag\nif flag\n0\n4\nstop\nstop", "end; cont", Rule::IfFlagClears, "0",
     "", "+0.5", Halt::Stop},
    {"flag cleared", "if-flag-clears=yes", "set flag\nif flag\n0\n4\nstop\nstop", "end; cont",
     Rule::IfFlagClears, "0", "", "+0.5", Halt::Stop},
    {"acc x with f", "", "", "2; shift up; 3; acc+; f", Rule::AccPairing, "3", "2", "", Halt::None},
    {"acc x with e", "acc-pairing=xe-yf", "", "2; shift up; 3; acc+; f", Rule::AccPairing, "2", "2",
     "", Halt::None},
    {"rcl x with f", "", "", "2; x->[f]; 5; x->[e]; rcl", Rule::AccPairing, "2", "5", "",
     Halt::None},
    {"acc minus", "acc-pairing=xe-yf", "", "2; shift up; 3; acc-; e", Rule::AccPairing, "-3", "2",
     "", Halt::None},
    {"fmt halts", "", "fmt\npi\nstop", "end; cont", Rule::Fmt, "0", "", "+0.1", Halt::Error,
     MachineError::Peripheral},
    {"fmt skipped", "fmt=skip", "fmt\npi\nstop", "end; cont", Rule::Fmt, "0", "", "+0.3",
     Halt::Stop},
    {"half up", "", "", "2; shift up; 3; divide", Rule::Rounding, "3", "0.666666666667", "",
     Halt::None},
    {"truncate", "rounding=truncate", "", "2; shift up; 3; divide", Rule::Rounding, "3",
     "0.666666666666", "", Halt::None},
};

TEST(MachineSettings, EachRuleBothWays) {
    for (const SettingCase& row : kSettingCases) {
        SCOPED_TRACE(row.name);
        Settings settings;
        if (!row.setting.empty()) {
            const size_t equals = row.setting.find('=');
            ASSERT_FALSE(ApplySetting(settings, row.setting.substr(0, equals),
                                      row.setting.substr(equals + 1)));
        }
        Machine machine = WithProgram(row.program, settings);
        const Outcome outcome = Press(machine, row.keys);
        ExpectNear(machine.x(), row.x, false, "X");
        ExpectNear(machine.y(), row.y, false, "Y");
        if (!row.counter.empty()) {
            EXPECT_EQ(StepText(machine.counter()), row.counter);
        }
        EXPECT_EQ(outcome.halt, row.halt);
        EXPECT_EQ(machine.error(), row.error);
        EXPECT_TRUE(HasNote(machine, row.rule));
    }
}

TEST(MachineSettings, FlagAfterATestAndPauseLength) {
    Settings clears;
    clears.ifFlagClears = true;
    for (const bool clear : {false, true}) {
        Machine machine =
            WithProgram("set flag\nif flag\n0\n4\nstop\nstop", clear ? clears : Settings{});
        Press(machine, "end; cont");
        EXPECT_EQ(machine.flag(), !clear);
    }
    // The display time of PAUSE counts as the calculator's time; the run does not wait.
    for (const int seconds : {1, 3}) {
        Settings settings;
        settings.pauseSeconds = seconds;
        Machine machine = WithProgram("pause\nstop", settings);
        machine.Press(38);
        machine.Press(39);
        const Outcome pause = machine.Run(100);
        EXPECT_EQ(pause.halt, Halt::Pause);
        EXPECT_EQ(pause.pauseMilliseconds, 1000 * seconds);
        EXPECT_EQ(machine.runState(), RunState::Pausing);
        EXPECT_EQ(machine.Run(100).halt, Halt::Stop);
        // END, CONT, PAUSE and STOP at 2 ms each.
        EXPECT_EQ(machine.calculatorMilliseconds(), 8u + 1000u * static_cast<unsigned>(seconds));
        EXPECT_TRUE(HasNote(machine, Rule::Pause));
    }
    // A key pressed during the pause stops the program before its next step.
    Machine machine = WithProgram("pause\npi\nstop");
    machine.Press(39);
    EXPECT_EQ(machine.Run(100).halt, Halt::Pause);
    EXPECT_EQ(machine.Press(31).halt, Halt::Stop);
    EXPECT_EQ(machine.runState(), RunState::Stopped);
    EXPECT_EQ(StepText(machine.counter()), "+0.1");
    EXPECT_EQ(machine.x(), Decimal{});
}

TEST(MachineSettings, NamesAndValuesOfTheSettings) {
    Settings settings;
    for (const SettingInfo& info : kSettingInfo)
        EXPECT_FALSE(ApplySetting(settings, info.name, SettingValueText(Settings{}, info.rule)))
            << info.name;
    EXPECT_EQ(settings, Settings{});
    EXPECT_TRUE(ApplySetting(settings, "subroutine-depth", "0"));
    EXPECT_TRUE(ApplySetting(settings, "subroutine-depth", "101"));
    EXPECT_TRUE(ApplySetting(settings, "pause", "11"));
    EXPECT_TRUE(ApplySetting(settings, "skip", "three"));
    EXPECT_TRUE(ApplySetting(settings, "colour", "red"));
    EXPECT_FALSE(ApplySetting(settings, "pause", "10"));
    EXPECT_EQ(settings.pauseSeconds, 10);
}

TEST(MachineRules, ImproperOperationsHaltWithTheOperandsUnchanged) {
    struct Row {
        const char* keys;
        MachineError error;
    };
    const std::vector<Row> rows = {
        {"7; shift up; 0; divide", MachineError::Improper},
        {"7; chg sign; sqrt", MachineError::Improper},
        {"0; lnx", MachineError::Improper},
        {"2; arc sinx", MachineError::Improper},
        {"enter exp; 99; shift up; multiply", MachineError::Overflow},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.keys);
        Machine machine;
        Press(machine, row.keys);
        const Decimal x = machine.x();
        const Decimal y = machine.y();
        EXPECT_EQ(machine.error(), row.error);
        EXPECT_TRUE(HasNote(machine, Rule::ImproperOperation));
        // The key that failed left X and Y as they were before it.
        Machine again;
        const std::string keys = row.keys;
        Press(again, keys.substr(0, keys.rfind(';')));
        EXPECT_EQ(x, again.x());
        EXPECT_EQ(y, again.y());
    }
    // In a program the error halts the run, with the counter after the step.
    Machine machine = WithProgram("7\nshift up\n0\ndivide\npi\nstop");
    const Outcome outcome = Press(machine, "end; cont");
    EXPECT_EQ(outcome.halt, Halt::Error);
    EXPECT_EQ(StepText(machine.counter()), "+0.4");
    EXPECT_EQ(ValueText(machine.y()), ValueText(D("7")));
    EXPECT_TRUE(FormatDisplay(machine).x.ends_with("  [improper operation]"));
    // The next key takes the error state away.
    machine.Press(31);
    EXPECT_EQ(machine.error(), MachineError::None);
    EXPECT_EQ(FormatDisplay(machine).x.find('['), std::string::npos);
}

TEST(MachineMemory, ANumberStoredOverStepsRunsAsKeys) {
    // Register 0 holds the steps +0.0 to +0.d; 5 stored there replaces them.
    Machine machine = WithProgram("org +1.0\nstop");
    Press(machine, "5; x->[0]");
    EXPECT_TRUE(machine.HoldsNumber(0, 0));
    const std::array<int, kCharacters> characters = EncodeRegister(D("5"));
    for (int i = 0; i < kCharacters; ++i) EXPECT_EQ(machine.CodeAt(i), characters[size_t(i)]);
    EXPECT_EQ(ValueText(machine.Register(0, 0)), ValueText(D("5")));

    // Run from +0.0: the fourteen characters are digit keys, the leading
    // digit in character 9, then the stop at +1.0.
    const Outcome outcome = Press(machine, "end; cont");
    EXPECT_EQ(outcome.halt, Halt::Stop);
    EXPECT_EQ(StepText(machine.counter()), "+1.1");
    EXPECT_EQ(ValueText(machine.x()), ValueText(D("50000")));
    EXPECT_TRUE(HasNote(machine, Rule::NumberLayout));

    // A step written over the number makes the register hold steps again.
    machine.SetCode(3, 46);
    EXPECT_FALSE(machine.HoldsNumber(0, 0));
}

TEST(MachineMemory, StepsRecalledAsANumberAndUnwrittenMemory) {
    Machine machine = WithProgram("pi\nx->[3]\nclear x\nx<-[3]\nstop");
    Press(machine, "end; cont");
    EXPECT_EQ(ValueText(machine.x()), ValueText(Pi()));
    EXPECT_FALSE(HasNote(machine, Rule::UnwrittenMemory));

    // Recalling the program's own register reads its steps as a number.
    Press(machine, "x<-[0]");
    std::array<int, kCharacters> steps{};
    for (int i = 0; i < kCharacters; ++i) steps[size_t(i)] = machine.CodeAt(i);
    EXPECT_EQ(machine.x(), DecodeRegister(steps));
    EXPECT_TRUE(HasNote(machine, Rule::NumberLayout));

    // Past the program's last step memory holds "0" keys: a note, and the
    // limit ends the run.
    Machine blank = WithProgram("1");
    EXPECT_EQ(Press(blank, "end; cont", 50).halt, Halt::StepLimit);
    EXPECT_EQ(blank.stepsExecuted(), 50u);
    EXPECT_TRUE(HasNote(blank, Rule::UnwrittenMemory));
    EXPECT_EQ(blank.runState(), RunState::Stopped);
}

TEST(MachineKeys, EntryLimits) {
    struct Row {
        const char* keys;
        const char* x;
        const char* shown;  // the X line while keying
        bool noted;
    };
    const std::vector<Row> rows = {
        {"1; 2; .; 5", "12.5", "12.5", false},
        {"0; 0; 7", "7", "7", false},
        {".; 0; 0; 5", "0.005", "0.005", false},
        {"1; .; 5; .; 5", "1.55", "1.55", true},
        {"1234567890; 1234", "123456789012", "123456789012", true},
        {"1.5; enter exp; 1; 2; 3", "1.5e23", "1.5 E+23", true},
        {"2; chg sign; enter exp; 3; chg sign", "-2e-3", "-2 E-03", false},
        {"1; enter exp; 50; chg sign; enter exp", "1e-50", "1 E-50", true},
        {"4; sqrt; chg sign", "-2", "", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.keys);
        Machine machine;
        Press(machine, row.keys);
        EXPECT_EQ(ValueText(machine.x()), ValueText(D(row.x)));
        EXPECT_EQ(machine.entryText(), row.shown);
        EXPECT_EQ(HasNote(machine, Rule::EntryLimits), row.noted);
    }
}

TEST(MachineKeys, Code55IsRecallBeforeARegisterElseHyper) {
    struct Row {
        const char* keys;
        const char* x;
        const char* y;
    };
    const std::vector<Row> rows = {
        // Code 55, a page key and a register: X<-[] of (-)4.
        {"8; x->[-4]; 1; hyper; subtract; 4", "8", "0"},
        // No register after the page key: HYPER, and the page key was +.
        {"1; shift up; hyper; add; sinx", "1.17520119364", "2"},
        // Both prefix orders give the inverse hyperbolic function.
        {"0.5; hyper arc tanx", "0.549306144334", "0"},
        {"0.5; arc; hyper; tanx", "0.549306144334", "0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.keys);
        Machine machine;
        Press(machine, row.keys);
        EXPECT_EQ(ValueText(machine.x()), ValueText(D(row.x)));
        EXPECT_EQ(ValueText(machine.y()), ValueText(D(row.y)));
        EXPECT_FALSE(machine.hyper());
        EXPECT_FALSE(machine.arc());
        EXPECT_TRUE(HasNote(machine, Rule::Code55));
    }
}

TEST(MachineKeys, ControlKeysFromTheKeyboardAndWhileRunning) {
    // IF and RETURN pressed by hand do nothing but leave a note.
    Machine machine;
    Press(machine, "1; if x>y; sub return; 2");
    EXPECT_EQ(ValueText(machine.x()), ValueText(D("2")));
    EXPECT_TRUE(HasNote(machine, Rule::KeyboardIf));

    // GoTo from the keyboard only sets the counter; no page key keeps the page.
    Press(machine, "goto -1.3");
    EXPECT_EQ(StepText(machine.counter()), "-1.3");
    Press(machine, "goto 0.5");
    EXPECT_EQ(StepText(machine.counter()), "-0.5");
    EXPECT_EQ(machine.stepsExecuted(), 0u);

    // While running, keys other than STOP are ignored.
    Machine looping = WithProgram("loop: 1\nadd\ngoto loop");
    looping.Press(39);
    ASSERT_EQ(looping.runState(), RunState::Running);
    looping.Press(46);
    EXPECT_TRUE(HasNote(looping, Rule::KeysWhileRunning));
    EXPECT_EQ(looping.x(), Decimal{});
    EXPECT_EQ(looping.Press(33).halt, Halt::Stop);
    EXPECT_EQ(looping.runState(), RunState::Stopped);
}

TEST(MachineRun, BreakpointsLimitsAndNotesOncePerStep) {
    Machine machine = WithProgram("loop: 1\nadd\ngoto loop");
    Press(machine, "end");
    machine.Press(39);
    Breakpoints breakpoints;
    breakpoints.set(1);
    Outcome outcome = machine.Run(1000, breakpoints);
    EXPECT_EQ(outcome.halt, Halt::Breakpoint);
    EXPECT_EQ(machine.counter(), 1);
    EXPECT_EQ(machine.stepsExecuted(), 1u);
    // CONT goes on past the breakpoint it stopped at, round the loop to it again.
    machine.Press(39);
    outcome = machine.Run(1000, breakpoints);
    EXPECT_EQ(outcome.halt, Halt::Breakpoint);
    EXPECT_EQ(machine.stepsExecuted(), 6u);
    EXPECT_EQ(ValueText(machine.y()), ValueText(D("1")));

    // The limit: exactly that many steps, and each rule noted once.
    machine.Press(39);
    outcome = machine.Run(500);
    EXPECT_EQ(outcome.halt, Halt::StepLimit);
    EXPECT_EQ(machine.stepsExecuted(), 506u);
    int pageNotes = 0;
    for (const AssumptionNote& note : machine.notes())
        if (note.rule == Rule::PageDefault) ++pageNotes;
    EXPECT_EQ(pageNotes, 1);  // the goto's address, at its last step
}

TEST(MachineRun, ReturnsAndAddressesThatCannotBe) {
    Machine empty = WithProgram("pi\nsub return\nstop");
    EXPECT_EQ(Press(empty, "end; cont").halt, Halt::Error);
    EXPECT_EQ(empty.error(), MachineError::EmptyReturn);
    EXPECT_EQ(StepText(empty.counter()), "+0.2");
    EXPECT_TRUE(HasNote(empty, Rule::EmptyReturn));

    Machine ef = WithProgram("if x=y\ne\nstop");
    EXPECT_EQ(Press(ef, "end; cont").halt, Halt::Error);
    EXPECT_EQ(ef.error(), MachineError::NotAnAddress);
    EXPECT_TRUE(HasNote(ef, Rule::EfAfterIf));

    // A call that returns to the step after its address, on the other page.
    Machine far = WithProgram("gosub far\npi\nstop\norg -2.0\nfar: 2\nsub return");
    EXPECT_EQ(Press(far, "end; cont").halt, Halt::Stop);
    EXPECT_EQ(ValueText(far.x()), ValueText(Pi()));
    EXPECT_EQ(far.returnDepth(), 0);
}

// What a debugger asks between two steps: whether an operand is half read,
// and whether it is the address of a call. One letter a step: "-" nothing
// pending, "o" an operand, "c" a call's address.
TEST(MachineRun, OperandAndCallPendingStepByStep) {
    struct Row {
        const char* source;
        const char* pending;
        int depth;  // calls pending after the last of them
    };
    const Row rows[] = {
        {"gosub s\nstop\ns: sub return", "occ-", 1},
        {"goto s\nstop\ns: stop", "oo-", 0},
        {"if x=y\ngosub s\nstop\ns: sub return", "occ-", 1},   // met: x = y = 0
        {"gosub far\nstop\norg -0.0\nfar: stop", "occc-", 1},  // SUB, then the page key
        {"x->[3]\nstop", "o-", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.source);
        Machine machine = WithProgram(row.source);
        std::string pending;
        for (std::size_t i = 0; row.pending[i] != '\0'; ++i) {
            machine.Step();
            pending += machine.collectingCall() ? 'c' : machine.collectingOperand() ? 'o' : '-';
        }
        EXPECT_EQ(pending, row.pending);
        EXPECT_EQ(machine.returnDepth(), row.depth);
    }
    // A GoTo stepped alone, then forgotten: END acts alone and starts afresh.
    Machine machine = WithProgram("goto s\nstop\ns: stop");
    machine.Step();
    machine.DropOperand();
    EXPECT_FALSE(machine.collectingOperand());
    EXPECT_EQ(machine.Press(CodeOf(Key::End)).halt, Halt::None);
    EXPECT_EQ(machine.error(), MachineError::None);
    EXPECT_EQ(machine.counter(), 0);
}

}  // namespace
}  // namespace hp9100::calc

namespace hp9100::calc {
namespace {

// The circle area one step at a time, as the reference's table of T1 gives it.
TEST(MachineRun, CircleAreaStepByStep) {
    Machine machine = WithProgram(kCircle);
    Press(machine, "end; 2");
    struct Row {
        const char* key;
        const char* x;
        const char* y;
    };
    const std::vector<Row> rows = {
        {"Shift Up", "2", "2"},
        {"Multiply", "2", "4"},
        {"Pi", "3.14159265359", "4"},
        {"Multiply", "3.14159265359", "12.5663706144"},
        {"End", "3.14159265359", "12.5663706144"},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        const Outcome outcome = machine.Step();
        EXPECT_EQ(outcome.step, static_cast<int>(i));
        EXPECT_EQ(KeyNameOfCode(outcome.code), rows[i].key);
        EXPECT_EQ(ValueText(machine.x()), ValueText(D(rows[i].x))) << rows[i].key;
        EXPECT_EQ(ValueText(machine.y()), ValueText(D(rows[i].y))) << rows[i].key;
        EXPECT_EQ(outcome.halt, i + 1 == rows.size() ? Halt::End : Halt::None);
    }
    EXPECT_EQ(machine.counter(), 0);
    // END, 2, the four steps and END: 2 + 2 + 2 + 35 + 2 + 35 + 2 ms.
    EXPECT_EQ(machine.calculatorMilliseconds(), 80u);
}

}  // namespace
}  // namespace hp9100::calc
