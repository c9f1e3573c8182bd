#include <gtest/gtest.h>

#include <random>

#include "AssemblyHelpers.h"
#include "BranchResolution.h"
#include "RandomPrograms.h"
#include "assembler/LabelCheck.h"
#include "assembler/StatementTranslation.h"
#include "machine/StepAddress.h"
#include "text/TextHelpers.h"

namespace hp9100 {
namespace {

using test::Assemble;
using test::Codes;
using test::RandomProgram;
using Steps = std::vector<int>;

constexpr int kGoTo = 36, kSubReturn = 63, kAdd = 27, kSubtract = 28, kStop = 33, kIfXLessY = 42;

// `count` lines of "stop", one step each.
std::string Stops(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "stop\n";
    return text;
}

Steps CodesAt(const AssemblyResult& result, size_t from, size_t count) {
    const Steps all = Codes(result);
    return Steps(all.begin() + static_cast<std::ptrdiff_t>(from),
                 all.begin() + static_cast<std::ptrdiff_t>(from + count));
}

// Every branch of an assembled program must read as: its key step (or
// condition key), at most one page prefix naming the target's half, and two
// address steps holding the target's row and column.
void ExpectBranchesReachTheirTargets(const CodeList& cells) {
    size_t n = 0;
    while (n < cells.size()) {
        const CodeCell& branch = cells[n];
        if (branch.Kind != "G" && branch.Kind != "IF") {
            ++n;
            continue;
        }
        const int target = FindLabel(cells, branch.Target);
        ASSERT_GE(target, 0) << branch.Target;
        const size_t a = branch.Kind == "G" ? n + 1 : n;
        const int first = KeyCodeValue(cells.at(a));
        const bool prefix = first == kAdd || first == kSubtract;
        const size_t row = prefix ? a + 1 : a;
        const bool targetMinus = target >= kHalfSteps;
        if (prefix)
            EXPECT_EQ(first, targetMinus ? kSubtract : kAdd) << "prefix at step " << a;
        else
            EXPECT_EQ(row + 1 >= kHalfSteps, targetMinus) << "branch at step " << n;
        EXPECT_EQ(KeyCodeValue(cells.at(row)), AddressDigitCode(StepRow(target))) << n;
        EXPECT_EQ(KeyCodeValue(cells.at(row + 1)), AddressDigitCode(StepColumn(target))) << n;
        n = row + 2;
    }
}

TEST(BranchResolution, WorkedExampleInsertsAPrefixAndConsumesTheNearestBlank) {
    // GoTo at step 10, steps 13 to 150 in use, 151 to 199 blank, the label at 200.
    const AssemblyResult result =
        Assemble(Stops(10) + "goto far\n" + Stops(138) + "org -0.4\nfar: end\n");
    ASSERT_TRUE(result.ok()) << result.diagnostic.message;
    EXPECT_EQ(CodesAt(result, 10, 4), (Steps{kGoTo, kSubtract, 0, 4}));
    EXPECT_EQ(result.codeList[151].KeyCode, "33");  // step 150 moved up to 151
    EXPECT_TRUE(result.codeList[152].IsBlank());
    EXPECT_EQ(result.codeList[200].Label, "far");  // behind the gap: not moved
    EXPECT_EQ(result.codeList.size(), 201u);
}

TEST(BranchResolution, SameHalfBranchesTakeTwoAddressSteps) {
    const AssemblyResult result = Assemble("goto t\n" + Stops(12) + "t: stop\n");
    ASSERT_TRUE(result.ok()) << result.diagnostic.message;
    EXPECT_EQ(CodesAt(result, 0, 3), (Steps{kGoTo, 1, 1}));  // step 15 is row 1, column 1

    const AssemblyResult last = Assemble("goto t\norg d.d\nt: stop\n");
    ASSERT_TRUE(last.ok()) << last.diagnostic.message;
    EXPECT_EQ(CodesAt(last, 0, 3), (Steps{kGoTo, 15, 15}));  // step 195: d and d
}

TEST(BranchResolution, CrossHalfBranchesGetTheirPrefix) {
    struct Row {
        const char* name;
        std::string source;
        size_t from;
        Steps steps;
    };
    const std::vector<Row> rows = {
        {"minus half to step 0", "t: stop\norg -0.0\ngoto t\n", 196, {kGoTo, kAdd, 0, 0}},
        {"plus half to step 196", "goto t\norg -0.0\nt: stop\n", 0, {kGoTo, kSubtract, 0, 0}},
        {"gosub", "gosub t\norg -0.0\nt: stop\n", 0, {kGoTo, kSubReturn, kSubtract, 0, 0}},
        {"after a condition key",
         "if x<y\ngo: goto t\norg -0.0\nt: stop\n",
         0,
         {kIfXLessY, kSubtract, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const AssemblyResult result = Assemble(row.source);
        ASSERT_TRUE(result.ok()) << result.diagnostic.message;
        EXPECT_EQ(CodesAt(result, row.from, row.steps.size()), row.steps);
        ExpectBranchesReachTheirTargets(result.codeList);
    }
}

TEST(BranchResolution, ThePrefixOfAConditionalGotoCarriesItsLabel) {
    const AssemblyResult result = Assemble("if x<y\ngo: goto t // far\norg -0.0\nt: goto go\n");
    ASSERT_TRUE(result.ok()) << result.diagnostic.message;
    EXPECT_EQ(result.codeList[1], (CodeCell{"1", "go", "28", "t", "// far", "goto", "IF"}));
    // The branch back finds the label on the prefix step.
    EXPECT_EQ(CodesAt(result, 196, 4), (Steps{kGoTo, kAdd, 0, 1}));
}

TEST(BranchResolution, ALabelBeforeTheFirstBlankMovesAndItsDigitsFollow) {
    // The prefix of the goto moves "t" from step 5 to step 6.
    const AssemblyResult result = Assemble("goto far\ngoto t\nt: stop\norg -0.0\nfar: stop\n");
    ASSERT_TRUE(result.ok()) << result.diagnostic.message;
    EXPECT_EQ(CodesAt(result, 0, 8), (Steps{kGoTo, kSubtract, 0, 0, kGoTo, 0, 7, kStop}));
    EXPECT_EQ(result.codeList[7].Label, "t");
}

TEST(BranchResolution, ALabelPushedIntoTheMinusHalfIsReachedWithAPrefix) {
    // Steps 0 to 195 are all in use and "t" is at step 195. The first goto's
    // prefix pushes "t" to 196, so the second goto, resolved again after the
    // restart, needs a prefix too, which pushes "t" on to 197.
    const AssemblyResult result =
        Assemble("goto far\ngoto t\n" + Stops(189) + "t: stop\norg -1.0\nfar: stop\n");
    ASSERT_TRUE(result.ok()) << result.diagnostic.message;
    EXPECT_EQ(result.codeList[197].Label, "t");
    EXPECT_EQ(CodesAt(result, 0, 8), (Steps{kGoTo, kSubtract, 1, 0, kGoTo, kSubtract, 0, 1}));
    EXPECT_EQ(result.codeList[210].Label, "far");
    ExpectBranchesReachTheirTargets(result.codeList);
}

TEST(BranchResolution, ALabelPushedOverTheMiddleBringsBackAnEarlierBranch) {
    // "t" is at +d.d, step 195, and the blank step the second goto's prefix
    // takes is the one right after it: "t" moves to -0.0. The first goto,
    // resolved before without a prefix, must then get one.
    const AssemblyResult result =
        Assemble("goto t\norg +d.a\ngoto far\nt: stop\norg -1.0\nfar: stop\n");
    ASSERT_TRUE(result.ok()) << result.diagnostic.message;
    EXPECT_EQ(result.codeList[196].Label, "t");
    EXPECT_EQ(CodesAt(result, 0, 4), (Steps{kGoTo, kSubtract, 0, 0}));
    ExpectBranchesReachTheirTargets(result.codeList);
}

TEST(BranchResolution, APrefixNoLongerNeededAfterAShiftStillReachesTheTarget) {
    // The goto's address would end at step 195; its own prefix pushes the
    // last address step to 196, into the target's half.
    const AssemblyResult result = Assemble("org d.b\ngoto far\norg -1.0\nfar: stop\n");
    ASSERT_TRUE(result.ok()) << result.diagnostic.message;
    EXPECT_EQ(CodesAt(result, 193, 4), (Steps{kGoTo, kSubtract, 1, 0}));
    ExpectBranchesReachTheirTargets(result.codeList);
}

TEST(BranchResolution, APrefixNamingTheWrongHalfAfterAShiftIsCorrected) {
    // A goto in the "-" half once reached "t" at +d.d with a "+" prefix; then
    // "t" moved to -0.0. The state such a shift leaves is built on the cells.
    RunState run;
    run.codeList.assign(kProgramSteps, CodeCell::Blank());
    run.codeList[196] = {"0", "t", "27", "", "", "stop", "I"};  // "t" is now at -0.0
    run.codeList[200] = {"1", "", "36", "t", "", "goto", "G"};
    run.codeList[201] = {"1", "", "27", "", "", "", "I"};  // a "+" prefix left behind
    run.codeList[202] = {"1", "", "15", "", "", "", "I"};
    run.codeList[203] = {"1", "", "15", "", "", "", "I"};
    ResolveBranches(run, 1);
    ASSERT_FALSE(run.Failed()) << run.error->message;
    EXPECT_EQ(run.codeList[201].KeyCode, "28");
    EXPECT_EQ(run.codeList[202].KeyCode, "0");
    EXPECT_EQ(run.codeList[203].KeyCode, "0");
    EXPECT_EQ(run.codeList.size(), static_cast<size_t>(kProgramSteps));
}

TEST(BranchResolution, Failures) {
    // Memory full up to step 391: no blank step left for the prefix.
    const AssemblyResult full = Assemble("goto far\n" + Stops(193) + "far: stop\n" + Stops(195));
    EXPECT_EQ(full.diagnostic.code, DiagnosticCode::PagedGotoNoMemory);
    EXPECT_EQ(full.diagnostic.line, 389);  // the last editor line
    EXPECT_EQ(full.diagnostic.step, 0);    // the goto that found no room for its prefix
    EXPECT_TRUE(full.codeList.empty());

    // A label on a line that gives no step is never found; the branch's line is reported.
    const AssemblyResult missing = Assemble("stop\ngoto top\ntop: goto\n");
    EXPECT_EQ(missing.diagnostic.code, DiagnosticCode::LabelNotFound);
    EXPECT_EQ(missing.diagnostic.line, 1);
    EXPECT_EQ(missing.diagnostic.step, 1);
}

// The plain algorithm: scan from step 0, find labels by a linear scan,
// restart from step 0 after every insertion.
void ReferenceResolve(RunState& run, int lastLine) {
    CodeList& cells = run.codeList;
    size_t n = 0;
    while (n < cells.size()) {
        if (cells[n].Kind != "G" && cells[n].Kind != "IF") {
            ++n;
            continue;
        }
        const int b = FindLabel(cells, cells[n].Target);
        const auto fail = [&](DiagnosticCode code, int line) {
            run.error = MakeDiagnostic(code, line);
            run.error->step = static_cast<int>(n);
        };
        if (b < 0) {
            fail(DiagnosticCode::LabelNotFound, std::stoi(cells[n].LineIndex));
            return;
        }
        const size_t a = cells[n].Kind == "G" ? n + 1 : n;
        const int v = KeyCodeValue(cells.at(a));
        const size_t last = v == kAdd || v == kSubtract ? a + 2 : a + 1;
        if (last >= cells.size()) {
            fail(DiagnosticCode::GotoExceedsMemory, lastLine);
            return;
        }
        const std::string prefix = b >= kHalfSteps ? "28" : "27";
        const auto write = [&](size_t at) {
            cells.at(at).KeyCode = std::to_string(AddressDigitCode(StepRow(b)));
            cells.at(at + 1).KeyCode = std::to_string(AddressDigitCode(StepColumn(b)));
        };
        if (last == a + 2) {
            cells[a] =
                CodeCell{cells[a].LineIndex, cells[a].Label,      prefix,       cells[a].Target,
                         cells[a].Comment,   cells[a].SourceText, cells[a].Kind};
            write(a + 1);
            n = a + 3;
        } else if ((last >= kHalfSteps) == (b >= kHalfSteps)) {
            write(a);
            n = a + 2;
        } else {
            CodeCell copy = cells[a];
            copy.KeyCode = prefix;
            cells.insert(cells.begin() + static_cast<std::ptrdiff_t>(a), copy);
            if (!FreeBlankCell(cells, static_cast<int>(a) + 1)) {
                fail(DiagnosticCode::PagedGotoNoMemory, lastLine);
                return;
            }
            n = 0;
        }
    }
}

// Pass 1 alone, leaving memory as pass 2 finds it: in full, 392 cells, or
// as the assembler leaves it, with cells only to the last written step.
RunState RunPass1(const std::string& source, bool inFull = true) {
    const std::vector<std::string> lines = SplitLines(source);
    const SourceScan scan(lines);
    RunState run;
    if (inFull) run.codeList.assign(kProgramSteps, CodeCell::Blank());
    TranslateLines(run, scan, LabelNames(scan));
    return run;
}

TEST(BranchResolution, GivesTheSameProgramAsThePlainScan) {
    std::mt19937 random(42);
    int compared = 0;
    for (int round = 0; round < 600; ++round) {
        // Half of them of every statement, with orgs near the middle.
        const std::string source =
            round % 2 ? RandomProgram(random)
                      : test::RandomStatements(random, test::ProgramShape::Gaps,
                                               150 + static_cast<int>(random() % 240));
        RunState fast = RunPass1(source);
        if (fast.Failed()) continue;
        RunState plain = fast;
        ResolveBranches(fast, 7);
        ReferenceResolve(plain, 7);
        ++compared;
        ASSERT_EQ(fast.error, plain.error) << source;
        if (!fast.Failed()) {
            ASSERT_EQ(fast.codeList, plain.codeList) << source;
        }
    }
    EXPECT_GT(compared, 300);
}

// Memory in full, 392 cells, as the plain algorithm wants it: the steps
// after the cells are blank cells.
CodeList InFull(CodeList cells) {
    if (cells.size() < static_cast<size_t>(kProgramSteps))
        cells.resize(kProgramSteps, CodeCell::Blank());
    return cells;
}

// The assembler gives a cell only to the steps it writes; blank steps after
// them have none. Pass 2 must read them as blank steps, and take them for
// its prefixes, as it does blank cells.
TEST(BranchResolution, BlankStepsWithoutCellsResolveAsBlankCells) {
    std::mt19937 random(392);
    int withPrefixes = 0;
    for (int round = 0; round < 300; ++round) {
        const test::ProgramShape shape =
            round % 2 ? test::ProgramShape::Gaps : test::ProgramShape::RunsOn;
        const std::string source =
            test::RandomStatements(random, shape, 100 + static_cast<int>(random() % 280));
        RunState cells = RunPass1(source, false);
        RunState full = RunPass1(source);
        if (full.Failed()) continue;
        SCOPED_TRACE(source);
        ASSERT_EQ(InFull(cells.codeList), full.codeList);
        ASSERT_TRUE(cells.codeList.empty() || !cells.codeList.back().IsBlank());
        const size_t passOneSteps = cells.codeList.size();
        ResolveBranches(cells, 7);
        ResolveBranches(full, 7);
        ASSERT_EQ(cells.error, full.error);
        if (cells.Failed()) continue;
        ASSERT_EQ(InFull(cells.codeList), full.codeList);
        ASSERT_TRUE(cells.codeList.empty() || !cells.codeList.back().IsBlank());
        // Prefixes that took blank steps without a cell.
        if (cells.codeList.size() > passOneSteps) ++withPrefixes;
    }
    EXPECT_GT(withPrefixes, 50);
}

TEST(BranchResolution, RandomProgramsResolveEveryBranch) {
    std::mt19937 random(9100);
    for (int round = 0; round < 300; ++round) {
        const std::string program = RandomProgram(random);
        const AssemblyResult result = Assemble(program);
        SCOPED_TRACE(program);
        if (!result.ok()) {
            // Only memory can run out on these programs.
            const DiagnosticCode code = result.diagnostic.code;
            EXPECT_TRUE(code == DiagnosticCode::CodeExceedsMemory ||
                        code == DiagnosticCode::PagedGotoNoMemory ||
                        code == DiagnosticCode::OrgOverwriting)
                << result.diagnostic.message;
            continue;
        }
        ExpectBranchesReachTheirTargets(result.codeList);
        if (HasFailure()) break;
    }
}

}  // namespace
}  // namespace hp9100
