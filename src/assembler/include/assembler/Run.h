// The state of one assembly run, shared by pass 1 and pass 2.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "assembler/CodeCell.h"
#include "assembler/Diagnostics.h"
#include "assembler/RegisterUse.h"

namespace hp9100 {

struct RunState {
    // Memory while the passes run: 392 steps, of which only those from step
    // 0 to the last one written so far have a cell (a gap an org left being
    // blank cells); the steps after them are blank and cost nothing. A list
    // given in full, 392 blank cells, is read the same.
    CodeList codeList;
    int nextStep = 0;                 // the step pass 1 fills next
    int line = 0;                     // the line pass 1 reads; after it, the last line it read
    std::optional<Diagnostic> error;  // set once the run has failed
    // What pass 1 accepted while leaving out part of what was written; the
    // program is the same with them or without them.
    std::vector<Diagnostic> warnings;
    // The statements that reach a register, in line order.
    std::vector<RegisterAccess> registerAccesses;

    bool Failed() const { return error.has_value(); }
    // The key code at `step` as KeyCodeValue reads it: a step after the
    // cells is blank, the key "0"; -1 before step 0.
    int CodeAt(int step) const {
        if (step < 0) return -1;
        const auto at = static_cast<size_t>(step);
        return at < codeList.size() ? KeyCodeValue(codeList[at]) : 0;
    }
    // Fails the run on the line pass 1 reads.
    void Fail(DiagnosticCode code, int column = 0, int length = 0) {
        error = MakeDiagnostic(code, line, column, length);
    }
    // Notes a warning on the line pass 1 reads.
    void Warn(DiagnosticCode code, int column, int length) {
        warnings.push_back(MakeDiagnostic(code, line, column, length));
    }
};

}  // namespace hp9100
