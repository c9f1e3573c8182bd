#include "assembler/StepMap.h"

namespace hp9100 {

int StepMap::FirstStep(int line) const {
    if (line < 0 || static_cast<size_t>(line) >= stepsOfLine.size()) return -1;
    const std::vector<int>& steps = stepsOfLine[static_cast<size_t>(line)];
    return steps.empty() ? -1 : steps.front();
}

StepMap StepMapOf(const CodeList& codeList, int lineCount) {
    StepMap map;
    map.stepsOfLine.resize(static_cast<size_t>(lineCount > 0 ? lineCount : 0));
    for (size_t step = 0; step < codeList.size(); ++step) {
        const CodeCell& cell = codeList[step];
        if (cell.IsBlank()) continue;
        map.stepsOfLine.at(static_cast<size_t>(LineIndexValue(cell)))
            .push_back(static_cast<int>(step));
    }
    return map;
}

}  // namespace hp9100
