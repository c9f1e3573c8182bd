// State files: the text of a state as the manual shows it, every state of
// random sessions back as it was, a machine made from a state, a table of
// texts that are no state and why, and the files read and written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <random>
#include <string>
#include <vector>

#include "FileTestSupport.h"
#include "HistorySessions.h"
#include "MachineTestSupport.h"
#include "calculator/StateFile.h"

namespace hp9100::calc {
namespace {

// The circle area in memory, 2 keyed, 10 in f, the flag set, the counter
// at +0.3, FIXED 4 and RADIANS; a number stored over the steps of (-)1.
Machine Sample() {
    Machine machine = test::WithProgram("shift up\nmultiply\npi\nmultiply\nend");
    machine.SetRegister(0, 15, test::D("10"));
    machine.SetRegister(1, 1, test::D("-2.5e-7"));
    machine.Press(2);
    machine.Press(44);  // Set Flag
    machine.SetCounter(3);
    machine.SetFixed(true);
    machine.SetWheel(4);
    machine.SetAngleUnit(AngleUnit::Radians);
    return machine;
}

constexpr char kBlank[] = "codes 00 00 00 00 00 00 00 00 00 00 00 00 00 00\n";
constexpr char kZero[] = "0.00000000000e+00\n";

std::string SampleText() {
    std::string text = "hp9100b-state 1\nR+0=codes 27 36 56 36 46 00 00 00 00 00 00 00 00 00\n";
    for (const char r : std::string("123456789abcd")) text += std::string("R+") + r + "=" + kBlank;
    text += std::string("R+e=") + kZero + "R+f=1.00000000000e+01\n";
    text += std::string("R-0=") + kBlank + "R-1=-2.50000000000e-07\n";
    for (const char r : std::string("23456789abcd")) text += std::string("R-") + r + "=" + kBlank;
    text += std::string("R-e=") + kZero + "R-f=" + kZero;
    text += std::string("X=2.00000000000e+00\nY=") + kZero + "Z=" + kZero;
    text += "flag=1\ncounter=+0.3\ndisplay=fixed\nwheel=4\nangle=radians\nmode=run\n";
    return text;
}

TEST(StateFile, TheTextOfAState) {
    const SavedState state = StateOf(Sample());
    EXPECT_EQ(StateText(state), SampleText());
    const StateRead read = ParseState(SampleText());
    ASSERT_TRUE(read.state) << read.problem.line << ": " << read.problem.reason;
    EXPECT_TRUE(*read.state == state);
}

// Comments, blank lines, CR LF and numbers as they are keyed are read too.
TEST(StateFile, WhatAPersonMayWrite) {
    std::string text = "# saved by hand\n\n" + SampleText();
    text.replace(text.find("R+f=1.00000000000e+01"), 21, "R+f=10");
    text.replace(text.find("X=2.00000000000e+00"), 19, "X=+2.");
    std::string crlf;
    for (const char ch : text) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    for (const std::string& form : {text, crlf, text + "# the end"}) {
        const StateRead read = ParseState(form);
        ASSERT_TRUE(read.state) << read.problem.line << ": " << read.problem.reason;
        EXPECT_TRUE(*read.state == StateOf(Sample()));
    }
}

// Each state of random sessions, through its text and through a machine
// made from it, comes back as it was.
TEST(StateFile, RandomStatesComeBack) {
    for (unsigned seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        test::Session session;
        session.Load(test::RandomImage(rng));
        for (const test::Action& action : test::RandomActions(rng, 300)) {
            session.Do(action);
            const SavedState state = StateOf(session.plain);
            const StateRead read = ParseState(StateText(state));
            ASSERT_TRUE(read.state) << read.problem.line << ": " << read.problem.reason;
            ASSERT_TRUE(*read.state == state) << StateText(state);
            ASSERT_TRUE(StateOf(MachineOf(state, {})) == state) << StateText(state);
        }
    }
}

// A machine from a state is as at power-on but for what the state holds.
TEST(StateFile, AMachineFromAState) {
    Machine source = Sample();
    source.Press(58);  // Arc
    source.Press(36);  // GoTo, waiting for its address
    Settings settings;
    settings.subroutineDepth = 3;
    const Machine machine = MachineOf(StateOf(source), settings);
    EXPECT_EQ(machine.settings().subroutineDepth, 3);
    EXPECT_FALSE(machine.entering() || machine.collectingOperand() || machine.arc());
    EXPECT_TRUE(machine.notes().empty());
    EXPECT_EQ(machine.returnDepth(), 0);
    EXPECT_EQ(ValueText(machine.x()), ValueText(test::D("2")));
    EXPECT_TRUE(machine.flag());
    EXPECT_EQ(machine.counter(), 3);
    EXPECT_EQ(machine.CodeAt(2), 46);  // Pi
    // A register with steps counts as written, its blank steps too (the
    // file has no word for them); a register of fourteen blank steps reads
    // as memory never written.
    EXPECT_TRUE(machine.WrittenAt(4) && machine.WrittenAt(5));
    EXPECT_FALSE(machine.WrittenAt(5 * kCharacters));
    EXPECT_TRUE(machine.HoldsNumber(1, 1));
    EXPECT_EQ(ValueText(machine.Register(1, 1)), ValueText(test::D("-2.5e-7")));
    EXPECT_TRUE(machine.fixed());
    EXPECT_EQ(machine.wheel(), 4);
    EXPECT_EQ(machine.angleUnit(), AngleUnit::Radians);
}

// The PROGRAM/RUN switch is one of the switches a state keeps: a program
// being keyed goes on being keyed where it stood.
TEST(StateFile, TheProgramSwitchComesBack) {
    Machine source = Sample();
    source.SetProgramMode(true);
    const SavedState state = StateOf(source);
    const std::string text = StateText(state);
    EXPECT_NE(text.find("\nmode=program\n"), std::string::npos) << text;
    const StateRead read = ParseState(text);
    ASSERT_TRUE(read.state) << read.problem.reason;
    Machine machine = MachineOf(*read.state, Settings{});
    EXPECT_TRUE(machine.programMode());
    machine.Press(36);  // GoTo, written at +0.3 as a step
    EXPECT_EQ(machine.CodeAt(3), 36);
    EXPECT_EQ(machine.counter(), 4);
}

// Texts that are no state: the line that is wrong and what is wrong there.
struct BadText {
    const char* name;
    std::string from;  // the part of SampleText() to change ("" for the whole text)
    std::string to;
    std::size_t line;
    const char* reason;  // a part of the reason
};

const BadText kBadTexts[] = {
    {"empty", "", "", 0, "empty"},
    {"only comments", "", "# nothing\n\n", 0, "empty"},
    {"another file", "hp9100b-state 1", "[calculator]", 1, "not a state file"},
    {"a later version", "hp9100b-state 1", "hp9100b-state 2", 1, "not a state file"},
    {"a missing register", "R+3=codes 00 00 00 00 00 00 00 00 00 00 00 00 00 00\n", "", 5,
     "R+3= belongs here, not \"R+4=\""},
    {"ends early", "flag=1\ncounter=+0.3\ndisplay=fixed\nwheel=4\nangle=radians\nmode=run\n", "",
     36, "ends before the line flag="},
    {"a name in capitals", "R+f=", "R+F=", 17, "R+f= belongs here"},
    {"not a number", "R+f=1.00000000000e+01", "R+f=1.0.0", 17, "R+f= is a number, not \"1.0.0\""},
    {"a blank in a number", "X=2.00000000000e+00", "X= 2", 34, "X= is a number"},
    {"beyond the range", "Y=0.00000000000e+00", "Y=1e100", 35, "beyond the calculator's range"},
    {"a code above 63", "R+0=codes 27 36", "R+0=codes 27 100", 2,
     "two octal digits, 00 to 77: code 2 is \"100\""},
    {"an octal digit 8", "R+0=codes 27", "R+0=codes 28", 2, "code 1 is \"28\""},
    {"two blanks", "R+0=codes 27", "R+0=codes  27", 2, "one blank before each"},
    {"a blank at the end", "R+0=codes 27 36 56 36 46 00 00 00 00 00 00 00 00 00",
     "R+0=codes 27 36 56 36 46 00 00 00 00 00 00 00 00 00 ", 2, "one blank before each"},
    {"thirteen codes", "R+0=codes 27 36 56 36 46 00 00 00 00 00 00 00 00 00",
     "R+0=codes 27 36 56 36 46 00 00 00 00 00 00 00 00", 2, "holds 13 codes"},
    {"fifteen codes", "R+0=codes 27 36 56 36 46 00 00 00 00 00 00 00 00 00",
     "R+0=codes 27 36 56 36 46 00 00 00 00 00 00 00 00 00 00", 2, "holds 15 codes"},
    {"codes in e", "R+e=0.00000000000e+00", std::string("R+e=") + kBlank, 16,
     "registers e and f hold no steps"},
    {"flag 2", "flag=1", "flag=2", 37, "flag= is 0 or 1"},
    {"a counter in e", "counter=+0.3", "counter=+e.0", 38, "counter= is a step"},
    {"a counter without its page", "counter=+0.3", "counter=0.3", 38, "counter= is a step"},
    {"display", "display=fixed", "display=FIXED", 39, "fixed or floating"},
    {"wheel 10", "wheel=4", "wheel=10", 40, "wheel= is a digit"},
    {"angle", "angle=radians", "angle=rad", 41, "degrees or radians"},
    {"mode", "mode=run", "mode=RUN", 42, "run or program"},
    {"the mode missing", "mode=run\n", "", 41, "ends before the line mode="},
    {"a line too many", "mode=run\n", "mode=run\nX=1\n", 43, "nothing follows"},
};

TEST(StateFile, TextsThatAreNoState) {
    for (const BadText& row : kBadTexts) {
        SCOPED_TRACE(row.name);
        std::string text = SampleText();
        if (row.from.empty()) {
            text = row.to;
        } else {
            ASSERT_NE(text.find(row.from), std::string::npos);
            text.replace(text.find(row.from), row.from.size(), row.to);
        }
        const StateRead read = ParseState(text);
        EXPECT_FALSE(read.state);
        EXPECT_EQ(read.problem.line, row.line);
        EXPECT_NE(read.problem.reason.find(row.reason), std::string::npos) << read.problem.reason;
    }
}

TEST(StateFile, FilesReadAndWritten) {
    hp9100::test::TempDir dir;
    const SavedState state = StateOf(Sample());
    const std::string path = dir.File("session.state");
    ASSERT_TRUE(WriteStateFile(path, state).ok());
    EXPECT_EQ(hp9100::test::ReadBytes(path), SampleText());
    StateFileRead read = ReadStateFile(path);
    ASSERT_TRUE(read.state);
    EXPECT_TRUE(*read.state == state);

    // Never over the program it ran.
    const std::string program = dir.File("circle.asm");
    hp9100::test::WriteBytes(program, "pi\n");
    const Result<void> overProgram = WriteStateFile(program, state, program);
    ASSERT_FALSE(overProgram.ok());
    EXPECT_EQ(overProgram.failure().code, FailureCode::IsSource);
    EXPECT_EQ(hp9100::test::ReadBytes(program), "pi\n");

    // Files that cannot be read as a state, and why.
    hp9100::test::WriteBytes(dir.File("large.state"),
                             SampleText() + std::string(kMaxStateFileBytes, '#'));
    hp9100::test::WriteBytes(dir.File("bad.state"), "hp9100b-state 1\nR+0=1\n");
    std::filesystem::create_directory(dir.File("folder.state"));
    ASSERT_EQ(::mkfifo(dir.File("fifo.state").c_str(), 0600), 0);
    const struct {
        const char* name;
        FailureCode code;
    } kUnreadable[] = {{"missing.state", FailureCode::Missing},
                       {"large.state", FailureCode::TooLarge},
                       {"folder.state", FailureCode::IsFolder},
                       {"fifo.state", FailureCode::NotRegular}};
    for (const auto& row : kUnreadable) {
        SCOPED_TRACE(row.name);
        read = ReadStateFile(dir.File(row.name));
        EXPECT_FALSE(read.state);
        ASSERT_TRUE(read.failure);
        EXPECT_EQ(read.failure->code, row.code);
        EXPECT_EQ(read.failure->path, dir.File(row.name));
    }
    read = ReadStateFile(dir.File("bad.state"));
    EXPECT_FALSE(read.state || read.failure);
    EXPECT_EQ(read.problem.line, 2u);
    EXPECT_EQ(read.problem.reason, "the file ends before the line R+1=, after this one");
}

}  // namespace
}  // namespace hp9100::calc
