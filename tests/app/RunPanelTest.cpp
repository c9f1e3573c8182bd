// The calculator panel and the Run menu over the real main window: keys by
// button and by typing give the display of the worked examples, a program
// runs, steps, stops and halts at breakpoints that move with their lines,
// the current step's line is banded in the editor, the registers view
// marks what a store changed and shows how the source uses each register,
// X, Y, Z and the registers take values typed in place before a run, and the
// paper tape shows what was printed.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextBlock>
#include <QToolButton>

#include "EditorFixture.h"
#include "calculator/Decimal.h"
#include "live/ErrorMarks.h"
#include "live/LineGutter.h"
#include "live/LiveCheck.h"
#include "run/PanelInputs.h"
#include "run/PaperTape.h"
#include "run/ProgramRun.h"
#include "run/RegistersView.h"
#include "run/RunPanel.h"
#include "run/RunSettings.h"
#include "window/EditorConfig.h"
#include "window/RecentFilesStore.h"

namespace {

const QString kZero = QStringLiteral(" 0.            e+00");

void Click(EditorFixture& f, int code, bool recall = false) {
    QToolButton* button = f.RunPanel()->KeyButton(code, recall);
    QVERIFY(button != nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

// The block number of the editor's step band; -1 when there is none.
int BandedBlock(EditorFixture& f) {
    for (const QTextEdit::ExtraSelection& selection : f.Editor()->extraSelections()) {
        if (selection.format.property(QTextFormat::FullWidthSelection).toBool())
            return selection.cursor.blockNumber();
    }
    return -1;
}

bool WaitStopped(EditorFixture& f) {
    return QTest::qWaitFor([&] { return !f.Run()->running(); }, 5000);
}

using hp9100::PanelInputs;

// Double-clicks a line of the display, as a user giving X, Y or Z a value.
QLineEdit* EditStackLine(EditorFixture& f, PanelInputs::StackLine line) {
    QLabel* display = f.RunPanel()->display;
    QTest::mouseDClick(display, Qt::LeftButton, {},
                       f.RunPanel()->inputs->DisplayLineRect(line).center());
    return f.RunPanel()->inputs->Editor();
}

// Double-clicks the row of register `index` (page * 16 + register) as a
// user does: press, release, double click.
QLineEdit* EditRegister(EditorFixture& f, int index) {
    hp9100::RegistersView* registers = f.RunPanel()->registers;
    QTableWidgetItem* cell = registers->item(index, hp9100::RegistersView::kUseColumn);
    registers->scrollToItem(cell);
    const QPoint centre = registers->visualItemRect(cell).center();
    QTest::mouseClick(registers->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(registers->viewport(), Qt::LeftButton, {}, centre);
    return f.RunPanel()->inputs->Editor();
}

void Type(QLineEdit* editor, const QString& text) {
    QVERIFY(editor != nullptr);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

QString Value(const hp9100::calc::Decimal& value) {
    return QString::fromStdString(hp9100::calc::ValueText(value));
}

}  // namespace

class RunPanelTest : public QObject {
    Q_OBJECT

private slots:
    void keysByButtonAndByTyping_data();
    void keysByButtonAndByTyping();
    void circleAreaRunsFromTheEditor();
    void runStepStopAndBreakpoints();
    void sourceThatDoesNotAssembleDoesNotRun();
    void registersMarkAStoreIntoAProgramRegister();
    void calculatorSpeedShowsAPauseForItsSecond();
    void paperTapeShowsWhatWasPrinted();
    void settingsDialogKeepsItsChoices();
    void registersShowTheSourcesUseOfEach();
    void stackTakesNumbersTypedInPlace_data();
    void stackTakesNumbersTypedInPlace();
    void registerInputsAskBeforeOverwritingSteps();
    void dataGivenBeforeARunIsThereWhenItStarts();
    void aFileOfTheTextAssembledLastRunsItsProgram();
    void keyCodesAreWrittenInOctal();
    void programSwitchAndStepPrgmKeyAProgram();
};

void RunPanelTest::keysByButtonAndByTyping_data() {
    QTest::addColumn<QList<int>>("buttons");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("display");
    // √25 + 5 with the stack lift, and 12 / 4 with the dividend in Y.
    QTest::newRow("T2 by buttons") << QList<int>{16, 2, 5, 62, 23, 5, 27} << QString()
                                   << QStringList{kZero, QStringLiteral(" 1.            e+01"),
                                                  QStringLiteral(" 5.            e+00")};
    QTest::newRow("T5 by buttons") << QList<int>{16, 1, 2, 23, 4, 29} << QString()
                                   << QStringList{kZero, QStringLiteral(" 3.            e+00"),
                                                  QStringLiteral(" 4.            e+00")};
    QTest::newRow("T2 typed") << QList<int>{} << QStringLiteral("25q\n5+")
                              << QStringList{kZero, QStringLiteral(" 1.            e+01"),
                                             QStringLiteral(" 5.            e+00")};
    QTest::newRow("T5 typed") << QList<int>{} << QStringLiteral("12\n4/")
                              << QStringList{kZero, QStringLiteral(" 3.            e+00"),
                                             QStringLiteral(" 4.            e+00")};
    QTest::newRow("an entry shows as keyed")
        << QList<int>{} << QStringLiteral("1.5E3n")
        << QStringList{kZero, kZero, QStringLiteral(" 1.5           e-03")};
}

void RunPanelTest::keysByButtonAndByTyping() {
    QFETCH(QList<int>, buttons);
    QFETCH(QString, typed);
    QFETCH(QStringList, display);
    EditorFixture f;
    QVERIFY(f.Start());
    QVERIFY(f.TriggerAction(QStringLiteral("Run"), QStringLiteral("Calculator Panel")));
    QVERIFY(f.CalculatorDock()->isVisible());
    for (const int code : buttons) Click(f, code);
    if (!typed.isEmpty()) {
        f.RunPanel()->setFocus();
        QTest::keyClick(f.RunPanel(), Qt::Key_Escape);  // Clear
        for (const QChar ch : typed) {
            if (ch == QLatin1Char('\n')) {
                QTest::keyClick(f.RunPanel(), Qt::Key_Return);
            } else {
                QTest::keyClicks(f.RunPanel(), QString(ch));
            }
        }
    }
    QCOMPARE(f.RunPanel()->DisplayLines(), display);
    QVERIFY(f.dialogs->unscripted.isEmpty());
}

void RunPanelTest::circleAreaRunsFromTheEditor() {
    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(QStringLiteral("\tShift Up\n\tMultiply\n\tPi\n\tMultiply\n\tEnd"));
    QTest::keyClick(f.Editor(), Qt::Key_R, Qt::ControlModifier);  // End
    f.RunPanel()->setFocus();
    QTest::keyClicks(f.RunPanel(), QStringLiteral("2"));
    QTest::keyClick(f.RunPanel(), Qt::Key_F8);  // Run, which assembles first
    QVERIFY(WaitStopped(f));
    QCOMPARE(f.RunPanel()->DisplayLines(),
             (QStringList{kZero, QStringLiteral(" 1.256 637 061 e+01"),
                          QStringLiteral(" 3.141 592 654 e+00")}));
    QCOMPARE(f.Run()->lastHaltText(), QStringLiteral("Stopped at +0.0 by End"));
    QVERIFY2(f.RunPanel()->StatusText().contains(QStringLiteral("0.1 s on the calculator")),
             qPrintable(f.RunPanel()->StatusText()));
    // The notes name the setting the rounding relied on.
    QVERIFY2(f.RunPanel()->NotesText().contains(QStringLiteral("rounding=half-up")),
             qPrintable(f.RunPanel()->NotesText()));
    QCOMPARE(f.Listing().size(), std::size_t{5});
}

void RunPanelTest::runStepStopAndBreakpoints() {
    EditorFixture f;
    QVERIFY(f.Start());
    // An endless loop: Y counts up by one.
    f.SetText(QStringLiteral("loop:\t1\n\tAdd\n\tgoto loop"));
    QTest::keyClick(f.Editor(), Qt::Key_F8);
    QVERIFY(f.Run()->running());
    // The window answers while it runs, and Stop takes effect at once.
    QTRY_VERIFY(f.Run()->machine().stepsExecuted() > 100000);
    QVERIFY(f.Run()->running());
    QTest::keyClick(f.Editor(), Qt::Key_F8, Qt::ShiftModifier);
    QVERIFY(!f.Run()->running());
    QVERIFY(f.Run()->machine().stepsExecuted() > 100);
    QVERIFY(f.Run()->lastHaltText().contains(QStringLiteral("by Stop")));

    // A breakpoint on "Add", set from the gutter by a click on its row.
    hp9100::LineGutter* gutter = f.Gutter();
    int addRowY = -1;
    f.Editor()->ForEachVisibleBlock([&](const QTextBlock& block, const QRectF& rect) {
        if (block.blockNumber() == 1) addRowY = static_cast<int>(rect.center().y());
    });
    QVERIFY(addRowY >= 0);
    QTest::mouseClick(gutter, Qt::LeftButton, {}, QPoint(4, addRowY));
    QCOMPARE(f.Run()->BreakpointBlocks(), std::vector<int>{1});
    QTest::keyClick(f.Editor(), Qt::Key_R, Qt::ControlModifier);
    QTest::keyClick(f.Editor(), Qt::Key_F8);
    QVERIFY(WaitStopped(f));
    QCOMPARE(f.Run()->machine().counter(), 1);
    QCOMPARE(f.Run()->lastHaltText(), QStringLiteral("Stopped at +0.1 by a breakpoint"));
    QCOMPARE(BandedBlock(f), 1);
    // Reset with the breakpoint on the first line: Run stops there at once,
    // and the next Run goes on past it.
    f.Run()->ToggleBreakpoint(1);
    f.Run()->ToggleBreakpoint(0);
    QTest::keyClick(f.Editor(), Qt::Key_R, Qt::ControlModifier);
    const auto atReset = f.Run()->machine().stepsExecuted();
    QTest::keyClick(f.Editor(), Qt::Key_F8);
    QVERIFY(WaitStopped(f));
    QCOMPARE(f.Run()->machine().stepsExecuted(), atReset);
    QCOMPARE(f.Run()->lastHaltText(), QStringLiteral("Stopped at +0.0 by a breakpoint"));
    QTest::keyClick(f.Editor(), Qt::Key_F8);
    QVERIFY(WaitStopped(f));
    QCOMPARE(f.Run()->machine().stepsExecuted() - atReset, std::uint64_t{5});
    QCOMPARE(f.Run()->machine().counter(), 0);
    f.Run()->ToggleBreakpoint(0);
    f.Run()->ToggleBreakpoint(1);
    QTest::keyClick(f.Editor(), Qt::Key_F10);
    QCOMPARE(f.Run()->machine().counter(), 1);

    // Run again from the breakpoint: one round of the loop, back at "Add".
    const auto before = f.Run()->machine().stepsExecuted();
    QTest::keyClick(f.Editor(), Qt::Key_F8);
    QVERIFY(WaitStopped(f));
    QCOMPARE(f.Run()->machine().stepsExecuted() - before, std::uint64_t{5});
    QCOMPARE(f.Run()->machine().counter(), 1);

    // Step follows the program line by line: Add, then the goto's three steps.
    QTest::keyClick(f.Editor(), Qt::Key_F10);
    QCOMPARE(f.Run()->machine().counter(), 2);
    QCOMPARE(BandedBlock(f), 2);
    for (int i = 0; i < 3; ++i) QTest::keyClick(f.Editor(), Qt::Key_F10);
    QCOMPARE(f.Run()->machine().counter(), 0);
    QCOMPARE(BandedBlock(f), 0);

    // Lines typed above move the breakpoint and the band with their lines.
    f.PlaceCursor(0);
    QTest::keyClicks(f.Editor(), QStringLiteral("// counts"));
    QTest::keyClick(f.Editor(), Qt::Key_Return);
    QTest::keyClick(f.Editor(), Qt::Key_Return);
    QCOMPARE(f.Run()->BreakpointBlocks(), std::vector<int>{3});
    QCOMPARE(f.Run()->CurrentBlock(), 2);
    // The changed source is assembled before it runs, and the breakpoint holds.
    QTest::keyClick(f.Editor(), Qt::Key_F8);
    QVERIFY(WaitStopped(f));
    QCOMPARE(f.Run()->machine().counter(), 1);
    QCOMPARE(BandedBlock(f), 3);
    // F7 on the breakpoint's line takes it away.
    f.PlaceCursor(f.Editor()->document()->findBlockByNumber(3).position());
    QTest::keyClick(f.Editor(), Qt::Key_F7);
    QVERIFY(f.Run()->BreakpointBlocks().empty());

    // Another file in the editor takes the breakpoints and the band away.
    QTest::keyClick(f.Editor(), Qt::Key_F7);
    QCOMPARE(f.Run()->BreakpointBlocks(), std::vector<int>{3});
    f.Open(f.WriteFile(QStringLiteral("other.asm"), "\t1\n\t2\n\t3\n\t4\n"));
    QVERIFY(f.Run()->BreakpointBlocks().empty());
    QCOMPARE(f.Run()->CurrentBlock(), -1);
    QCOMPARE(BandedBlock(f), -1);
    QVERIFY(f.dialogs->unscripted.isEmpty());
}

void RunPanelTest::sourceThatDoesNotAssembleDoesNotRun() {
    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(QStringLiteral("\t1\n\tNo Such Key"));
    QTest::keyClick(f.Editor(), Qt::Key_F8);
    QVERIFY(!f.Run()->running());
    QCOMPARE(f.dialogs->Texts(QStringLiteral("error")),
             QStringList{QStringLiteral("Error:\r\rInvalid instruction")});
    QCOMPARE(f.Run()->machine().stepsExecuted(), std::uint64_t{0});
}

void RunPanelTest::registersMarkAStoreIntoAProgramRegister() {
    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(QStringLiteral("\t5\n\tx->[1]\n\tEnd"));
    QTest::keyClick(f.Editor(), Qt::Key_F10);  // loads the program, runs "5"
    const QString program = QStringLiteral("program 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
    QCOMPARE(f.RunPanel()->RegisterText(0, 1), program);
    QVERIFY(f.RunPanel()->RegisterText(0, 0).startsWith(QStringLiteral("program 05 23 01 46 00")));
    QTest::keyClick(f.Editor(), Qt::Key_F10);  // x->[]
    QTest::keyClick(f.Editor(), Qt::Key_F10);  // its register
    QCOMPARE(f.RunPanel()->RegisterText(0, 1), QStringLiteral("5.            e+00"));
    QVERIFY(f.RunPanel()->RegisterMarked(0, 1));
    QVERIFY(!f.RunPanel()->RegisterMarked(0, 0));
    QVERIFY(!f.RunPanel()->RegisterMarked(1, 1));
    // The next step changes no register, and the mark goes.
    QTest::keyClick(f.Editor(), Qt::Key_F10);
    QVERIFY(!f.RunPanel()->RegisterMarked(0, 1));
}

void RunPanelTest::calculatorSpeedShowsAPauseForItsSecond() {
    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(QStringLiteral("\t1\n\tPause\n\t2\n\tEnd"));
    f.RunPanel()->speedChoice->setCurrentIndex(1);
    QElapsedTimer clock;
    clock.start();
    QTest::keyClick(f.Editor(), Qt::Key_F8);
    QTRY_VERIFY(f.Run()->machine().runState() == hp9100::calc::RunState::Pausing);
    // The pause shows X, not dimmed, while the program still runs.
    QTRY_COMPARE(f.RunPanel()->DisplayLines().value(2), QStringLiteral(" 1.            e+00"));
    QVERIFY(f.Run()->running());
    QCOMPARE(f.RunPanel()->display->palette().color(QPalette::WindowText), QColor(110, 255, 140));
    QVERIFY(WaitStopped(f));
    QVERIFY2(clock.elapsed() >= 950, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(f.RunPanel()->DisplayLines().value(2), QStringLiteral(" 2.            e+00"));
}

void RunPanelTest::paperTapeShowsWhatWasPrinted() {
    EditorFixture f;
    QVERIFY(f.Start());
    QVERIFY(f.TriggerAction(QStringLiteral("Run"), QStringLiteral("Calculator Panel")));
    f.SetText(QStringLiteral("\tPi\n\tPrint Space\n\t2.50\n\tPrint Space\n\tEnd"));
    QTest::keyClick(f.Editor(), Qt::Key_F8);
    QVERIFY(WaitStopped(f));
    const QString printed = QStringLiteral(" 3.141 592 654 e+00\n 2.50          e+00");
    QCOMPARE(f.RunPanel()->TapeText(), printed);
    QTest::mouseClick(f.RunPanel()->paperTape->copyButton, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), printed);
    // Saved as text: the lines, each with its line break.
    const QString saved = f.Path(QStringLiteral("tape.txt"));
    const QString folder = f.Path(QStringLiteral("a folder"));
    QVERIFY(QDir().mkdir(folder));
    f.dialogs->saveFileNames = {saved, folder};
    QTest::mouseClick(f.RunPanel()->paperTape->saveButton, Qt::LeftButton);
    QCOMPARE(f.dialogs->saveRequests.size(), 1);
    QCOMPARE(f.dialogs->saveRequests.first().defaultSuffix, QStringLiteral("txt"));
    QVERIFY(f.dialogs->saveRequests.first().confirmOverwrite);
    QCOMPARE(EditorFixture::ReadFile(saved),
             QByteArray(" 3.141 592 654 e+00\n 2.50          e+00\n"));
    // A place that takes no file: why, and the name.
    QTest::mouseClick(f.RunPanel()->paperTape->saveButton, Qt::LeftButton);
    QCOMPARE(f.dialogs->Texts(QStringLiteral("error")),
             QStringList{QStringLiteral("The printer tape was not saved:\n") + folder +
                         QStringLiteral(": is a directory")});
    // Clear tears the tape off: the machine's log goes with it.
    QTest::mouseClick(f.RunPanel()->paperTape->clearButton, Qt::LeftButton);
    QCOMPARE(f.RunPanel()->TapeText(), QString());
    QVERIFY(f.Run()->machine().printLog().empty());
    // A key pressed from the panel prints as a step does, in FIXED as the switch stands.
    QTest::mouseClick(f.RunPanel()->fixedSwitch->button(1), Qt::LeftButton);
    Click(f, 37);
    QCOMPARE(f.RunPanel()->TapeText(), QStringLiteral("          2.50"));
    QTest::mouseClick(f.RunPanel()->fixedSwitch->button(0), Qt::LeftButton);
    QTest::keyClick(f.Editor(), Qt::Key_F8);
    QVERIFY(WaitStopped(f));
    QCOMPARE(f.RunPanel()->TapeText(), QStringLiteral("          2.50\n") + printed);
    QVERIFY(f.dialogs->unscripted.isEmpty());
}

void RunPanelTest::settingsDialogKeepsItsChoices() {
    EditorFixture f;
    hp9100::RunSettingsDialog dialog(hp9100::calc::Settings{});
    QVERIFY(dialog.SetValue(QStringLiteral("subroutine-depth"), QStringLiteral("3")));
    QVERIFY(dialog.SetValue(QStringLiteral("skip"), QStringLiteral("two")));
    QVERIFY(!dialog.SetValue(QStringLiteral("skip"), QStringLiteral("three")));
    QVERIFY(!dialog.SetValue(QStringLiteral("pause"), QStringLiteral("11")));
    QVERIFY(!dialog.SetValue(QStringLiteral("no-such-setting"), QStringLiteral("1")));
    hp9100::calc::Settings expected;
    expected.subroutineDepth = 3;
    expected.skip = hp9100::calc::SkipRule::StrictTwo;
    QVERIFY(dialog.settings() == expected);
    // Kept in the configuration folder (the fixture's), read back by the next start.
    hp9100::EditorConfig kept(hp9100::EditorConfigPath());
    kept.Load();
    QVERIFY(kept.SetRunSettings(dialog.settings()).isEmpty());
    hp9100::EditorConfig read(hp9100::EditorConfigPath());
    read.Load();
    QVERIFY(read.RunSettings() == expected);
    QVERIFY(read.TakeLoadReport().isEmpty());
    // Beside the recent-files store, never in the working folder.
    QVERIFY(QFile::exists(QFileInfo(hp9100::RecentFilesStorePath()).absolutePath() +
                          QStringLiteral("/hp9100-editor.ini")));
    QVERIFY(!QFile::exists(f.Path(QStringLiteral("hp9100-editor.ini"))));
    f.Start();
    QVERIFY(f.Run()->machine().settings() == expected);
}

void RunPanelTest::registersShowTheSourcesUseOfEach() {
    EditorFixture f;
    QVERIFY(f.Start());
    QVERIFY(f.TriggerAction(QStringLiteral("Run"), QStringLiteral("Calculator Panel")));
    f.SetText(QStringLiteral("\t5\n\tx->[1]\n\tx<-[0]\n\torg 1.0\n\tStop\n\tx->[-2]"));
    f.Check()->CheckNow();
    hp9100::RegistersView* registers = f.RunPanel()->registers;
    struct Row {
        int index;
        const char* use;
        bool warned;
        const char* tip;  // the tooltip's first line
    };
    // Row +0 holds +0.0 to +0.6, row +1 the Stop and x->[-2].
    const Row rows[] = {
        {0, "program and data", true, "+0: program and data (recalls: line 3)"},
        {1, "program and data", true, "+1: program and data (stores: line 2)"},
        {2, "free", false, "+2: free"},
        {14, "free", false, "+e: free"},
        {16 + 2, "data", false, "-2: data (stores: line 6)"},
    };
    const QColor warning = hp9100::MarkColour(registers->palette(), hp9100::Severity::Warning);
    for (const Row& row : rows) {
        QCOMPARE(registers->UseText(row.index), QString::fromLatin1(row.use));
        QCOMPARE(registers->UseWarned(row.index), row.warned);
        QCOMPARE(registers->UseToolTip(row.index).section(QLatin1Char('\n'), 0, 0),
                 QString::fromLatin1(row.tip));
        const QTableWidgetItem* cell =
            registers->item(row.index, hp9100::RegistersView::kUseColumn);
        if (row.warned) QCOMPARE(cell->foreground().color(), warning);
    }
    QVERIFY(registers->UseToolTip(1).contains(QStringLiteral("Program steps +1.0 to +1.3")));
    // Shown before any run, and it follows the source as it is written.
    QCOMPARE(f.Run()->machine().stepsExecuted(), std::uint64_t{0});
    f.SetText(QStringLiteral("\tx->[5]"));
    f.Check()->CheckNow();
    QCOMPARE(registers->UseText(1), QStringLiteral("free"));
    QCOMPARE(registers->UseText(5), QStringLiteral("data"));
    QVERIFY(!registers->UseWarned(0));
}

void RunPanelTest::stackTakesNumbersTypedInPlace_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("value");  // empty: refused
    QTest::addColumn<QString>("problem");
    const int x = PanelInputs::kXLine, y = PanelInputs::kYLine, z = PanelInputs::kZLine;
    QTest::newRow("X, as a source writes it")
        << x << QStringLiteral("-1.5e-12") << QStringLiteral("-1.50000000000e-12") << QString();
    QTest::newRow("Y") << y << QStringLiteral("12") << QStringLiteral("1.20000000000e+01")
                       << QString();
    QTest::newRow("Z, capitals as a source allows")
        << z << QStringLiteral("2.5E3") << QStringLiteral("2.50000000000e+03") << QString();
    QTest::newRow("eleven digits")
        << x << QStringLiteral("12345678901") << QString() << QStringLiteral("Invalid mantissa");
    QTest::newRow("a three-digit exponent")
        << y << QStringLiteral("1e100") << QString() << QStringLiteral("Invalid Exponent");
    QTest::newRow("an e without digits")
        << x << QStringLiteral("5e") << QString() << QStringLiteral("Exponent missing");
    QTest::newRow("a key name") << z << QStringLiteral("pi") << QString()
                                << QStringLiteral("Not a number");
    QTest::newRow("two numbers") << x << QStringLiteral("1 2") << QString()
                                 << QStringLiteral("One number only");
    QTest::newRow("beyond the calculator's range")
        << x << QStringLiteral("9999999999e99") << QString() << QStringLiteral("Too large");
}

void RunPanelTest::stackTakesNumbersTypedInPlace() {
    QFETCH(int, line);
    QFETCH(QString, typed);
    QFETCH(QString, value);
    QFETCH(QString, problem);
    EditorFixture f;
    QVERIFY(f.Start());
    QVERIFY(f.TriggerAction(QStringLiteral("Run"), QStringLiteral("Calculator Panel")));
    const hp9100::calc::Machine& machine = f.Run()->machine();
    const auto shown = [&] {
        const hp9100::calc::Decimal& held = line == PanelInputs::kXLine   ? machine.x()
                                            : line == PanelInputs::kYLine ? machine.y()
                                                                          : machine.z();
        return Value(held);
    };
    const QString before = shown();
    QLineEdit* editor = EditStackLine(f, static_cast<PanelInputs::StackLine>(line));
    QVERIFY(editor != nullptr);
    Type(editor, typed);
    if (value.isEmpty()) {
        // Refused: the editor stays with the reason, and nothing changes.
        QCOMPARE(f.RunPanel()->inputs->Editor(), editor);
        QVERIFY2(f.RunPanel()->inputs->Problem().startsWith(problem),
                 qPrintable(f.RunPanel()->inputs->Problem()));
        QCOMPARE(editor->toolTip(), f.RunPanel()->inputs->Problem());
        QCOMPARE(shown(), before);
        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY(f.RunPanel()->inputs->Editor() == nullptr);
        QCOMPARE(shown(), before);
    } else {
        QVERIFY(f.RunPanel()->inputs->Editor() == nullptr);
        QCOMPARE(shown(), value);
        // The display shows it at once; the other lines keep what they held.
        QVERIFY(f.RunPanel()->DisplayLines().value(line) != kZero);
        for (int other = 0; other < 3; ++other)
            if (other != line) QCOMPARE(f.RunPanel()->DisplayLines().value(other), kZero);
    }
    QVERIFY(f.dialogs->unscripted.isEmpty());
}

void RunPanelTest::registerInputsAskBeforeOverwritingSteps() {
    EditorFixture f;
    QVERIFY(f.Start());
    QVERIFY(f.TriggerAction(QStringLiteral("Run"), QStringLiteral("Calculator Panel")));
    f.SetText(QStringLiteral("\t5\n\tx->[3]\n\tEnd"));
    // A register of no program: it takes the number without a question.
    Type(EditRegister(f, 3), QStringLiteral("42"));
    QCOMPARE(Value(f.Run()->machine().Register(0, 3)), QStringLiteral("4.20000000000e+01"));
    QCOMPARE(f.RunPanel()->RegisterText(0, 3), QStringLiteral("4.2           e+01"));
    QVERIFY(f.RunPanel()->RegisterMarked(0, 3));
    QVERIFY(f.dialogs->messages.isEmpty());

    // With the program in memory, row +0 holds its steps +0.0 to +0.3.
    QTest::keyClick(f.Editor(), Qt::Key_F10);
    const QString program = f.RunPanel()->RegisterText(0, 0);
    QVERIFY(program.startsWith(QStringLiteral("program 05 23 03 46")));
    const QString question = QStringLiteral(
        "Register +0 holds program steps +0.0 to +0.3: storing here overwrites them.\n\n"
        "Store 7 there all the same?");
    f.dialogs->answers = {hp9100::Answer::No};
    Type(EditRegister(f, 0), QStringLiteral("7"));
    QCOMPARE(f.dialogs->Texts(QStringLiteral("question")), QStringList{question});
    QCOMPARE(f.dialogs->questionDefaults, QList<hp9100::Answer>{hp9100::Answer::No});
    QCOMPARE(f.RunPanel()->RegisterText(0, 0), program);
    f.dialogs->answers = {hp9100::Answer::Yes};
    Type(EditRegister(f, 0), QStringLiteral("7"));
    QCOMPARE(Value(f.Run()->machine().Register(0, 0)), QStringLiteral("7.00000000000e+00"));
    QVERIFY(f.Run()->machine().HoldsNumber(0, 0));
    // A refused number asks nothing and changes nothing.
    f.dialogs->Clear();
    QLineEdit* editor = EditRegister(f, 16 + 1);
    Type(editor, QStringLiteral("1.2.3e"));
    QCOMPARE(f.RunPanel()->inputs->Editor(), editor);
    QVERIFY(!f.Run()->machine().HoldsNumber(1, 1));
    QVERIFY(f.dialogs->messages.isEmpty());
    // An empty Enter closes the editor and leaves the register alone.
    editor->clear();
    QTest::keyClick(editor, Qt::Key_Return);
    QVERIFY(f.RunPanel()->inputs->Editor() == nullptr);
    QVERIFY(!f.Run()->machine().HoldsNumber(1, 1));
    QVERIFY(f.dialogs->unscripted.isEmpty());
}

void RunPanelTest::dataGivenBeforeARunIsThereWhenItStarts() {
    EditorFixture f;
    QVERIFY(f.Start());
    QVERIFY(f.TriggerAction(QStringLiteral("Run"), QStringLiteral("Calculator Panel")));
    // Multiplies (+)5 by (-)e into Y.
    f.SetText(QStringLiteral("\tx<-[5]\n\tShift Up\n\tx<-[-e]\n\tMultiply\n\tEnd"));
    Type(EditRegister(f, 5), QStringLiteral("6"));
    Type(EditRegister(f, 16 + 14), QStringLiteral("-2.5"));
    Type(EditStackLine(f, PanelInputs::kYLine), QStringLiteral("9"));
    QTest::keyClick(f.Editor(), Qt::Key_F8);  // assembles, loads the program, runs
    QVERIFY(WaitStopped(f));
    QCOMPARE(Value(f.Run()->machine().y()), QStringLiteral("-1.50000000000e+01"));
    // Shift Up lifted the 9 given to Y into Z.
    QCOMPARE(Value(f.Run()->machine().z()), QStringLiteral("9.00000000000e+00"));
    // Row +0 holds the program, so a number there goes when the program loads.
    QVERIFY(!f.Run()->machine().HoldsNumber(0, 0));
    // Another program is read in as a card is: registers 0-d of both pages
    // take its steps, while e and f, X, Y and Z keep their values.
    f.SetText(QStringLiteral("\tEnd"));
    QTest::keyClick(f.Editor(), Qt::Key_F10);
    QVERIFY(!f.Run()->machine().HoldsNumber(0, 5));
    QCOMPARE(Value(f.Run()->machine().Register(1, 14)), QStringLiteral("-2.50000000000e+00"));
    QCOMPARE(Value(f.Run()->machine().y()), QStringLiteral("-1.50000000000e+01"));
    // A value typed now lands after that load, not before the next one.
    Type(EditRegister(f, 5), QStringLiteral("4"));
    f.SetText(QStringLiteral("\tx<-[5]\n\tEnd"));
    Type(EditRegister(f, 5), QStringLiteral("3"));
    QTest::keyClick(f.Editor(), Qt::Key_F8);
    QVERIFY(WaitStopped(f));
    QCOMPARE(Value(f.Run()->machine().x()), QStringLiteral("3.00000000000e+00"));
    QVERIFY(f.dialogs->unscripted.isEmpty());
}

// A file opened with the very text assembled last is a program to load all
// the same: Run assembles it and runs its steps, not empty memory.
void RunPanelTest::aFileOfTheTextAssembledLastRunsItsProgram() {
    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(QStringLiteral("\tPi\n\tEnd"));
    QTest::keyClick(f.Editor(), Qt::Key_F8);
    QVERIFY(WaitStopped(f));
    f.Open(f.WriteFile(QStringLiteral("same.asm"), "\tPi\n\tEnd"));
    f.Run()->Press(hp9100::CodeOf(hp9100::Key::Clear));
    QTest::keyClick(f.Editor(), Qt::Key_F8);
    QVERIFY(WaitStopped(f));
    QCOMPARE(f.Run()->lastHaltText(), QStringLiteral("Stopped at +0.0 by End"));
    QCOMPARE(Value(f.Run()->machine().x()), QStringLiteral("3.14159265359e+00"));
    QCOMPARE(f.Run()->machine().stepsExecuted(), std::uint64_t{4});
}

// Codes as the listing writes them: the tooltips, the registers, the note
// of Hyper's code and the error of the code no key has.
void RunPanelTest::keyCodesAreWrittenInOctal() {
    using hp9100::CodeOf;
    using hp9100::Key;
    EditorFixture f;
    QVERIFY(f.Start());
    QVERIFY(f.RunPanel()
                ->KeyButton(CodeOf(Key::Hyper))
                ->toolTip()
                .startsWith(QStringLiteral("Hyper, code 67 (octal)")));
    QVERIFY(f.RunPanel()
                ->KeyButton(CodeOf(Key::XRecall), true)
                ->toolTip()
                .startsWith(QStringLiteral("X<-[], code 67 (octal)")));
    f.SetText(QStringLiteral("\thyper\n\tcosx\n\tstop\n\t1\n\tEnd"));
    QTest::keyClick(f.Editor(), Qt::Key_F8);
    QVERIFY(WaitStopped(f));
    QCOMPARE(f.Run()->lastHaltText(), QStringLiteral("Stopped at +0.3 by Stop"));
    QVERIFY2(f.RunPanel()->NotesText().contains(
                 QStringLiteral("code 67 is X<-[] when a register follows, else HYPER")),
             qPrintable(f.RunPanel()->NotesText()));
    // The step after Stop becomes code 41, which no key has (octal 51).
    f.Run()->machine().SetCode(3, 41);
    QTest::keyClick(f.Editor(), Qt::Key_F8);
    QVERIFY(WaitStopped(f));
    QCOMPARE(f.Run()->lastHaltText(), QStringLiteral("Halted at +0.4: code 51, no key"));
    QCOMPARE(f.RunPanel()->DisplayLines().last(),
             QStringLiteral(" 1.            e+00  [code 51, no key]"));
    // Hyper, CosX, Stop, the code of no key, End.
    QVERIFY2(f.RunPanel()->RegisterText(0, 0).startsWith(QStringLiteral("program 67 73 41 51 46")),
             qPrintable(f.RunPanel()->RegisterText(0, 0)));
}

void RunPanelTest::programSwitchAndStepPrgmKeyAProgram() {
    using hp9100::CodeOf;
    using hp9100::Key;
    EditorFixture f;
    QVERIFY(f.Start());
    QVERIFY(f.TriggerAction(QStringLiteral("Run"), QStringLiteral("Calculator Panel")));
    hp9100::RunPanel* panel = f.RunPanel();
    const hp9100::calc::Machine& machine = f.Run()->machine();

    // T1 keyed on the panel: each key is written, and the display shows the
    // step the next key writes on top and the one just written at the bottom.
    QTest::mouseClick(panel->modeSwitch->button(1), Qt::LeftButton);
    QVERIFY(machine.programMode());
    for (const Key key : {Key::ShiftUp, Key::Multiply, Key::Pi, Key::Multiply, Key::End})
        Click(f, CodeOf(key));
    QCOMPARE(panel->DisplayLines(), (QStringList{QStringLiteral("+0.5             00"), kZero,
                                                 QStringLiteral("+0.4             46")}));
    QCOMPARE(machine.stepsExecuted(), std::uint64_t{0});

    // Reset goes to +0.0 as END does in RUN, and writes no End; the switch stays.
    QTest::keyClick(f.Editor(), Qt::Key_R, Qt::ControlModifier);
    QVERIFY(panel->modeSwitch->button(1)->isChecked());
    QCOMPARE(machine.CodeAt(5), 0);
    QCOMPARE(panel->DisplayLines().first(), QStringLiteral("+0.0             27"));
    // STEP PRGM passes a step and writes nothing.
    QTest::mouseClick(panel->stepPrgm, Qt::LeftButton);
    QCOMPARE(panel->DisplayLines(), (QStringList{QStringLiteral("+0.1             36"), kZero,
                                                 QStringLiteral("+0.0             27")}));

    // In RUN, STEP PRGM runs one step of memory; CONT the rest.
    QTest::mouseClick(panel->modeSwitch->button(0), Qt::LeftButton);
    QVERIFY(!machine.programMode());
    for (const Key key : {Key::End, Key::Two}) Click(f, CodeOf(key));
    QTest::mouseClick(panel->stepPrgm, Qt::LeftButton);
    QCOMPARE(f.Run()->lastHaltText(), QStringLiteral("Stepped +0.0 Shift Up, now at +0.1"));
    Click(f, CodeOf(Key::Cont));
    QVERIFY(WaitStopped(f));
    QCOMPARE(panel->DisplayLines(), (QStringList{kZero, QStringLiteral(" 1.256 637 061 e+01"),
                                                 QStringLiteral(" 3.141 592 654 e+00")}));

    // Run from the menu sets the switch to RUN, as a calculator runs there.
    QTest::mouseClick(panel->modeSwitch->button(1), Qt::LeftButton);
    f.SetText(QStringLiteral("\tPi\n\tStop"));
    QTest::keyClick(f.Editor(), Qt::Key_F8);
    QVERIFY(WaitStopped(f));
    QVERIFY(panel->modeSwitch->button(0)->isChecked());
    QCOMPARE(f.Run()->lastHaltText(), QStringLiteral("Stopped at +0.2 by Stop"));
    QVERIFY(f.dialogs->unscripted.isEmpty());
}

HP9100_APP_TEST_MAIN(RunPanelTest)
#include "RunPanelTest.moc"
