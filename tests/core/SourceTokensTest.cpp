#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

#include "assembler/Assembler.h"
#include "assembler/SourceTokens.h"

namespace hp9100 {
namespace {

const char* KindName(TokenKind kind) {
    switch (kind) {
        case TokenKind::Label:
            return "label";
        case TokenKind::Key:
            return "key";
        case TokenKind::Number:
            return "number";
        case TokenKind::Register:
            return "register";
        case TokenKind::Branch:
            return "branch";
        case TokenKind::Condition:
            return "condition";
        case TokenKind::Target:
            return "target";
        case TokenKind::Org:
            return "org";
        case TokenKind::Address:
            return "address";
        case TokenKind::Comment:
            return "comment";
        case TokenKind::Ignored:
            return "ignored";
        case TokenKind::Invalid:
            return "invalid";
    }
    return "?";
}

// "kind[text] kind[text] ...", the text cut from the line at each token.
std::string Render(std::string_view line) {
    std::string out;
    for (const SourceToken& token : TokenizeLine(line)) {
        if (!out.empty()) out += ' ';
        out += KindName(token.kind);
        out += '[';
        out += line.substr(static_cast<size_t>(token.begin), static_cast<size_t>(token.length));
        out += ']';
    }
    return out;
}

TEST(SourceTokens, EachWordIsWhatPassOneMakesOfIt) {
    struct Row {
        const char* line;
        const char* tokens;
    };
    const std::array rows = {
        Row{"", ""},
        Row{"loop:   Stop   // note", "label[loop:] key[Stop] comment[// note]"},
        Row{"Roll \t Down", "key[Roll] key[Down]"},
        Row{"IF X<Y", "condition[IF] condition[X<Y]"},
        Row{"goto loop", "branch[goto] target[loop]"},
        Row{"goto", "branch[goto]"},                       // the bare key name: accepted, no step
        Row{"x->[]", "key[x->[]]"},                        // the same
        Row{"gosub", "invalid[gosub]"},                    // "Expecting label"
        Row{"goto loop:", "branch[goto] invalid[loop:]"},  // no line can define such a name
        Row{"goto a b", "branch[goto] target[a] invalid[b]"},
        Row{"x->[3]", "register[x->[3]]"},
        Row{"y<->[-f]", "register[y<->[-f]]"},
        Row{"y->[12]", "invalid[y->[12]]"},  // "Expecting (-)"
        Row{"y->[g]", "invalid[y->[g]]"},
        Row{"y->[5", "invalid[y->[5]"},
        Row{"x->[5] 3", "register[x->[5]] invalid[3]"},
        Row{"-1.5e-12", "number[-1.5e-12]"},
        Row{"1e100", "invalid[1e100]"},              // "Invalid Exponent"
        Row{"12345678901", "invalid[12345678901]"},  // "Invalid mantissa"
        Row{"7", "number[7]"},                       // the key "7", shown as the number it is
        Row{"7 8", "number[7] invalid[8]"},
        Row{"e", "key[e]"},  // the register key, not a number
        Row{"org -1.0", "org[org] address[-1.0]"},
        Row{"org 1", "org[org] invalid[1]"},
        Row{"org", "invalid[org]"},
        Row{"top: org 1.0", "invalid[top:] org[org] address[1.0]"},
        Row{"org 1.0 x", "org[org] address[1.0] invalid[x]"},
        Row{"arc sinx", "key[arc] key[sinx]"},
        Row{"arc foo", "key[arc] invalid[foo]"},
        Row{"hyper arc tanx one two", "key[hyper] key[arc] key[tanx] ignored[one] ignored[two]"},
        Row{"hyper arc", "key[hyper] invalid[arc]"},
        Row{"hyper foo", "key[hyper] invalid[foo]"},
        Row{"stop now", "key[stop] invalid[now]"},
        Row{"nonsense", "invalid[nonsense]"},
        Row{"a:b stop", "invalid[a:b] key[stop]"},
        Row{"top:", "invalid[top:]"},  // a label needs a statement after it
        Row{"x: y: stop", "invalid[x:] invalid[y:] invalid[stop]"},  // two colons
        Row{"toolongname: stop", "invalid[toolongname:] key[stop]"},
        Row{"\tStop /b old", "key[Stop] comment[/b old]"},
        Row{"// only a comment", "comment[// only a comment]"},
        Row{"St\x01op", "key[St\x01op]"},   // a control character joins the halves
        Row{"\xc3\xa9 Stop", "key[Stop]"},  // a word of non-ASCII letters vanishes
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(Render(row.line), row.tokens);
    }
}

// The colours must agree with the assembler: a line shows a refused word
// exactly when F9 fails on that line. Lines are drawn at random from words
// of every kind, good and bad; a second line defines the branch target.
TEST(SourceTokens, RefusedWordsAreExactlyTheLinesTheAssemblerRefuses) {
    const std::array<const char*, 46> vocabulary = {
        "stop",    "Roll",     "down",       "if",    "x<y",  "flag",  "e",      "7",
        "12",      "-1.5e-12", "1e100",      "1-2",   "+",    "-",     "x->[3]", "y<->[-f]",
        "y->[12]", "x<-[g]",   "x->[5",      "x->[]", "goto", "gosub", "t",      "c:",
        "a:",      "b1:",      ":",          "a:b",   "org",  "1.0",   "-d.d",   "e.0",
        "1",       "arc",      "hyper",      "sinx",  "tanx", "foo",   "Enter",  "Exp",
        "sub",     "return",   "abcdefghi:", "pi",    "//",   "/b"};
    std::mt19937 random(9100);
    std::uniform_int_distribution<size_t> word(0, vocabulary.size() - 1);
    std::uniform_int_distribution<int> count(1, 4);
    for (int i = 0; i < 20000; ++i) {
        std::string line;
        for (int n = count(random); n > 0; --n) {
            line += vocabulary[word(random)];
            line += ' ';
        }
        const std::vector<SourceToken> tokens = TokenizeLine(line);
        bool refused = false;
        for (const SourceToken& token : tokens) {
            // Whether a target is defined is for the whole-source check; here
            // only "t" is.
            const std::string_view text = std::string_view(line).substr(
                static_cast<size_t>(token.begin), static_cast<size_t>(token.length));
            refused |= token.kind == TokenKind::Invalid ||
                       (token.kind == TokenKind::Target && text != "t");
        }
        // A failure on the second line (memory full after an org to the last
        // step) is not this line's fault.
        const AssemblyResult result = AssembleLines({line, "t: stop"});
        const bool refusedLine = !result.ok() && result.diagnostic.line == 0;
        ASSERT_EQ(refused, refusedLine)
            << line << " -> " << Render(line) << " / " << result.diagnostic.message;
    }
}

TEST(SourceTokens, TargetUnderAnOffset) {
    const std::string line = "\tgoto Loop // back";
    EXPECT_EQ(TargetAt(line, 6), "loop");   // on its first letter
    EXPECT_EQ(TargetAt(line, 10), "loop");  // just after its last
    EXPECT_EQ(TargetAt(line, 2), "");       // on goto itself
    EXPECT_EQ(TargetAt(line, 14), "");      // in the comment
    EXPECT_EQ(TargetAt("a: gosub B1", 10), "b1");
    EXPECT_EQ(TargetAt("\tstop loop", 7), "");
}

TEST(SourceTokens, DefinedLabel) {
    EXPECT_EQ(DefinedLabel("Loop: stop"), "loop");
    EXPECT_EQ(DefinedLabel("  a1:\tpi // x"), "a1");
    EXPECT_EQ(DefinedLabel("\tstop"), "");
    EXPECT_EQ(DefinedLabel("// loop: stop"), "");
    EXPECT_EQ(DefinedLabel(":"), "");
}

}  // namespace
}  // namespace hp9100
