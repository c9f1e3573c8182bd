#include "window/CalculatorMemory.h"

#include <QFile>
#include <QTimer>

#include "calculator/StateFile.h"
#include "common/FailureText.h"
#include "run/ProgramRun.h"
#include "text/OwnFile.h"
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
    if (path_.isEmpty()) return;
    const OwnFileRead read =
        ReadOwnFile(QFile::encodeName(path_).toStdString(), calc::kStateFileKind);
    if (read.state == OwnFileState::Missing) return;
    if (read.state != OwnFileState::Loaded) {
        file_.leaveAlone = true;
        loadReport_ = OwnFileLeftAloneText(kWords, path_, read.state, read.error);
        return;
    }
    // A state file: its bytes read as one.
    calc::SavedState state = *calc::ParseState(read.bytes).state;
    file_.onDisk = read.bytes;
    // X, Y and Z are not core memory: at power-on they are 0, and the
    // program stands at its start.
    state.x = state.y = state.z = {};
    state.counter = 0;
    run_.LoadState(state, QString());
}

QString CalculatorMemory::TakeLoadReport() {
    QString report;
    report.swap(loadReport_);
    return report;
}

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
