#include "run/ProgramRun.h"

#include <QTextBlock>
#include <QTimer>
#include <algorithm>

#include "assembler/CodeCell.h"
#include "calculator/MachineDisplay.h"
#include "calculator/TraceRow.h"
#include "editing/EditorLines.h"
#include "editing/SourceEdit.h"
#include "loading/ProgramLoad.h"
#include "machine/Memory.h"
#include "model/SourceModel.h"

namespace hp9100 {

namespace {

// Steps run between two looks at the clock; a step costs well under a
// microsecond, so this stays far inside a slice.
constexpr std::uint64_t kStepsPerLook = 2000;

std::vector<int> CodesOf(const CodeList& codeList) {
    std::vector<int> codes;
    codes.reserve(codeList.size());
    for (const CodeCell& cell : codeList) codes.push_back(std::max(0, KeyCodeValue(cell)));
    return codes;
}

QString Address(int step) { return QString::fromStdString(calc::StepText(step)); }

}  // namespace

ProgramRun::ProgramRun(SourceModel& source, SourceEdit& editor, QObject* parent)
    : QObject(parent), source_(source), editor_(editor) {
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &ProgramRun::Slice);
    wall_.start();
}

bool ProgramRun::running() const { return timer_->isActive(); }

void ProgramRun::SetSpeed(Speed speed) {
    const bool other = speed != speed_;
    speed_ = speed;
    if (other) emit speedChanged(speed);
    // The calculator's clock starts again from where the machine stands.
    wallBaseMs_ = static_cast<std::uint64_t>(wall_.elapsed());
    paceBaseMs_ = machine_.calculatorMilliseconds();
}

bool ProgramRun::PrepareProgram() {
    // The menu's commands run the program, which a calculator does in RUN.
    machine_.SetProgramMode(false);
    // The program of the whole text, also of a file still arriving.
    editor_.FinishLoading();
    std::vector<std::string> lines = EditorLines(*editor_.document());
    // A text put in the editor by New, Open or Import has no assembly yet,
    // even when it reads as the one assembled last.
    if (imageStale_ || !source_.lastAssembly().ok() || lines != source_.sourceLines()) {
        if (!source_.Assemble(std::move(lines), AssemblyShown::Everywhere).ok()) return false;
    }
    const std::vector<int> codes = CodesOf(source_.codeList());
    if (loadedCodes_.empty() && !codes.empty() && MemoryHolds(codes)) {
        // The first program of a session that memory already holds (kept
        // from the last session, or a state file loaded) is not read in
        // again, so the data kept with it stays.
        MapSteps();
    } else if (imageStale_ || codes != loadedCodes_) {
        LoadAssembly();
    }
    return true;
}

bool ProgramRun::MemoryHolds(const std::vector<int>& codes) const {
    for (std::size_t step = 0; step < codes.size(); ++step) {
        const int s = static_cast<int>(step);
        if (machine_.HoldsNumber(PageOfStep(s), s % kHalfSteps / kCharacters) ||
            machine_.CodeAt(s) != codes[step])
            return false;
    }
    return true;
}

void ProgramRun::MapIfInMemory() {
    if (!source_.lastAssembly().ok() || EditorLines(*editor_.document()) != source_.sourceLines())
        return;
    const std::vector<int> codes = CodesOf(source_.codeList());
    if (!codes.empty() && MemoryHolds(codes)) MapSteps();
}

void ProgramRun::LoadAssembly() {
    // A new program goes into memory as a card is read on the calculator:
    // registers 0-d of both pages take its steps (blank where it has none);
    // e and f, X, Y, Z, the flag, the counter and the switches stay as they
    // were. The history of the old program goes with it.
    calc::LoadAssembly(machine_, source_.codeList());
    ClearHistory();
    MapSteps();
}

void ProgramRun::MapSteps() {
    loadedCodes_ = CodesOf(source_.codeList());
    imageStale_ = false;
    // The notes tell of this program's runs, not of the last one's.
    machine_.ClearNotes();
    stepLines_.assign(source_.codeList().size(), QTextCursor());
    QTextDocument* document = editor_.document();
    for (std::size_t step = 0; step < source_.codeList().size(); ++step) {
        const int line = LineIndexValue(source_.codeList()[step]);
        const QTextBlock block = line >= 0 ? document->findBlockByNumber(line) : QTextBlock();
        if (block.isValid()) stepLines_[step] = QTextCursor(block);
    }
}

