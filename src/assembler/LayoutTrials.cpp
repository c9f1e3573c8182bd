#include "assembler/LayoutTrials.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "BranchResolution.h"
#include "assembler/KeyTable.h"
#include "assembler/LabelCheck.h"
#include "assembler/SourceScanner.h"
#include "assembler/StatementTranslation.h"
#include "machine/StepAddress.h"

namespace hp9100 {

namespace {

// What pass 1 makes of one line at some step: it fails there (and then at
// every step), or writes these steps, as pass 2 reads them. Their label,
// the line's, is first on the step `labelAt`.
struct Translation {
    bool fails = false;
    PassOneSteps steps;
    int label = -1;
    size_t labelAt = 0;

    size_t Size() const { return steps.code.size(); }
};

// Copies `from` into `to` from step `at` on.
template <typename T>
void Put(const std::vector<T>& from, std::vector<T>& to, size_t at) {
    std::copy(from.begin(), from.end(), to.begin() + static_cast<std::ptrdiff_t>(at));
}

}  // namespace

struct LayoutTrials::Line {
    std::optional<int> org;  // an org statement of the source: its step
    Translation plain;
    Translation afterCondition;    // right after a condition key
    bool readsStepBefore = false;  // a branch: the two may differ
};

struct LayoutTrials::Room {
    PassOneSteps blank;  // memory before pass 1
    PassOneSteps steps;
    BranchMemory memory;
};

LayoutTrials::LayoutTrials(const std::vector<std::string>& lines) {
    const SourceScan scan(lines);
    if (CheckScannedLabels(scan, kMaxLabelLength, true).line >= 0) {
        failsAlways_ = true;
        return;
    }
    const LabelNames labels(scan);

    // Each line is read at step 1, behind a blank step or a condition key.
    // Where pass 1 reads a line matters only for the memory it runs out of
    // and an org that would go back, which Codes checks, and for a branch
    // after a condition key.
    RunState run;
    // A condition key: what pass 1 looks for in the step before a branch.
    const CodeCell condition{{}, {}, std::to_string(CodeOf(kConditionKeys.front())), {}, {},
                             {}, "I"};
    std::unordered_map<std::string, int> labelNumbers;
    std::vector<std::vector<std::string>> targets;  // by line, the targets of both readings
    auto read = [&](size_t index, bool afterCondition, std::vector<std::string>& lineTargets) {
        // The steps of the line read before are blank again.
        run.codeList.assign(1, afterCondition ? condition : CodeCell::Blank());
        run.error.reset();
        run.warnings.clear();
        run.nextStep = 1;
        TranslateLine(run, scan[index], static_cast<int>(index), labels);
        Translation translation;
        translation.fails = run.Failed();
        PassOneSteps& steps = translation.steps;
        for (int step = 1; step < run.nextStep; ++step) {
            const CodeCell& cell = run.codeList[static_cast<size_t>(step)];
            steps.code.push_back(KeyCodeValue(cell));
            steps.kind.push_back(StepKindOf(cell));
            steps.label.push_back(-1);
            steps.target.push_back(-1);
            // Every step that carries a label carries the line's.
            if (!cell.Label.empty()) {
                steps.label.back() =
                    labelNumbers.try_emplace(cell.Label, labelNumbers.size()).first->second;
                if (translation.label < 0) {
                    translation.label = steps.label.back();
                    translation.labelAt = steps.label.size() - 1;
                }
            }
            if (IsBranchKind(steps.kind.back())) {
                steps.target.back() = static_cast<int>(lineTargets.size());
                lineTargets.push_back(cell.Target);
            }
        }
        return translation;
    };

    // Lines of the same text are read once: a program repeats its keys.
    std::unordered_map<std::string_view, size_t> textIndex;
    lineText_.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto [known, added] = textIndex.try_emplace(lines[i], texts_.size());
        lineText_.push_back(known->second);
        if (!added) continue;
        texts_.emplace_back();
        targets.emplace_back();
        Line& line = texts_.back();
        if (SplitStatement(scan[i]).w1 == "org") {
            // Read from step 0, so that only an org that goes back fails.
            run.error.reset();
            run.nextStep = 0;
            TranslateLine(run, scan[i], static_cast<int>(i), labels);
            line.plain.fails = run.Failed();
            line.org = run.nextStep;
            run.nextStep = 1;  // it wrote no step
            continue;
        }
        line.plain = read(i, false, targets.back());
        // Only a branch reads the step before it.
        line.readsStepBefore =
            std::any_of(line.plain.steps.kind.begin(), line.plain.steps.kind.end(), IsBranchKind);
        if (line.readsStepBefore) line.afterCondition = read(i, true, targets.back());
    }
    labelCount_ = static_cast<int>(labelNumbers.size());
    room_ = std::make_unique<Room>();
    room_->blank.code.assign(kProgramSteps, 0);
    room_->blank.kind.assign(kProgramSteps, StepKind::Blank);
    room_->blank.label.assign(kProgramSteps, -1);
    room_->blank.target.assign(kProgramSteps, -1);
    // One label number more than the source has: a target without a label.
    room_->blank.labelStep.assign(static_cast<size_t>(labelCount_) + 1, -1);
    // Targets are numbered as labels once every label is known; a target no
    // step carries stays missing, as pass 2 finds it.
    for (size_t i = 0; i < texts_.size(); ++i) {
        for (Translation* translation : {&texts_[i].plain, &texts_[i].afterCondition}) {
            for (int& target : translation->steps.target) {
                if (target < 0) continue;
                const auto it = labelNumbers.find(targets[i][static_cast<size_t>(target)]);
                target = it == labelNumbers.end() ? labelCount_ : it->second;
            }
        }
    }
}

