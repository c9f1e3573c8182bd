// The main window: start-up, layout and menu, caption, change tracking,
// Assemble, line selection, closing, and the application's error handler.
#include <QAction>
#include <QClipboard>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include "EditorFixture.h"
#include "assembler/Assembler.h"
#include "editing/FindBar.h"
#include "editing/Navigation.h"
#include "editing/PaletteListBox.h"
#include "export/ScrambledTextFile.h"
#include "live/LineGutter.h"
#include "run/RunPanel.h"

namespace {

// How many widgets of type T the main window holds.
template <typename T>
qsizetype PartsOf(EditorFixture& f) {
    // The search covers all descendants, not just direct children, and finds hidden widgets too,
    // so 0 means that no such widget has been made, not merely that none is shown.
    return f.MainWindow()->findChildren<T*>().size();
}

// The quiet period after New or Open, in which changes to the text are not edits.
constexpr qint64 kQuietPeriodMs = 100;

// An object whose event handler fails the way a bug in a command would.
class FailingObject : public QObject {
protected:
    // QEvent::User is the one type that throws. Other events go on to QObject, so the object still
    // behaves normally for whatever else Qt sends it.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User) {
            throw std::out_of_range("index 7 is out of range");
        }
        return QObject::event(event);
    }
};

}  // namespace

// Each test makes its own EditorFixture, so none builds on the window or text another left.
// Start() brings the window through its first activation; tests that need the state before that
// call Create() alone. QTest finds the private slots through the meta-object and takes the rows of
// a test from the slot of the same name ending in _data.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void startUpShowsAnEmptyUntitledSource();
    void startUpBuildsNothingHiddenUntilItIsAskedFor();
    void activationRunsTheFirstSequenceOnce();
    void layoutHasTheEditorBesideThePalette();
    void menuHasEveryCaptionAndShortcut();
    void captionShowsTheTitleBeforeTheFirstDot();
    void changesCountOnlyAfterTheQuietPeriod();
    void enablingTheRunningTimerDoesNotRestartIt();
    void tabKeyTypesATab();
    void lineSeparatorsBecomeLineBreaks();
    void selectSourceLine_data();
    void selectSourceLine();
    void selectSourceLineIgnoresIndexesOutsideTheLines();
    void assembleFillsTheHiddenViewer();
    void assembleErrorShowsTheMessageAndSelectsTheLine();
    void labelErrorKeepsThePreviousListing();
    void closingAsksAboutChanges();
    void escapedErrorIsShownAndTheProgramRunsOn();
    void unreadableStoreIsReportedAndStartUpGoesOn();
    void emptyEditorShowsAHintAndLineOne();
};

