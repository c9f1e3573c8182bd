#include "assembler/CodeCell.h"

namespace hp9100 {

CodeCell CodeCell::Blank() { return CodeCell{{}, {}, std::string(1, '0'), {}, {}, {}, {}}; }

std::string CodeCell::Text() const {
    return LineIndex + "~" + Label + "~" + KeyCode + "~" + Target + "~" + Comment + "~" +
           SourceText + "~" + Kind + "~";
}

int KeyCodeValue(const CodeCell& cell) {
    if (cell.KeyCode.empty() || cell.KeyCode.size() > 9) return -1;
    int value = 0;
    for (const char ch : cell.KeyCode) {
        if (ch < '0' || ch > '9') return -1;
        value = value * 10 + (ch - '0');
    }
    return value;
}

}  // namespace hp9100
