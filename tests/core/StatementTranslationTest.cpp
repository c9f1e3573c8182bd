/*
 * Assembles short sources and compares the result with the expected key codes, diagnostics and
 * cell fields. Two tables drive the broad checks, one of sources that must assemble and one of
 * sources that must be refused, and the source text is traced into any failure message. Later
 * tests compare whole cells, because a plain list of key codes cannot show which step carries the
 * label, comment or branch target. The last two tests call NumberToKeys and CommentOf directly,
 * without the assembler.
 */
#include <gtest/gtest.h>

#include <array>

#include "AssemblyHelpers.h"
#include "assembler/StatementTranslation.h"

namespace hp9100 {
namespace {

using test::Assemble;
using test::Codes;
using Steps = std::vector<int>;
using Code = DiagnosticCode;

// Key codes used below.
constexpr int kStop = 33, kRollDown = 25, kArc = 58, kHyper = 55, kCos = 59, kTan = 57, kSin = 56,
              kDot = 17, kE = 10, kChgSign = 26, kEnterExp = 22, kIfXLessY = 42, kGoTo = 36,
              kSubReturn = 63, kMinus = 28;

// A number is keyed digit by digit and its sign comes after the digits, so -1.5e-12 gives 1 . 5
// ChgSign EnterExp 1 2 ChgSign. A plus sign gives no step, and an exponent without digits is
// dropped: 5e and 5e- both leave just 5.
TEST(Statements, AssembleToTheirKeyCodes) {
    struct Row {
        const char* source;
        Steps steps;
    };
    const std::array rows = {
        Row{"STOP", {kStop}},
        Row{"Stop", {kStop}},
        Row{"  \tstop  ", {kStop}},
        Row{"roll     down", {kRollDown}},
        Row{"goto", {}},  // the five register and branch keys alone give no step
        Row{"GoTo", {}},
        Row{"y->[]", {}},
        Row{"x<-[]", {}},
        Row{"7", {7}},
        Row{".", {kDot}},
        Row{"e", {kE}},  // the register key e, not a number
        Row{"12", {1, 2}},
        Row{"1234567890", {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}},
        Row{"1.234567890", {1, kDot, 2, 3, 4, 5, 6, 7, 8, 9, 0}},
        Row{"1e-99", {1, kEnterExp, 9, 9, kChgSign}},
        Row{"-1.5e-12", {1, kDot, 5, kChgSign, kEnterExp, 1, 2, kChgSign}},
        Row{"+2e+3", {2, kEnterExp, 3}},
        Row{"-", {kChgSign}},
        Row{"5e", {5}},
        Row{"5e-", {5}},
        Row{"..", {kDot, kDot}},
        Row{"arc", {kArc}},
        Row{"arc cosx", {kArc, kCos}},
        Row{"hyper", {kHyper}},
        Row{"hyper cosx", {kHyper, kCos}},
        Row{"hyper arc tanx", {kHyper, kArc, kTan}},
        Row{"top: hyper arc sinx one two", {kHyper, kArc, kSin}},  // words after W3 unread
        Row{"x<-[f]", {55, 13}},
        Row{"y->[0]", {32, 0}},
        Row{"x->[a]", {19, 11}},
        Row{"y<->[-3]", {20, kMinus, 3}},  // the (-) page: "-" between key and register
        Row{"stop // x <- [y] /b", {kStop}},
        Row{"stop /b comment", {kStop}},
        Row{"", {}},
        Row{"   // only a comment", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.source);
        const AssemblyResult result = Assemble(row.source);
        // A refused row ends the whole test here, because the code list below has no meaning after
        // a failure; the rows after it are then not tried.
        ASSERT_TRUE(result.ok()) << result.diagnostic.message;
        EXPECT_EQ(Codes(result), row.steps);
    }
}

// Each row keeps its bad statement on the last line, since the line check below expects the
// diagnostic there. Earlier lines only prepare the case: after org 1.0 and stop, step 14 is filled
// and the next free step is 15, so a second org 1.0 would go back over it.
TEST(Statements, RefuseBadLinesWithTheirMessage) {
    struct Row {
        const char* source;
        DiagnosticCode code;
    };
    const std::array rows = {
        Row{"stop now", Code::InvalidInstruction},
        Row{"roll down x", Code::ExtraData},
        Row{"gosub", Code::ExpectingLabel},
        Row{"gotox top", Code::InvalidInstruction},
        Row{"goto nowhere", Code::MissingTarget},
        Row{"t: stop\ngoto t:", Code::MissingTarget},
        Row{"t: stop\ngoto t t", Code::ExtraData},
        Row{"12345678901", Code::InvalidMantissa},
        Row{"1.2345678901", Code::InvalidMantissa},
        Row{"1-2", Code::InvalidMantissa},
        Row{"--5", Code::InvalidMantissa},
        Row{"1e100", Code::InvalidExponent},
        Row{"1e2e3", Code::InvalidExponent},
        Row{"+", Code::InvalidInstruction},
        Row{"e5", Code::InvalidInstruction},
        Row{"12 3", Code::ExtraData},
        Row{"hyper arc", Code::ExpectingTrig},
        Row{"arc foo", Code::ExpectingTrig},
        Row{"arc sinx x", Code::ExtraData},
        Row{"hyper foo", Code::ExpectingArc},
        Row{"hyper sinx x", Code::ExtraData},
        Row{"y->[12]", Code::ExpectingMinus},
        Row{"y->[g]", Code::ExpectingRegister},
        Row{"y->[-G]", Code::ExpectingRegister},  // lower-cased first: g
        Row{"y->[5", Code::InvalidInstruction},
        Row{"y->[]5", Code::InvalidInstruction},
        Row{"y->[] 5", Code::InvalidInstruction},
        Row{"y->[5] 3", Code::ExtraData},
        Row{"y->[-12]", Code::RegisterTooLong},
        Row{"x<-[abc]", Code::RegisterTooLong},
        Row{"org 1", Code::InvalidOrg},
        Row{"org", Code::InvalidOrg},
        Row{"top: org 1.0", Code::OrgWithLabel},
        Row{"org 1.0 x", Code::ExtraData},
        Row{"org 1.0\nstop\norg 1.0", Code::OrgOverwriting},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.source);
        const AssemblyResult result = Assemble(row.source);
        EXPECT_EQ(result.status, AssemblyStatus::RunFailed);
        EXPECT_EQ(result.diagnostic.code, row.code);
        EXPECT_EQ(result.diagnostic.message, DiagnosticText(row.code));
        EXPECT_EQ(result.diagnostic.line, static_cast<int>(SplitLines(row.source).size()) - 1);
        // A failure hands back no partial program: even the stop that stood before a refused
        // second line is in neither list.
        EXPECT_TRUE(result.codeList.empty());
        EXPECT_TRUE(result.listList.empty());
    }
}

// A cell holds, in order, the source line counted from 0, label, key code, branch target, comment,
// source word or register, and Kind. When a statement gives several steps, the label and comment
// go on the first one only. The second step of gosub repeats the target and the word but not the
// comment, and its Kind is G.
TEST(Statements, CellsCarryTheirFields) {
    const AssemblyResult result = Assemble(
        "stop\n"
        "top: 25 // load ~ it\n"
        "y<->[-3] // page\n"
        "x<-[f]\n"
        "gosub top // call\n");
    ASSERT_TRUE(result.ok()) << result.diagnostic.message;
    using Cell = CodeCell;
    const std::vector<Cell> expected = {
        {"0", "", "33", "", "", "stop", "I"},
        {"1", "top", "2", "", "// load ~ it", "25", "I"},  // only the first step of a number
        {"1", "", "5", "", "", "", "I"},                   // carries label and comment
        {"2", "", "20", "", "// page", "3", "I"},
        {"2", "", "28", "", "", "", "I"},
        {"2", "", "3", "", "", "", "I"},
        {"3", "", "55", "", "", "f", "I"},
        {"3", "", "13", "", "", "", "I"},
        {"4", "", "36", "top", "// call", "gosub", "I"},
        {"4", "", "63", "top", "", "gosub", "G"},
        {"4", "", "0", "", "", "", "I"},  // row and column of step 1
        {"4", "", "1", "", "", "", "I"},
    };
    EXPECT_EQ(result.codeList, expected);
}

// The key 36 is left out when the previous statement is a condition key; the comment line and the
// empty line between them do not break the pair. For goto only the two address steps remain, for
// gosub 63 and the address. The stop after the third condition does break the pair, so the last
// goto keeps its 36.
TEST(Statements, ABranchDirectlyAfterAConditionKeyLosesItsGoToStep) {
    const AssemblyResult result = Assemble(
        "top: if x<y\n"
        "// a comment line\n"
        "\n"
        "goto top // again\n"
        "if x<y\n"
        "gosub top\n"
        "if x<y\n"
        "stop\n"
        "goto top\n");
    ASSERT_TRUE(result.ok()) << result.diagnostic.message;
    EXPECT_EQ(Codes(result),
              (Steps{kIfXLessY, 0, 0, kIfXLessY, kSubReturn, 0, 0, kIfXLessY, kStop, kGoTo, 0, 0}));
    // With the 36 gone, the first address step takes over the line, target, comment and word that
    // the 36 would have carried, and IF as its Kind marks the shortened branch.
    const CodeCell& conditional = result.codeList.at(1);
    EXPECT_EQ(conditional, (CodeCell{"3", "", "0", "top", "// again", "goto", "IF"}));
    // Index 4 is the 63 of the conditional gosub, which keeps the Kind it has in an unconditional
    // one.
    EXPECT_EQ(result.codeList.at(4).Kind, "G");
}

// Row 1, column 0 is step 1 * 14 + 0 = 14, so steps 0 to 13 are filled with blank cells before the
// first stop. The negative half starts at 196, so end lands there and the list has 197 cells, with
// steps 16 to 195 blank.
TEST(Statements, OrgLeavesBlankStepsAndMovesForwardOnly) {
    const AssemblyResult result = Assemble("org 1.0\nstop\norg 1.1\nstop\norg -0.0\nend");
    ASSERT_TRUE(result.ok()) << result.diagnostic.message;
    ASSERT_EQ(result.codeList.size(), 197u);
    EXPECT_EQ(result.codeList[0], CodeCell::Blank());
    EXPECT_EQ(result.codeList[14].KeyCode, "33");
    EXPECT_EQ(result.codeList[15].KeyCode, "33");  // an org to the next step itself is allowed
    EXPECT_EQ(result.codeList[196].KeyCode, "38");
}

// The result is key characters, not key codes: E stands where the exponent is entered and M where
// a sign is changed, after the digits it applies to.
TEST(NumberToKeys, WritesKeystrokesOrAMessage) {
    std::optional<DiagnosticCode> error;
    EXPECT_EQ(NumberToKeys("-1.5e-12", error), "1.5ME12M");
    EXPECT_EQ(NumberToKeys("abc", error), "");
    EXPECT_EQ(NumberToKeys("e12", error), "");
    // Text that is not a number gives an empty result without an error, while a number with a bad
    // exponent sets one, so the empty string alone does not tell the two apart. This check must
    // come before the 1e123 call, which writes to the same variable.
    EXPECT_EQ(error, std::nullopt);
    EXPECT_EQ(NumberToKeys("1e123", error), "");
    EXPECT_EQ(error, Code::InvalidExponent);
}

// The comment keeps its marker, its capitals and any further // inside it.
TEST(CommentOf, TakesTheTextFromTheFirstDoubleSlash) {
    EXPECT_EQ(CommentOf("stop // Halt ~ // here"), "// Halt ~ // here");
    EXPECT_EQ(CommentOf("stop /b not a comment field"), "");
    EXPECT_EQ(CommentOf("stop"), "");
}

}  // namespace
}  // namespace hp9100
