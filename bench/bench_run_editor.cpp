// Running a program in the real editor window, offscreen: how long a key
// typed into the editor waits while a program runs flat out (its history
// recorded, as every run is), how long a step takes to repaint the line
// band, the gutter, the panel and the registers, and how fast the machine
// runs while the window stays live, against the same loop run by the bare
// machine. Then the trace pane over a history of a million steps: showing
// it, scrolling, going to either end, a step and its new row, and keys
// typed while the program runs with the pane open; and the memory the
// process holds.
//
//   bench_run_editor [--keys N]
//
// The program exits 0 after printing its rows; it times, it does not judge.
#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "BenchDialogs.h"
#include "assembler/Assembler.h"
#include "listing/TviewFM.h"
#include "loading/ProgramLoad.h"
#include "run/ProgramRun.h"
#include "run/RunCommands.h"
#include "run/RunPanel.h"
#include "run/TracePane.h"
#include "run/TraceView.h"
#include "window/EditorApplication.h"
#include "window/TmainFM.h"

namespace {

// The stack-arithmetic loop of bench_calculator: X = Y = 1 keeps every
// value put, twelve steps a round.
const char* const kLoop[] = {"top: shift up", "multiply", "add",       "subtract", "x<->y",
                             "x<->y",         "roll up",  "roll down", "divide",   "goto top"};

struct Figures {
    double median, p95, worst;
};

Figures Summary(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const auto at = [&](double share) {
        return values[std::min(values.size() - 1, static_cast<size_t>(share * values.size()))];
    };
    return {at(0.5), at(0.95), values.back()};
}

// Steps a second of the bare machine over the loop, for about `ms` milliseconds.
double CoreSpeed(int ms) {
    std::vector<std::string> lines(std::begin(kLoop), std::end(kLoop));
    const hp9100::AssemblyResult result = hp9100::AssembleLines(lines);
    hp9100::calc::Machine machine;
    hp9100::calc::LoadAssembly(machine, result.codeList);
    machine.SetX(hp9100::calc::Decimal{false, 100'000'000'000, 0});
    machine.Press(hp9100::CodeOf(hp9100::Key::ShiftUp));
    machine.Press(hp9100::CodeOf(hp9100::Key::End));
    machine.Press(hp9100::CodeOf(hp9100::Key::Cont));
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        machine.Continue();
        machine.Run(2000);
    }
    return static_cast<double>(machine.stepsExecuted()) * 1000.0 /
           static_cast<double>(clock.nsecsElapsed() / 1'000'000.0);
}

// The process's resident memory now and at its highest, in MiB.
std::pair<double, double> MemoryMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    double now = 0, peak = 0;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) now = std::stod(line.substr(6)) / 1024.0;
        if (line.rfind("VmHWM:", 0) == 0) peak = std::stod(line.substr(6)) / 1024.0;
    }
    return {now, peak};
}

