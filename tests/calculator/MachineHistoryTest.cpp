// The machine's history: random sessions (programs, steps, runs and what a
// user does between them) recorded and checked against plain machines, the
// way back and forward again, rows as --trace prints them, dropping the
// later steps, clearing, and the bound on its memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "HistorySessions.h"
#include "MachineTestSupport.h"
#include "calculator/MachineHistory.h"

namespace hp9100::calc {
namespace {

using test::Action;
using test::ActionKind;
using test::AfterEditorStep;
using test::Held;
using test::Session;

constexpr int kSessions = 40;
constexpr int kActions = 400;

// What the random sessions went through, so that a test knows it met them.
struct Seen {
    bool entry = false, pending = false, returns = false, arcOrHyper = false, flag = false;
    bool printed = false, tornOff = false, error = false, numberOverSteps = false;
    void Note(const Machine& machine) {
        entry |= machine.entering();
        pending |= machine.collectingOperand();
        returns |= machine.returnDepth() > 0;
        arcOrHyper |= machine.arc() || machine.hyper();
        flag |= machine.flag();
        printed |= !machine.printLog().empty();
        error |= machine.error() != MachineError::None;
        for (int r = 0; r < kProgramRegisters; ++r) numberOverSteps |= machine.HoldsNumber(0, r);
    }
};

void PlaySession(Session& session, unsigned seed, Seen* seen = nullptr) {
    std::mt19937 rng(seed);
    session.Load(test::RandomImage(rng));
    for (const Action& action : test::RandomActions(rng, kActions)) {
        session.Do(action);
        if (seen) {
            seen->Note(session.stepwise);
            seen->tornOff |= action.kind == ActionKind::TearOff && seen->printed;
        }
    }
}

// Recording changes nothing: the history's Step and Run leave the machine
// as the machine's own do, and as one step at a time does.
TEST(MachineHistory, RecordingRunsAsTheMachineDoes) {
    Seen seen;
    for (unsigned seed = 1; seed <= kSessions; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Session session;
        PlaySession(session, seed, &seen);
        EXPECT_TRUE(session.recorded.SameState(session.plain));
        EXPECT_TRUE(session.recorded.SameState(session.stepwise));
        EXPECT_EQ(session.history.end(), session.before.size());
        EXPECT_EQ(session.history.first(), 0u);
        EXPECT_EQ(session.history.position(), session.history.end());
    }
    // The sessions met what the history must bring back.
    EXPECT_TRUE(seen.entry && seen.pending && seen.returns && seen.arcOrHyper && seen.flag)
        << seen.entry << seen.pending << seen.returns << seen.arcOrHyper << seen.flag;
    EXPECT_TRUE(seen.printed && seen.tornOff && seen.error && seen.numberOverSteps);
}

// Back one step at a time from the end to the first step: before each step
// exactly as it was, held stopped, the switches and settings as they are now.
TEST(MachineHistory, StepBackGivesEachStepsStartExactly) {
    for (unsigned seed = 1; seed <= kSessions; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Session session;
        PlaySession(session, seed);
        Machine& machine = session.recorded;
        for (std::size_t i = session.before.size(); i-- > 0;) {
            ASSERT_TRUE(session.history.StepBack(machine)) << "step " << i;
            ASSERT_EQ(session.history.position(), i);
            ASSERT_TRUE(machine.SameState(Held(session.before[i], machine))) << "step " << i;
            EXPECT_EQ(machine.runState(), RunState::Stopped);
        }
        EXPECT_FALSE(session.history.StepBack(machine));
        EXPECT_EQ(session.history.reach(), 0u);
    }
}

// A row's machine, its trace line, its address and code are those of the
// step as it ran.
TEST(MachineHistory, EveryStepAfterwardsAndItsRow) {
    for (unsigned seed = 1; seed <= kSessions; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Session session;
        PlaySession(session, seed);
        const MachineHistory& history = session.history;
        const std::vector<TraceRow> rows = history.Rows(0, session.trace.size() + 5);
        ASSERT_EQ(rows.size(), session.trace.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            ASSERT_EQ(TraceRowText(rows[i]), session.trace[i]) << "step " << i;
            ASSERT_EQ(history.AddressOf(i), rows[i].step);
            ASSERT_EQ(history.CodeOf(i), rows[i].code);
            ASSERT_TRUE(history.StateAfter(i).SameState(session.after[i])) << "step " << i;
        }
        // A window of rows from the middle, as a pane asks for it.
        const std::size_t middle = rows.size() / 2;
        const std::vector<TraceRow> window = history.Rows(middle, 7);
        for (std::size_t k = 0; k < window.size(); ++k)
            EXPECT_EQ(TraceRowText(window[k]), session.trace[middle + k]);
        // A click on a row: the machine after that step, held there.
        Machine& machine = session.recorded;
        for (std::size_t i : {std::size_t{0}, middle, rows.size() - 1}) {
            session.history.GoToAfter(machine, i);
            EXPECT_EQ(session.history.position(), i + 1);
            EXPECT_TRUE(machine.SameState(Held(session.after[i], machine))) << "step " << i;
        }
    }
}

// k steps forward, j back and j forward again give the machine of k
// forward, and record the same steps again.
TEST(MachineHistory, BackAndForwardAgain) {
    std::mt19937 rng(99);
    std::uniform_int_distribution<int> backs(1, 600);
    for (unsigned seed = 1; seed <= kSessions; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Session session;
        PlaySession(session, seed);
        Machine& machine = session.recorded;
        MachineHistory& history = session.history;
        for (int k = 0; k < 700; ++k) AfterEditorStep(machine, history.Step(machine));
        const Machine forward = machine;
        const std::uint64_t end = history.end();
        const std::vector<TraceRow> rows = history.Rows(end - 700, 700);
        const int j = backs(rng);
        for (int i = 0; i < j; ++i) ASSERT_TRUE(history.StepBack(machine));
        for (int i = 0; i < j; ++i) AfterEditorStep(machine, history.Step(machine));
        EXPECT_TRUE(machine.SameState(forward)) << "j=" << j;
        ASSERT_EQ(history.end(), end);
        const std::vector<TraceRow> again = history.Rows(end - 700, 700);
        ASSERT_EQ(again.size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            ASSERT_EQ(TraceRowText(again[i]), TraceRowText(rows[i])) << "row " << i;
    }
}

// Long stretches without a change fill copy after copy: a step at either
// end of a copy's steps, and the rows across them, are as they ran.
TEST(MachineHistory, LongStretchesAcrossCopies) {
    const std::vector<std::uint64_t> samples = {0,    1,    1022, 1023, 1024, 1025, 2047,
                                                2048, 3001, 4095, 4096, 4097, 4999};
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        const std::vector<int> image = test::RandomImage(rng);
        Machine recorded;
        Machine plain;
        recorded.Load(image);
        plain.Load(image);
        MachineHistory history;
        // Odd seeds step as the editor does, even ones run (a loop, so that
        // the run goes on for all its steps).
        const bool running = seed % 2 == 0;
        if (running) {
            const Machine loop = test::WithProgram("loop: 1\nadd\nx->[-3]\nx<->y\ngoto loop");
            std::vector<int> codes;
            for (int step = 0; step < 10; ++step) codes.push_back(loop.CodeAt(step));
            recorded.Load(codes);
            plain.Load(codes);
            recorded.Press(39);
            plain.Press(39);
            ASSERT_EQ(history.Run(recorded, 5000).halt, Halt::StepLimit);
        } else {
            for (int i = 0; i < 5000; ++i) AfterEditorStep(recorded, history.Step(recorded));
        }
        std::vector<Machine> before;
        std::vector<std::string> trace;
        for (std::uint64_t i = 0; i < 5000; ++i) {
            if (std::find(samples.begin(), samples.end(), i) != samples.end())
                before.push_back(plain);
            const Outcome outcome = plain.Step();
            trace.push_back(TraceRowText(TraceRowOf(plain, outcome)));
            if (!running) AfterEditorStep(plain, outcome);
        }
        if (running) plain.Run(0);
        EXPECT_TRUE(recorded.SameState(plain));
        const std::vector<TraceRow> rows = history.Rows(0, 5000);
        ASSERT_EQ(rows.size(), trace.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            ASSERT_EQ(TraceRowText(rows[i]), trace[i]) << "step " << i;
        // One step back from after each sample: the machine before it.
        for (std::size_t k = samples.size(); k-- > 0;) {
            const std::uint64_t step = samples[k];
            history.GoToAfter(recorded, step);
            ASSERT_TRUE(history.StepBack(recorded));
            ASSERT_EQ(history.position(), step);
            ASSERT_TRUE(recorded.SameState(Held(before[k], recorded))) << "step " << step;
        }
    }
}

// A key pressed after stepping back, then a step: the later steps are gone,
// the earlier ones stay, and the new step is the newest.
TEST(MachineHistory, RecordingFromAnEarlierStepDropsTheLaterOnes) {
    Session session;
    PlaySession(session, 7);
    Machine& machine = session.recorded;
    MachineHistory& history = session.history;
    const std::uint64_t end = history.end();
    ASSERT_GT(end, 100u);
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(history.StepBack(machine));
    // Looking back alone drops nothing.
    EXPECT_EQ(history.end(), end);
    machine.Press(46);  // Pi
    const Machine pressed = machine;
    const Outcome outcome = history.Step(machine);
    EXPECT_EQ(history.end(), end - 60 + 1);
    EXPECT_EQ(history.position(), history.end());
    EXPECT_EQ(TraceRowText(history.Rows(end - 60, 1).at(0)),
              TraceRowText(TraceRowOf(machine, outcome)));
    ASSERT_TRUE(history.StepBack(machine));
    EXPECT_TRUE(machine.SameState(Held(pressed, machine)));
    for (std::uint64_t i = end - 60; i-- > end - 90;) {
        ASSERT_TRUE(history.StepBack(machine));
        ASSERT_TRUE(machine.SameState(Held(session.before[i], machine))) << "step " << i;
    }
    // DropLater alone, after a step back.
    history.DropLater();
    EXPECT_EQ(history.end(), end - 90);
}

TEST(MachineHistory, ClearedWhenANewProgramIsLoaded) {
    Session session;
    PlaySession(session, 3);
    MachineHistory& history = session.history;
    ASSERT_GT(history.size(), 0u);
    history.Clear();
    EXPECT_EQ(history.size(), 0u);
    EXPECT_EQ(history.end(), 0u);
    EXPECT_EQ(history.reach(), 0u);
    EXPECT_FALSE(history.StepBack(session.recorded));
    EXPECT_TRUE(history.Rows(0, 10).empty());
    // The next step is step 0 of a new history.
    session.recorded.SetCounter(0);
    history.Step(session.recorded);
    EXPECT_EQ(history.end(), 1u);
    EXPECT_TRUE(history.StepBack(session.recorded));
    EXPECT_EQ(session.recorded.counter(), 0);
}

// Tearing off the paper, and stepping back to before it: the paper comes back.
TEST(MachineHistory, ThePaperComesBack) {
    Machine machine = test::WithProgram("loop: 1\nadd\nprint space\ngoto loop");
    MachineHistory history;
    machine.Press(38);  // End
    // Six steps a round (1, add, print space, goto and its two address
    // keys), a print at steps 2, 8, 14, 20, 26, ... Each CONT starts a copy
    // of the machine, the second one with three lines on its paper.
    machine.Press(39);
    history.Run(machine, 20);
    machine.Press(39);
    history.Run(machine, 10);
    const std::vector<PrintedLine> paper = machine.printLog();
    ASSERT_EQ(paper.size(), 5u);
    machine.ClearPrintLog();
    machine.Press(39);
    history.Run(machine, 10);  // prints at steps 32 and 38
    ASSERT_EQ(machine.printLog().size(), 2u);
    // Before step 30 the paper was torn off already; before step 29 not yet.
    for (int i = 0; i < 10; ++i) history.StepBack(machine);
    EXPECT_TRUE(machine.printLog().empty());
    history.StepBack(machine);
    EXPECT_EQ(machine.printLog().size(), paper.size());
    EXPECT_EQ(machine.printCount(), 5u);
    for (std::size_t i = 0; i < paper.size(); ++i)
        EXPECT_EQ(ValueText(machine.printLog()[i].x), ValueText(paper[i].x));
    // And forward again, to the torn-off paper.
    history.GoToAfter(machine, history.end() - 1);
    EXPECT_EQ(machine.printLog().size(), 2u);
}

// The switches and settings are the user's: a step back keeps them.
TEST(MachineHistory, SwitchesAndSettingsStayWhereTheUserPutThem) {
    Machine machine = test::WithProgram("sinx\nsinx");
    machine.SetX(test::D("90"));
    MachineHistory history;
    history.Step(machine);
    EXPECT_EQ(ValueText(machine.x()), ValueText(test::D("1")));
    machine.SetAngleUnit(AngleUnit::Radians);
    Settings settings;
    settings.rounding = Rounding::Truncate;
    machine.SetSettings(settings);
    history.Step(machine);
    history.StepBack(machine);
    history.StepBack(machine);
    EXPECT_EQ(ValueText(machine.x()), ValueText(test::D("90")));
    EXPECT_EQ(machine.angleUnit(), AngleUnit::Radians);
    EXPECT_EQ(machine.settings().rounding, Rounding::Truncate);
    // The steps as they ran, though, ran in degrees.
    EXPECT_EQ(ValueText(history.Rows(0, 1).at(0).x), ValueText(test::D("1")));
    EXPECT_EQ(history.StateAfter(0).angleUnit(), AngleUnit::Degrees);
}

// The PROGRAM/RUN switch is the user's too; a step keyed in PROGRAM between
// two recorded steps is part of the machine the later one replays from.
TEST(MachineHistory, TheProgramSwitchStaysAndKeyedStepsReplay) {
    Machine machine = test::WithProgram("pi\nclear x\nstop");
    MachineHistory history;
    history.Step(machine);
    machine.SetProgramMode(true);
    machine.Press(CodeOf(Key::Sqrt));  // over the Clear X at +0.1
    machine.SetProgramMode(false);
    machine.SetCounter(1);
    history.Step(machine);
    const std::string root = ValueText(test::D("1.77245385091"));
    EXPECT_EQ(ValueText(machine.x()), root);
    machine.SetProgramMode(true);
    history.StepBack(machine);
    EXPECT_TRUE(machine.programMode());
    EXPECT_EQ(ValueText(machine.x()), ValueText(test::D("3.14159265359")));
    history.GoToAfter(machine, history.end() - 1);
    EXPECT_EQ(ValueText(machine.x()), root);
    EXPECT_TRUE(machine.programMode());
}

// Run Back stops before the latest step at a breakpoint, then the one
// before, and with none left at the start of the history.
TEST(MachineHistory, RunBackToThePreviousBreakpoint) {
    Machine machine = test::WithProgram("loop: 1\nadd\ngoto loop");
    MachineHistory history;
    machine.Press(38);
    Breakpoints breakpoints;
    breakpoints.set(1);  // add
    // Each run starts where the last one stopped, at the breakpoint, and
    // goes round the loop (1, add, goto and its address) to it again.
    std::vector<Machine> started;
    for (int round = 0; round < 4; ++round) {
        machine.Press(39);
        started.push_back(machine);
        ASSERT_EQ(history.Run(machine, 1000, breakpoints).halt, Halt::Breakpoint);
    }
    // The step at the breakpoint ran last when the fourth run began, then
    // when the third and second did: back to before each.
    const std::uint64_t end = history.end();
    EXPECT_EQ(history.RunBack(machine, breakpoints), 5u);
    EXPECT_TRUE(machine.SameState(Held(started[3], machine)));
    EXPECT_EQ(history.position(), end - 5);
    history.RunBack(machine, breakpoints);
    history.RunBack(machine, breakpoints);
    EXPECT_TRUE(machine.SameState(Held(started[1], machine)));
    EXPECT_EQ(machine.counter(), 1);
    // None before the first: the start of the history, before its first step.
    EXPECT_EQ(history.RunBack(machine, breakpoints), 1u);
    EXPECT_EQ(history.position(), 0u);
    EXPECT_EQ(machine.counter(), 0);
    EXPECT_EQ(history.RunBack(machine, breakpoints), 0u);
    // Without breakpoints, Run Back goes as far as the history reaches.
    history.GoToAfter(machine, end - 1);
    EXPECT_EQ(history.RunBack(machine, {}), end);
}

// Under a small bound the oldest steps drop off, and what is left is exact.
TEST(MachineHistory, OldestStepsDropOffBeyondTheBound) {
    constexpr std::size_t kLimit = 96 << 10;
    const Machine program = test::WithProgram("loop: 1\nadd\nx->[e]\ngoto loop");
    std::vector<int> codes;
    for (int s = 0; s < 7; ++s) codes.push_back(program.CodeAt(s));
    // Runs between keys pressed by hand, each run a copy of its own.
    const auto play = [&](Session& session) {
        session.Load(codes);
        for (int round = 0; round < 150; ++round) {
            Action run;
            run.kind = ActionKind::Run;
            run.limit = 400;
            session.Do(run);
            Action key;
            key.kind = ActionKind::Press;
            key.a = round % 10;
            session.Do(key);
        }
    };
    Session first(kLimit);
    first.keepFrom = UINT64_MAX;
    play(first);
    const MachineHistory& held = first.history;
    EXPECT_EQ(held.end(), first.steps);
    EXPECT_GT(held.first(), 0u);
    EXPECT_LE(held.bytes(), kLimit);
    EXPECT_GT(held.bytes(), kLimit - 8 * sizeof(Machine));
    EXPECT_EQ(held.reach(), held.size());
    EXPECT_THROW(static_cast<void>(held.AddressOf(held.first() - 1)), std::out_of_range);

    // The same session again, keeping the machine of the steps still held.
    Session session(kLimit);
    session.keepFrom = held.first();
    play(session);
    MachineHistory& history = session.history;
    ASSERT_EQ(history.first(), held.first());
    Machine& machine = session.recorded;
    for (std::uint64_t i = history.end(); i-- > history.first();) {
        ASSERT_TRUE(history.StepBack(machine));
        ASSERT_TRUE(machine.SameState(Held(session.before[i - session.keepFrom], machine)))
            << "step " << i;
    }
    EXPECT_FALSE(history.StepBack(machine));
}

// The history's own bound holds a million steps of a program run without a stop.
TEST(MachineHistory, AMillionStepsWithin64MiB) {
    Machine machine = test::WithProgram("loop: 1\nadd\ngoto loop");
    MachineHistory history;
    machine.Press(38);
    machine.Press(39);
    history.Run(machine, 1'100'000);
    EXPECT_EQ(history.size(), 1'100'000u);
    EXPECT_LE(history.bytes(), std::size_t{64} << 20);
    EXPECT_EQ(history.first(), 0u);
}

}  // namespace
}  // namespace hp9100::calc
