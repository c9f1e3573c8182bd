// Run to Cursor, Step Over and Step Out by their keys on the real window:
// where each stops over a program whose subroutine is called twice, that a
// breakpoint on the way wins, a conditional call met and not met, a run
// that goes on from inside a statement, and Stop ending a Step Over that
// never returns.
#include <QTextBlock>
#include <QToolButton>

#include "EditorFixture.h"
#include "calculator/Decimal.h"
#include "run/ProgramRun.h"
#include "run/RunPanel.h"

namespace {

// The subroutine triples y: y = 3x. Called with x = 3, then with x = 9.
//   +0.0 3 | +0.1 GoTo +0.2 SUB +0.3 0 +0.4 b | +0.5 x<->y |
//   +0.6 GoTo ... +0.9 | +0.a End | +0.b Shift Up +0.c Add +0.d Add | +1.0 Sub Return
const QString kTwice = QStringLiteral(
    "\t3\n"                 // line 0
    "\tgosub triple\n"      // line 1
    "// y = 9, x = 3\n"     // line 2, no step
    "\tx<->y\n"             // line 3
    "\tgosub triple\n"      // line 4
    "\tEnd\n"               // line 5
    "triple:\tShift Up\n"   // line 6
    "\tAdd\n"               // line 7
    "\tAdd\n"               // line 8
    "\tSub Return\n"        // line 9
    "// y = 27, x = 9\n");  // line 10, no step

const QKeyCombination kRun(Qt::Key_F8);
const QKeyCombination kStep(Qt::Key_F10);
const QKeyCombination kRunToCursor(Qt::CTRL | Qt::Key_F10);
const QKeyCombination kStepOver(Qt::Key_F11);
const QKeyCombination kStepOut(Qt::SHIFT | Qt::Key_F11);
const QKeyCombination kReset(Qt::CTRL | Qt::Key_R);

QString Value(const hp9100::calc::Decimal& value) {
    return QString::fromStdString(hp9100::calc::ValueText(value));
}

// Presses `key` on the editor as a user does and waits for the run it starts to end.
bool Press(EditorFixture& f, QKeyCombination key) {
    QTest::keyClick(f.Editor(), key.key(), key.keyboardModifiers());
    return QTest::qWaitFor([&] { return !f.Run()->running(); }, 5000);
}

void PlaceCursorOnLine(EditorFixture& f, int line) {
    f.PlaceCursor(f.Editor()->document()->findBlockByNumber(line).position());
}

}  // namespace

Q_DECLARE_METATYPE(QList<QKeyCombination>)

class SteppingTest : public QObject {
    Q_OBJECT

private slots:
    void stopsWhereTheCommandGoes_data();
    void stopsWhereTheCommandGoes();
    void conditionalCall_data();
    void conditionalCall();
    void stopEndsAStepOverThatNeverReturns();
};

