// Small helpers shared by the assembler tests.
#pragma once

#include <string>
#include <vector>

#include "assembler/Assembler.h"
#include "text/Lines.h"

namespace hp9100::test {

inline AssemblyResult Assemble(const std::string& source) {
    return AssembleLines(SplitLines(source));
}

// The key codes of the assembled steps, as numbers.
inline std::vector<int> Codes(const AssemblyResult& result) {
    std::vector<int> codes;
    for (const CodeCell& cell : result.codeList) codes.push_back(std::stoi(cell.KeyCode));
    return codes;
}

}  // namespace hp9100::test
