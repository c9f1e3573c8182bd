#include "assembler/SourceCheck.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "assembler/Assembler.h"
#include "assembler/LabelCheck.h"
#include "assembler/StatementTranslation.h"
#include "assembler/StepAddress.h"

namespace hp9100 {

namespace {

// A branch of pass 1's image: where its address begins and ends, and the
// step of its target (-1 when no step carries the label).
struct Branch {
    int address = 0;
    int last = 0;
    int target = -1;
};

// What the check keeps of pass 1's image before pass 2 changes it.
struct Pass1Image {
    std::vector<int> lineOfStep;  // -1 for a blank step
    std::vector<Branch> branches;
};

Pass1Image Snapshot(const CodeList& cells) {
    Pass1Image image;
    image.lineOfStep.reserve(cells.size());
    std::unordered_map<std::string_view, int> firstStep;
    for (size_t step = 0; step < cells.size(); ++step) {
        const CodeCell& cell = cells[step];
        image.lineOfStep.push_back(cell.IsBlank() ? -1 : std::stoi(cell.LineIndex));
        if (!cell.Label.empty()) firstStep.try_emplace(cell.Label, static_cast<int>(step));
    }
    for (size_t step = 0; step < cells.size(); ++step) {
        const CodeCell& cell = cells[step];
        if (cell.Kind != "G" && cell.Kind != "IF") continue;
        // A goto after a condition key has no key step: its first address step is the branch.
        const int address = static_cast<int>(step) + (cell.Kind == "G" ? 1 : 0);
        const auto target = firstStep.find(cell.Target);
        image.branches.push_back(
            {address, address + 1, target == firstStep.end() ? -1 : target->second});
    }
    return image;
}

// The first step that pass 2 could still move, when the steps from
// `settledEnd` on are not yet what they will be. A page prefix goes in front
// of a branch's address and moves the steps from there to the next blank
// step, and nothing else moves. A branch whose address and target lie
// before the moving steps, in the same half, never gets a prefix; any other
// branch may, so the moving steps may begin at its address.
int FirstUnsettledStep(const std::vector<Branch>& branches, int settledEnd) {
    int unsettled = settledEnd;
    for (bool moved = true; moved;) {
        moved = false;
        for (const Branch& b : branches) {
            if (b.address >= unsettled) continue;
            const bool settled = b.target >= 0 && b.target < unsettled && b.last < unsettled &&
                                 (b.last >= kHalfSteps) == (b.target >= kHalfSteps);
            if (!settled) {
                unsettled = b.address;
                moved = true;
            }
        }
    }
    return unsettled;
}

int StepsUsed(const std::vector<int>& lineOfStep) {
    int used = static_cast<int>(lineOfStep.size());
    while (used > 0 && lineOfStep[static_cast<size_t>(used - 1)] < 0) --used;
    return used;
}

bool SameProblem(const Diagnostic& a, const Diagnostic& b) {
    return a.line == b.line && a.code == b.code && a.message == b.message;
}

bool IsLabelFormCode(DiagnosticCode code) {
    return code == DiagnosticCode::MultipleColons || code == DiagnosticCode::InvalidLabel;
}

}  // namespace

SourceCheck CheckSource(const std::vector<std::string>& lines) {
    const int lineCount = static_cast<int>(lines.size());
    std::vector<std::string> prepared;
    prepared.reserve(lines.size());
    for (const std::string& line : lines) prepared.push_back(PrepareLine(line));

    SourceCheck check;
    check.diagnostics = LabelDiagnostics(lines, prepared, kMaxLabelLength);
    std::vector<bool> unreadable(lines.size(), false);  // a label whose words pass 1 cannot read
    for (const Diagnostic& d : check.diagnostics)
        if (IsLabelFormCode(d.code)) unreadable[static_cast<size_t>(d.line)] = true;

    // The Assemble command's own error, found the way it finds it.
    std::optional<Diagnostic> assemblyError;
    const LabelCheckResult labelCheck = CheckPreparedLabels(prepared, kMaxLabelLength, true);
    if (labelCheck.line >= 0) {
        const size_t line = static_cast<size_t>(labelCheck.line);
        assemblyError =
            LabelDiagnostic(labelCheck.code, labelCheck.line, lines[line], prepared[line]);
    }

    // Pass 1 over every line, going on past a failing line. Up to the first
    // failure it is the Assemble command's pass 1.
    RunState run;
    run.codeList.assign(kProgramSteps, CodeCell::Blank());
    const LabelNames labels(prepared, true);
    std::vector<Diagnostic> failures;
    TranslateLines(run, lines, prepared, labels, &failures);
    if (!assemblyError && !failures.empty()) assemblyError = failures.front();

    // A line that translates in place also translates alone (at step 0 an
    // org never overwrites and memory never runs out), so only the failing
    // lines are translated again, by themselves.
    if (!failures.empty()) {
        RunState alone;
        alone.codeList.assign(kProgramSteps, CodeCell::Blank());
        for (const Diagnostic& failure : failures) {
            const size_t line = static_cast<size_t>(failure.line);
            if (unreadable[line]) continue;
            alone.nextStep = 0;
            alone.error.reset();
            TranslateLine(alone, lines[line], prepared[line], failure.line, labels);
            if (alone.error) check.diagnostics.push_back(std::move(*alone.error));
        }
    }

    const Pass1Image image = Snapshot(run.codeList);
    if (!assemblyError) {
        CompleteImage(run, lines, prepared);
        if (run.error) assemblyError = std::move(run.error);
    }
    if (assemblyError &&
        std::none_of(check.diagnostics.begin(), check.diagnostics.end(),
                     [&](const Diagnostic& d) { return SameProblem(d, *assemblyError); }))
        check.diagnostics.push_back(std::move(*assemblyError));
    std::stable_sort(check.diagnostics.begin(), check.diagnostics.end(),
                     [](const Diagnostic& a, const Diagnostic& b) {
                         return a.line != b.line ? a.line < b.line : a.column < b.column;
                     });

    if (check.ok()) {
        check.stepMap = StepMapOf(run.codeList, lineCount);
        check.soundLines = lineCount;
        check.programSteps = 0;
        for (size_t step = 0; step < run.codeList.size(); ++step)
            if (!run.codeList[step].IsBlank()) check.programSteps = static_cast<int>(step) + 1;
        return check;
    }

    check.stepMap.stepsOfLine.resize(lines.size());
    for (size_t step = 0; step < image.lineOfStep.size(); ++step) {
        const int line = image.lineOfStep[step];
        if (line >= 0)
            check.stepMap.stepsOfLine.at(static_cast<size_t>(line))
                .push_back(static_cast<int>(step));
    }
    check.programSteps = StepsUsed(image.lineOfStep);

    // The lines from the first one in trouble on may still change; a page
    // prefix not yet known may move the steps of earlier lines too.
    int trouble = check.diagnostics.front().line;
    if (!failures.empty()) trouble = std::min(trouble, failures.front().line);
    int settledEnd = static_cast<int>(image.lineOfStep.size());
    for (size_t step = 0; step < image.lineOfStep.size(); ++step) {
        if (image.lineOfStep[step] >= trouble) {
            settledEnd = static_cast<int>(step);
            break;
        }
    }
    check.soundLines = trouble;
    for (size_t step = static_cast<size_t>(FirstUnsettledStep(image.branches, settledEnd));
         step < image.lineOfStep.size(); ++step) {
        if (image.lineOfStep[step] >= 0) {
            check.soundLines = std::min(check.soundLines, image.lineOfStep[step]);
            break;
        }
    }
    return check;
}

}  // namespace hp9100