// The first frame waits for nothing it does not show: the find and go-to
// bars and the calculator panel come when they are first asked for.
void MainWindowTest::startUpBuildsNothingHiddenUntilItIsAskedFor() {
    EditorFixture f;
    QVERIFY(f.Start());
    QCOMPARE(PartsOf<hp9100::FindBar>(f), 0);
    QCOMPARE(PartsOf<hp9100::GoToLineBar>(f), 0);
    QCOMPARE(PartsOf<hp9100::RunPanel>(f), 0);
    QCOMPARE(PartsOf<QDockWidget>(f), 0);
    // Ctrl+F belongs to Save As in the File menu, which is why the find bar is reached with
    // Ctrl+Alt+F.
    QTest::keyClick(f.Editor(), Qt::Key_F, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(PartsOf<hp9100::FindBar>(f), 1);
    QVERIFY(f.MainWindow()->findChild<hp9100::FindBar*>()->isVisible());
    QTest::keyClick(f.Editor(), Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(PartsOf<hp9100::GoToLineBar>(f), 1);
    QTest::keyClick(f.Editor(), Qt::Key_F6);
    QCOMPARE(PartsOf<hp9100::RunPanel>(f), 1);
    QCOMPARE(PartsOf<QDockWidget>(f), 1);
    // Asked for again, each is the one made first.
    QTest::keyClick(f.Editor(), Qt::Key_F, Qt::ControlModifier | Qt::AltModifier);
    // The panel is asked for twice more, so the count below must stay at one whichever of the two
    // presses shows or hides it.
    QTest::keyClick(f.Editor(), Qt::Key_F6);
    QTest::keyClick(f.Editor(), Qt::Key_F6);
    QCOMPARE(PartsOf<hp9100::FindBar>(f), 1);
    QCOMPARE(PartsOf<hp9100::RunPanel>(f), 1);
}

void MainWindowTest::startUpShowsAnEmptyUntitledSource() {
    EditorFixture f;
    QVERIFY(f.Start());
    QCOMPARE(f.Caption(), QStringLiteral("9100B Code Editor []"));
    QVERIFY(f.Text().isEmpty());
    QVERIFY(f.Editor()->hasFocus());
    QVERIFY(!f.Modified());
    QVERIFY(f.FileName().isEmpty());
    QCOMPARE(f.Palette()->count(), 65);
    QVERIFY(!f.viewer->isVisible());
    QCOMPARE(f.ViewerCaption(), QStringLiteral("9100B List Viewer []"));
    for (QAction* item : f.RecentItems()) {
        QVERIFY(!item->isVisible());
    }
    // An empty message list proves that a normal start reports no error and asks nothing.
    QVERIFY(f.dialogs->messages.isEmpty());
}

namespace {

// How many pixels of the editor's page below its first line differ from the
// page's own colour: the lines of the hint, or of a text.
int InkBelowTheFirstLine(QPlainTextEdit* editor) {
    // The viewport is drawn into an image, so the hint is judged by what is really painted and not
    // by the placeholder property alone.
    const QImage page = editor->viewport()->grab().toImage();
    const QRgb paper = editor->palette().color(QPalette::Base).rgb();
    // One and a half line heights below the margin clears the first line with its text and cursor,
    // yet still cuts through the second. With a margin of 4 and a height of 18 the count starts at
    // 4 + 27 = 31, while the first line ends near 22. The multiplication comes before the integer
    // division: a height of 17 gives 25.
    const int top = static_cast<int>(editor->document()->documentMargin()) +
                    editor->fontMetrics().height() * 3 / 2;
    int ink = 0;
    for (int y = top; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (page.pixel(x, y) != paper) ++ink;
        }
    }
    return ink;
}

}  // namespace

// The first window says how to begin, numbers the line to begin in, and the
// hint gives way to the first character typed.
void MainWindowTest::emptyEditorShowsAHintAndLineOne() {
    EditorFixture f;
    QVERIFY(f.Start());
    // The two keys and the menu name are looked for singly, so the hint may be reworded around
    // them. The word itself is the failure message and tells which one is missing.
    for (const char* words : {"F9", "F8", "Examples"}) {
        QVERIFY2(f.Editor()->placeholderText().contains(QLatin1String(words)), words);
    }
    // An empty document still has one block, so row 0 exists and must carry a number before
    // anything is typed.
    QCOMPARE(f.Gutter()->RowOf(0).number, QStringLiteral("1"));
    // This holds only while the hint runs to more than one line, since ink in the first line is
    // not counted.
    QVERIFY(InkBelowTheFirstLine(f.Editor()) > 0);

    QTest::keyClick(f.Editor(), Qt::Key_P);
    // The typed character stands in the first line, so the area below must be entirely paper; a
    // single pixel left over from the hint would fail.
    QCOMPARE(InkBelowTheFirstLine(f.Editor()), 0);
    QCOMPARE(f.Gutter()->RowOf(0).number, QStringLiteral("1"));
    // Empty again, the source shows the hint again.
    QTest::keyClick(f.Editor(), Qt::Key_Backspace);
    QVERIFY(InkBelowTheFirstLine(f.Editor()) > 0);
}

void MainWindowTest::activationRunsTheFirstSequenceOnce() {
    EditorFixture f;
    QVERIFY(f.Start());
    // The text and the recent entry serve as markers. A second run of the first sequence would
    // start a new source and fill the recent menu again, and so lose them.
    f.SetText(QStringLiteral("\tStop"));
    f.SetRecentFiles(f.RecentFiles() + QStringList{QStringLiteral("/kept/by/this/run.asm")});

    // Away to the viewer and back: a second activation changes nothing.
    f.viewer->show();
    f.viewer->activateWindow();
    // Activation is granted by the window system some time after it is asked for. Without the
    // wait, the switch back could come before the viewer was ever active, and no second activation
    // of the main window would be tested.
    QVERIFY(QTest::qWaitForWindowActive(f.viewer.get()));
    f.MainWindow()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.MainWindow()));
    f.Activate();

    // Still 65 entries, as after the first start: a palette filled a second time would show here.
    QCOMPARE(f.Palette()->count(), 65);
    QCOMPARE(f.Text(), QStringLiteral("\tStop"));
    QCOMPARE(f.RecentFiles(), QStringList{QStringLiteral("/kept/by/this/run.asm")});
}

