#include "window/CalculatorMemory.h"

#include <QTimer>

#include "calculator/StateFile.h"
#include "run/ProgramRun.h"
#include "window/OwnFiles.h"

namespace hp9100 {

namespace {

// How long the state must stand before it is written: a row of steps, or a
// wheel turned a few notches, writes once.
constexpr int kKeepDelayMs = 2000;

constexpr OwnFileWords kWords{
    "calculator's memory file",
    "It was left as it is; the calculator starts with its memory empty, and its memory will "
    "not be kept in this session."};

}  // namespace

QString CalculatorMemoryPath() { return OwnFilePath(kCalculatorMemoryName); }

CalculatorMemory::CalculatorMemory(QString path, ProgramRun& run, QObject* parent)
    : QObject(parent), path_(std::move(path)), run_(run), timer_(new QTimer(this)) {
    timer_->setSingleShot(true);
    timer_->setInterval(kKeepDelayMs);
    connect(timer_, &QTimer::timeout, this, [this] {
        const QString text = Keep();
        if (!text.isEmpty()) emit report(text);
    });
}

void CalculatorMemory::Restore() {
    const std::optional<std::string> bytes = file_.Read(path_, calc::kStateFileKind, kWords);
    if (!bytes) return;
    // A state file: its bytes read as one.
    calc::SavedState state = *calc::ParseState(*bytes).state;
    // X, Y and Z are not core memory: at power-on they are 0, and the
    // program stands at its start.
    state.x = state.y = state.z = {};
    state.counter = 0;
    run_.LoadState(state, QString());
}

QString CalculatorMemory::TakeLoadReport() { return file_.TakeReadReport(); }

void CalculatorMemory::Touch() {
    if (!path_.isEmpty() && !file_.leaveAlone) timer_->start();
}

QString CalculatorMemory::Keep() {
    timer_->stop();
    return file_.Write(path_, calc::StateText(calc::StateOf(run_.machine())), calc::kStateFileKind,
                       kWords,
                       "The calculator's memory is not kept while the file cannot be written.");
}

}  // namespace hp9100
