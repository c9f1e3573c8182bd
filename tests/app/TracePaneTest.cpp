// The trace pane over the real main window: its rows are the lines that
// hp9100-asm --trace prints for the same program and keys, a click on a row
// (or the arrow keys) shows the calculator as it was after that step, with
// the band in the source and in the viewer, a step from there drops the
// later rows, and a run of a million steps is shown as quickly as a short one.
#include <QDockWidget>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>

#include "EditorFixture.h"
#include "calculator/MachineDisplay.h"
#include "calculator/TraceRow.h"
#include "run/PaperTape.h"
#include "run/ProgramRun.h"
#include "run/RunPanel.h"
#include "run/TraceModel.h"
#include "run/TracePane.h"
#include "run/TraceView.h"

namespace {

bool WaitStopped(EditorFixture& f) {
    return QTest::qWaitFor([&] { return !f.Run()->running(); }, 5000);
}

// The block number of a text edit's step band; -1 when there is none.
int BandedBlock(const QPlainTextEdit* edit) {
    for (const QTextEdit::ExtraSelection& selection : edit->extraSelections()) {
        if (selection.format.property(QTextFormat::FullWidthSelection).toBool())
            return selection.cursor.blockNumber();
    }
    return -1;
}

hp9100::TracePane* ShowTrace(EditorFixture& f) {
    if (!f.TriggerAction(QStringLiteral("Run"), QStringLiteral("Trace History"))) return nullptr;
    return f.TracePane();
}

void ClickRow(hp9100::TracePane* pane, int row) {
    pane->view->ScrollTo(row);
    QVERIFY(!pane->view->RowRect(row).isEmpty());
    QTest::mouseClick(pane->view->viewport(), Qt::LeftButton, {},
                      pane->view->RowRect(row).center());
}

const QString kProgram = QStringLiteral(
    "\t2\n\tShift Up\n\t3\n\tMultiply\n\tx->[5]\n\tClear X\n\tx<-[5]\n\tHyper\n\tSinX\n"
    "\tPrint Space\n\tEnd");
// `hp9100-asm --run P --keys "end; cont" --trace` for kProgram in P.
const char* const kTrace[] = {
    "+0.0 02 2 X=2.00000000000e+00 Y=0.00000000000e+00 Z=0.00000000000e+00",
    "+0.1 27 Shift Up X=2.00000000000e+00 Y=2.00000000000e+00 Z=0.00000000000e+00",
    "+0.2 03 3 X=3.00000000000e+00 Y=2.00000000000e+00 Z=0.00000000000e+00",
    "+0.3 36 Multiply X=3.00000000000e+00 Y=6.00000000000e+00 Z=0.00000000000e+00",
    "+0.4 23 X->[] X=3.00000000000e+00 Y=6.00000000000e+00 Z=0.00000000000e+00",
    "+0.5 05 5 X=3.00000000000e+00 Y=6.00000000000e+00 Z=0.00000000000e+00",
    "+0.6 37 Clear X X=0.00000000000e+00 Y=6.00000000000e+00 Z=0.00000000000e+00",
    "+0.7 67 X<-[] X=0.00000000000e+00 Y=6.00000000000e+00 Z=0.00000000000e+00",
    "+0.8 05 5 X=3.00000000000e+00 Y=6.00000000000e+00 Z=0.00000000000e+00",
    "+0.9 67 Hyper X=3.00000000000e+00 Y=6.00000000000e+00 Z=0.00000000000e+00",
    "+0.a 70 SinX X=1.00178749274e+01 Y=6.00000000000e+00 Z=0.00000000000e+00",
    "+0.b 45 Print Space X=1.00178749274e+01 Y=6.00000000000e+00 Z=0.00000000000e+00",
    "+0.c 46 End X=1.00178749274e+01 Y=6.00000000000e+00 Z=0.00000000000e+00",
};
constexpr int kRows = static_cast<int>(std::size(kTrace));

QString Cell(hp9100::TracePane* pane, int row, int column) {
    return pane->model->index(row, column).data().toString();
}

}  // namespace

class TracePaneTest : public QObject {
    Q_OBJECT

private slots:
    void rowsAreTheLinesTraceWrites();
    void aRowShowsTheCalculatorAfterItsStep();
    void aRowShowsThePaperAsItWasThen();
    void aMillionStepsAreShownAsQuicklyAsAFew();
};

