// Step Back and Run Back over the real main window: each step back shows the
// calculator as it was (display, registers, flag, counter, notes and the
// paper tape), Run Back stops where a breakpoint was met before and goes as
// far as the history reaches without one, a step from an earlier point drops
// the later steps, and a new program starts a new history.
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QToolButton>

#include "EditorFixture.h"
#include "calculator/MachineDisplay.h"
#include "run/ProgramRun.h"
#include "run/RunPanel.h"

namespace {

bool WaitStopped(EditorFixture& f) {
    return QTest::qWaitFor([&] { return !f.Run()->running(); }, 5000);
}

QString Value(const hp9100::calc::Decimal& value) {
    return QString::fromStdString(hp9100::calc::ValueText(value));
}

void StepBack(EditorFixture& f) {
    QTest::keyClick(f.Editor(), Qt::Key_F10, Qt::ControlModifier | Qt::ShiftModifier);
}

void RunBack(EditorFixture& f) {
    QTest::keyClick(f.Editor(), Qt::Key_F8, Qt::ControlModifier | Qt::ShiftModifier);
}

// Keys a number, stores it, sets the flag, prints, rolls and prints again.
const QString kProgram = QStringLiteral(
    "\t1\n\t2\n\tx->[5]\n\tSet Flag\n\tPrint Space\n\tRoll Up\n\tPrint Space\n\tEnd");

// The calculator after each step of kProgram, as `hp9100-asm --run
// --max-steps N --registers --values` shows it; row 0 is before the first.
struct After {
    const char* x;  // the display's X line
    const char* y;  // and its Y line
    const char* r5;
    bool flag;
    const char* counter;
    const char* tape;
    bool printNoted;  // the notes tell of PRINT/SPACE
};
const QString kBlankRow = QStringLiteral("program 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
const char* const kZero = " 0.            e+00";
const char* const kTwelve = " 1.2           e+01";
const After kAfter[] = {
    {kZero, kZero, nullptr, false, "+0.0", "", false},
    {" 1                 ", kZero, nullptr, false, "+0.1", "", false},
    {" 12                ", kZero, nullptr, false, "+0.2", "", false},
    {kTwelve, kZero, nullptr, false, "+0.3", "", false},
    {kTwelve, kZero, "1.2           e+01", false, "+0.4", "", false},
    {kTwelve, kZero, "1.2           e+01", true, "+0.5", "", false},
    {kTwelve, kZero, "1.2           e+01", true, "+0.6", kTwelve, true},
    {kZero, kTwelve, "1.2           e+01", true, "+0.7", kTwelve, true},
    {kZero, kTwelve, "1.2           e+01", true, "+0.8", " 1.2           e+01\n 0.            e+00",
     true},
    {kZero, kTwelve, "1.2           e+01", true, "+0.0", " 1.2           e+01\n 0.            e+00",
     true},
};

// What of the calculator differs from `after`, one "what: shown, not expected" a line.
QString Differences(EditorFixture& f, const After& after) {
    hp9100::RunPanel* panel = f.RunPanel();
    const QStringList display = panel->DisplayLines();
    QStringList wrong;
    const auto check = [&](const char* what, const QString& shown, const QString& expected) {
        if (shown != expected)
            wrong << QStringLiteral("%1: \"%2\", not \"%3\"")
                         .arg(QLatin1String(what), shown, expected);
    };
    check("X", display.value(2), QString::fromLatin1(after.x));
    check("Y", display.value(1), QString::fromLatin1(after.y));
    check("+5", panel->RegisterText(0, 5), after.r5 ? QString::fromLatin1(after.r5) : kBlankRow);
    check("flag", panel->StatusText().contains(QStringLiteral("Flag set")) ? "set" : "clear",
          after.flag ? "set" : "clear");
    check("counter", QString::fromStdString(hp9100::calc::StepText(f.Run()->machine().counter())),
          QString::fromLatin1(after.counter));
    check("tape", panel->TapeText(), QString::fromLatin1(after.tape));
    check("print noted", panel->NotesText().contains(QStringLiteral("PRINT/SPACE")) ? "yes" : "no",
          after.printNoted ? "yes" : "no");
    return wrong.join(QLatin1Char('\n'));
}

}  // namespace

class StepBackTest : public QObject {
    Q_OBJECT

private slots:
    void stepBackShowsEachStateAsItWas();
    void runBackStopsWhereABreakpointWasMet();
    void aStepFromEarlierDropsTheLaterSteps();
    void aNewProgramStartsANewHistory();
    void aFullHistoryDropsItsOldestSteps();
};

void StepBackTest::stepBackShowsEachStateAsItWas() {
    EditorFixture f;
    QVERIFY(f.Start());
    QVERIFY(f.TriggerAction(QStringLiteral("Run"), QStringLiteral("Calculator Panel")));
    f.SetText(kProgram);
    const int steps = static_cast<int>(std::size(kAfter)) - 1;
    for (int n = 1; n <= steps; ++n) {
        QTest::keyClick(f.Editor(), Qt::Key_F10);
        const QString wrong = Differences(f, kAfter[n]);
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("after step %1:\n").arg(n) + wrong));
    }
    QCOMPARE(f.RunPanel()->history->text(), QStringLiteral("History: 9 steps back"));
    for (int n = steps - 1; n >= 0; --n) {
        StepBack(f);
        const QString wrong = Differences(f, kAfter[n]);
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("back to step %1:\n").arg(n) + wrong));
    }
    QCOMPARE(f.RunPanel()->history->text(), QStringLiteral("History: 0 steps back, 9 ahead"));
    // STEP PRGM in RUN is a step as well, and goes back as one.
    QTest::mouseClick(f.RunPanel()->stepPrgm, Qt::LeftButton);
    QCOMPARE(Differences(f, kAfter[1]), QString());
    QCOMPARE(f.RunPanel()->history->text(), QStringLiteral("History: 1 step back"));
    StepBack(f);
    QCOMPARE(f.Run()->lastHaltText(), QStringLiteral("Stepped back to +0.0, before 1"));
    // No further back than the first step.
    StepBack(f);
    QCOMPARE(Differences(f, kAfter[0]), QString());
    QCOMPARE(f.Run()->lastHaltText(), QStringLiteral("The history reaches no further back"));
    QVERIFY(f.dialogs->unscripted.isEmpty());
}

