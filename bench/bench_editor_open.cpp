// Opening files of awkward shapes in the real editor window, offscreen: how
// long until the window answers a key, and how long a keystroke in the opened
// file takes until it is on screen. Each file goes through the editor's own
// Open command (Ctrl+O with the file chosen in its dialog).
//
//   bench_editor_open [--size BYTES] [--only NAME]
//
// The files are as large as the editor takes (kMaxSourceBytes) unless --size
// says otherwise, and no line is longer than it takes (kMaxSourceLineLength):
// the shapes that cost Qt most, one long line of letters, NUL bytes, control
// characters, are files of lines of that longest length. It prints one row
// per case and exits 0; it times, it does not judge.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BenchDialogs.h"
#include "PaintCounter.h"
#include "listing/TviewFM.h"
#include "text/FileIO.h"
#include "text/SourceText.h"
#include "window/EditorApplication.h"
#include "window/TmainFM.h"

namespace {

constexpr qint64 kDefaultSize = static_cast<qint64>(hp9100::kMaxSourceBytes);
// A case that takes longer than this is reported as such and the run goes on.
constexpr int kGiveUpMs = 120'000;

// One file shape. `where` puts the caret where the timed keystroke goes.
struct Case {
    const char* name;
    std::function<QByteArray(qint64 size)> bytes;
    std::function<void(QPlainTextEdit&)> where;
};

// `pattern` repeated to `size` bytes, cut at a character boundary of UTF-8.
QByteArray Repeat(const QByteArray& pattern, qint64 size) {
    QByteArray out;
    out.reserve(size);
    while (out.size() + pattern.size() <= size) {
        out += pattern;
    }
    qint64 rest = size - out.size();
    while (rest > 0 && (static_cast<unsigned char>(pattern.at(rest)) & 0xC0) == 0x80) {
        --rest;
    }
    out += pattern.left(rest);
    return out;
}

// Bytes from a fixed seed: the same "random" file on every run.
QByteArray Noise(qint64 size) {
    QByteArray out(size, '\0');
    std::uint32_t state = 0x9100B;
    for (char& byte : out) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<char>(state >> 24);
    }
    return out;
}

void CaretAtStart(QPlainTextEdit& edit) { edit.moveCursor(QTextCursor::Start); }

void CaretInMiddleLine(QPlainTextEdit& edit) {
    const QTextBlock block = edit.document()->findBlockByNumber(edit.document()->blockCount() / 2);
    QTextCursor cursor(block);
    edit.setTextCursor(cursor);
}

const QByteArray kNonAscii =
    "Ελληνικά кириллица 中文字符 العربية עברית 🙂 ";

constexpr qsizetype kLongest = static_cast<qsizetype>(hp9100::kMaxSourceLineLength);

// Lines of the longest length the editor takes, each of `pattern`'s
// characters repeated, to `size` bytes.
QByteArray LongestLines(const QString& pattern, qint64 size) {
    QString line;
    line.reserve(kLongest + 1);
    while (line.size() < kLongest) {
        line += pattern;
    }
    line.truncate(kLongest);
    line += QLatin1Char('\n');
    return Repeat(line.toUtf8(), size);
}

// A short program, then one line of the longest length, then the program
// again, to `size` bytes; the caret in the first line.
QByteArray AroundOneLongestLine(qint64 size) {
    const QByteArray line = "loop:\tx<-[1] // step\r\n";
    const QByteArray program = Repeat(line, 100 * line.size());
    return Repeat(program + Repeat("x", kLongest) + "\r\n" + program, size);
}

QString ControlCharacters() {
    QString pattern;
    for (char16_t c = 0; c < 32; ++c) {
        if (c != u'\r' && c != u'\n') {
            pattern += QChar(c);
        }
    }
    return pattern + QChar(0x7F);
}

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"longest lines of letters",
         [](qint64 size) {
             return LongestLines(QStringLiteral("abcdefghijklmnopqrstuvwxyz"), size);
         },
         CaretAtStart},
        {"longest lines, words and tabs",
         [](qint64 size) {
             return LongestLines(QStringLiteral("\tenter exp 12 // a comment "), size);
         },
         CaretAtStart},
        {"longest lines of NUL bytes",
         [](qint64 size) { return LongestLines(QString(1, QChar(0)), size); }, CaretAtStart},
        {"longest lines of controls",
         [](qint64 size) { return LongestLines(ControlCharacters(), size); }, CaretAtStart},
        {"longest lines of non-ASCII",
         [](qint64 size) { return LongestLines(QString::fromUtf8(kNonAscii), size); },
         CaretAtStart},
        {"short lines (12 bytes)", [](qint64 size) { return Repeat("loop: Stop\r\n", size); },
         CaretInMiddleLine},
        {"empty lines", [](qint64 size) { return Repeat("\r\n", size); }, CaretInMiddleLine},
        {"random bytes", Noise, CaretInMiddleLine},
        {"program around a longest line", AroundOneLongestLine, CaretAtStart},
    };
    return cases;
}

double Ms(const QElapsedTimer& timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e6; }

