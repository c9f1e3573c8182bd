#include "live/LiveCheck.h"

#include <QTextBlock>

#include "editing/SourceEdit.h"
#include "live/LineSteps.h"
#include "live/LiveLimits.h"

namespace hp9100 {

LiveCheck::LiveCheck(SourceEdit* editor, std::function<std::vector<std::string>()> lines)
    : QObject(editor), editor_(editor), lines_(std::move(lines)) {
    timer_.setSingleShot(true);
    timer_.setInterval(kQuietMilliseconds);
    connect(&timer_, &QTimer::timeout, this, &LiveCheck::CheckNow);
    // Every keystroke starts the quiet spell again.
    connect(editor_->document(), &QTextDocument::contentsChange, &timer_,
            qOverload<>(&QTimer::start));
}

void LiveCheck::CheckNow() {
    timer_.stop();
    // While a file's lines are still arriving, reading them would take the
    // rest of the load at once and hold the window; the check waits for the
    // last of them (their arrival restarts the quiet spell anyway).
    if (editor_->IsLoading()) {
        timer_.start();
        return;
    }
    tooLarge_ = !IsLiveSized(*editor_->document());
    if (tooLarge_) {
        result_ = SourceCheck();
    } else {
        const std::vector<std::string> lines = lines_();
        result_ = CheckSource(lines);
        StoreLineSteps(static_cast<int>(lines.size()));
    }
    emit checked();
}

void LiveCheck::StoreLineSteps(int lineCount) {
    QTextBlock block = editor_->document()->firstBlock();
    for (int line = 0; line < lineCount && block.isValid(); ++line, block = block.next()) {
        auto* steps = dynamic_cast<LineSteps*>(block.userData());
        if (steps == nullptr) {
            steps = new LineSteps;
            block.setUserData(steps);  // the block owns it from here
        }
        steps->firstStep = result_.stepMap.FirstStep(line);
        steps->sound = result_.ok() || line < result_.soundLines;
    }
}

}  // namespace hp9100
