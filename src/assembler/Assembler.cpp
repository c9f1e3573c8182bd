#include "assembler/Assembler.h"

#include "assembler/BranchResolution.h"
#include "assembler/LabelCheck.h"
#include "assembler/Listing.h"
#include "assembler/SourceColumns.h"
#include "assembler/StatementTranslation.h"
#include "assembler/StepAddress.h"

namespace hp9100 {

void CompleteImage(RunState& run, const std::vector<std::string>& lines,
                   const std::vector<std::string>& prepared) {
    // Memory failures of pass 2 name the last line pass 1 read.
    ResolveBranches(run, run.line);
    if (!run.Failed() && run.codeList.size() > static_cast<size_t>(kProgramSteps))
        run.error = MakeDiagnostic(DiagnosticCode::CodeSizeExceeded, run.line);
    if (!run.Failed() || static_cast<size_t>(run.error->line) >= lines.size()) return;

    const size_t line = static_cast<size_t>(run.error->line);
    const std::string_view text = prepared.at(line);
    const StatementWords words = SplitStatement(text);
    const std::string_view marked =
        run.error->code == DiagnosticCode::LabelNotFound && !words.w2.empty() ? words.w2
                                                                              : words.statement;
    const TextSpan span =
        SpanInLine(lines[line], static_cast<size_t>(marked.data() - text.data()), marked.size());
    run.error->column = span.column;
    run.error->length = span.length;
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
        const size_t line = static_cast<size_t>(check.line);
        result.diagnostic = LabelDiagnostic(check.code, check.line, lines[line], prepared[line]);
        result.message = result.diagnostic.message;
        result.errorLine = check.line;
        return result;
    }

    RunState run;
    run.codeList.assign(kProgramSteps, CodeCell::Blank());
    const LabelNames labels(prepared, true);
    TranslateLines(run, lines, prepared, labels);
    if (!run.Failed()) CompleteImage(run, lines, prepared);
    if (run.Failed()) {
        result.status = AssemblyStatus::RunFailed;
        result.diagnostic = std::move(*run.error);
        result.message = result.diagnostic.message;
        result.errorLine = result.diagnostic.line;
        return result;
    }

    BuildListing(run.codeList, result.listList);
    result.codeList = std::move(run.codeList);
    result.digestLines = DigestLines(result.listList);
    result.stepMap = StepMapOf(result.codeList, static_cast<int>(lines.size()));
    return result;
}

}  // namespace hp9100