void MainWindowTest::layoutHasTheEditorBesideThePalette() {
    EditorFixture f;
    QVERIFY(f.Start());
    QCOMPARE(f.MainWindow()->centralWidget()->size(), QSize(776, 443));
    QCOMPARE(f.Palette()->width(), 184);
    // The editor and palette widths add up to the central widget's: 592 + 184 = 776, with nothing
    // left between or beside them.
    QCOMPARE(f.Editor()->width(), 592);
    QVERIFY(f.Palette()->x() > f.Editor()->x());
    QCOMPARE(f.Palette()->toolTip(), QStringLiteral("Double click to add instruction"));
    QCOMPARE(f.Editor()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(f.Editor()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(f.Editor()->font().pixelSize(), 15);
    QCOMPARE(f.MainWindow()->font().pixelSize(), 13);
    // Neither the editor nor the palette is a stop of the Tab order.
    QCOMPARE(f.Editor()->focusPolicy() & Qt::TabFocus, 0);
    // The mask tests the Tab bit alone, so a policy that takes focus by mouse click still passes.
    QCOMPARE(f.Palette()->focusPolicy() & Qt::TabFocus, 0);

    // Three tab stops at 40, 52 and 140 dialog units of a quarter character each.
    const QList<QTextOption::Tab> tabs = f.Editor()->document()->defaultTextOption().tabs();
    QCOMPARE(tabs.size(), 3);
    // The unit follows the font, so the stops are not fixed pixel values. With an average
    // character width of 9 the unit is 2.25 and the stops lie at 90, 117 and 315 pixels.
    const qreal unit = QFontMetricsF(f.Editor()->font()).averageCharWidth() / 4.0;
    QCOMPARE(tabs.at(0).position, 40 * unit);
    QCOMPARE(tabs.at(1).position, 52 * unit);
    QCOMPARE(tabs.at(2).position, 140 * unit);
}

void MainWindowTest::menuHasEveryCaptionAndShortcut() {
    EditorFixture f;
    // The window is created but not shown, so the menu must be complete before the first
    // activation. The empty caption checked at the end depends on this too.
    f.Create();
    const QList<QAction*> menus = f.MainWindow()->menuBar()->actions();
    // Edit between File and Run, as in most editors.
    QCOMPARE(menus.size(), 4);
    QCOMPARE(EditorFixture::Words(menus.at(0)->text()), QStringLiteral("File"));
    QCOMPARE(EditorFixture::Words(menus.at(1)->text()), QStringLiteral("Edit"));
    QCOMPARE(EditorFixture::Words(menus.at(2)->text()), QStringLiteral("Run"));
    QCOMPARE(EditorFixture::Words(menus.at(3)->text()), QStringLiteral("Help"));

    // Top to bottom; "-" is a separator.
    QStringList fileItems = {
        "New",  "-",       "Open",   "Open Last", "Recent Files", "Examples",  "Import...", "-",
        "Save", "Save As", "Export", "-",         "Assemble",     "View List", "-",         "Exit"};
    // Keys are paired with fileItems by index, with an empty string for a separator or an item
    // without a shortcut. A new menu item needs an entry at the same place in both lists.
    QStringList fileKeys = {"Ctrl+N", "",       "Ctrl+O", "F5", "",   "",    "Ctrl+I", "",
                            "Ctrl+S", "Ctrl+F", "Ctrl+E", "",   "F9", "F12", "",       "Ctrl+X"};
    // Printing comes last before Exit, in a group of its own.
    fileItems =
        fileItems.mid(0, 15) + QStringList{"Print...", "Export as PDF...", "-"} + fileItems.mid(15);
    // Index 15 is Exit in both lists. The first 15 entries stay, the three new ones follow, and
    // Exit moves to index 18, which makes 19 entries in each.
    fileKeys = fileKeys.mid(0, 15) + QStringList{"Ctrl+P", "", ""} + fileKeys.mid(15);
    const QMenu* fileMenu = menus.at(0)->menu();
    const QList<QAction*> items = fileMenu->actions();
    // The sizes are compared first because a failed QCOMPARE leaves the function; the loop can
    // then index both lists without running past an end.
    QCOMPARE(items.size(), fileItems.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QAction* item = items.at(i);
        QCOMPARE(item->isSeparator() ? QStringLiteral("-") : EditorFixture::Words(item->text()),
                 fileItems.at(i));
        // toString() gives the portable form by default, so "Ctrl+N" is the expected text on every
        // platform. A separator has no key sequence and gives an empty string.
        QCOMPARE(item->shortcut().toString(), fileKeys.at(i));
    }
    const QMenu* recentMenu = items.at(4)->menu();
    QVERIFY(recentMenu != nullptr);
    QCOMPARE(recentMenu, f.Menu(QStringLiteral("Recent Files")));
    // The five entries exist from the beginning; with no recent files they are hidden rather than
    // absent, as the start-up test checks.
    QCOMPARE(recentMenu->actions().size(), 5);

    const QStringList runItems = {"Run (Cont)",
                                  "Run to Cursor",
                                  "Step",
                                  "Step Over",
                                  "Step Out",
                                  "Step Back",
                                  "Run Back",
                                  "Stop",
                                  "Reset to +0.0 (End)",
                                  "-",
                                  "Toggle Breakpoint",
                                  "-",
                                  "Memory to Source",
                                  "-",
                                  "Save State...",
                                  "Load State...",
                                  "-",
                                  "Calculator Panel",
                                  "Trace History",
                                  "Calculator Settings..."};
    // These run parallel to runItems, 20 entries each. The long run of empty strings matters for
    // the count: F7 at index 10 belongs to Toggle Breakpoint and F6 at index 17 to Calculator
    // Panel.
    const QStringList runKeys = {"F8",
                                 "Ctrl+F10",
                                 "F10",
                                 "F11",
                                 "Shift+F11",
                                 "Ctrl+Shift+F10",
                                 "Ctrl+Shift+F8",
                                 "Shift+F8",
                                 "Ctrl+R",
                                 "",
                                 "F7",
                                 "",
                                 "",
                                 "",
                                 "",
                                 "",
                                 "",
                                 "F6",
                                 "",
                                 ""};
    const QList<QAction*> runActions = menus.at(2)->menu()->actions();
    QCOMPARE(runActions.size(), runItems.size());
    for (qsizetype i = 0; i < runActions.size(); ++i) {
        const QAction* item = runActions.at(i);
        QCOMPARE(item->isSeparator() ? QStringLiteral("-") : EditorFixture::Words(item->text()),
                 runItems.at(i));
        QCOMPARE(item->shortcut().toString(), runKeys.at(i));
    }

    const QStringList helpItems = {"Open", "Manual", "-", "About"};
    const QStringList helpKeys = {"Ctrl+H", "F1", "", ""};
    const QList<QAction*> helpActions = menus.at(3)->menu()->actions();
    QCOMPARE(helpActions.size(), helpItems.size());
    for (qsizetype i = 0; i < helpActions.size(); ++i) {
        const QAction* item = helpActions.at(i);
        QCOMPARE(item->isSeparator() ? QStringLiteral("-") : EditorFixture::Words(item->text()),
                 helpItems.at(i));
        QCOMPARE(item->shortcut().toString(), helpKeys.at(i));
    }
    // No caption before the first activation.
    QVERIFY(f.Caption().isEmpty());
}

void MainWindowTest::captionShowsTheTitleBeforeTheFirstDot() {
    EditorFixture f;
    f.Create();
    // Two dots tell the cut at the first from a cut at the last, which would give "prog.backup".
    // The folder must be dropped as well.
    f.SetFileName(QStringLiteral("/some/folder/prog.backup.asm"));
    f.UpdateCaption();
    QCOMPARE(f.Caption(), QStringLiteral("9100B Code Editor [prog]"));
    f.SetFileName(QString());
    f.UpdateCaption();
    QCOMPARE(f.Caption(), QStringLiteral("9100B Code Editor []"));
}

void MainWindowTest::changesCountOnlyAfterTheQuietPeriod() {
    EditorFixture f;
    QVERIFY(f.Start());
    f.NewSource();
    QVERIFY(f.InQuietPeriod());
    QVERIFY(f.IgnoringChanges());

    // Typed before the timer's tick: not a change.
    QTest::keyClicks(f.Editor(), QStringLiteral("ab"));
    QCOMPARE(f.Text(), QStringLiteral("ab"));
    // The text did arrive, as the line above shows, but the flag stays down while changes are
    // ignored.
    QVERIFY(!f.Modified());

    QVERIFY(f.WaitQuiet());
    QVERIFY(!f.InQuietPeriod());
    QTest::keyClick(f.Editor(), Qt::Key_C);
    QVERIFY(f.Modified());

    // Deleting counts as well.
    f.SetModified(false);
    // The flag was cleared just before, so it can only have been raised by this deletion and not
    // by the "c" typed earlier.
    QTest::keyClick(f.Editor(), Qt::Key_Backspace);
    QVERIFY(f.Modified());
}

void MainWindowTest::enablingTheRunningTimerDoesNotRestartIt() {
    EditorFixture f;
    QVERIFY(f.Start());
    // The file is written before New so that the disk work does not use up part of the short quiet
    // period.
    const QString path = f.WriteFile(QStringLiteral("a.asm"), "\tStop");
    f.NewSource();
    QElapsedTimer sinceNew;
    sinceNew.start();
    // Time passes on the running quiet period (no event runs while the thread sleeps).
    QThread::msleep(60);
    // Opening a file enables the timer again while it runs: what is left of
    // the period counts from New, not from Open.
    f.Open(path);
    // The sleep ran no events, so the tick cannot have been delivered yet and the period counts as
    // running even on a slow machine.
    QVERIFY(f.InQuietPeriod());
    // The timer may be set to end up to 5% late, as a coarse timer may.
    const qint64 leftSinceNew =
        std::max<qint64>(0, kQuietPeriodMs * 105 / 100 - sinceNew.elapsed());
    // The bound is 105 ms less the time since New. If 65 ms have passed it is 40, while a
    // restarted timer would have close to 100 left and fail. The bound is worked out before the
    // timer is read; time lost in between only lowers what is left, so a delay there cannot cause
    // a false failure.
    QVERIFY2(f.QuietTimeLeft() <= leftSinceNew,
             qPrintable(QStringLiteral("%1 ms left, %2 ms after New")
                            .arg(f.QuietTimeLeft())
                            .arg(sinceNew.elapsed())));
}

void MainWindowTest::tabKeyTypesATab() {
    EditorFixture f;
    QVERIFY(f.Start());
    QTest::keyClick(f.Editor(), Qt::Key_Tab);
    QCOMPARE(f.Text(), QStringLiteral("\t"));
    // The key must be used up by the editor: a Tab that moved the focus would leave the text empty
    // and the focus elsewhere.
    QVERIFY(f.Editor()->hasFocus());
}

void MainWindowTest::lineSeparatorsBecomeLineBreaks() {
    EditorFixture f;
    QVERIFY(f.Start());
    QTest::keyClicks(f.Editor(), QStringLiteral("stop"));
    // Shift+Return makes a plain text editor insert a line separator, which stays inside the same
    // block, instead of starting a new one.
    QTest::keyClick(f.Editor(), Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(f.Editor(), QStringLiteral("end"));
    auto* paste = new QMimeData;
    paste->setText(QStringLiteral("\npi") + QChar(QChar::LineSeparator) + QStringLiteral("cont"));
    // The clipboard takes ownership of the mime data, so it is allocated with new and must not be
    // deleted here.
    QApplication::clipboard()->setMimeData(paste);
    f.Editor()->paste();

    // Four lines for the editor, the assembler and the file alike.
    QCOMPARE(f.Editor()->document()->blockCount(), 4);
    // The raw text is needed for this check. toPlainText() turns separators into line breaks by
    // itself and would hide any that remained.
    QVERIFY(!f.Editor()->document()->toRawText().contains(QChar::LineSeparator));
    QCOMPARE(f.Lines(), (std::vector<std::string>{"stop", "end", "pi", "cont"}));
}

void MainWindowTest::selectSourceLine_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("start");

    const QString text = QStringLiteral("loop: Stop\n\n\tEnter Exp // note\n");
    QTest::newRow("first line") << text << 0 << QStringLiteral("loop: Stop") << 0;
    // "loop: Stop" fills positions 0 to 9 and its break is at 10, so the empty line starts at 11
    // and the third line at 12.
    QTest::newRow("empty line") << text << 1 << QString() << 11;
    QTest::newRow("last line, without its break")
        << text << 2 << QStringLiteral("\tEnter Exp // note") << 12;
    // A line the editor wraps on screen is still one line.
    const QString longLine = QStringLiteral("\tStop // ") + QString(400, QLatin1Char('x'));
    // "a: Stop" and its break take 8 positions, so the long line starts at 8. It has 9 + 400 = 409
    // characters, far more than fit the editor's width, and must be selected whole and not just
    // its first screen row.
    QTest::newRow("wrapped line") << QStringLiteral("a: Stop\n") + longLine +
                                         QStringLiteral("\nEnd")
                                  << 1 << longLine << 8;
    QTest::newRow("line after the wrapped one")
        << QStringLiteral("a: Stop\n") + longLine + QStringLiteral("\nEnd") << 2
        << QStringLiteral("End") << 9 + longLine.size();
}

void MainWindowTest::selectSourceLine() {
    QFETCH(QString, text);
    QFETCH(int, index);
    QFETCH(QString, selected);
    QFETCH(int, start);

    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(text);
    // With the focus moved away first, the last check proves that selecting a line brings it back
    // to the editor.
    f.Palette()->setFocus();
    f.SelectLine(index);

    QCOMPARE(f.SelectedText(), selected);
    QCOMPARE(f.Editor()->textCursor().selectionStart(), start);
    QVERIFY(f.Editor()->hasFocus());
}

void MainWindowTest::selectSourceLineIgnoresIndexesOutsideTheLines() {
    EditorFixture f;
    QVERIFY(f.Start());
    // Three lines; the block after the final break is not a fourth.
    f.SetText(QStringLiteral("a: Stop\n\tEnd\n\tPi\n"));
    // A selection from 2 to 5 matches no whole line, so any selecting done by the calls below
    // would change it.
    QTextCursor cursor = f.Editor()->textCursor();
    cursor.setPosition(2);
    cursor.setPosition(5, QTextCursor::KeepAnchor);
    f.Editor()->setTextCursor(cursor);
    f.Palette()->setFocus();

    // -1 lies before the lines. 3 is the empty block after the final break, which the document has
    // but the source lines do not. 4 is past the last block as well.
    for (const int index : {-1, 3, 4}) {
        f.SelectLine(index);
        QCOMPARE(f.Editor()->textCursor().selectionStart(), 2);
        QCOMPARE(f.Editor()->textCursor().selectionEnd(), 5);
        QVERIFY(f.Palette()->hasFocus());
    }
}

void MainWindowTest::assembleFillsTheHiddenViewer() {
    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(QStringLiteral("loop: Enter Exp // start\n\tgoto loop\n"));
    QTest::keyClick(f.Editor(), Qt::Key_F9);

    QVERIFY(f.dialogs->messages.isEmpty());
    QVERIFY(!f.viewer->isVisible());
    QVERIFY(!f.Program().empty());
    // The break at the end of the text adds no third, empty line to what is assembled.
    QCOMPARE(f.AssembledLines(),
             (std::vector<std::string>{"loop: Enter Exp // start", "\tgoto loop"}));
    // The same lines are assembled directly, so the window is held to the assembler's own result
    // instead of a listing copied into the test.
    QCOMPARE(f.Listing(), hp9100::AssembleLines(f.AssembledLines()).listList);
    const QStringList shown = f.ViewerText().split(QLatin1Char('\n'));
    // One viewer row for each listing line: a break after the last row would add an empty piece to
    // the split and fail here.
    QCOMPARE(shown.size(), static_cast<qsizetype>(f.Listing().size()));
    QVERIFY2(shown.first().startsWith(QStringLiteral("+0.0   loop    26  Enter Exp")),
             qPrintable(shown.first()));
    QVERIFY(shown.first().endsWith(QStringLiteral("// start")));
}

void MainWindowTest::assembleErrorShowsTheMessageAndSelectsTheLine() {
    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(QStringLiteral("\tStop\n"));
    // A good source is assembled first so that there is a listing to lose; otherwise the empty
    // results at the end would prove nothing.
    f.Assemble();
    QVERIFY(!f.Listing().empty());

    f.SetText(QStringLiteral("\tStop\n\tNo Such Key\n\tEnd"));
    f.Palette()->setFocus();
    f.Assemble();

    QCOMPARE(f.dialogs->Texts(QStringLiteral("error")),
             QStringList{QStringLiteral("Error:\r\rInvalid instruction")});
    // The bad line is the middle one, so neither a selection stuck at the start nor one at the end
    // of the text would pass.
    QCOMPARE(f.SelectedText(), QStringLiteral("\tNo Such Key"));
    QVERIFY(f.Editor()->hasFocus());
    QVERIFY(f.Program().empty());
    QVERIFY(f.Listing().empty());
    QVERIFY(f.ViewerText().isEmpty());
}

void MainWindowTest::labelErrorKeepsThePreviousListing() {
    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(QStringLiteral("a: Stop\n"));
    f.Assemble();
    // Copies are kept of the listing and of the viewer's text, because both are compared after the
    // failed run. Unlike an invalid instruction, which empties them, a label error leaves them
    // alone.
    const std::vector<std::string> listing = f.Listing();
    const QString shown = f.ViewerText();
    QVERIFY(!listing.empty());

    f.SetText(QStringLiteral("a: Stop\nb: End\na: Pi"));
    f.Assemble();

    // The label check's text as it stands, without the "Error:" heading.
    QCOMPARE(f.dialogs->Texts(QStringLiteral("error")),
             QStringList{QStringLiteral("Duplicated Label")});
    // Label "a" is defined in the first and third lines; the repeated definition is the one
    // selected, not the first.
    QCOMPARE(f.SelectedText(), QStringLiteral("a: Pi"));
    QCOMPARE(f.Listing(), listing);
    QCOMPARE(f.ViewerText(), shown);
}

void MainWindowTest::closingAsksAboutChanges() {
    EditorFixture f;
    QVERIFY(f.Start());
    QTest::keyClicks(f.Editor(), QStringLiteral("ab"));
    QVERIFY(f.Modified());

    // The scripted answer stands in for the user's click and has to be set before Close() asks its
    // question.
    f.dialogs->answers = {hp9100::Answer::Cancel};
    QVERIFY(!f.Close());
    QVERIFY(f.MainWindow()->isVisible());
    QCOMPARE(f.Text(), QStringLiteral("ab"));
    QVERIFY(f.Modified());
    // The list holds exactly one text, so the question was asked once. It is checked before the
    // second Close(), which may ask again.
    QCOMPARE(f.dialogs->Texts(QStringLiteral("question")),
             QStringList{QStringLiteral("File has changed\r\rSave changes?")});

    // No gives up the changes: the window closes although the source is still marked as modified.
    f.dialogs->answers = {hp9100::Answer::No};
    QVERIFY(f.Close());
    QVERIFY(!f.MainWindow()->isVisible());
}

void MainWindowTest::escapedErrorIsShownAndTheProgramRunsOn() {
    EditorFixture f;
    QVERIFY(f.Start());
    FailingObject failing;
    // The event is posted so that the exception is thrown while the application delivers it, not
    // in the test's own call. The queue takes ownership of the event, which must therefore come
    // from new.
    QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));
    QCoreApplication::processEvents();

    // The exception's own text is shown as it is, with no heading in front.
    QCOMPARE(f.dialogs->Texts(QStringLiteral("error")),
             QStringList{QStringLiteral("index 7 is out of range")});
    // Events still flow: the editor takes typing as before.
    QTest::keyClicks(f.Editor(), QStringLiteral("ok"));
    QCOMPARE(f.Text(), QStringLiteral("ok"));
}