void ProgramRun::BeginRun() {
    runToStep_ = -1;
    returnGoal_ = {};
    runStartMs_ = machine_.calculatorMilliseconds();
    runEndMs_ = runStartMs_;
    runStartNote_ = machine_.notes().size();
    wallBaseMs_ = static_cast<std::uint64_t>(wall_.elapsed());
    paceBaseMs_ = runStartMs_;
    runBreakpoints_ = RunBreakpoints();
    firstSlice_ = true;
    haltStep_ = -1;
}

bool ProgramRun::Run() {
    if (running()) return true;
    if (!PrepareProgram()) return false;
    BeginRun();
    firstSlice_ = !fromReset_;
    fromReset_ = false;
    PressCont();
    StartRunning();
    return true;
}

bool ProgramRun::Step() {
    if (running()) Stop();
    if (!PrepareProgram()) return false;
    BeginRun();
    fromReset_ = false;
    BeforeRecording();
    const calc::Outcome outcome = StepRecorded();
    runEndMs_ = machine_.calculatorMilliseconds();
    programOperand_ = machine_.collectingOperand();
    if (outcome.halt == calc::Halt::Error) {
        Halted(outcome);
        return true;
    }
    haltStep_ = outcome.step;
    lastHaltText_ = SteppedText(outcome);
    emit changed(true);
    return true;
}

calc::Outcome ProgramRun::StepRecorded() {
    const calc::Outcome outcome = history_.Step(machine_);
    // A PAUSE stepped alone has nothing to wait for.
    machine_.Resume();
    if (machine_.runState() == calc::RunState::Running && outcome.halt == calc::Halt::None) {
        // A step that began to run (a CONT step does not, but keep the machine
        // stopped after one step whatever the step was).
        machine_.Run(0);
    }
    return outcome;
}

QString ProgramRun::SteppedText(const calc::Outcome& outcome) const {
    // The key as it acted, as the trace names it: code 67 is X<-[] where a
    // register follows it, else Hyper.
    const calc::TraceRow row = calc::TraceRowOf(machine_, outcome);
    return QStringLiteral("Stepped %1 %2, now at %3")
        .arg(Address(row.step),
             QString::fromStdString(std::string(calc::KeyNameOfCode(row.code, row.recall))),
             Address(machine_.counter()));
}

void ProgramRun::Stop() {
    if (!running()) return;
    if (machine_.runState() != calc::RunState::Stopped) machine_.Press(CodeOf(Key::Stop));
    Halted({calc::Halt::Stop, CodeOf(Key::Stop), -1});
}

void ProgramRun::Reset() {
    if (running()) Stop();
    BeginRun();
    // END would be read as the address or register a stepped statement
    // still waits for, and fail instead of starting afresh.
    machine_.DropOperand();
    programOperand_ = false;
    // In PROGRAM the END key is a step to write: the counter goes to +0.0
    // as on the calculator, by END in RUN, and the switch goes back.
    const bool program = machine_.programMode();
    machine_.SetProgramMode(false);
    machine_.Press(CodeOf(Key::End));
    machine_.SetProgramMode(program);
    fromReset_ = true;
    runEndMs_ = machine_.calculatorMilliseconds();
    lastHaltText_ = QStringLiteral("At +0.0");
    emit changed(true);
}

