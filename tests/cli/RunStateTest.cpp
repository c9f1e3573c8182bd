// hp9100-asm --run with --state and --save-state: a run saved and started
// again gives the same values, a program loaded over a state as a card is
// read, and state files that are refused with their name and the reason.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FileTestSupport.h"
#include "InProcessRun.h"

namespace hp9100 {
namespace {

using test::AsmRun;
using test::HpAsm;

// Sums X into f and Y into e, counts the runs in (-)f, sets the flag.
const std::vector<std::string> kAccumulate = {"acc+",     "y<->[-f]", "1",  "add",
                                              "y<->[-f]", "set flag", "end"};

class RunState : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& text) {
        test::WriteBytes(dir_.File(name), text);
        return dir_.File(name);
    }
    std::string Program(const std::string& name, const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        return Write(name, text);
    }
    test::TempDir dir_;
};

// From the X= line to the report line: values and registers.
std::string Values(const std::string& out) {
    const std::size_t from = out.find("X=");
    const std::size_t to = out.find("\nstopped at");
    const std::size_t waiting = out.find("\nwaiting for keys");
    if (from == std::string::npos) return {};
    return out.substr(from, std::min(to, waiting) - from);
}

TEST_F(RunState, ASavedStateStartsTheNextRun) {
    const std::string program = Program("acc.asm", kAccumulate);
    const std::string state = dir_.File("session.state");
    const AsmRun first = HpAsm({"--run", program, "--keys", "end; 3; shift up; 4; cont", "--values",
                                "--registers", "--save-state", state});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(test::ReadBytes(state).substr(0, 16), "hp9100b-state 1\n");
    // Started from it with no key pressed, the machine is as the first run left it.
    const AsmRun same =
        HpAsm({"--run", program, "--state", state, "--keys", "", "--values", "--registers"});
    ASSERT_EQ(same.status, 0) << same.err;
    EXPECT_EQ(Values(same.out), Values(first.out));
    // A second run goes on from the first: the sums and the count grow.
    const AsmRun second =
        HpAsm({"--run", program, "--state", state, "--keys", "end; 5; shift up; 6; cont",
               "--registers", "--save-state", state});
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_NE(second.out.find("R+e=8.00000000000e+00\n"
                              "R+f=1.00000000000e+01\n"
                              "R-e=0.00000000000e+00\n"
                              "R-f=2.00000000000e+00\n"),
              std::string::npos)
        << second.out;
    EXPECT_NE(test::ReadBytes(state).find("R-f=2.00000000000e+00\n"), std::string::npos);
}

// A state with numbers in every register, and the program read in over it
// as a card is read: registers 0-d of both pages take its steps, e and f,
// X, Y, Z, the flag and the counter keep the state's values.
TEST_F(RunState, TheProgramIsReadInAsACard) {
    std::string text = "hp9100b-state 1\n";
    for (const char page : {'+', '-'})
        for (const char r : std::string("0123456789abcdef"))
            text += std::string("R") + page + r + "=" +
                    (r == 'e'   ? "5"
                     : r == 'f' ? "6"
                                : "7") +
                    (page == '-' ? "0" : "") + "\n";
    text +=
        "X=1.5\nY=-2\nZ=3e-5\nflag=1\ncounter=+1.2\ndisplay=fixed\nwheel=3\nangle=radians\nmode="
        "run\n";
    const std::string state = Write("full.state", text);
    const std::string program = Program("pi.asm", {"pi", "stop"});
    const AsmRun run =
        HpAsm({"--run", program, "--state", state, "--keys", "", "--values", "--registers"});
    ASSERT_EQ(run.status, 0) << run.err;
    // FIXED 3; Z, which would show as 0.000, shows floating.
    EXPECT_EQ(run.out,
              " 3.            e-05\n"
              "        -2.000     \n"
              "         1.500     \n"
              "X=1.50000000000e+00\n"
              "Y=-2.00000000000e+00\n"
              "Z=3.00000000000e-05\n"
              "flag=1\n"
              "counter=+1.2\n"
              "R+e=5.00000000000e+00\n"
              "R+f=6.00000000000e+00\n"
              "R-e=5.00000000000e+01\n"
              "R-f=6.00000000000e+01\n"
              "waiting for keys at +1.2 after 0 steps, 0.0 s on the calculator\n");
    // The switches of the command line turn those of the state.
    const AsmRun switched =
        HpAsm({"--run", program, "--state", state, "--keys", "end; cont", "--float", "--deg"});
    EXPECT_EQ(switched.out.substr(0, switched.out.find("stopped")),
              " 3.            e-05\n"
              "-2.            e+00\n"
              " 3.141 592 654 e+00\n")
        << switched.out;
    // The state's angle unit holds: sin 1.5 in radians.
    const AsmRun sine = HpAsm({"--run", Program("sin.asm", {"sinx", "stop"}), "--state", state,
                               "--keys", "end; cont", "--values"});
    EXPECT_NE(sine.out.find("X=9.97494986604e-01\n"), std::string::npos) << sine.out;
}

