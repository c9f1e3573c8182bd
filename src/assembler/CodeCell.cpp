#include "assembler/CodeCell.h"

namespace hp9100 {

CodeCell CodeCell::Blank() { return CodeCell{{}, {}, std::string(1, '0'), {}, {}, {}, {}}; }

std::string CodeCell::Text() const {
    return LineIndex + "~" + Label + "~" + KeyCode + "~" + Target + "~" + Comment + "~" +
           SourceText + "~" + Kind + "~";
}

namespace {

// Decimal digits as a number; -1 for an empty text, another character, or
// more digits than a step or line number needs.
int DecimalValue(const std::string& text) {
    if (text.empty() || text.size() > 9) return -1;
    int value = 0;
    for (const char ch : text) {
        if (ch < '0' || ch > '9') return -1;
        value = value * 10 + (ch - '0');
    }
    return value;
}

}  // namespace

int KeyCodeValue(const CodeCell& cell) { return DecimalValue(cell.KeyCode); }

int LineIndexValue(const CodeCell& cell) { return DecimalValue(cell.LineIndex); }

}  // namespace hp9100
