#include "assembler/Assembler.h"

#include "BranchResolution.h"
#include "assembler/LabelCheck.h"
#include "assembler/Listing.h"
#include "assembler/RegisterUse.h"
#include "assembler/StatementTranslation.h"
#include "machine/StepAddress.h"

namespace hp9100 {

void CompleteImage(RunState& run, const SourceScan& scan) {
    // Memory failures of pass 2 name the last line pass 1 read.
    ResolveBranches(run, run.line);
    if (!run.Failed() && run.codeList.size() > static_cast<size_t>(kProgramSteps))
        run.error = MakeDiagnostic(DiagnosticCode::CodeSizeExceeded, run.line);
    if (!run.Failed() || static_cast<size_t>(run.error->line) >= scan.size()) return;

    const ScannedLine line = scan[static_cast<size_t>(run.error->line)];
    const StatementWords words = SplitStatement(line);
    const std::string_view marked =
        run.error->code == DiagnosticCode::LabelNotFound && !words.w2.empty() ? words.w2
                                                                              : words.statement;
    const TextSpan span = line.SpanOf(marked);
    run.error->column = span.column;
    run.error->length = span.length;
}

namespace {

// Label check, pass 1 and pass 2 over the editor's lines. On failure
// `result` holds the error and false comes back; on success `run` holds the
// code list, and the steps after its cells are blank.
bool RunPasses(const std::vector<std::string>& lines, RunState& run, AssemblyResult& result) {
    // Every stage reads the words of the lines as scanned here, once.
    const SourceScan scan(lines);

    const LabelCheckResult check = CheckScannedLabels(scan, kMaxLabelLength, true);
    if (check.line >= 0) {
        result.status = AssemblyStatus::LabelCheckFailed;
        result.diagnostic =
            LabelDiagnostic(check.code, check.line, scan[static_cast<size_t>(check.line)]);
        return false;
    }

    const LabelNames labels(scan);
    TranslateLines(run, scan, labels);
    if (!run.Failed()) CompleteImage(run, scan);
    if (run.Failed()) {
        result.status = AssemblyStatus::RunFailed;
        result.diagnostic = std::move(*run.error);
        return false;
    }
    return true;
}

}  // namespace

AssemblyResult AssembleLines(const std::vector<std::string>& lines) {
    AssemblyResult result;
    RunState run;
    if (!RunPasses(lines, run, result)) return result;

    result.warnings = RegisterWarnings(run.registerAccesses, ProgramRowsOf(run.codeList));
    BuildListing(run.codeList, result.listList);
    result.codeList = std::move(run.codeList);
    result.digestLines = DigestLines(result.listList);
    result.stepMap = StepMapOf(result.codeList, static_cast<int>(lines.size()));
    return result;
}

std::optional<CodeList> AssembleCodeList(const std::vector<std::string>& lines) {
    AssemblyResult failure;
    RunState run;
    if (!RunPasses(lines, run, failure)) return std::nullopt;
    // The listing ends at the last written step.
    while (!run.codeList.empty() && run.codeList.back().IsBlank()) run.codeList.pop_back();
    return std::move(run.codeList);
}

}  // namespace hp9100
