#include "assembler/LayoutTrials.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "BranchResolution.h"
#include "assembler/KeyTable.h"
#include "assembler/LabelCheck.h"
#include "assembler/SourceScanner.h"
#include "assembler/StatementTranslation.h"
#include "assembler/StepAddress.h"

namespace hp9100 {

namespace {

// One step pass 1 wrote, as pass 2 reads it.
struct Step {
    int code = 0;
    StepKind kind = StepKind::Blank;
    int label = -1;
    int target = -1;
};

// What pass 1 makes of one line at some step: it fails there (and then at
// every step), or writes these steps.
struct Translation {
    bool fails = false;
    std::vector<Step> steps;
};

// The code of a condition key: what pass 1 looks for in the step before a branch.
int AConditionCode() {
    for (int code = 0;; ++code)
        if (IsConditionCode(code)) return code;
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
    run.codeList.resize(kProgramSteps);
    for (CodeCell& cell : run.codeList) cell.KeyCode = "0";
    const std::string condition = std::to_string(AConditionCode());
    std::unordered_map<std::string, int> labelNumbers;
    std::vector<std::vector<std::string>> targets;  // by line, the targets of both readings
    auto read = [&](size_t index, bool afterCondition, std::vector<std::string>& lineTargets) {
        run.error.reset();
        run.warnings.clear();
        run.codeList[0].KeyCode = afterCondition ? condition : "0";
        run.codeList[0].Kind = afterCondition ? "I" : "";
        run.nextStep = 1;
        TranslateLine(run, scan[index], static_cast<int>(index), labels);
        Translation translation;
        translation.fails = run.Failed();
        for (int step = 1; step < run.nextStep; ++step) {
            CodeCell& cell = run.codeList[static_cast<size_t>(step)];
            Step written{KeyCodeValue(cell), StepKindOf(cell), -1, -1};
            if (!cell.Label.empty())
                written.label =
                    labelNumbers.try_emplace(cell.Label, labelNumbers.size()).first->second;
            if (written.kind == StepKind::Branch || written.kind == StepKind::ConditionalBranch) {
                written.target = static_cast<int>(lineTargets.size());
                lineTargets.push_back(cell.Target);
            }
            translation.steps.push_back(written);
            cell = CodeCell::Blank();
        }
        return translation;
    };

    lines_.resize(lines.size());
    targets.resize(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        Line& line = lines_[i];
        if (SplitStatement(scan[i]).w1 == "org") {
            // Read from step 0, so that only an org that goes back fails.
            run.error.reset();
            run.nextStep = 0;
            TranslateLine(run, scan[i], static_cast<int>(i), labels);
            line.plain.fails = run.Failed();
            line.org = run.nextStep;
            continue;
        }
        line.plain = read(i, false, targets[i]);
        // Only a branch reads the step before it.
        line.readsStepBefore =
            std::any_of(line.plain.steps.begin(), line.plain.steps.end(), [](const Step& step) {
                return step.kind == StepKind::Branch || step.kind == StepKind::ConditionalBranch;
            });
        if (line.readsStepBefore) line.afterCondition = read(i, true, targets[i]);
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
    for (size_t i = 0; i < lines.size(); ++i) {
        for (Translation* translation : {&lines_[i].plain, &lines_[i].afterCondition}) {
            for (Step& step : translation->steps) {
                if (step.target < 0) continue;
                const auto it = labelNumbers.find(targets[i][static_cast<size_t>(step.target)]);
                step.target = it == labelNumbers.end() ? labelCount_ : it->second;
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
    for (size_t i = 0; i <= lines_.size(); ++i) {
        for (; org != orgs.end() && (org->line <= i || i == lines_.size()); ++org)
            if (!moveTo(org->step)) return std::nullopt;
        if (i == lines_.size()) break;
        const Line& line = lines_[i];
        if (line.org) {
            if (line.plain.fails || !moveTo(*line.org)) return std::nullopt;
            continue;
        }
        const bool afterCondition =
            line.readsStepBefore && next > 0 && IsConditionCode(memory.code[next - 1]);
        const Translation& translation = afterCondition ? line.afterCondition : line.plain;
        if (translation.fails || translation.steps.size() > kSteps - next) return std::nullopt;
        for (const Step& step : translation.steps) {
            memory.code[next] = step.code;
            memory.kind[next] = step.kind;
            memory.label[next] = step.label;
            memory.target[next] = step.target;
            if (step.label >= 0 && memory.labelStep[static_cast<size_t>(step.label)] < 0)
                memory.labelStep[static_cast<size_t>(step.label)] = static_cast<int>(next);
            ++next;
        }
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
