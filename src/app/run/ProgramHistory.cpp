// The history side of ProgramRun: Step Back, Run Back, a row of the trace,
// a state file loaded, and the program loaded ahead of a value given by hand.
#include <QLocale>

#include "calculator/MachineDisplay.h"
#include "calculator/TraceRow.h"
#include "run/ProgramRun.h"

namespace hp9100 {

namespace {

QString Address(int step) { return QString::fromStdString(calc::StepText(step)); }

QString Count(std::uint64_t n) { return QLocale(QLocale::English).toString(qulonglong{n}); }

QString Steps(std::uint64_t n) {
    return Count(n) + (n == 1 ? QStringLiteral(" step") : QStringLiteral(" steps"));
}

// History step `step` named as it acted (code 67 as X<-[] or Hyper), as a
// step forward and the trace name it.
QString KeyOfStep(const calc::MachineHistory& history, std::uint64_t step) {
    const std::vector<calc::TraceRow> rows = history.Rows(step, 1);
    return rows.empty() ? QString()
                        : QString::fromStdString(std::string(
                              calc::KeyNameOfCode(rows.front().code, rows.front().recall)));
}

}  // namespace

void ProgramRun::BeforeRecording() {
    // Recording from an earlier step drops the steps after it, as debuggers do.
    if (history_.position() < history_.end()) emit historyCut(history_.position(), false);
}

void ProgramRun::ClearHistory() {
    history_.Clear();
    emit historyCut(0, true);
}

void ProgramRun::Restored(const QString& text) {
    // Its time and notes are those of the machine as it was there.
    BeginRun();
    fromReset_ = false;
    // An operand half read there was begun by a step: a run goes on with it.
    programOperand_ = machine_.collectingOperand();
    lastHaltText_ = text;
    emit changed(true);
}

bool ProgramRun::StepBack() {
    if (running()) Stop();
    if (!history_.StepBack(machine_)) {
        lastHaltText_ = QStringLiteral("The history reaches no further back");
        emit changed(true);
        return false;
    }
    const std::uint64_t undone = history_.position();
    Restored(QStringLiteral("Stepped back to %1, before %2")
                 .arg(Address(history_.AddressOf(undone)), KeyOfStep(history_, undone)));
    return true;
}

bool ProgramRun::RunBack() {
    if (running()) Stop();
    const std::uint64_t back = history_.RunBack(machine_, BreakpointSteps());
    if (back == 0) {
        lastHaltText_ = QStringLiteral("The history reaches no further back");
        emit changed(true);
        return false;
    }
    const QString at = Address(machine_.counter());
    // Run Back stops where the history ends when no breakpoint came before.
    const bool atBreakpoint =
        BreakpointSteps().test(static_cast<std::size_t>(history_.AddressOf(history_.position())));
    Restored(atBreakpoint ? QStringLiteral("Ran back %1 to %2, a breakpoint").arg(Steps(back), at)
                          : QStringLiteral("Ran back %1 to %2, as far as the history reaches")
                                .arg(Steps(back), at));
    return true;
}

void ProgramRun::GoToAfter(std::uint64_t step) {
    if (running()) Stop();
    if (step < history_.first() || step >= history_.end()) return;
    history_.GoToAfter(machine_, step);
    Restored(QStringLiteral("After step %1 (%2 %3), at %4")
                 .arg(Count(step + 1), Address(history_.AddressOf(step)), KeyOfStep(history_, step),
                      Address(machine_.counter())));
}

QString ProgramRun::HistoryText() const {
    if (history_.size() == 0) return QStringLiteral("History: no steps yet");
    QString text = QStringLiteral("History: %1 back").arg(Steps(history_.reach()));
    if (history_.position() < history_.end())
        text += QStringLiteral(", %1 ahead").arg(Count(history_.end() - history_.position()));
    // The oldest steps drop off once the history is full.
    if (history_.first() > 0) text += QStringLiteral(" (older steps dropped off)");
    return text;
}

void ProgramRun::LoadState(const calc::SavedState& state, const QString& text) {
    if (running()) Stop();
    machine_ = calc::MachineOf(state, machine_.settings());
    ClearHistory();
    // Memory now holds the state's program: the next Run reads the
    // source's program in unless memory holds just that.
    loadedCodes_.clear();
    stepLines_.clear();
    imageStale_ = false;
    MapIfInMemory();
    Restored(text);
}

void ProgramRun::LoadWaitingProgram() {
    if (running()) return;
    // Only what Run would do first: a source that does not assemble shows
    // why, and the value goes in all the same.
    PrepareProgram();
}

}  // namespace hp9100