// Refused state files: the file's name and why, nothing run, nothing saved.
TEST_F(RunState, StateFilesThatAreRefused) {
    const std::string program = Program("acc.asm", kAccumulate);
    const AsmRun good = HpAsm({"--run", program, "--save-state", dir_.File("good.state")});
    ASSERT_EQ(good.status, 0) << good.err;
    const std::string text = test::ReadBytes(dir_.File("good.state"));
    const auto changed = [&](const std::string& from, const std::string& to) {
        std::string bad = text;
        bad.replace(bad.find(from), from.size(), to);
        return bad;
    };
    Write("missing-line.state", changed("flag=1\n", ""));
    Write("bad-number.state", changed("X=", "X=x"));
    Write("code-64.state", changed("R+1=codes 00", "R+1=codes 100"));
    Write("large.state", text + std::string(8 << 10, '#'));
    std::filesystem::create_directory(dir_.File("folder.state"));
    ASSERT_EQ(::mkfifo(dir_.File("fifo.state").c_str(), 0600), 0);
    const struct {
        const char* name;
        std::string message;
    } kRefused[] = {
        {"missing-line.state", ":37: error: the line flag= belongs here, not \"counter=\""},
        {"bad-number.state", ":34: error: X= is a number, not \"x1.00000000000e+00\""},
        {"code-64.state",
         ":3: error: R+1= holds codes of two octal digits, 00 to 77: code 1 is \"100\""},
        {"large.state", ": too large (more than 8 KiB)"},
        {"folder.state", ": is a directory"},
        {"fifo.state", ": not a regular file"},
        {"none.state", ": no such file"},
    };
    for (const auto& row : kRefused) {
        SCOPED_TRACE(row.name);
        const std::string saved = dir_.File("saved.state");
        const AsmRun run = test::HpAsmIn(dir_.File(""), {"--run", program, "--state", row.name,
                                                         "--values", "--save-state", saved});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        const bool unread = row.message.rfind(": ", 0) == 0;
        EXPECT_EQ(run.err,
                  (unread ? "hp9100-asm: " : "") + std::string(row.name) + row.message + "\n");
        EXPECT_FALSE(std::filesystem::exists(saved));
    }
}

TEST_F(RunState, AStateThatCannotBeSaved) {
    const std::string program = Program("acc.asm", kAccumulate);
    const struct {
        std::string path;
        std::string message;
    } kUnsaved[] = {
        {program, "not written: it is the source file itself"},
        {dir_.File("no/such/folder.state"), "not written: "},
    };
    for (const auto& row : kUnsaved) {
        SCOPED_TRACE(row.path);
        const AsmRun run = HpAsm({"--run", program, "--save-state", row.path});
        EXPECT_EQ(run.status, 2);
        // The run itself happened, and says so.
        EXPECT_NE(run.out.find("stopped at +0.0 by End"), std::string::npos);
        EXPECT_EQ(run.err.rfind("hp9100-asm: " + row.path + ": " + row.message, 0), 0u) << run.err;
    }
    EXPECT_EQ(test::ReadBytes(program).substr(0, 4), "acc+");
    for (const char* option : {"--state", "--save-state"}) {
        const AsmRun twice =
            HpAsm({"--run", program, option, dir_.File("a"), option, dir_.File("b")});
        EXPECT_EQ(twice.status, 2);
        EXPECT_EQ(twice.err, "hp9100-asm: '" + std::string(option) +
                                 "' given twice (try 'hp9100-asm --help')\n");
    }
}

}  // namespace
}  // namespace hp9100
