#include "assembler/SourceCheck.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "TextWarnings.h"
#include "assembler/Assembler.h"
#include "assembler/LabelCheck.h"
#include "assembler/StatementTranslation.h"
#include "machine/StepAddress.h"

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
        image.lineOfStep.push_back(cell.IsBlank() ? -1 : LineIndexValue(cell));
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

// The steps from step 0 to the last written one.
int StepsUsed(const CodeList& cells) {
    int used = static_cast<int>(cells.size());
    while (used > 0 && cells[static_cast<size_t>(used - 1)].IsBlank()) --used;
    return used;
}

bool SameProblem(const Diagnostic& a, const Diagnostic& b) {
    return a.line == b.line && a.code == b.code && a.message == b.message;
}

bool InReadingOrder(const Diagnostic& a, const Diagnostic& b) {
    return a.line != b.line ? a.line < b.line : a.column < b.column;
}

bool IsLabelFormCode(DiagnosticCode code) {
    return code == DiagnosticCode::MultipleColons || code == DiagnosticCode::InvalidLabel;
}

// Errors that depend on where the line lands in memory.
bool DependsOnPlace(DiagnosticCode code) {
    return code == DiagnosticCode::OrgOverwriting || code == DiagnosticCode::CodeExceedsMemory;
}

// Pass 1 over every line that goes on past a failing line: the line is
// undone (its steps made blank again) and the next one goes on where it
// began. Up to the first failure it is the Assemble command's pass 1.
struct Pass1 {
    std::optional<Diagnostic> firstFailure;  // the Assemble command's error, if it gets here
    int firstFailingLine = -1;
    // A failing line's error when it holds alone too, else the line is to be
    // translated again by itself.
    std::vector<Diagnostic> errors;
    std::vector<int> retranslate;
    // The warnings of the lines not to be translated again, in line order.
    std::vector<Diagnostic> warnings;
};

Pass1 TranslateEveryLine(RunState& run, const SourceScan& scan, const LabelNames& labels) {
    Pass1 pass;
    for (size_t i = 0; i < scan.size(); ++i) {
        const ScannedLine line = scan[i];
        // Once memory is full, no later line can place a step.
        if (pass.firstFailure && run.nextStep >= kProgramSteps) {
            if (!line.prepared.empty()) pass.retranslate.push_back(static_cast<int>(i));
            continue;
        }
        const int start = run.nextStep;
        run.warnings.clear();
        TranslateLine(run, line, static_cast<int>(i), labels);
        if (!run.Failed()) {
            std::move(run.warnings.begin(), run.warnings.end(), std::back_inserter(pass.warnings));
            continue;
        }
        // No line before wrote a step from `start` on: the line's own steps
        // are the cells there, and undone they are blank steps after the cells.
        if (run.codeList.size() > static_cast<size_t>(start))
            run.codeList.erase(run.codeList.begin() + start, run.codeList.end());
        run.nextStep = start;
        if (!pass.firstFailure) {
            pass.firstFailure = *run.error;
            pass.firstFailingLine = static_cast<int>(i);
        }
        // Alone, a line meets the same checks in the same order, and only
        // these two depend on where it lands; alone, it gives its warnings
        // in full too.
        if (DependsOnPlace(run.error->code)) {
            pass.retranslate.push_back(static_cast<int>(i));
        } else {
            pass.errors.push_back(std::move(*run.error));
            std::move(run.warnings.begin(), run.warnings.end(), std::back_inserter(pass.warnings));
        }
        run.error.reset();
    }
    run.warnings.clear();
    return pass;
}

// The warnings where data meets the program, among the others in reading order.
void AddRegisterWarnings(SourceCheck& check) {
    std::vector<Diagnostic> found = RegisterWarnings(check.registerAccesses, check.programRows);
    if (found.empty()) return;
    const auto before = static_cast<std::ptrdiff_t>(check.diagnostics.size());
    std::move(found.begin(), found.end(), std::back_inserter(check.diagnostics));
    std::inplace_merge(check.diagnostics.begin(), check.diagnostics.begin() + before,
                       check.diagnostics.end(), InReadingOrder);
}

}  // namespace