void StepBackTest::runBackStopsWhereABreakpointWasMet() {
    EditorFixture f;
    QVERIFY(f.Start());
    // Y counts up by one each round; a breakpoint on "Add".
    f.SetText(QStringLiteral("loop:\t1\n\tAdd\n\tgoto loop"));
    f.Run()->ToggleBreakpoint(1);
    QTest::keyClick(f.Editor(), Qt::Key_R, Qt::ControlModifier);
    // Three runs, each to the breakpoint: Y is 0, 1 and 2 there.
    for (int run = 0; run < 3; ++run) {
        QTest::keyClick(f.Editor(), Qt::Key_F8);
        QVERIFY(WaitStopped(f));
        QCOMPARE(f.Run()->machine().counter(), 1);
    }
    QCOMPARE(Value(f.Run()->machine().y()), QStringLiteral("2.00000000000e+00"));
    struct Back {
        const char* y;
        int counter;
        const char* said;
    };
    const Back backs[] = {
        // Before the Add of the third run, then of the second.
        {"1.00000000000e+00", 1, "Ran back 5 steps to +0.1, a breakpoint"},
        {"0.00000000000e+00", 1, "Ran back 5 steps to +0.1, a breakpoint"},
        // The first run met no Add: back to where the history begins.
        {"0.00000000000e+00", 0, "Ran back 1 step to +0.0, as far as the history reaches"},
    };
    for (const Back& back : backs) {
        RunBack(f);
        QCOMPARE(f.Run()->lastHaltText(), QString::fromLatin1(back.said));
        QCOMPARE(Value(f.Run()->machine().y()), QString::fromLatin1(back.y));
        QCOMPARE(f.Run()->machine().counter(), back.counter);
    }
    QCOMPARE(Value(f.Run()->machine().x()), QStringLiteral("0.00000000000e+00"));
    RunBack(f);
    QCOMPARE(f.Run()->lastHaltText(), QStringLiteral("The history reaches no further back"));
    QCOMPARE(f.Run()->history().size(), std::uint64_t{11});
    QVERIFY(f.dialogs->unscripted.isEmpty());
}

