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
    // Each line's steps are counted first, so that each list is made once.
    std::vector<int> lineOfStep(codeList.size(), -1);
    std::vector<size_t> count(map.stepsOfLine.size(), 0);
    for (size_t step = 0; step < codeList.size(); ++step) {
        const CodeCell& cell = codeList[step];
        if (cell.IsBlank()) continue;
        lineOfStep[step] = LineIndexValue(cell);
        ++count.at(static_cast<size_t>(lineOfStep[step]));
    }
    for (size_t line = 0; line < count.size(); ++line) map.stepsOfLine[line].reserve(count[line]);
    for (size_t step = 0; step < codeList.size(); ++step)
        if (lineOfStep[step] >= 0)
            map.stepsOfLine[static_cast<size_t>(lineOfStep[step])].push_back(
                static_cast<int>(step));
    return map;
}

}  // namespace hp9100