// Milliseconds `work` takes, with what it left to paint painted.
template <class Work>
double Timed(QWidget& window, Work&& work) {
    QElapsedTimer clock;
    clock.start();
    work();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    window.repaint();
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    EditorApplication app(argc, argv);
    int keys = 100;
    const QStringList args = QCoreApplication::arguments();
    if (const qsizetype at = args.indexOf(QStringLiteral("--keys"));
        at >= 0 && at + 1 < args.size()) {
        keys = std::max(1, args.at(at + 1).toInt());
    }
    QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    // A configuration folder of its own keeps the user's settings and recent
    // files out of this.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.path()));

    TmainFM window;
    TviewFM viewer;
    window.SetDialogs(std::make_unique<BenchDialogs>());
    window.SetViewer(&viewer);
    window.resize(1400, 850);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window) || !QTest::qWaitFor([&] { return !window.bNew; })) {
        std::fprintf(stderr, "the editor window did not come up\n");
        return 1;
    }
    QStringList source;
    for (const char* line : kLoop) source << QString::fromLatin1(line);
    window.assMemo->setPlainText(source.join(QLatin1Char('\n')) +
                                 QStringLiteral("\n// typed here: "));
    window.runCommands->Calculator1->trigger();
    hp9100::ProgramRun& run = *window.runCommands->programRun;
    run.machine().SetX(hp9100::calc::Decimal{false, 100'000'000'000, 0});
    run.Press(hp9100::CodeOf(hp9100::Key::ShiftUp));
    run.Reset();
    QTest::qWait(200);

    // 0. The memory of the editor after a run of a million steps, its
    // history recorded (before anything else has run in the process).
    window.runCommands->Run();
    while (run.history().size() < 1'000'000) QTest::qWait(5);
    window.runCommands->Stop();
    const auto [rssFirstMillion, peakFirstMillion] = MemoryMiB();
    const std::uint64_t firstMillion = run.history().size();
    const double firstMillionMiB = static_cast<double>(run.history().bytes()) / (1 << 20);
    run.Reset();

    // 1. Keys typed into the editor while the loop runs flat out. Each key is
    // due at a random moment; it waits for the slice under way, is handled
    // and painted.
    window.runCommands->Run();
    QTextCursor end(window.assMemo->document());
    end.movePosition(QTextCursor::End);
    window.assMemo->setTextCursor(end);
    window.assMemo->setFocus();
    const auto typeKeys = [&] {
        std::vector<double> ms;
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < keys; ++i) {
            const int delay = QRandomGenerator::global()->bounded(5, 40);
            const qint64 due = clock.nsecsElapsed() + delay * 1'000'000LL;
            bool done = false;
            QTimer::singleShot(delay, Qt::PreciseTimer, [&] {
                QTest::keyClick(window.assMemo, Qt::Key_X);
                window.assMemo->viewport()->repaint();
                ms.push_back(static_cast<double>(clock.nsecsElapsed() - due) / 1e6);
                done = true;
            });
            while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        if (!run.running()) std::fprintf(stderr, "the loop stopped while keys were typed\n");
        return ms;
    };
    const std::vector<double> keyMs = typeKeys();

    // 2. The machine's speed while the window stays live, for two seconds.
    const std::uint64_t before = run.machine().stepsExecuted();
    QElapsedTimer live;
    live.start();
    QTest::qWait(2000);
    const double liveSpeed = static_cast<double>(run.machine().stepsExecuted() - before) * 1000.0 /
                             static_cast<double>(live.elapsed());
    window.runCommands->Stop();
    const double coreSpeed = CoreSpeed(2000);

    // 3. A step and its repaint: the band, the gutter, the panel, the registers.
    std::vector<double> stepMs;
    for (int i = 0; i < keys; ++i) {
        QElapsedTimer step;
        step.start();
        QTest::keyClick(window.assMemo, Qt::Key_F10);
        // What the step marked for painting is painted: the band, the gutter,
        // the panel's changed parts.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        stepMs.push_back(static_cast<double>(step.nsecsElapsed()) / 1e6);
    }

    const std::uint64_t fullHistory = run.history().size();
    const double fullHistoryMiB = static_cast<double>(run.history().bytes()) / (1 << 20);

    // 4. The trace of a million steps. Another program (the loop with a
    // STOP it never reaches) starts a new history; it runs until the
    // history holds a million steps.
    window.assMemo->setPlainText(source.join(QLatin1Char('\n')) +
                                 QStringLiteral("\n\tStop\n// typed here: "));
    window.runCommands->Run();
    while (run.history().size() < 1'000'000) QTest::qWait(5);
    window.runCommands->Stop();
    const auto [rssMillion, peakMillion] = MemoryMiB();
    const std::uint64_t rows = run.history().size();
    const double showMs = Timed(window, [&] { window.runCommands->ShowTrace(true); });
    hp9100::TracePane& pane = *window.runCommands->tracePane;
    QScrollBar* bar = pane.view->verticalScrollBar();
    std::vector<double> scrollMs;
    for (int i = 0; i < keys; ++i) {
        const int to = QRandomGenerator::global()->bounded(bar->maximum() + 1);
        scrollMs.push_back(Timed(window, [&] {
            bar->setValue(to);
            pane.view->viewport()->repaint();
        }));
    }
    std::vector<double> homeMs, endMs;
    for (int i = 0; i < 10; ++i) {
        homeMs.push_back(Timed(window, [&] {
            QTest::keyClick(pane.view, Qt::Key_Home, Qt::ControlModifier);
            pane.view->viewport()->repaint();
        }));
        endMs.push_back(Timed(window, [&] {
            QTest::keyClick(pane.view, Qt::Key_End, Qt::ControlModifier);
            pane.view->viewport()->repaint();
        }));
    }
    std::vector<double> newestMs;
    for (int i = 0; i < keys; ++i) {
        newestMs.push_back(Timed(window, [&] {
            QTest::keyClick(window.assMemo, Qt::Key_F10);
            pane.view->viewport()->repaint();
        }));
    }
    // 5. Keys typed while the loop runs flat out with the pane open, its
    // rows following the run.
    window.runCommands->Run();
    const std::vector<double> traceKeyMs = typeKeys();
    window.runCommands->Stop();
    const auto [rssEnd, peakEnd] = MemoryMiB();

    const Figures key = Summary(keyMs);
    const Figures step = Summary(stepMs);
    std::printf("milliseconds, median / 95th percentile / worst, %d each\n", keys);
    std::printf("key typed while the program runs, wait and paint: %.2f / %.2f / %.2f\n",
                key.median, key.p95, key.worst);
    std::printf("step with band, gutter, panel and registers repainted: %.2f / %.2f / %.2f\n",
                step.median, step.p95, step.worst);
    std::printf("machine in the live window: %.0f steps/s; bare machine: %.0f steps/s (%.0f%%)\n",
                liveSpeed, coreSpeed, 100.0 * liveSpeed / coreSpeed);
    std::printf("first run of %llu steps: history %.1f MiB, resident memory %.0f MiB (peak %.0f)\n",
                static_cast<unsigned long long>(firstMillion), firstMillionMiB, rssFirstMillion,
                peakFirstMillion);
    std::printf("history after the runs above: %llu steps in %.1f MiB\n",
                static_cast<unsigned long long>(fullHistory), fullHistoryMiB);
    std::printf("trace of %llu steps, milliseconds:\n", static_cast<unsigned long long>(rows));
    std::printf("  shown with the newest row: %.2f\n", showMs);
    const auto row = [](const char* what, const std::vector<double>& values) {
        const Figures figures = Summary(values);
        std::printf("  %s: %.2f / %.2f / %.2f\n", what, figures.median, figures.p95, figures.worst);
    };
    row("scrolled to a random place and painted", scrollMs);
    row("Ctrl+Home: the oldest row, the calculator as it was then", homeMs);
    row("Ctrl+End: the newest row, the calculator as it is", endMs);
    row("a step and its new row", newestMs);
    row("key typed while the program runs, the trace open", traceKeyMs);
    std::printf(
        "resident memory: %.0f MiB after the million-step run (peak %.0f), %.0f MiB at "
        "the end (peak %.0f)\n",
        rssMillion, peakMillion, rssEnd, peakEnd);
    return 0;
}