void StepBackTest::aStepFromEarlierDropsTheLaterSteps() {
    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(kProgram);
    for (int n = 0; n < 9; ++n) QTest::keyClick(f.Editor(), Qt::Key_F10);
    for (int n = 0; n < 4; ++n) StepBack(f);
    QCOMPARE(f.Run()->history().position(), std::uint64_t{5});
    // A value typed over the flag's step: the run from here is another one.
    f.Run()->machine().SetX(hp9100::calc::ParseDecimal("7").value);
    QTest::keyClick(f.Editor(), Qt::Key_F10);  // the PRINT/SPACE at +0.5
    QCOMPARE(f.Run()->history().end(), std::uint64_t{6});
    QCOMPARE(f.Run()->history().position(), std::uint64_t{6});
    QCOMPARE(f.RunPanel()->TapeText(), QStringLiteral(" 7.            e+00"));
    QCOMPARE(f.RunPanel()->history->text(), QStringLiteral("History: 6 steps back"));
    // Back over the new print, and forward again with Run.
    StepBack(f);
    QCOMPARE(f.RunPanel()->TapeText(), QString());
    QTest::keyClick(f.Editor(), Qt::Key_F8);
    QVERIFY(WaitStopped(f));
    QCOMPARE(f.RunPanel()->TapeText(), QStringLiteral(" 7.            e+00\n 0.            e+00"));
    QCOMPARE(f.Run()->history().end(), std::uint64_t{9});
}

void StepBackTest::aNewProgramStartsANewHistory() {
    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(kProgram);
    QTest::keyClick(f.Editor(), Qt::Key_F8);
    QVERIFY(WaitStopped(f));
    QCOMPARE(f.Run()->history().size(), std::uint64_t{9});
    // Only a comment changes: the program in memory stays, and so does its history.
    f.SetText(QStringLiteral("// the same\n") + kProgram);
    QTest::keyClick(f.Editor(), Qt::Key_F10);
    QCOMPARE(f.Run()->history().size(), std::uint64_t{10});
    f.SetText(QStringLiteral("\tPi\n\tEnd"));
    QTest::keyClick(f.Editor(), Qt::Key_F10);
    QCOMPARE(f.Run()->history().size(), std::uint64_t{1});
    QCOMPARE(f.RunPanel()->history->text(), QStringLiteral("History: 1 step back"));
    StepBack(f);
    StepBack(f);
    QCOMPARE(f.Run()->lastHaltText(), QStringLiteral("The history reaches no further back"));
    // Another file in the editor: its first run loads it, and the history starts again.
    f.Open(f.WriteFile(QStringLiteral("other.asm"), "\tPi\n\tPi\n\tEnd\n"));
    QTest::keyClick(f.Editor(), Qt::Key_F8);
    QVERIFY(WaitStopped(f));
    QCOMPARE(f.Run()->history().size(), std::uint64_t{2});
    QCOMPARE(f.Run()->lastHaltText(), QStringLiteral("Stopped at +0.0 by End"));
}

// The history holds at least the last million steps; beyond its 64 MiB the
// oldest drop off, and the panel says so.
void StepBackTest::aFullHistoryDropsItsOldestSteps() {
    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(QStringLiteral("loop:\t1\n\tAdd\n\tgoto loop"));
    QTest::keyClick(f.Editor(), Qt::Key_F8);
    QVERIFY(QTest::qWaitFor([&] { return f.Run()->history().first() > 0; }, 60000));
    QTest::keyClick(f.Editor(), Qt::Key_F8, Qt::ShiftModifier);
    const hp9100::calc::MachineHistory& history = f.Run()->history();
    QVERIFY2(history.size() >= 1'000'000, qPrintable(QString::number(history.size())));
    QVERIFY(history.bytes() <= hp9100::calc::kHistoryBytes);
    QVERIFY2(f.RunPanel()->history->text().endsWith(QStringLiteral(" (older steps dropped off)")),
             qPrintable(f.RunPanel()->history->text()));
    // Run Back with no breakpoint goes as far as it reaches: Y was what the
    // run had counted by then.
    const std::uint64_t reach = history.reach();
    RunBack(f);
    QCOMPARE(history.reach(), std::uint64_t{0});
    QVERIFY2(f.Run()->lastHaltText().startsWith(
                 QStringLiteral("Ran back %1 steps to ")
                     .arg(QLocale(QLocale::English).toString(qulonglong{reach}))),
             qPrintable(f.Run()->lastHaltText()));
    QVERIFY(f.Run()->machine().y().mantissa > 0);
}

HP9100_APP_TEST_MAIN(StepBackTest)
#include "StepBackTest.moc"