// Processor time of the whole process, for comparing runs on a busy machine.
double CpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Runs the event loop until the editor has painted `after` times more, or
// gives up; false when it gave up.
bool WaitForPaint(const PaintCounter& counter, int before) {
    QElapsedTimer waited;
    waited.start();
    while (counter.paints == before) {
        if (waited.elapsed() > kGiveUpMs) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Presses `key` in the focused editor and waits until its effect is painted;
// the milliseconds it took, or -1 when it never was.
double KeyLatency(TmainFM& window, const PaintCounter& counter, Qt::Key key) {
    QElapsedTimer clock;
    clock.start();
    const int before = counter.paints;
    QTest::keyClick(window.assMemo, key);
    return WaitForPaint(counter, before) ? Ms(clock) : -1.0;
}

long RssMiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').front().toLong() / 1024;
        }
    }
    return -1;
}

struct Result {
    double openToAnswer = -1;  // Ctrl+O until a key pressed right after it is painted
    double openCpu = -1;
    double loaded = -1;      // Ctrl+O until the last line of the file is in the editor
    double longestWait = 0;  // the longest the window was busy while lines arrived
    double keystroke = -1;   // a typed character until it is painted
    double keystrokeCpu = -1;
    long rssMiB = -1;
    QString error;
};

Result RunCase(TmainFM& window, BenchDialogs& dialogs, const PaintCounter& counter,
               const Case& bench, const QString& path) {
    Result result;
    dialogs.errors.clear();
    dialogs.nextOpen = path;
    // Each file is opened into an empty editor: dropping the previous case's
    // document (millions of lines, say) is not this case's time.
    QTest::keyClick(window.assMemo, Qt::Key_N, Qt::ControlModifier);
    QTest::qWait(200);

    // Ctrl+O, then a key pressed at once: the window answers it once the
    // file is read and its first screen laid out and painted.
    QElapsedTimer clock;
    clock.start();
    double cpu = CpuMs();
    const int before = counter.paints;
    QTest::keyClick(window.assMemo, Qt::Key_O, Qt::ControlModifier);
    if (!dialogs.errors.isEmpty()) {
        result.error = dialogs.errors.join(QLatin1Char(' '));
        return result;
    }
    QTest::keyClick(window.assMemo, Qt::Key_Right);
    if (!WaitForPaint(counter, before)) {
        result.error = QStringLiteral("no paint");
        return result;
    }
    result.openToAnswer = Ms(clock);
    result.openCpu = CpuMs() - cpu;

    // A file of many lines goes on arriving between the window's events; a
    // key waits at most for the event being handled.
    while (window.assMemo->IsLoading()) {
        QElapsedTimer busy;
        busy.start();
        QCoreApplication::processEvents();
        result.longestWait = std::max(result.longestWait, Ms(busy));
    }
    result.loaded = Ms(clock);
    result.rssMiB = RssMiB();

    // Let the quiet period after Open pass and the window settle, then type.
    QTest::qWait(150);
    bench.where(*window.assMemo);
    QCoreApplication::processEvents();
    cpu = CpuMs();
    result.keystroke = KeyLatency(window, counter, Qt::Key_X);
    result.keystrokeCpu = CpuMs() - cpu;
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    EditorApplication app(argc, argv);

    qint64 size = kDefaultSize;
    QString only;
    const QStringList args = QCoreApplication::arguments();
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args.at(i) == QStringLiteral("--size")) {
            size = args.at(i + 1).toLongLong();
        } else if (args.at(i) == QStringLiteral("--only")) {
            only = args.at(i + 1);
        }
    }

    // A configuration folder of its own keeps the user's recent files out of
    // this, and the files it opens go to a working folder of its own.
    QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.path()));

    TmainFM window;
    app.SetMainWindow(&window);
    TviewFM viewer;
    window.SetViewer(&viewer);
    auto dialogs = std::make_unique<BenchDialogs>();
    BenchDialogs& script = *dialogs;
    window.SetDialogs(std::move(dialogs));
    const PaintCounter counter(window.assMemo->viewport());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window) || !QTest::qWaitFor([&] { return !window.bNew; })) {
        std::fprintf(stderr, "bench_editor_open: the window did not start\n");
        return 1;
    }

    std::printf("file size %lld bytes\n", static_cast<long long>(size));
    std::printf("%-27s %13s %9s %10s %9s %13s %9s %8s\n", "case", "open->key ms", "(cpu)",
                "loaded ms", "wait ms", "keystroke ms", "(cpu)", "RSS MiB");
    for (const Case& bench : Cases()) {
        if (!only.isEmpty() && only != QLatin1String(bench.name)) {
            continue;
        }
        const QString path = folder.filePath(QStringLiteral("case.asm"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bench.bytes(size)) < 0) {
            std::fprintf(stderr, "bench_editor_open: cannot write %s\n", qUtf8Printable(path));
            return 1;
        }
        file.close();
        const Result result = RunCase(window, script, counter, bench, path);
        if (!result.error.isEmpty()) {
            std::printf("%-28s %s\n", bench.name, qUtf8Printable(result.error));
            continue;
        }
        std::printf("%-27s %13.1f %9.1f %10.1f %9.1f %13.1f %9.1f %8ld\n", bench.name,
                    result.openToAnswer, result.openCpu, result.loaded, result.longestWait,
                    result.keystroke, result.keystrokeCpu, result.rssMiB);
        std::fflush(stdout);
    }
    return 0;
}
