#include "assembler/Assembler.h"

#include "assembler/BranchResolution.h"
#include "assembler/LabelCheck.h"
#include "assembler/Listing.h"
#include "assembler/StatementTranslation.h"
#include "assembler/StepAddress.h"

namespace hp9100 {

namespace {
constexpr int kMaxLabelLength = 8;
}

AssemblyResult AssembleLines(const std::vector<std::string>& lines) {
    AssemblyResult result;
    // Every stage reads the lines as prepared here, once.
    std::vector<std::string> prepared;
    prepared.reserve(lines.size());
    for (const std::string& line : lines) prepared.push_back(PrepareLine(line));

    const LabelCheckResult check = CheckPreparedLabels(prepared, kMaxLabelLength, true);
    if (check.line >= 0) {
        result.status = AssemblyStatus::LabelCheckFailed;
        result.message = check.message;
        result.errorLine = check.line;
        return result;
    }

    RunState run;
    run.codeList.assign(kProgramSteps, CodeCell::Blank());
    const LabelNames labels(prepared, true);
    for (size_t i = 0; i < lines.size() && !run.Failed(); ++i) {
        run.errorLine = static_cast<int>(i);
        TranslateLine(run, lines[i], prepared[i], static_cast<int>(i), labels);
    }
    // Memory failures of pass 2 name the last line pass 1 read.
    if (!run.Failed()) ResolveBranches(run, run.errorLine);
    if (!run.Failed() && run.codeList.size() > static_cast<size_t>(kProgramSteps))
        run.Fail("ERROR: Compiled code size exceeds 9100B memory size");
    if (run.Failed()) {
        result.status = AssemblyStatus::RunFailed;
        result.message = run.errorMessage;
        result.errorLine = run.errorLine;
        return result;
    }

    BuildListing(run.codeList, result.listList);
    result.codeList = std::move(run.codeList);
    result.digestLines = DigestLines(result.listList);
    return result;
}

}  // namespace hp9100
