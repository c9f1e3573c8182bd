#include "assembler/RegisterUse.h"

#include <algorithm>

#include "machine/StepAddress.h"

namespace hp9100 {

namespace {

// Adds `line` to a list kept in line order, once.
void AddLine(std::vector<int>& lines, int line) {
    if (lines.empty() || lines.back() < line) {
        lines.push_back(line);
        return;
    }
    for (auto at = lines.begin(); at != lines.end(); ++at) {
        if (*at == line) return;
        if (*at > line) {
            lines.insert(at, line);
            return;
        }
    }
}

bool Stores(RegisterAccessKind kind) { return kind != RegisterAccessKind::Recall; }
bool Recalls(RegisterAccessKind kind) { return kind != RegisterAccessKind::Store; }

// "line 3", "lines 2, 6".
std::string LinesText(const std::vector<int>& lines) {
    std::string text = lines.size() == 1 ? "line " : "lines ";
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += ", ";
        text += std::to_string(lines[i] + 1);
    }
    return text;
}

}  // namespace

ProgramRows ProgramRowsOf(const CodeList& codeList) {
    ProgramRows rows;
    const size_t steps = std::min(codeList.size(), static_cast<size_t>(kProgramSteps));
    for (size_t step = 0; step < steps; ++step) {
        if (codeList[step].IsBlank()) continue;
        // Step s lies in row s div 14: the rows of the (+) page, then those of the (-) page.
        RowSteps& row = rows[step / kCharacters];
        if (row.first < 0) row.first = static_cast<int>(step);
        row.last = static_cast<int>(step);
    }
    return rows;
}

int StepRowOf(int index) {
    if (index < 0 || index >= kRegisterCount) return -1;
    const int r = index % kRegisters;
    if (r >= kProgramRegisters) return -1;
    return index / kRegisters * kProgramRegisters + r;
}

std::vector<Diagnostic> RegisterWarnings(const std::vector<RegisterAccess>& accesses,
                                         const ProgramRows& rows) {
    std::vector<Diagnostic> warnings;
    for (const RegisterAccess& access : accesses) {
        const int row = StepRowOf(access.index);
        if (row < 0 || !rows[static_cast<size_t>(row)].Holds()) continue;
        const RowSteps& steps = rows[static_cast<size_t>(row)];
        const DiagnosticCode code = Stores(access.kind) ? DiagnosticCode::StoreOverProgram
                                                        : DiagnosticCode::RecallFromProgram;
        // Made whole at once: the code's own text would only be thrown away.
        warnings.push_back(
            {code, SeverityOf(code), access.line, access.column, access.length, -1,
             RegisterWarningMessage(code, RegisterName(access.index), StepAddressText(steps.first),
                                    StepAddressText(steps.last))});
    }
    return warnings;
}

MemoryMap MemoryMapOf(const std::vector<RegisterAccess>& accesses, const ProgramRows& rows) {
    MemoryMap map;
    for (int index = 0; index < kRegisterCount; ++index) {
        const int row = StepRowOf(index);
        map[static_cast<size_t>(index)].program =
            row >= 0 && rows[static_cast<size_t>(row)].Holds();
    }
    for (const RegisterAccess& access : accesses) {
        if (access.index < 0 || access.index >= kRegisterCount) continue;
        RegisterUse& use = map[static_cast<size_t>(access.index)];
        if (Stores(access.kind)) AddLine(use.storeLines, access.line);
        if (Recalls(access.kind)) AddLine(use.recallLines, access.line);
    }
    return map;
}

std::string_view RegisterUseText(const RegisterUse& use) {
    if (use.program) return use.Data() ? "program and data" : "program";
    return use.Data() ? "data" : "free";
}

std::string MemoryMapLine(int index, const RegisterUse& use) {
    std::string line = RegisterName(index) + ": " + std::string(RegisterUseText(use));
    if (!use.Data()) return line;
    line += " (";
    if (!use.storeLines.empty()) line += "stores: " + LinesText(use.storeLines);
    if (!use.storeLines.empty() && !use.recallLines.empty()) line += "; ";
    if (!use.recallLines.empty()) line += "recalls: " + LinesText(use.recallLines);
    return line + ")";
}

}  // namespace hp9100