void ProgramRun::Press(int code) {
    if (running()) {
        // A running calculator takes STOP only.
        if (code == CodeOf(Key::Stop)) Stop();
        return;
    }
    BeginRun();
    // In PROGRAM every key is only written, and the counter moves on.
    const bool keying = machine_.programMode();
    if (code == CodeOf(Key::Cont) && !keying) {
        firstSlice_ = !fromReset_;
        fromReset_ = false;
    }
    const bool showedError = machine_.error() != calc::MachineError::None;
    const calc::Outcome outcome =
        code == CodeOf(Key::Cont) && !keying ? PressCont() : machine_.Press(code);
    programOperand_ = false;
    if (keying) fromReset_ = false;
    if (code == CodeOf(Key::End) && !keying) fromReset_ = true;
    if (machine_.runState() == calc::RunState::Running) {
        StartRunning();
        return;
    }
    runEndMs_ = machine_.calculatorMilliseconds();
    if (outcome.halt == calc::Halt::Error) {
        Halted(outcome);
        return;
    }
    // A key takes the error away on the calculator; the halt it ended stays
    // told, with what became of it.
    if (showedError && machine_.error() == calc::MachineError::None)
        lastHaltText_ += QStringLiteral(", cleared by the next key");
    emit changed(true);
}

void ProgramRun::SetProgramMode(bool program) {
    if (program == machine_.programMode()) return;
    if (running()) Stop();
    // The switch drops an operand half read, a statement's too.
    machine_.SetProgramMode(program);
    programOperand_ = false;
    lastHaltText_ =
        program ? QStringLiteral("PROGRAM: each key is written at the counter") : QString();
    emit changed(true);
}

void ProgramRun::StepProgram() {
    // A running calculator takes STOP only.
    if (running()) return;
    BeginRun();
    fromReset_ = false;
    const bool keying = machine_.programMode();
    // In RUN it is a step, and recorded as Step's is.
    if (!keying) BeforeRecording();
    const calc::Outcome outcome = keying ? machine_.StepProgram() : StepRecorded();
    runEndMs_ = machine_.calculatorMilliseconds();
    // A step that began an operand (a GoTo) leaves it to the steps after it.
    programOperand_ = !keying && machine_.collectingOperand();
    if (outcome.halt == calc::Halt::Error) {
        Halted(outcome);
    } else {
        if (!keying) {
            haltStep_ = outcome.step;
            lastHaltText_ = SteppedText(outcome);
        }
        emit changed(true);
    }
}

void ProgramRun::StartRunning() {
    if (machine_.runState() == calc::RunState::Stopped) {
        // CONT met an error or nothing to run.
        Halted({});
        return;
    }
    timer_->start(0);
    emit changed(false);
}

void ProgramRun::Slice() {
    QElapsedTimer slice;
    slice.start();
    int waitMs = 0;
    while (slice.elapsed() < kSliceMilliseconds) {
        if (!firstSlice_ && runBreakpoints_.test(static_cast<std::size_t>(machine_.counter()))) {
            if (machine_.runState() != calc::RunState::Stopped) machine_.Run(0);
            Halted({calc::Halt::Breakpoint, -1, -1});
            return;
        }
        std::uint64_t limit = kStepsPerLook;
        if (speed_ == Speed::Calculator) {
            const std::uint64_t allowed =
                paceBaseMs_ + static_cast<std::uint64_t>(wall_.elapsed()) - wallBaseMs_;
            const std::uint64_t now = machine_.calculatorMilliseconds();
            if (now >= allowed) {
                waitMs = static_cast<int>(std::min<std::uint64_t>(now - allowed, 20));
                break;
            }
            limit = 1;
        }
        machine_.Continue();
        const std::uint64_t before = machine_.stepsExecuted();
        BeforeRecording();
        const calc::Outcome outcome = returnGoal_.depth >= 0
                                          ? RunToReturn(limit)
                                          : history_.Run(machine_, limit, runBreakpoints_);
        if (machine_.stepsExecuted() != before) firstSlice_ = false;
        if (outcome.halt == calc::Halt::StepLimit && returnGoal_.depth >= 0 && Returned()) {
            Arrived();
            return;
        }
        if (outcome.halt == calc::Halt::StepLimit || outcome.halt == calc::Halt::Pause) continue;
        // Run() checks the breakpoints from its second step; the first step of
        // each call is checked at the top of the loop.
        Halted(outcome);
        return;
    }
    runEndMs_ = machine_.calculatorMilliseconds();
    timer_->start(std::max(0, waitMs));
    emit changed(false);
}