void TracePaneTest::rowsAreTheLinesTraceWrites() {
    EditorFixture f;
    QVERIFY(f.Start());
    hp9100::TracePane* pane = ShowTrace(f);
    QVERIFY(pane != nullptr);
    QVERIFY(pane->isVisible());
    QCOMPARE(pane->reach->text(), QStringLiteral("History: no steps yet"));
    f.SetText(kProgram);
    QTest::keyClick(f.Editor(), Qt::Key_R, Qt::ControlModifier);
    QTest::keyClick(f.Editor(), Qt::Key_F8);
    QVERIFY(WaitStopped(f));
    QCOMPARE(pane->model->rowCount(), kRows);
    for (int row = 0; row < kRows; ++row) QCOMPARE(pane->model->RowText(row), kTrace[row]);
    // The columns of a row, the step counted from 1.
    const QStringList multiply = {QStringLiteral("4"),
                                  QStringLiteral("+0.3"),
                                  QStringLiteral("36"),
                                  QStringLiteral("Multiply"),
                                  QStringLiteral("3.00000000000e+00"),
                                  QStringLiteral("6.00000000000e+00"),
                                  QStringLiteral("0.00000000000e+00")};
    for (int column = 0; column < hp9100::TraceModel::kColumnCount; ++column)
        QCOMPARE(Cell(pane, 3, column), multiply.at(column));
    // The newest row is the current one, and in view.
    QCOMPARE(pane->view->currentRow(), kRows - 1);
    QVERIFY(!pane->view->RowRect(kRows - 1).isEmpty());
    QCOMPARE(pane->reach->text(), QStringLiteral("History: 13 steps back"));
    // Hidden and shown again, it is as it was.
    QVERIFY(f.TriggerAction(QStringLiteral("Run"), QStringLiteral("Trace History")));
    QVERIFY(!pane->isVisible());
    QVERIFY(f.TriggerAction(QStringLiteral("Run"), QStringLiteral("Trace History")));
    QVERIFY(pane->isVisible());
    QCOMPARE(pane->model->rowCount(), kRows);
    QVERIFY(f.dialogs->unscripted.isEmpty());
}

