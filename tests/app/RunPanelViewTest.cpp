// The calculator panel as a user sees it: built the first time it is shown,
// with the breakpoints and the register use that came before it; a step
// named as its key acted; a new program's registers and notes while it
// runs; an error that the next key cleared; and the display and the keys
// in view with the lists scrolling within themselves.
#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolButton>
#include <QWheelEvent>

#include "EditorFixture.h"
#include "live/LiveCheck.h"
#include "machine/Keys.h"
#include "run/ProgramRun.h"
#include "run/RegistersView.h"
#include "run/RunPanel.h"

namespace {

using hp9100::CodeOf;
using hp9100::Key;

void Click(EditorFixture& f, Key key) {
    QToolButton* button = f.RunPanel()->KeyButton(CodeOf(key));
    QVERIFY(button != nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

bool WaitStopped(EditorFixture& f) {
    return QTest::qWaitFor([&] { return !f.Run()->running(); }, 5000);
}

// The lines of the notes that hold `text`.
int NoteLinesWith(EditorFixture& f, const QString& text) {
    return static_cast<int>(f.RunPanel()->NotesText().split(QLatin1Char('\n')).filter(text).size());
}

// One turn of the wheel, away from the user, over `widget`. A turn from the
// window system goes up to the parents while each ignores it; one sent by a
// test reaches only the widget it is sent to, so the walk up is made here.
void WheelDown(QWidget* widget) {
    const QPointF global = widget->mapToGlobal(QPointF(widget->width() / 2.0, 4.0));
    for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        QWheelEvent wheel(w->mapFromGlobal(global), global, QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &wheel);
        if (wheel.isAccepted() || w->isWindow()) return;
    }
}

QScrollBar* DockScrollBar(EditorFixture& f) {
    auto* scroll = qobject_cast<QScrollArea*>(f.CalculatorDock()->widget());
    return scroll ? scroll->verticalScrollBar() : nullptr;
}

}  // namespace

class RunPanelViewTest : public QObject {
    Q_OBJECT

private slots:
    void panelIsBuiltWhenFirstShown_data();
    void panelIsBuiltWhenFirstShown();
    void stepNamesTheKeyAsItActed_data();
    void stepNamesTheKeyAsItActed();
    void newProgramShowsItsRegistersAndNotesWhileItRuns();
    void statusTellsThatTheNextKeyClearedAnError();
    void displayAndKeysStayInViewWhileListsScroll();
};

void RunPanelViewTest::panelIsBuiltWhenFirstShown_data() {
    QTest::addColumn<QString>("command");  // the Run menu's item
    QTest::addColumn<int>("key");          // its key
    QTest::addColumn<QString>("halt");     // how the program stands then
    QTest::newRow("F6") << QStringLiteral("Calculator Panel") << int(Qt::Key_F6) << QString();
    QTest::newRow("F8") << QStringLiteral("Run (Cont)") << int(Qt::Key_F8)
                        << QStringLiteral("Stopped at +0.3 by a breakpoint");
    QTest::newRow("F10") << QStringLiteral("Step") << int(Qt::Key_F10)
                         << QStringLiteral("Stepped +0.0 5, now at +0.1");
    QTest::newRow("the menu's Step")
        << QStringLiteral("Step") << 0 << QStringLiteral("Stepped +0.0 5, now at +0.1");
}

void RunPanelViewTest::panelIsBuiltWhenFirstShown() {
    QFETCH(QString, command);
    QFETCH(int, key);
    QFETCH(QString, halt);
    EditorFixture f;
    QVERIFY(f.Start());
    QVERIFY(!f.RunPanelBuilt());
    f.SetText(QStringLiteral("\t5\n\tx->[5]\n\tStop"));
    f.Check()->CheckNow();
    // A breakpoint, an assembly and End need no panel.
    f.PlaceCursor(f.Editor()->document()->findBlockByNumber(2).position());
    QTest::keyClick(f.Editor(), Qt::Key_F7);
    QCOMPARE(f.Run()->BreakpointBlocks(), std::vector<int>{2});
    QTest::keyClick(f.Editor(), Qt::Key_F9);
    QTest::keyClick(f.Editor(), Qt::Key_R, Qt::ControlModifier);
    QVERIFY(!f.RunPanelBuilt());

    if (key != 0) {
        QTest::keyClick(f.Editor(), static_cast<Qt::Key>(key));
    } else {
        QVERIFY(f.TriggerAction(QStringLiteral("Run"), command));
    }
    QVERIFY(f.RunPanelBuilt());
    QVERIFY(WaitStopped(f));
    QVERIFY(f.CalculatorDock()->isVisible());
    QVERIFY(f.Action(QStringLiteral("Run"), QStringLiteral("Calculator Panel"))->isChecked());
    QCOMPARE(f.Run()->lastHaltText(), halt.isEmpty() ? QStringLiteral("At +0.0") : halt);
    // The register use the check found before the panel was there.
    QCOMPARE(f.RunPanel()->registers->UseText(5), QStringLiteral("data"));
    QCOMPARE(f.RunPanel()->registers->UseText(0), QStringLiteral("program"));
    // Hidden and shown again, it is the same panel.
    hp9100::RunPanel* panel = f.RunPanel();
    QTest::keyClick(f.Editor(), Qt::Key_F6);
    QVERIFY(!f.CalculatorDock()->isVisible());
    QTest::keyClick(f.Editor(), Qt::Key_F6);
    QVERIFY(f.CalculatorDock()->isVisible());
    QCOMPARE(f.RunPanel(), panel);
    QVERIFY(f.dialogs->unscripted.isEmpty());
}

void RunPanelViewTest::stepNamesTheKeyAsItActed_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("stepped");
    // Code 67 is X<-[] where a register follows, with or without a page key.
    QTest::newRow("x<-[e]") << QStringLiteral("\tx<-[e]\n\tStop")
                            << QStringLiteral("Stepped +0.0 X<-[], now at +0.1");
    QTest::newRow("x<-[-e]") << QStringLiteral("\tx<-[-e]\n\tStop")
                             << QStringLiteral("Stepped +0.0 X<-[], now at +0.1");
    QTest::newRow("hyper sinx") << QStringLiteral("\tHyper\n\tSinX\n\tStop")
                                << QStringLiteral("Stepped +0.0 Hyper, now at +0.1");
    // A page key and then no register: HYPER, and the arithmetic.
    QTest::newRow("hyper before Add") << QStringLiteral("\tHyper\n\tAdd\n\tStop")
                                      << QStringLiteral("Stepped +0.0 Hyper, now at +0.1");
    QTest::newRow("another key") << QStringLiteral("\tPi\n\tStop")
                                 << QStringLiteral("Stepped +0.0 Pi, now at +0.1");
}

