// The state of one assembly run, shared by pass 1 and pass 2.
#pragma once

#include <string>

#include "assembler/CodeCell.h"

namespace hp9100 {

struct RunState {
    CodeList codeList;         // 392 cells while the passes run
    int nextStep = 0;          // the step pass 1 fills next
    std::string errorMessage;  // non-empty once the run has failed
    int errorLine = 0;         // the editor line to select on failure

    bool Failed() const { return !errorMessage.empty(); }
    void Fail(std::string message) { errorMessage = std::move(message); }
};

}  // namespace hp9100
