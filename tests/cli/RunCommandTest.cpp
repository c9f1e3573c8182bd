// hp9100-asm --run, in-process: the display, the values, the report line,
// the notes and the exit statuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../export/ExportTestSupport.h"
#include "InProcessRun.h"
#include "assembler/Assembler.h"
#include "assembler/Listing.h"
#include "export/CardFiles.h"
#include "text/FileIO.h"

namespace hp9100 {
namespace {

using test::AsmRun;
using test::HpAsm;

const std::vector<std::string> kCircle = {"shift up", "multiply", "pi", "multiply", "end"};

class RunCommand : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        test::WriteBytes(dir_.File(name), text);
        return dir_.File(name);
    }
    test::TempDir dir_;
};

// The lines of `text` from the one that starts with `first`.
std::string From(const std::string& text, const std::string& first) {
    const size_t at = text.find(first);
    return at == std::string::npos ? "" : text.substr(at);
}

TEST_F(RunCommand, CircleAreaValuesReportAndNotes) {
    const std::string file = Write("circle.asm", kCircle);
    const AsmRun run = HpAsm({"--run", file, "--keys", "end; 2; cont", "--values"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(From(run.out, "X="),
              "X=3.14159265359e+00\n"
              "Y=1.25663706144e+01\n"
              "Z=0.00000000000e+00\n"
              "flag=0\n"
              "counter=+0.0\n"
              "stopped at +0.0 by End after 5 steps, 0.1 s on the calculator\n"
              "note: +0.3: a result was cut to twelve digits (rounding=half-up; choices "
              "half-up|truncate)\n"
              "note: +0.4: END as a step halts with the counter at +0.0; CONT as a step does "
              "nothing\n");
    // Three display lines come first: Z at the top, X at the bottom.
    const std::string display = run.out.substr(0, run.out.find("X="));
    EXPECT_EQ(std::count(display.begin(), display.end(), '\n'), 3) << display;
    const AsmRun fixed = HpAsm({"--run", file, "--keys", "end; 2; cont", "--fixed", "8"});
    EXPECT_EQ(fixed.out.substr(0, fixed.out.find("stopped")),
              "  0.000 000 00     \n"
              " 12.566 370 61     \n"
              "  3.141 592 65     \n");
}

TEST_F(RunCommand, RunsAnImportedFileAndTracesSteps) {
    const AssemblyResult program = AssembleLines(kCircle);
    ASSERT_TRUE(program.ok());
    test::WriteBytes(dir_.File("circle.lst"), JoinCrLf(program.listList));
    CardNamesData names;
    ASSERT_TRUE(WriteCardFile(dir_.File("circle.mcf"), names, ProgramKeyCodes(program.codeList)));
    for (const char* name : {"circle.lst", "circle.mcf"}) {
        SCOPED_TRACE(name);
        const AsmRun run =
            HpAsm({"--run", dir_.File(name), "--keys", "end; 3; cont", "--values", "--trace"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find("Y=2.82743338823e+01\n"), std::string::npos) << run.out;
        EXPECT_EQ(run.out.substr(0, run.out.find('\n', run.out.find("+0.1 ")) + 1),
                  "+0.0 27 Shift Up X=3.00000000000e+00 Y=3.00000000000e+00 "
                  "Z=0.00000000000e+00\n"
                  "+0.1 36 Multiply X=3.00000000000e+00 Y=9.00000000000e+00 "
                  "Z=0.00000000000e+00\n");
    }
}

// Registers that hold numbers, +0 to +f and then -0 to -f: e and f always, a
// program register once a number went over its steps, a row of steps never.
TEST_F(RunCommand, RegistersListsEveryNumberInMemoryOrder) {
    // Twelve steps, all in row +0.
    const std::string file =
        Write("store.asm", {"2.5", "x->[d]", "x->[-0]", "4", "x->[e]", "stop"});
    const std::string keys = "end; cont; 7; x->[1]";
    const std::string registers =
        "R+1=7.00000000000e+00\n"
        "R+d=2.50000000000e+00\n"
        "R+e=4.00000000000e+00\n"
        "R+f=0.00000000000e+00\n"
        "R-0=2.50000000000e+00\n"
        "R-e=0.00000000000e+00\n"
        "R-f=0.00000000000e+00\n";
    const AsmRun run = HpAsm({"--run", file, "--keys", keys, "--registers"});
    EXPECT_EQ(run.status, 0) << run.err;
    // Right after the display's three lines.
    const size_t afterDisplay = run.out.find('\n', run.out.find('\n', run.out.find('\n') + 1) + 1);
    EXPECT_EQ(run.out.substr(afterDisplay + 1, registers.size()), registers) << run.out;
    // After the values when both are asked for.
    const AsmRun both = HpAsm({"--run", file, "--keys", keys, "--values", "--registers"});
    EXPECT_EQ(
        From(both.out, "counter=").substr(std::string("counter=+0.c\n").size(), registers.size()),
        registers)
        << both.out;
    const AsmRun without = HpAsm({"--run", file, "--keys", keys, "--values"});
    EXPECT_EQ(without.out.find("R+"), std::string::npos) << without.out;
}

TEST_F(RunCommand, PrintedLinesComeBeforeTheDisplay) {
    const std::string file =
        Write("print.asm", {"pi", "print space", "2.50", "print space", "shift up", "end"});
    const AsmRun run = HpAsm({"--run", file});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, run.out.find("stopped")),
              "print:  3.141 592 654 e+00\n"
              "print:  2.50          e+00\n"
              " 0.            e+00\n"
              " 2.50          e+00\n"
              " 2.50          e+00\n");
    EXPECT_NE(run.out.find("note: +0.1: PRINT/SPACE adds X to the print log and goes on\n"),
              std::string::npos)
        << run.out;
    // FIXED 1: each number ends in column 13 of its line, the blanks after it cut.
    const AsmRun fixed = HpAsm({"--run", file, "--fixed", "1"});
    const std::string pad(11, ' ');
    EXPECT_EQ(fixed.out.substr(0, fixed.out.find('\n', fixed.out.find('\n') + 1) + 1),
              "print: " + pad + "3.1\nprint: " + pad + "2.5\n");
}

TEST_F(RunCommand, ALongRunNotesEachRuleOnceWhereItFirstReliedOnIt) {
    // The 5 stored over the program's own register runs on as its characters
    // (+0.3 to +0.d: 0s, the 5 at +0.9, 0s) and then through memory never
    // written, keying one long number: its 13th digit, at +1.7, is beyond the
    // limit, and so is every digit after it.
    const std::string file = Write("over.asm", {"5", "x->[0]", "stop"});
    const AsmRun run = HpAsm({"--run", file, "--max-steps", "400"});
    EXPECT_EQ(run.status, 3) << run.err;
    EXPECT_EQ(From(run.out, "note:"),
              "note: +0.2: no page key: a register of the (+) page, an address on the counter's "
              "page\n"
              "note: +0.3: a number's characters in a register, read as steps or steps read as a "
              "number\n"
              "note: +1.0: a step the program never wrote runs as the \"0\" key\n"
              "note: +1.7: a key beyond the limits of a number entry, or CHG SIGN outside one\n");
}

TEST_F(RunCommand, SwitchesAndSettings) {
    const std::string file = Write("polar.asm", {"to polar", "stop"});
    const std::vector<std::pair<std::vector<std::string>, std::string>> rows = {
        {{"--deg"}, "Y=3.68698976458e+01\n"},
        {{"--rad"}, "Y=6.43501108793e-01\n"},
        {{"--rad", "--set", "rounding=truncate"}, "Y=6.43501108793e-01\n"},
    };
    for (const auto& [options, expected] : rows) {
        std::vector<std::string> args = {"--run", file, "--keys", "3; shift up; 4; end; cont",
                                         "--values"};
        args.insert(args.end(), options.begin(), options.end());
        const AsmRun run = HpAsm(args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find(expected), std::string::npos) << run.out;
    }
    // The other reading of a rule changes the result and names itself in the note.
    const std::string divide = Write("third.asm", {"2", "shift up", "3", "divide", "stop"});
    const AsmRun truncated = HpAsm({"--run", divide, "--values", "--set", "rounding=truncate"});
    EXPECT_NE(truncated.out.find("Y=6.66666666666e-01\n"), std::string::npos);
    EXPECT_NE(truncated.out.find("(rounding=truncate; choices half-up|truncate)"),
              std::string::npos);
}

TEST_F(RunCommand, ExitStatuses) {
    const std::string circle = Write("circle.asm", kCircle);
    const std::string divide = Write("divide.asm", {"1", "shift up", "0", "divide", "stop"});
    const std::string loop = Write("loop.asm", {"top: 1", "add", "goto top"});
    const std::string broken = Write("broken.asm", {"goto nowhere"});
    struct Row {
        std::vector<std::string> args;
        int status;
        std::string err;  // exactly, or (ending with "*") its beginning
    };
    const std::vector<Row> rows = {
        {{"--run", circle}, 0, ""},
        {{"--run", circle, "--keys", "2; x->[3]"}, 0, ""},
        {{"--run", divide}, 1, ""},
        {{"--run", loop, "--max-steps", "1000"}, 3, ""},
        {{"--run", broken}, 1, broken + ":1: error: *"},
        {{"--run", circle, "--keys", "end; frobnicate; cont"},
         2,
         "hp9100-asm: no key in --keys: 'frobnicate' (try 'hp9100-asm --help')\n"},
        {{"--run", dir_.File("missing.asm")}, 2, "hp9100-asm: " + dir_.File("missing.asm") + ": *"},
        {{"--run", circle, "--set", "skip=three"}, 2, "hp9100-asm: setting 'skip' takes *"},
        {{"--run", circle, "--fixed", "12"}, 2, "hp9100-asm: '--fixed' needs *"},
        {{"--run", circle, "--deg", "--rad"}, 2, "hp9100-asm: '--deg' and '--rad' *"},
        {{"--run", circle, "--bogus"}, 2, "hp9100-asm: unknown option '--bogus' for --run *"},
        {{"--run", circle, "--set", "skip=\x1B[2J"},
         2,
         "hp9100-asm: setting 'skip' takes whole-address|two, not ''$'\\033''[2J' *"},
        {{"--run", circle, "--set", "colour\n=red"},
         2,
         "hp9100-asm: unknown setting 'colour'$'\\n' *"},
        {{"--run"}, 2, "hp9100-asm: --run takes exactly one file *"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.args.back());
        const AsmRun run = HpAsm(row.args);
        EXPECT_EQ(run.status, row.status) << run.out << run.err;
        if (!row.err.empty() && row.err.back() == '*') {
            EXPECT_EQ(run.err.substr(0, row.err.size() - 1), row.err.substr(0, row.err.size() - 1));
        } else {
            EXPECT_EQ(run.err, row.err);
        }
        // Nothing on standard output when the command line or the file is wrong.
        if (row.status == 2) {
            EXPECT_EQ(run.out, "");
        }
    }
    const AsmRun limited = HpAsm({"--run", loop, "--max-steps", "1000"});
    EXPECT_NE(limited.out.find("by the step limit after 1000 steps"), std::string::npos)
        << limited.out;
    const AsmRun improper = HpAsm({"--run", divide});
    EXPECT_NE(improper.out.find("stopped at +0.4 by improper operation after 4 steps"),
              std::string::npos)
        << improper.out;
}

TEST_F(RunCommand, KeysAreStatementsOneALineOrBetweenSemicolons) {
    const std::string file = Write("stop.asm", {"stop"});
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"2; 3", "X=2.30000000000e+01\n"},  // keying a number goes on over ';'
        {"2\nsinx", "X=3.48994967025e-02\n"},
        {"2\r\nshift up\r\n\r\n5; add", "Y=7.00000000000e+00\n"},
        {"\t2 ;; ", "X=2.00000000000e+00\n"},  // blanks and tabs around, empty statements
        {"2 // two", "X=2.00000000000e+00\n"},
        {"", "X=0.00000000000e+00\n"},
    };
    for (const auto& [keys, expected] : rows) {
        SCOPED_TRACE(keys);
        const AsmRun run = HpAsm({"--run", file, "--keys", keys, "--values"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_NE(run.out.find(expected), std::string::npos) << run.out;
    }
}

TEST_F(RunCommand, ProgramModeKeysStepsInAndStepPrgm) {
    // Blank memory and the calculator by hand: T1 keyed in PROGRAM, then run.
    const std::string empty = Write("empty.asm", {});
    const AsmRun circle = HpAsm(
        {"--run", empty, "--keys",
         "end; program; shift up; multiply; pi; multiply; end; run; end; 2; cont", "--values"});
    EXPECT_EQ(circle.status, 0) << circle.err;
    EXPECT_NE(circle.out.find("Y=1.25663706144e+01\n"), std::string::npos) << circle.out;
    EXPECT_NE(circle.out.find("stopped at +0.0 by End after 5 steps"), std::string::npos)
        << circle.out;

    // Left in PROGRAM, the display shows the step the next key writes and
    // the one before it, with their codes in octal; nothing ran.
    const AsmRun keyed = HpAsm({"--run", empty, "--keys", "5; program; pi; stop"});
    EXPECT_EQ(keyed.status, 0) << keyed.err;
    EXPECT_EQ(keyed.out,
              "+0.2             00\n"
              " 0.            e+00\n"
              "+0.1             41\n"
              "waiting for keys at +0.2 after 0 steps, 0.0 s on the calculator\n");

    // STEP PRGM: in PROGRAM past a step unwritten, in RUN one step, traced.
    const std::string file = Write("circle.asm", kCircle);
    const AsmRun stepped = HpAsm({"--run", file, "--keys",
                                  "end; program; step prgm; 1; run; end; 4; step prgm; step prgm",
                                  "--trace", "--values"});
    EXPECT_EQ(stepped.status, 0) << stepped.err;
    EXPECT_EQ(stepped.out.substr(0, stepped.out.find(" X=", stepped.out.find("+0.1 "))),
              "+0.0 27 Shift Up X=4.00000000000e+00 Y=4.00000000000e+00 Z=0.00000000000e+00\n"
              "+0.1 01 1");
    EXPECT_NE(stepped.out.find("counter=+0.2\n"), std::string::npos) << stepped.out;
}

TEST_F(RunCommand, KeysRefuseWhatNoKeyStatementHolds) {
    const std::string file = Write("stop.asm", {"stop"});
    const std::string help = " (try 'hp9100-asm --help')\n";
    const std::string refused = "hp9100-asm: the character ";
    const std::string noKey = "hp9100-asm: no key in --keys: ";
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"\x01", refused + "''$'\\001' in --keys belongs to no key statement" + help},
        {"2\xC3\xA9", refused + "'\xC3\xA9' in --keys belongs to no key statement" + help},
        {"caf\xC3\xA9", refused + "'\xC3\xA9' in --keys belongs to no key statement" + help},
        {"2\x1B[31m", refused + "''$'\\033' in --keys belongs to no key statement" + help},
        {"2\x7F", refused + "''$'\\177' in --keys belongs to no key statement" + help},
        {"2\xFF", refused + "''$'\\377' in --keys belongs to no key statement" + help},
        {"2\v3", refused + "''$'\\v' in --keys belongs to no key statement" + help},
        {"2 3", noKey + "'2 3'" + help},
        {"2; sin\tx", noKey + "'sin'$'\\t''x'" + help},
        {"it's", noKey + "'it'\\''s'" + help},
        {"// a comment", noKey + "'// a comment'" + help},
        {"step", noKey + "'step'" + help},  // STEP PRGM is the two words
        {"program 2", noKey + "'program 2'" + help},
    };
    for (const auto& [keys, err] : rows) {
        SCOPED_TRACE(err);
        const AsmRun run = HpAsm({"--run", file, "--keys", keys});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, err);
    }
}

TEST_F(RunCommand, HelpListsTheSettings) {
    const AsmRun run = HpAsm({"--help"});
    EXPECT_EQ(run.status, 0);
    for (const char* text : {"--run FILE", "subroutine-depth=1..100 (default 5)",
                             "skip=whole-address|two (default whole-address)",
                             "rounding=half-up|truncate (default half-up)"})
        EXPECT_NE(run.out.find(text), std::string::npos) << text;
}

}  // namespace
}  // namespace hp9100