void RunPanelViewTest::stepNamesTheKeyAsItActed() {
    QFETCH(QString, source);
    QFETCH(QString, stepped);
    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(source);
    QTest::keyClick(f.Editor(), Qt::Key_F10);
    QCOMPARE(f.Run()->lastHaltText(), stepped);
    QVERIFY2(f.RunPanel()->StatusText().contains(stepped), qPrintable(f.RunPanel()->StatusText()));
    // Stepping back names the step undone the same way.
    QTest::keyClick(f.Editor(), Qt::Key_F10, Qt::ControlModifier | Qt::ShiftModifier);
    const QString key = stepped.section(QLatin1Char(' '), 2).section(QLatin1Char(','), 0, 0);
    QCOMPARE(f.Run()->lastHaltText(), QStringLiteral("Stepped back to +0.0, before %1").arg(key));
    // So does going to the step's row of the trace.
    f.Run()->GoToAfter(0);
    QCOMPARE(f.Run()->lastHaltText(), QStringLiteral("After step 1 (+0.0 %1), at +0.1").arg(key));
}

void RunPanelViewTest::newProgramShowsItsRegistersAndNotesWhileItRuns() {
    EditorFixture f;
    QVERIFY(f.Start());
    // 2 / 3, cut to twelve digits at +0.3.
    f.SetText(QStringLiteral("\t2\n\tShift Up\n\t3\n\tDivide\n\tStop"));
    QTest::keyClick(f.Editor(), Qt::Key_F8);
    QVERIFY(WaitStopped(f));
    const QString rounding = QStringLiteral("+0.3: a result was cut to twelve digits");
    QCOMPARE(NoteLinesWith(f, rounding), 1);
    QVERIFY(f.RunPanel()->RegisterText(0, 0).startsWith(QStringLiteral("program 02 27 03 35 41")));

    // An endless loop that stores Y into +7 and goes back without a page key
    // each time round: its codes, its register and its own notes show while
    // it runs, one note for the rule however often it relies on it.
    f.SetText(QStringLiteral("loop:\t1\n\tAdd\n\ty->[7]\n\tgoto loop"));
    QTest::keyClick(f.Editor(), Qt::Key_R, Qt::ControlModifier);
    Click(f, Key::Clear);  // Y counts from 0, not from the 2/3 of the last program
    QTest::keyClick(f.Editor(), Qt::Key_F8);
    QVERIFY(f.Run()->running());
    QTRY_VERIFY2(
        f.RunPanel()->RegisterText(0, 0).startsWith(QStringLiteral("program 01 33 40 07 44 00 00")),
        qPrintable(f.RunPanel()->RegisterText(0, 0)));
    QTRY_VERIFY(!f.RunPanel()->RegisterText(0, 7).startsWith(QStringLiteral("program")));
    QVERIFY(f.RunPanel()->RegisterMarked(0, 7));
    QTRY_COMPARE(NoteLinesWith(f, QStringLiteral("no page key")), 1);
    QCOMPARE(NoteLinesWith(f, rounding), 0);
    QVERIFY(f.Run()->running());
    QTRY_VERIFY(f.Run()->machine().stepsExecuted() > 10000);
    QTest::keyClick(f.Editor(), Qt::Key_F8, Qt::ShiftModifier);
    QVERIFY(!f.Run()->running());
    QCOMPARE(f.RunPanel()->NotesText(),
             QStringLiteral("+0.3: no page key: a register of the (+) page, an address on the "
                            "counter's page"));
    // The marks tell what the run changed: +7, not the program's own row.
    QVERIFY(f.RunPanel()->RegisterMarked(0, 7));
    QVERIFY(!f.RunPanel()->RegisterMarked(0, 1));
}