void SteppingTest::stopsWhereTheCommandGoes_data() {
    QTest::addColumn<QList<QKeyCombination>>("keys");  // pressed after Reset
    QTest::addColumn<int>("cursorLine");
    QTest::addColumn<int>("breakpointLine");  // -1 for none
    QTest::addColumn<int>("counter");
    QTest::addColumn<int>("depth");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::addColumn<QString>("text");
    using Keys = QList<QKeyCombination>;
    const QString three = QStringLiteral("3.00000000000e+00");
    const QString nine = QStringLiteral("9.00000000000e+00");
    const QString zero = QStringLiteral("0.00000000000e+00");

    QTest::newRow("step over the first call")
        << Keys{kStep, kStepOver} << 0 << -1 << 0x05 << 0 << three << nine
        << QStringLiteral("Stepped over the call at +0.1, now at +0.5");
    QTest::newRow("step over the second call")
        << Keys{kStep, kStepOver, kStep, kStepOver} << 0 << -1 << 0x0a << 0 << nine
        << QStringLiteral("2.70000000000e+01")
        << QStringLiteral("Stepped over the call at +0.6, now at +0.a");
    // The call's GoTo stepped alone, then SUB and the row too.
    QTest::newRow("step over the rest of a call after its GoTo")
        << Keys{kStep, kStep, kStepOver} << 0 << -1 << 0x05 << 0 << three << nine
        << QStringLiteral("Stepped over the call at +0.2, now at +0.5");
    QTest::newRow("step over the last digit of a call")
        << Keys{kStep, kStep, kStep, kStep, kStepOver} << 0 << -1 << 0x05 << 0 << three << nine
        << QStringLiteral("Stepped over the call at +0.4, now at +0.5");
    QTest::newRow("step over a step that calls nothing is a step")
        << Keys{kStepOver} << 0 << -1 << 0x01 << 0 << three << zero
        << QStringLiteral("Stepped +0.0 3, now at +0.1");
    QTest::newRow("a breakpoint in the subroutine stops a step over")
        << Keys{kStep, kStepOver} << 0 << 7 << 0x0c << 1 << three << three
        << QStringLiteral("Stopped at +0.c by a breakpoint");
    // Into the subroutine and its Shift Up; out after its return.
    QTest::newRow("step out of the subroutine")
        << Keys{kStep, kStep, kStep, kStep, kStep, kStep, kStepOut} << 0 << -1 << 0x05 << 0 << three
        << nine << QStringLiteral("Stepped out of the subroutine, now at +0.5");
    QTest::newRow("step out with no call pending does nothing")
        << Keys{kStep, kStepOut} << 0 << -1 << 0x01 << 0 << three << zero
        << QStringLiteral("No call pending at +0.1: nothing to step out of");
    QTest::newRow("run to the second call")
        << Keys{kRunToCursor} << 4 << -1 << 0x06 << 0 << nine << three
        << QStringLiteral("Stopped at +0.6 on the cursor's line");
    QTest::newRow("run to a line without steps stops before the next line")
        << Keys{kRunToCursor} << 2 << -1 << 0x05 << 0 << three << nine
        << QStringLiteral("Stopped at +0.5 on the cursor's line");
    QTest::newRow("a breakpoint on the way wins over the cursor")
        << Keys{kRunToCursor} << 4 << 7 << 0x0c << 1 << three << three
        << QStringLiteral("Stopped at +0.c by a breakpoint");
    // As a breakpoint there would: a fresh start stands on it already.
    QTest::newRow("run to the first line right after reset runs nothing")
        << Keys{kRunToCursor} << 0 << -1 << 0x00 << 0 << zero << zero
        << QStringLiteral("Stopped at +0.0 on the cursor's line");
    // From +0.5 the program never comes back to its first call's line.
    QTest::newRow("run to a line the run does not reach ends as the run does")
        << Keys{kStep, kStepOver, kRunToCursor} << 1 << -1 << 0x00 << 0 << nine
        << QStringLiteral("2.70000000000e+01") << QStringLiteral("Stopped at +0.0 by End");
    QTest::newRow("run to below the last step runs nothing")
        << Keys{kRunToCursor} << 10 << -1 << 0x00 << 0 << zero << zero
        << QStringLiteral("No step on or below the cursor's line");
    // CONT would be read as the address the GoTo waits for.
    QTest::newRow("run from inside a call")
        << Keys{kStep, kStep, kRun} << 0 << -1 << 0x00 << 0 << nine
        << QStringLiteral("2.70000000000e+01") << QStringLiteral("Stopped at +0.0 by End");
    // END would be read as that address too.
    QTest::newRow("reset from inside a call")
        << Keys{kStep, kStep, kReset, kStep} << 0 << -1 << 0x01 << 0 << three << zero
        << QStringLiteral("Stepped +0.0 3, now at +0.1");
}

void SteppingTest::stopsWhereTheCommandGoes() {
    QFETCH(QList<QKeyCombination>, keys);
    QFETCH(int, cursorLine);
    QFETCH(int, breakpointLine);
    QFETCH(int, counter);
    QFETCH(int, depth);
    QFETCH(QString, x);
    QFETCH(QString, y);
    QFETCH(QString, text);

    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(kTwice);
    if (breakpointLine >= 0) f.Run()->ToggleBreakpoint(breakpointLine);
    PlaceCursorOnLine(f, cursorLine);
    QVERIFY(Press(f, kReset));
    for (const QKeyCombination key : keys) QVERIFY(Press(f, key));

    QCOMPARE(f.Run()->machine().counter(), counter);
    QCOMPARE(f.Run()->machine().returnDepth(), depth);
    QCOMPARE(Value(f.Run()->machine().x()), x);
    QCOMPARE(Value(f.Run()->machine().y()), y);
    QCOMPARE(f.Run()->lastHaltText(), text);
    QVERIFY(f.dialogs->unscripted.isEmpty());
}