SourceCheck CheckSource(const std::vector<std::string>& lines) {
    const int lineCount = static_cast<int>(lines.size());
    const SourceScan scan(lines);

    SourceCheck check;
    LabelProblems labelProblems = FindLabelProblems(scan, kMaxLabelLength);
    std::vector<bool> unreadable(lines.size(), false);  // a label whose words pass 1 cannot read
    for (const Diagnostic& d : labelProblems.all)
        if (IsLabelFormCode(d.code)) unreadable[static_cast<size_t>(d.line)] = true;

    // The Assemble command's own error, found where it finds it.
    std::optional<Diagnostic> assemblyError;
    if (labelProblems.reported >= 0)
        assemblyError = labelProblems.all[static_cast<size_t>(labelProblems.reported)];

    RunState run;
    const LabelNames labels(scan);
    Pass1 pass = TranslateEveryLine(run, scan, labels);
    if (!assemblyError) assemblyError = pass.firstFailure;

    // A line that translates in place also translates alone (at step 0 an
    // org never overwrites and memory never runs out): only the failing lines
    // are wrong on their own. Each list below is in line order, one
    // diagnostic to a line at most, so merging keeps them in order.
    std::vector<Diagnostic> statements;
    statements.reserve(pass.errors.size() + pass.retranslate.size());
    for (Diagnostic& error : pass.errors)
        if (!unreadable[static_cast<size_t>(error.line)]) statements.push_back(std::move(error));
    std::vector<Diagnostic> warnings;
    for (Diagnostic& warning : pass.warnings)
        if (!unreadable[static_cast<size_t>(warning.line)]) warnings.push_back(std::move(warning));
    const auto retranslated = static_cast<std::ptrdiff_t>(statements.size());
    const auto warnedInPlace = static_cast<std::ptrdiff_t>(warnings.size());
    if (!pass.retranslate.empty()) {
        // Each line is read at step 0 and writes its steps over those of the
        // line before; nothing reads a step after its own.
        RunState alone;
        for (const int line : pass.retranslate) {
            const size_t i = static_cast<size_t>(line);
            if (unreadable[i]) continue;
            alone.nextStep = 0;
            alone.error.reset();
            alone.warnings.clear();
            TranslateLine(alone, scan[i], line, labels);
            if (alone.error) statements.push_back(std::move(*alone.error));
            std::move(alone.warnings.begin(), alone.warnings.end(), std::back_inserter(warnings));
        }
    }
    std::inplace_merge(statements.begin(), statements.begin() + retranslated, statements.end(),
                       InReadingOrder);
    std::inplace_merge(warnings.begin(), warnings.begin() + warnedInPlace, warnings.end(),
                       InReadingOrder);
    // The characters no stage reads, of every line, label problem or not.
    std::vector<Diagnostic> unread;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::vector<Diagnostic> found = UnreadTextWarnings(scan[i], static_cast<int>(i));
        std::move(found.begin(), found.end(), std::back_inserter(unread));
    }
    const auto statementWarnings = static_cast<std::ptrdiff_t>(warnings.size());
    std::move(unread.begin(), unread.end(), std::back_inserter(warnings));
    std::inplace_merge(warnings.begin(), warnings.begin() + statementWarnings, warnings.end(),
                       InReadingOrder);

    check.diagnostics.reserve(labelProblems.all.size() + statements.size() + warnings.size() + 1);
    std::vector<Diagnostic> errors;
    errors.reserve(labelProblems.all.size() + statements.size());
    std::merge(std::make_move_iterator(labelProblems.all.begin()),
               std::make_move_iterator(labelProblems.all.end()),
               std::make_move_iterator(statements.begin()),
               std::make_move_iterator(statements.end()), std::back_inserter(errors),
               InReadingOrder);
    check.errorCount = static_cast<int>(errors.size());
    std::merge(std::make_move_iterator(errors.begin()), std::make_move_iterator(errors.end()),
               std::make_move_iterator(warnings.begin()), std::make_move_iterator(warnings.end()),
               std::back_inserter(check.diagnostics), InReadingOrder);

    const bool imageBuilt = !assemblyError;
    if (imageBuilt) {
        CompleteImage(run, scan);
        if (run.error) assemblyError = std::move(run.error);
    }
    if (assemblyError) {
        // Among the diagnostics already, unless it depends on where a line landed.
        const auto [first, last] = std::equal_range(
            check.diagnostics.begin(), check.diagnostics.end(), *assemblyError,
            [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });
        if (std::none_of(first, last,
                         [&](const Diagnostic& d) { return SameProblem(d, *assemblyError); })) {
            check.diagnostics.insert(std::upper_bound(first, last, *assemblyError, InReadingOrder),
                                     std::move(*assemblyError));
            ++check.errorCount;
        }
    }

    // When pass 2 failed, its half-resolved image is no guide; pass 1's is,
    // and pass 1 found nothing, so it gives the same image again.
    if (!check.ok() && imageBuilt) {
        run = RunState();
        TranslateLines(run, scan, labels);
    }
    check.stepMap = StepMapOf(run.codeList, lineCount);
    check.programSteps = StepsUsed(run.codeList);
    check.programRows = ProgramRowsOf(run.codeList);
    check.registerAccesses = std::move(run.registerAccesses);
    std::erase_if(check.registerAccesses, [&unreadable](const RegisterAccess& access) {
        return unreadable[static_cast<size_t>(access.line)];
    });
    AddRegisterWarnings(check);
    // Only a line with steps has a place in the listing to lose its comment from.
    std::erase_if(check.diagnostics, [&check](const Diagnostic& d) {
        return d.code == DiagnosticCode::CommentLeftOut &&
               check.stepMap.stepsOfLine.at(static_cast<size_t>(d.line)).empty();
    });
    if (check.ok()) {
        check.soundLines = lineCount;
        return check;
    }

    const Pass1Image image = Snapshot(run.codeList);
    // The lines from the first one in trouble on may still change; a page
    // prefix not yet known may move the steps of earlier lines too.
    const auto firstError =
        std::find_if(check.diagnostics.begin(), check.diagnostics.end(),
                     [](const Diagnostic& d) { return d.severity == Severity::Error; });
    int trouble = firstError->line;
    if (pass.firstFailure) trouble = std::min(trouble, pass.firstFailingLine);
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
