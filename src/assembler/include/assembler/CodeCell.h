// One program step. The calculator's own record is seven "~"-ended text
// fields; here they are kept apart, so a field may hold any text (a comment
// with a "~" in it included) without shifting the fields after it.
#pragma once

#include <string>
#include <vector>

namespace hp9100 {

struct CodeCell {
    std::string LineIndex;   // 0-based editor line that produced the step
    std::string Label;       // the line's label, small letters, no colon
    std::string KeyCode;     // decimal key code; empty in an unresolved address step
    std::string Target;      // label a branch goes to
    std::string Comment;     // the line's "//" comment, as written
    std::string SourceText;  // the source word of the step (tells "Hyper" from "X<-[]")
    std::string Kind;        // "I", "G", "IF", or empty for a blank step

    // A step no statement has written: every field empty but KeyCode "0".
    static CodeCell Blank();
    bool IsBlank() const { return Kind.empty(); }
    // The record form "LineIndex~Label~KeyCode~Target~Comment~SourceText~Kind~",
    // for display; fields are written as they stand.
    std::string Text() const;

    friend bool operator==(const CodeCell&, const CodeCell&) = default;
};

using CodeList = std::vector<CodeCell>;

// The KeyCode field as a number; -1 when empty or not a decimal number.
int KeyCodeValue(const CodeCell& cell);
// The LineIndex field as a number; -1 when empty (a blank step) or not a decimal number.
int LineIndexValue(const CodeCell& cell);

}  // namespace hp9100