void RunPanelViewTest::statusTellsThatTheNextKeyClearedAnError() {
    EditorFixture f;
    QVERIFY(f.Start());
    QTest::keyClick(f.Editor(), Qt::Key_F6);
    // 1 / 0.
    for (const Key key : {Key::One, Key::ShiftUp, Key::Zero, Key::Divide}) Click(f, key);
    const QString halted = QStringLiteral("Halted at +0.0: improper operation");
    QCOMPARE(f.Run()->lastHaltText(), halted);
    QVERIFY(f.RunPanel()->DisplayLines().last().endsWith(QStringLiteral("[improper operation]")));
    Click(f, Key::ClearX);
    const QString cleared = halted + QStringLiteral(", cleared by the next key");
    QCOMPARE(f.Run()->lastHaltText(), cleared);
    QVERIFY2(f.RunPanel()->StatusText().contains(cleared), qPrintable(f.RunPanel()->StatusText()));
    QVERIFY(!f.RunPanel()->DisplayLines().last().contains(QLatin1Char('[')));
    // The key after that has nothing more to clear.
    Click(f, Key::Five);
    QCOMPARE(f.Run()->lastHaltText(), cleared);
}

void RunPanelViewTest::displayAndKeysStayInViewWhileListsScroll() {
    EditorFixture f;
    QVERIFY(f.Start());
    QTest::keyClick(f.Editor(), Qt::Key_F6);
    hp9100::RunPanel* panel = f.RunPanel();
    QWidget* stop = panel->KeyButton(CodeOf(Key::Stop));
    // The window as it stands on a screen 1,000 pixels high, below a title bar.
    f.MainWindow()->resize(1600, 960);
    QTRY_COMPARE(f.CalculatorDock()->height() > 800, true);
    QScrollBar* dock = DockScrollBar(f);
    QVERIFY(dock != nullptr);
    QTRY_COMPARE(dock->maximum(), 0);
    QVERIFY(!panel->display->visibleRegion().isEmpty());
    QVERIFY(!stop->visibleRegion().isEmpty());
    QVERIFY(!panel->registers->visibleRegion().isEmpty());

    // On a smaller screen the panel scrolls as a whole by its scroll bar; the
    // wheel over a list scrolls the list to its end and goes no further, and
    // over the keys it moves nothing.
    QStringList lines;
    for (int i = 0; i < 40; ++i) lines << QStringLiteral("note %1").arg(i);
    panel->notes->setPlainText(lines.join(QLatin1Char('\n')));
    f.MainWindow()->resize(1600, 600);
    QTRY_VERIFY(dock->maximum() > 0);
    dock->setValue(0);
    QScrollBar* notes = panel->notes->verticalScrollBar();
    QVERIFY(notes->maximum() > 0);
    notes->setValue(notes->maximum() - 1);
    for (int turn = 0; turn < 3; ++turn) WheelDown(panel->notes->viewport());
    QCOMPARE(notes->value(), notes->maximum());
    QCOMPARE(dock->value(), 0);
    WheelDown(stop);
    WheelDown(panel->display);
    QCOMPARE(dock->value(), 0);
}

HP9100_APP_TEST_MAIN(RunPanelViewTest)
#include "RunPanelViewTest.moc"
