// The words of one source line as pass 1 will read them, each with what it
// is, so that an editor can colour a program while it is written. It looks
// at one line alone: whether a branch target is defined elsewhere, or where
// the line lands in memory, is for the whole-source check.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hp9100 {

enum class TokenKind {
    Label,      // "loop:" where it defines a label
    Key,        // a key name ("Stop", "Roll Down"), also arc, hyper and the trig keys
    Number,     // a number, typed as keystrokes
    Register,   // a register statement such as "x->[3]"
    Branch,     // goto, gosub
    Condition,  // "if x<y", "if flag": the keys that make the next branch conditional
    Target,     // the label a goto or gosub names
    Org,        // the word org
    Address,    // the step address after org
    Comment,    // the comment, from "//" (or "/b") to the end of the line
    Ignored,    // words after a complete "hyper arc" statement, which pass 1 never reads
    Invalid,    // a word that the assembler refuses on this line
};

struct SourceToken {
    TokenKind kind = TokenKind::Invalid;
    int begin = 0;   // byte offset in the line as written
    int length = 0;  // bytes

    friend bool operator==(const SourceToken&, const SourceToken&) = default;
};

// The tokens of `line` (UTF-8, without its line break), left to right.
// Blanks, and words that hold nothing pass 1 keeps (only control or
// non-ASCII characters), belong to no token.
std::vector<SourceToken> TokenizeLine(std::string_view line);

// The label a word names after goto or gosub in `line`, in small letters,
// when byte `offset` lies inside that word; empty otherwise.
std::string TargetAt(std::string_view line, int offset);

// The label `line` defines, in small letters and without its colon; empty
// when the line defines none.
std::string DefinedLabel(std::string_view line);

}  // namespace hp9100