void TracePaneTest::aRowShowsTheCalculatorAfterItsStep() {
    EditorFixture f;
    QVERIFY(f.Start());
    hp9100::TracePane* pane = ShowTrace(f);
    QVERIFY(pane != nullptr);
    f.SetText(kProgram);
    f.ViewList();
    QTest::keyClick(f.Editor(), Qt::Key_F8);
    QVERIFY(WaitStopped(f));
    hp9100::RunPanel* panel = f.RunPanel();
    const QString blank = QStringLiteral("program 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
    QCOMPARE(panel->RegisterText(0, 5), QStringLiteral("3.            e+00"));

    // After Multiply: Y = 6, nothing stored yet; the band on x->[5], the next line.
    ClickRow(pane, 3);
    QCOMPARE(panel->DisplayLines(), (QStringList{QStringLiteral(" 0.            e+00"),
                                                 QStringLiteral(" 6.            e+00"),
                                                 QStringLiteral(" 3.            e+00")}));
    QCOMPARE(panel->RegisterText(0, 5), blank);
    QCOMPARE(f.Run()->machine().counter(), 4);
    QCOMPARE(BandedBlock(f.Editor()), 4);
    QCOMPARE(BandedBlock(f.ListView()), 4);
    QCOMPARE(f.Run()->lastHaltText(), QStringLiteral("After step 4 (+0.3 Multiply), at +0.4"));
    QCOMPARE(pane->view->currentRow(), 3);
    QCOMPARE(pane->reach->text(), QStringLiteral("History: 4 steps back, 9 ahead"));
    // After Clear X, the store done; the band on x<-[5].
    ClickRow(pane, 6);
    QCOMPARE(panel->DisplayLines().value(2), QStringLiteral(" 0.            e+00"));
    QCOMPARE(panel->RegisterText(0, 5), QStringLiteral("3.            e+00"));
    QCOMPARE(BandedBlock(f.Editor()), 6);
    // Up goes a row back, to the store's register step.
    QTest::keyClick(pane->view, Qt::Key_Up);
    QCOMPARE(f.Run()->history().position(), std::uint64_t{6});
    QCOMPARE(panel->DisplayLines().value(2), QStringLiteral(" 3.            e+00"));
    QCOMPARE(BandedBlock(f.Editor()), 5);
    // The current row clicked again after the machine was changed by hand
    // shows the step's state again.
    f.Run()->Press(hp9100::CodeOf(hp9100::Key::Clear));
    QCOMPARE(panel->DisplayLines().value(1), QStringLiteral(" 0.            e+00"));
    ClickRow(pane, 5);
    QCOMPARE(panel->DisplayLines().value(1), QStringLiteral(" 6.            e+00"));

    // Step from there: the later rows go, the new one comes.
    QTest::keyClick(f.Editor(), Qt::Key_F10);
    QCOMPARE(pane->model->rowCount(), 7);
    QCOMPARE(pane->model->RowText(6), kTrace[6]);
    QCOMPARE(pane->view->currentRow(), 6);
    QCOMPARE(pane->reach->text(), QStringLiteral("History: 7 steps back"));
    // And the run on makes the same rows again.
    QTest::keyClick(f.Editor(), Qt::Key_F8);
    QVERIFY(WaitStopped(f));
    QCOMPARE(pane->model->rowCount(), kRows);
    for (int row = 0; row < kRows; ++row) QCOMPARE(pane->model->RowText(row), kTrace[row]);
    QVERIFY(f.dialogs->unscripted.isEmpty());
}

// The paper tape too: lines printed before the paper was torn off come
// back with a row from before, and go again with a row from after.
void TracePaneTest::aRowShowsThePaperAsItWasThen() {
    EditorFixture f;
    QVERIFY(f.Start());
    QVERIFY(f.TriggerAction(QStringLiteral("Run"), QStringLiteral("Calculator Panel")));
    hp9100::TracePane* pane = ShowTrace(f);
    QVERIFY(pane != nullptr);
    f.SetText(
        QStringLiteral("\t1\n\tPrint Space\n\t2\n\tPrint Space\n\tStop\n"
                       "\t3\n\tPrint Space\n\t4\n\tPrint Space\n\tEnd"));
    QTest::keyClick(f.Editor(), Qt::Key_F8);
    QVERIFY(WaitStopped(f));
    const QString before = QStringLiteral(" 1.            e+00\n 2.            e+00");
    const QString after = QStringLiteral(" 3.            e+00\n 4.            e+00");
    QCOMPARE(f.RunPanel()->TapeText(), before);
    QTest::mouseClick(f.RunPanel()->paperTape->clearButton, Qt::LeftButton);
    QTest::keyClick(f.Editor(), Qt::Key_F8);
    QVERIFY(WaitStopped(f));
    QCOMPARE(f.RunPanel()->TapeText(), after);
    ClickRow(pane, 3);  // the second PRINT/SPACE
    QCOMPARE(f.RunPanel()->TapeText(), before);
    ClickRow(pane, 0);
    QCOMPARE(f.RunPanel()->TapeText(), QString());
    ClickRow(pane, 1);
    QCOMPARE(f.RunPanel()->TapeText(), QStringLiteral(" 1.            e+00"));
    ClickRow(pane, 8);  // the last PRINT/SPACE, with as many lines as the second
    QCOMPARE(f.RunPanel()->TapeText(), after);
}

void TracePaneTest::aMillionStepsAreShownAsQuicklyAsAFew() {
    EditorFixture f;
    QVERIFY(f.Start());
    hp9100::TracePane* pane = ShowTrace(f);
    QVERIFY(pane != nullptr);
    f.SetText(QStringLiteral("loop:\t1\n\tAdd\n\tgoto loop"));
    QTest::keyClick(f.Editor(), Qt::Key_F8);
    // The rows follow the run as it goes.
    QTRY_VERIFY(pane->model->rowCount() > 0 && f.Run()->running());
    QVERIFY(QTest::qWaitFor([&] { return f.Run()->history().size() >= 1'000'000; }, 30000));
    QTest::keyClick(f.Editor(), Qt::Key_F8, Qt::ShiftModifier);
    const hp9100::calc::MachineHistory& history = f.Run()->history();
    const int rows = pane->model->rowCount();
    QCOMPARE(static_cast<std::uint64_t>(rows), history.size());
    // The newest row, in view, is the machine as it stands.
    QCOMPARE(pane->view->currentRow(), rows - 1);
    const hp9100::calc::Machine& machine = f.Run()->machine();
    // The loop's last step is the goto's second digit, which sends the counter to +0.0.
    const int last = machine.counter() == 0 ? 4 : machine.counter() - 1;
    const QString values = QStringLiteral(" X=%1 Y=%2 Z=%3")
                               .arg(QString::fromStdString(hp9100::calc::ValueText(machine.x())),
                                    QString::fromStdString(hp9100::calc::ValueText(machine.y())),
                                    QString::fromStdString(hp9100::calc::ValueText(machine.z())));
    QVERIFY2(pane->model->RowText(rows - 1).startsWith(
                 QString::fromStdString(hp9100::calc::StepText(last))) &&
                 pane->model->RowText(rows - 1).endsWith(values),
             qPrintable(pane->model->RowText(rows - 1)));
    // Home goes to the oldest step held, End back to the newest.
    QTest::keyClick(pane->view, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(pane->view->currentRow(), 0);
    QCOMPARE(history.position(), history.first() + 1);
    QCOMPARE(pane->view->verticalScrollBar()->value(), 0);
    QTest::keyClick(pane->view, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(history.position(), history.end());
    QCOMPARE(pane->view->verticalScrollBar()->value(), pane->view->verticalScrollBar()->maximum());
    QVERIFY(pane->model->RowText(rows - 1).endsWith(values));
}

HP9100_APP_TEST_MAIN(TracePaneTest)
#include "TracePaneTest.moc"