void MainWindowTest::unreadableStoreIsReportedAndStartUpGoesOn() {
    EditorFixture f;
    // The window is created but not yet shown, so the store functions can be replaced before the
    // start-up reads the store.
    f.Create();
    int reads = 0;
    int writes = 0;
    // A store that exists but cannot be opened, as a locked file (the tests
    // may run with the rights to open any file).
    f.SetStoreAccess(
        [&reads](const std::string&) {
            ++reads;
            // The error number is what the message is made from: EACCES gives the "Permission
            // denied" at its end.
            return hp9100::StoreRead{hp9100::StoreState::CannotOpen, {}, EACCES};
        },
        [&writes](const std::string&, const std::vector<std::string>&) {
            ++writes;
            return hp9100::StoreWrite{};
        });
    QVERIFY(f.Show());

    // Comparing the whole list shows that the failure is reported once, and that the rest of the
    // start-up adds no message of its own.
    QCOMPARE(f.dialogs->messages,
             (QList<ScriptedDialogs::Message>{
                 {"error", QStringLiteral("Cannot open the file \"%1\" for reading: Permission "
                                          "denied")
                               .arg(EditorFixture::StorePath())}}));
    // Every step of the start-up ran: the palette, the (empty) recent menu and
    // a new source with its caption.
    QCOMPARE(f.Palette()->count(), 65);
    QVERIFY(f.RecentFiles().isEmpty());
    for (QAction* item : f.RecentItems()) {
        QVERIFY(!item->isVisible());
    }
    QCOMPARE(f.Caption(), QStringLiteral("9100B Code Editor []"));
    QCOMPARE(f.ViewerCaption(), QStringLiteral("9100B List Viewer []"));
    QVERIFY(f.Editor()->hasFocus());
    QTest::keyClicks(f.Editor(), QStringLiteral("ab"));
    // Typing counts as a change again, so the quiet period also ended normally after the failed
    // read.
    QVERIFY(f.Modified());

    // Not tried again on a later activation, and not written at the end.
    f.Activate();
    QCOMPARE(reads, 1);
    QCOMPARE(f.dialogs->messages.size(), 1);
    // The window is destroyed here and not at the end of the scope, so that a write made on
    // closing down would be counted before the check. Writing after a failed read would replace a
    // list that was never loaded.
    f.Destroy();
    QCOMPARE(writes, 0);
}

HP9100_APP_TEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