void ProgramRun::Halted(const calc::Outcome& outcome) {
    timer_->stop();
    haltStep_ = outcome.step;
    runEndMs_ = machine_.calculatorMilliseconds();
    const QString at = Address(machine_.counter());
    switch (outcome.halt) {
        case calc::Halt::Stop:
            lastHaltText_ = QStringLiteral("Stopped at %1 by Stop").arg(at);
            break;
        case calc::Halt::End:
            lastHaltText_ = QStringLiteral("Stopped at %1 by End").arg(at);
            break;
        case calc::Halt::Breakpoint:
            lastHaltText_ = machine_.counter() == runToStep_
                                ? QStringLiteral("Stopped at %1 on the cursor's line").arg(at)
                                : QStringLiteral("Stopped at %1 by a breakpoint").arg(at);
            break;
        case calc::Halt::Error:
            lastHaltText_ =
                QStringLiteral("Halted at %1: %2")
                    .arg(at,
                         QString::fromStdString(std::string(calc::ErrorText(machine_.error()))));
            break;
        default:
            lastHaltText_ = QStringLiteral("Waiting for keys at %1").arg(at);
            break;
    }
    // Whatever ended the run ends a Run to Cursor, Step Over or Step Out too.
    runToStep_ = -1;
    returnGoal_ = {};
    programOperand_ = machine_.collectingOperand();
    emit changed(true);
}

void ProgramRun::SourceReplaced() {
    Stop();
    breakpoints_.clear();
    stepLines_.clear();
    runBreakpoints_.reset();
    imageStale_ = true;
    emit changed(true);
}

void ProgramRun::ToggleBreakpoint(int blockNumber) {
    const QTextBlock block = editor_.document()->findBlockByNumber(blockNumber);
    if (!block.isValid()) return;
    const auto before = breakpoints_.size();
    std::erase_if(breakpoints_,
                  [&](const QTextCursor& cursor) { return cursor.blockNumber() == blockNumber; });
    if (breakpoints_.size() == before) breakpoints_.emplace_back(block);
    // A breakpoint set while the program runs counts from the next slice on.
    runBreakpoints_ = RunBreakpoints();
    emit changed(!running());
}

std::vector<int> ProgramRun::BreakpointBlocks() const {
    std::vector<int> blocks;
    for (const QTextCursor& cursor : breakpoints_) blocks.push_back(cursor.blockNumber());
    std::sort(blocks.begin(), blocks.end());
    // Deleting the lines between two breakpoints brings them onto one line.
    blocks.erase(std::unique(blocks.begin(), blocks.end()), blocks.end());
    return blocks;
}

int ProgramRun::BlockOfStep(int step) const {
    if (step < 0 || static_cast<std::size_t>(step) >= stepLines_.size()) return -1;
    const QTextCursor& line = stepLines_[static_cast<std::size_t>(step)];
    return line.isNull() ? -1 : line.blockNumber();
}

int ProgramRun::CurrentBlock() const { return BlockOfStep(machine_.counter()); }

int ProgramRun::ShownStep() const {
    // A program that ends at its last STOP leaves the counter on memory it
    // never wrote, which no line holds: the line it stopped at is shown.
    if (CurrentBlock() < 0 && BlockOfStep(haltStep_) >= 0) return haltStep_;
    return machine_.counter();
}

calc::Breakpoints ProgramRun::BreakpointSteps() const {
    const std::vector<int> blocks = BreakpointBlocks();
    calc::Breakpoints steps;
    int previous = -1;
    for (std::size_t step = 0; step < stepLines_.size(); ++step) {
        const int block = stepLines_[step].isNull() ? -1 : stepLines_[step].blockNumber();
        // The line's first step only: a breakpoint stops before the line.
        if (block >= 0 && block != previous &&
            std::binary_search(blocks.begin(), blocks.end(), block))
            steps.set(step);
        previous = block;
    }
    return steps;
}

std::uint64_t ProgramRun::lastRunMilliseconds() const {
    return (running() ? machine_.calculatorMilliseconds() : runEndMs_) - runStartMs_;
}

std::vector<calc::AssumptionNote> ProgramRun::lastRunNotes() const {
    const auto& notes = machine_.notes();
    return {notes.begin() + static_cast<std::ptrdiff_t>(std::min(runStartNote_, notes.size())),
            notes.end()};
}

}  // namespace hp9100