void SteppingTest::conditionalCall_data() {
    QTest::addColumn<QString>("x");  // y is 0
    QTest::addColumn<bool>("breakpointOnTheCall");
    QTest::addColumn<QKeyCombination>("key");  // none: CONT on the panel
    QTest::addColumn<QString>("xAfter");
    QTest::addColumn<std::uint64_t>("steps");
    QTest::addColumn<QString>("text");
    const QString pi = QStringLiteral("3.14159265359e+00");
    // IF, SUB, 0, 5, then Pi and RETURN.
    QTest::newRow("met: over the call")
        << QStringLiteral("0") << false << kStepOver << pi << std::uint64_t{6}
        << QStringLiteral("Stepped over the call at +0.0, now at +0.4");
    // The IF skips the whole address.
    QTest::newRow("not met: one step")
        << QStringLiteral("1") << false << kStepOver << QStringLiteral("1.00000000000e+00")
        << std::uint64_t{1} << QStringLiteral("Stepped +0.0 If X=Y, now at +0.4");
    // The run stops on the call's line with the IF met and its address
    // unread; what goes on from there still branches.
    QTest::newRow("met: over the call from a breakpoint on its line")
        << QStringLiteral("0") << true << kStepOver << pi << std::uint64_t{6}
        << QStringLiteral("Stepped over the call at +0.1, now at +0.4");
    QTest::newRow("met: on from a breakpoint on the call's line")
        << QStringLiteral("0") << true << kRun << pi << std::uint64_t{7}
        << QStringLiteral("Stopped at +0.0 by End");
    QTest::newRow("met: CONT on the panel from a breakpoint on the call's line")
        << QStringLiteral("0") << true << QKeyCombination() << pi << std::uint64_t{7}
        << QStringLiteral("Stopped at +0.0 by End");
}

void SteppingTest::conditionalCall() {
    QFETCH(QString, x);
    QFETCH(bool, breakpointOnTheCall);
    QFETCH(QKeyCombination, key);
    QFETCH(QString, xAfter);
    QFETCH(std::uint64_t, steps);
    QFETCH(QString, text);

    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(QStringLiteral("\tif x=y\n\tgosub pi\n\tEnd\npi:\tPi\n\tSub Return\n"));
    QVERIFY(Press(f, kReset));
    hp9100::calc::Machine& machine = f.Run()->machine();
    machine.SetX(hp9100::calc::ParseDecimal(x.toStdString()).value);
    const std::uint64_t before = machine.stepsExecuted();
    if (breakpointOnTheCall) {
        f.Run()->ToggleBreakpoint(1);
        QVERIFY(Press(f, kRun));
        QCOMPARE(f.Run()->lastHaltText(), QStringLiteral("Stopped at +0.1 by a breakpoint"));
    }
    if (key == QKeyCombination()) {
        QTest::mouseClick(f.RunPanel()->KeyButton(hp9100::CodeOf(hp9100::Key::Cont)),
                          Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return !f.Run()->running(); }, 5000));
    } else {
        QVERIFY(Press(f, key));
    }
    QCOMPARE(Value(machine.x()), xAfter);
    QCOMPARE(machine.stepsExecuted() - before, steps);
    QCOMPARE(machine.returnDepth(), 0);
    QCOMPARE(f.Run()->lastHaltText(), text);
}

void SteppingTest::stopEndsAStepOverThatNeverReturns() {
    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(QStringLiteral("\tgosub spin\n\tEnd\nspin:\tgoto spin\n"));
    QVERIFY(Press(f, kReset));
    // Sent to the window itself: the key works wherever the focus is in it.
    QTest::keyClick(f.MainWindow(), Qt::Key_F11);
    QVERIFY(f.Run()->running());
    QTRY_VERIFY(f.Run()->machine().stepsExecuted() > 100000);
    QVERIFY(f.Run()->running());
    QTest::keyClick(f.MainWindow(), Qt::Key_F8, Qt::ShiftModifier);
    QVERIFY(!f.Run()->running());
    QCOMPARE(f.Run()->machine().returnDepth(), 1);
    QVERIFY2(f.Run()->lastHaltText().contains(QStringLiteral("by Stop")),
             qPrintable(f.Run()->lastHaltText()));

    // A call to itself halts when the calls go deeper than the calculator
    // keeps, after the address of the call too many.
    f.SetText(QStringLiteral("self:\tgosub self\n"));
    QVERIFY(Press(f, kReset));
    QVERIFY(Press(f, kStepOver));
    QCOMPARE(f.Run()->machine().error(), hp9100::calc::MachineError::CallsTooDeep);
    QVERIFY2(f.Run()->lastHaltText().startsWith(QStringLiteral("Halted at +0.4: ")),
             qPrintable(f.Run()->lastHaltText()));
}

HP9100_APP_TEST_MAIN(SteppingTest)
#include "SteppingTest.moc"