LayoutTrials::~LayoutTrials() = default;

std::optional<std::vector<int>> LayoutTrials::Codes(const std::vector<OrgPlacement>& orgs) const {
    if (failsAlways_) return std::nullopt;
    constexpr size_t kSteps = kProgramSteps;
    PassOneSteps& memory = room_->steps;
    memory.code = room_->blank.code;
    memory.kind = room_->blank.kind;
    memory.label = room_->blank.label;
    memory.target = room_->blank.target;
    memory.labelStep = room_->blank.labelStep;

    // Pass 1, placing the steps of each line.
    size_t next = 0;
    auto moveTo = [&next](int step) {
        if (step < static_cast<int>(next) || step >= kProgramSteps) return false;
        next = static_cast<size_t>(step);
        return true;
    };
    auto org = orgs.begin();
    const size_t lineCount = lineText_.size();
    for (size_t i = 0; i <= lineCount; ++i) {
        for (; org != orgs.end() && (org->line <= i || i == lineCount); ++org)
            if (!moveTo(org->step)) return std::nullopt;
        if (i == lineCount) break;
        const Line& line = texts_[lineText_[i]];
        if (line.org) {
            if (line.plain.fails || !moveTo(*line.org)) return std::nullopt;
            continue;
        }
        const bool afterCondition =
            line.readsStepBefore && next > 0 && IsConditionCode(memory.code[next - 1]);
        const Translation& translation = afterCondition ? line.afterCondition : line.plain;
        if (translation.fails || translation.Size() > kSteps - next) return std::nullopt;
        Put(translation.steps.code, memory.code, next);
        Put(translation.steps.kind, memory.kind, next);
        Put(translation.steps.label, memory.label, next);
        Put(translation.steps.target, memory.target, next);
        if (translation.label >= 0) {
            int& first = memory.labelStep[static_cast<size_t>(translation.label)];
            if (first < 0) first = static_cast<int>(next + translation.labelAt);
        }
        next += translation.Size();
    }

    BranchMemory& branches = room_->memory;
    branches.Load(memory);
    if (ResolveSteps(branches)) return std::nullopt;
    int end = branches.Size();
    while (end > 0 && branches.KindAt(end - 1) == StepKind::Blank) --end;
    std::vector<int> codes(static_cast<size_t>(end));
    const std::vector<int>& order = branches.Order();
    for (size_t step = 0; step < codes.size(); ++step) codes[step] = branches.CodeOf(order[step]);
    return codes;
}

}  // namespace hp9100
