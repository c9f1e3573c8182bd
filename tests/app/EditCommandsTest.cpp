// The editing tools of the Edit menu, driven with real keys: the find bar
// (match case, whole words, wrap, the count, Escape), replace and Replace
// All, go to line, back and forward over jumps, Enter keeping indentation,
// Tab and Shift+Tab on a block of lines, Ctrl+/ and the "Modified" word in
// the status bar. Each edit of several lines must undo in one step.
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTextBlock>
#include <QToolButton>

#include "EditorFixture.h"
#include "editing/FindBar.h"
#include "editing/Navigation.h"
#include "exporting/TsaveFM.h"
#include "window/EditCommands.h"

namespace {

// Selects from (line, column) to (line, column), as a drag would.
void Select(EditorFixture& f, int fromLine, int fromColumn, int toLine, int toColumn) {
    // Lines and columns count from 0, and a column is added to the start of its block, so a tab
    // counts as one. The first setPosition puts both ends of the selection at the start point, and
    // KeepAnchor then moves only the far end.
    const QTextDocument* document = f.Editor()->document();
    QTextCursor cursor(f.Editor()->document());
    cursor.setPosition(document->findBlockByNumber(fromLine).position() + fromColumn);
    cursor.setPosition(document->findBlockByNumber(toLine).position() + toColumn,
                       QTextCursor::KeepAnchor);
    // The cursor is a separate object built on the document, so the editor shows the selection
    // only once it is handed back.
    f.Editor()->setTextCursor(cursor);
}

const QString kProgram = QStringLiteral(
    "loop:\tx->[1]\n"   // 0
    "\tStop\n"          // 1
    "\tgoto loop\n"     // 2
    "// stop here\n"    // 3
    "\tSTOP\n"          // 4
    "done:\tStopper");  // 5

}  // namespace

// Drives one editor window per test through key presses and then reads the text, cursor, labels
// and status bar. Each test, and each row of a table, builds its own EditorFixture, so text, undo
// history and find options do not carry over. A slot ending in _data fills the table for the slot
// it is named after, which Qt Test then runs once per row.
class EditCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void findCountsAndSelects_data();
    void findCountsAndSelects();
    void findNextAndPreviousWrapOrStop();
    void escapeClosesTheBarAndReturnsToTheEditor();
    void replaceOneThenAllInOneUndoStep();
    void goToLine();
    void backAndForwardOverJumps();
    void lineEdits_data();
    void lineEdits();
    void modifiedShowsInTheStatusBar();
    void clipboardKeysOfTheEditMenu();
    void statusBarSaysWhatWasWrittenOrRead();
};

void EditCommandsTest::findCountsAndSelects_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeWords");
    QTest::addColumn<QString>("count");
    // Line and column count from 0. For text that is nowhere in the source they are 0 and 0,
    // because the cursor must stay where the test put it.
    QTest::addColumn<int>("line");  // of the first match after the cursor at the start
    QTest::addColumn<int>("column");

    QTest::newRow("any case, in words") << "stop" << false << false << "4 matches" << 1 << 1;
    QTest::newRow("match case") << "STOP" << true << false << "1 match" << 4 << 1;
    QTest::newRow("whole words") << "stop" << false << true << "3 matches" << 1 << 1;
    QTest::newRow("whole words and case") << "Stop" << true << true << "1 match" << 1 << 1;
    QTest::newRow("nowhere") << "Qz" << false << false << "0 matches" << 0 << 0;
}

void EditCommandsTest::findCountsAndSelects() {
    QFETCH(QString, text);
    QFETCH(bool, matchCase);
    QFETCH(bool, wholeWords);
    QFETCH(QString, count);
    QFETCH(int, line);
    QFETCH(int, column);

    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(kProgram);
    f.PlaceCursor(0);
    f.Editor()->setFocus();
    // The options are set before the bar is opened, so the text typed later is searched for with
    // them in force.
    f.FindBar()->matchCase->setChecked(matchCase);
    f.FindBar()->wholeWords->setChecked(wholeWords);

    // Ctrl+Alt+F opens the find bar. Ctrl+F without Alt saves the source, as
    // statusBarSaysWhatWasWrittenOrRead uses it.
    QTest::keyClick(f.Editor(), Qt::Key_F, Qt::ControlModifier | Qt::AltModifier);
    QVERIFY(f.FindBar()->isVisible());
    QVERIFY(f.FindBar()->findField->hasFocus());
    QTest::keyClicks(f.FindBar()->findField, text);

    // No Enter is pressed: typing alone must bring the count up to date and select the first
    // match.
    QCOMPARE(f.FindBar()->countLabel->text(), count);
    const QTextCursor cursor = f.Editor()->textCursor();
    QCOMPARE(cursor.blockNumber(), line);
    // The column is taken from the start of the selection, because the cursor itself may stand at
    // the end of the match.
    QCOMPARE(cursor.selectionStart() - cursor.block().position(), column);
    // Holds in both directions: a row with matches must leave one selected, and the row without
    // must leave nothing selected.
    QCOMPARE(cursor.selectedText().isEmpty(), count == QStringLiteral("0 matches"));
    // The source is not touched by finding.
    QCOMPARE(f.Text(), kProgram);
}

void EditCommandsTest::findNextAndPreviousWrapOrStop() {
    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(kProgram);
    f.PlaceCursor(0);
    f.Editor()->setFocus();
    f.FindBar()->wholeWords->setChecked(true);
    QTest::keyClick(f.Editor(), Qt::Key_F, Qt::ControlModifier | Qt::AltModifier);
    QTest::keyClicks(f.FindBar()->findField, QStringLiteral("stop"));
    QCOMPARE(f.CursorLine(), 1);
    // The bar stays open but loses the focus, so the search keys are tried from the source and not
    // from the find field.
    f.Editor()->setFocus();

    // F3 walks on, then wraps round to the first; Shift+F3 walks back over the wrap.
    QList<int> lines;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(f.Editor(), Qt::Key_F3);
        lines.append(f.CursorLine());
    }
    QCOMPARE(lines, (QList<int>{3, 4, 1}));
    QTest::keyClick(f.Editor(), Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(f.CursorLine(), 4);

    // Without wrap the last match stays selected, and the status bar says why.
    f.FindBar()->wrap->setChecked(false);
    QTest::keyClick(f.Editor(), Qt::Key_F3);
    QCOMPARE(f.CursorLine(), 4);
    // The selection is checked as well as the line, since a failed search that only dropped the
    // selection would leave the line number the same.
    QCOMPARE(f.SelectedText(), QStringLiteral("STOP"));
    QCOMPARE(f.StatusText(), QStringLiteral("\"stop\" not found"));
}

void EditCommandsTest::escapeClosesTheBarAndReturnsToTheEditor() {
    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(kProgram);
    f.Editor()->setFocus();
    // Escape has to work from the bar and from the source. The casts give both entries one type,
    // which the braced list needs.
    for (QWidget* from :
         {static_cast<QWidget*>(f.FindBar()->findField), static_cast<QWidget*>(f.Editor())}) {
        // Opened anew in each round, because Escape closed the bar in the round before.
        QTest::keyClick(f.Editor(), Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
        QVERIFY(f.FindBar()->replaceField->isVisible());
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Escape);
        QVERIFY(!f.FindBar()->isVisible());
        QVERIFY(f.Editor()->hasFocus());
    }
    QCOMPARE(f.Text(), kProgram);
}

void EditCommandsTest::replaceOneThenAllInOneUndoStep() {
    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(kProgram);
    f.PlaceCursor(0);
    f.Editor()->setFocus();
    QTest::keyClick(f.Editor(), Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
    f.FindBar()->wholeWords->setChecked(true);
    QTest::keyClicks(f.FindBar()->findField, QStringLiteral("stop"));
    // The replacement holds the text to find: it must not be replaced again.
    QTest::keyClicks(f.FindBar()->replaceField, QStringLiteral("Stop Stop"));

    // Enter in the replace field replaces the selected match and selects the next.
    QTest::keyClick(f.FindBar()->replaceField, Qt::Key_Return);
    QCOMPARE(f.Editor()->document()->findBlockByNumber(1).text(), QStringLiteral("\tStop Stop"));
    QCOMPARE(f.CursorLine(), 3);
    QCOMPARE(f.SelectedText(), QStringLiteral("stop"));
    const QString afterOne = f.Text();

    QCOMPARE(f.FindBar()->ReplaceAll(), 4);
    QCOMPARE(f.Text(), QStringLiteral("loop:\tx->[1]\n\tStop Stop Stop Stop\n\tgoto loop\n"
                                      "// Stop Stop here\n\tStop Stop\ndone:\tStopper"));
    QCOMPARE(f.FindBar()->countLabel->text(), QStringLiteral("8 matches"));
    QCOMPARE(f.StatusText(), QStringLiteral("Replaced 4"));
    QVERIFY(f.Modified());

    f.Editor()->setFocus();
    QTest::keyClick(f.Editor(), Qt::Key_Z, Qt::ControlModifier);
    // One undo takes back all four replacements, yet keeps the single one made before with Enter,
    // so the two commands are separate undo steps.
    QCOMPARE(f.Text(), afterOne);
}

void EditCommandsTest::goToLine() {
    EditorFixture f;
    QVERIFY(f.Start());
    QString text;
    // The text ends in a newline, so the document has 301 blocks, the last of them empty. The bar
    // counts 300 lines, which is why 301 is the number tried first.
    for (int i = 1; i <= 300; ++i) text += QStringLiteral("\tStop // line %1\n").arg(i);
    f.SetText(text);
    f.PlaceCursor(0);
    f.Editor()->setFocus();
    hp9100::GoToLineBar* bar = f.LineBar();

    QTest::keyClick(f.Editor(), Qt::Key_G, Qt::ControlModifier);
    QVERIFY(bar->field->hasFocus());
    QCOMPARE(bar->field->text(), QStringLiteral("1"));
    // Past the last line: the bar stays, and says how many lines there are.
    QTest::keyClicks(bar->field, QStringLiteral("301"));
    QTest::keyClick(bar->field, Qt::Key_Return);
    QVERIFY(bar->isVisible());
    // A refused number must not move the cursor.
    QCOMPARE(f.CursorLine(), 0);
    QCOMPARE(f.StatusText(), QStringLiteral("No line 301: the source has 300"));

    // Selects whatever the field holds after the refused number, so that 250 replaces it and is
    // not added to it.
    bar->field->selectAll();
    QTest::keyClicks(bar->field, QStringLiteral("250"));
    QTest::keyClick(bar->field, Qt::Key_Return);
    QVERIFY(!bar->isVisible());
    QVERIFY(f.Editor()->hasFocus());
    QCOMPARE(f.CursorLine(), 249);
    QCOMPARE(f.Editor()->textCursor().positionInBlock(), 0);
    // The line is on screen.
    QVERIFY(f.Editor()->viewport()->rect().contains(f.Editor()->cursorRect()));
}

void EditCommandsTest::backAndForwardOverJumps() {
    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(kProgram);
    f.Editor()->setFocus();
    hp9100::Navigation* navigation = f.Navigation();
    // With no jump made yet, Back has nowhere to go and says so by returning false.
    QVERIFY(!navigation->Back());

    // F2 on "loop" in line 2, then Go to Line 5.
    f.PlaceCursor(f.Editor()->document()->findBlockByNumber(2).position() + 7);
    const int onBranch = f.Editor()->textCursor().position();
    QTest::keyClick(f.Editor(), Qt::Key_F2);
    QCOMPARE(f.CursorLine(), 0);
    QTest::keyClick(f.Editor(), Qt::Key_G, Qt::ControlModifier);
    // The bar counts from 1, so 6 leads to block 5, the last line.
    QTest::keyClicks(f.LineBar()->field, QStringLiteral("6"));
    QTest::keyClick(f.LineBar()->field, Qt::Key_Return);
    QCOMPARE(f.CursorLine(), 5);

    // A line typed above the places moves them along.
    f.PlaceCursor(0);
    // "// first" has 8 characters and Enter adds a newline, 9 in all. The line has no indentation
    // for Enter to repeat, so nothing more is added.
    QTest::keyClicks(f.Editor(), QStringLiteral("// first"));
    QTest::keyClick(f.Editor(), Qt::Key_Return);
    // Block 6 is the old block 5, where the last jump ended. Moving the cursor this way is not a
    // jump and adds no place to go back to.
    f.PlaceCursor(f.Editor()->document()->findBlockByNumber(6).position());

    QTest::keyClick(f.Editor(), Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(f.CursorLine(), 1);  // where Go to Line left, one line down now
    QTest::keyClick(f.Editor(), Qt::Key_Left, Qt::AltModifier);
    // The branch was at 26 and is now at 35, behind the 9 characters typed. This is the oldest
    // place, so the next Back returns false.
    QCOMPARE(f.Editor()->textCursor().position(), onBranch + 9);
    QVERIFY(!navigation->Back());
    QTest::keyClick(f.Editor(), Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(f.CursorLine(), 1);
    QTest::keyClick(f.Editor(), Qt::Key_Right, Qt::AltModifier);
    // The last step forward leads to where the first Back was pressed, so Back has to keep that
    // place too.
    QCOMPARE(f.CursorLine(), 6);

    // A new text forgets the places.
    f.NewSource();
    // After the walk forward there are places behind the cursor again, so this fails if they
    // outlive the old text.
    QVERIFY(!navigation->CanGoBack());
    QVERIFY(!navigation->CanGoForward());
}

void EditCommandsTest::lineEdits_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QList<int>>("selection");  // from line, column, to line, column
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<QString>("after");

    using L = QList<int>;
    // Mixes a tab after a label, an indentation of spaces and one of a tab, so a row shows that
    // existing indentation is kept and only added to or taken from.
    const QString three = QStringLiteral("a:\tStop\n  End\n\tPi");
    // The selection starts and ends inside lines, but the lines are indented whole, with the tab
    // put at column 0.
    QTest::newRow("Tab indents the lines") << three << L{0, 1, 2, 1} << QKeyCombination(Qt::Key_Tab)
                                           << QStringLiteral("\ta:\tStop\n\t  End\n\t\tPi");
    QTest::newRow("a selection ending at a line start leaves that line")
        << three << L{0, 0, 2, 0} << QKeyCombination(Qt::Key_Tab)
        << QStringLiteral("\ta:\tStop\n\t  End\n\tPi");
    QTest::newRow("Tab in one line types a tab over the selection")
        << three << L{0, 3, 0, 7} << QKeyCombination(Qt::Key_Tab)
        << QStringLiteral("a:\t\t\n  End\n\tPi");
    QTest::newRow("Shift+Tab takes a tab or the spaces")
        << QStringLiteral("\t\ta\n          b\nc") << L{0, 0, 2, 1}
        << QKeyCombination(Qt::SHIFT | Qt::Key_Backtab) << QStringLiteral("\ta\n  b\nc");
    QTest::newRow("Shift+Tab on the cursor's line alone")
        << three << L{2, 2, 2, 2} << QKeyCombination(Qt::SHIFT | Qt::Key_Backtab)
        << QStringLiteral("a:\tStop\n  End\nPi");
    // The mark goes to column 0, before the tab of the last line. The empty line between them gets
    // no mark.
    QTest::newRow("Ctrl+/ comments lines out, blank ones left")
        << QStringLiteral("a:\tStop\n\n\tEnd") << L{0, 0, 2, 2}
        << QKeyCombination(Qt::CTRL | Qt::Key_Slash) << QStringLiteral("// a:\tStop\n\n// \tEnd");
    QTest::newRow("Ctrl+/ takes the marks away when all are comments")
        << QStringLiteral("// a:\tStop\n\t//End\n") << L{0, 0, 1, 3}
        << QKeyCombination(Qt::CTRL | Qt::Key_Slash) << QStringLiteral("a:\tStop\n\tEnd\n");
    QTest::newRow("Ctrl+/ with one line not a comment comments all")
        << QStringLiteral("// a\nb") << L{0, 0, 1, 1} << QKeyCombination(Qt::CTRL | Qt::Key_Slash)
        << QStringLiteral("// // a\n// b");
    QTest::newRow("Enter keeps the tab")
        << QStringLiteral("\tStop") << L{0, 5, 0, 5} << QKeyCombination(Qt::Key_Return)
        << QStringLiteral("\tStop\n\t");
    // Columns 8 to 10 hold the bracket and a space, which are deleted. The new line starts with
    // the three characters of indentation, and "y" follows.
    QTest::newRow("Enter keeps spaces and tabs, replacing the selection")
        << QStringLiteral(" \t x<-[1] y") << L{0, 8, 0, 10} << QKeyCombination(Qt::Key_Enter)
        << QStringLiteral(" \t x<-[1\n \t y");
    // With the cursor after the first tab, only that tab is copied. The second tab moves down with
    // "Stop", so the new line has two again.
    QTest::newRow("Enter inside the indentation keeps what lies before")
        << QStringLiteral("\t\tStop") << L{0, 1, 0, 1} << QKeyCombination(Qt::Key_Return)
        << QStringLiteral("\t\n\t\tStop");
    // Qt has a key sequence of its own for Shift+Enter, apart from that of Enter, so it needs its
    // own row.
    QTest::newRow("Shift+Enter keeps it too")
        << QStringLiteral("\tStop") << L{0, 5, 0, 5} << QKeyCombination(Qt::SHIFT | Qt::Key_Return)
        << QStringLiteral("\tStop\n\t");
}

void EditCommandsTest::lineEdits() {
    QFETCH(QString, before);
    QFETCH(QList<int>, selection);
    QFETCH(QKeyCombination, key);
    QFETCH(QString, after);

    EditorFixture f;
    QVERIFY(f.Start());
    // Setting the text also clears the undo history, so the undo at the end can only take back
    // what the key did.
    f.SetText(before);
    f.Editor()->setFocus();
    Select(f, selection[0], selection[1], selection[2], selection[3]);

    QTest::keyClick(f.Editor(), key.key(), key.keyboardModifiers());
    QCOMPARE(f.Text(), after);
    // One undo step brings the text back whole.
    QTest::keyClick(f.Editor(), Qt::Key_Z, Qt::ControlModifier);
    // An edit made in several steps would be only partly undone here, for example with one line of
    // three still indented.
    QCOMPARE(f.Text(), before);
}

void EditCommandsTest::modifiedShowsInTheStatusBar() {
    EditorFixture f;
    QVERIFY(f.Start());
    QLabel* modified = f.ModifiedLabel();
    QCOMPARE(modified->text(), QString());
    const QString caption = f.Caption();
    f.Editor()->setFocus();
    QTest::keyClicks(f.Editor(), QStringLiteral("\tStop"));
    // QTRY_COMPARE keeps the event loop running until the word appears, so the test does not
    // depend on the label changing within the key press.
    QTRY_COMPARE(modified->text(), QStringLiteral("Modified"));
    // The change shows in the label only: the window's caption stays the same.
    QCOMPARE(f.Caption(), caption);

    // This save gives the source a file name, so that Ctrl+S below has one to write to.
    QVERIFY(f.Save(f.Path(QStringLiteral("prog.asm")), TmainFM::SaveMode::Save));
    QTRY_COMPARE(modified->text(), QString());
    QTest::keyClick(f.Editor(), Qt::Key_Backspace);
    QTRY_COMPARE(modified->text(), QStringLiteral("Modified"));
    // Saved again under the same name: the caption does not change, the word goes.
    QTest::keyClick(f.Editor(), Qt::Key_S, Qt::ControlModifier);
    QTRY_COMPARE(modified->text(), QString());
    QVERIFY(f.dialogs->unscripted.isEmpty());
}

// Uses Ctrl+Insert, Shift+Delete and Shift+Insert for copy, cut and paste, then undo and redo
// while the palette has the focus.
void EditCommandsTest::clipboardKeysOfTheEditMenu() {
    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(QStringLiteral("a: Stop"));
    f.Editor()->setFocus();
    // Columns 3 to 7 are "Stop", so the cut leaves the label, its colon and the space.
    Select(f, 0, 3, 0, 7);
    QTest::keyClick(f.Editor(), Qt::Key_Insert, Qt::ControlModifier);
    QTest::keyClick(f.Editor(), Qt::Key_Delete, Qt::ShiftModifier);
    QCOMPARE(f.Text(), QStringLiteral("a: "));
    QTest::keyClick(f.Editor(), Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(f.Text(), QStringLiteral("a: Stop"));

    // From the palette the menu's commands still work on the source.
    f.Palette()->setFocus();
    QTest::keyClick(f.Palette(), Qt::Key_Z, Qt::ControlModifier);
    // The undo takes back the paste and the redo brings it in again, though both keys went to the
    // palette.
    QCOMPARE(f.Text(), QStringLiteral("a: "));
    QTest::keyClick(f.Palette(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(f.Text(), QStringLiteral("a: Stop"));
    // The commands act on the source without taking the focus away from the palette.
    QVERIFY(f.Palette()->hasFocus());
}

void EditCommandsTest::statusBarSaysWhatWasWrittenOrRead() {
    EditorFixture f;
    QVERIFY(f.Start());
    f.Editor()->setFocus();
    QTest::keyClicks(f.Editor(), QStringLiteral("\tPi"));
    QTest::keyClick(f.Editor(), Qt::Key_Return);
    QTest::keyClicks(f.Editor(), QStringLiteral("Stop"));
    // No tab was typed before "Stop": Enter copied it from the line above.
    QCOMPARE(f.Text(), QStringLiteral("\tPi\n\tStop"));
    // The messages name the folder with the system's own separators, so the expected text is built
    // the same way.
    const QString folder =
        QDir::toNativeSeparators(QFileInfo(f.Path(QStringLiteral("prog.asm"))).absolutePath());
    QStatusBar* bar = f.StatusBar();

    // The answer for the file dialog has to be in place before the key, as the source has no name
    // yet and the command asks for one.
    f.dialogs->saveFileNames = {f.Path(QStringLiteral("prog.asm"))};
    QTest::keyClick(f.Editor(), Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(bar->currentMessage(), QStringLiteral("Saved prog.asm in ") + folder);

    // The card dialog, filled in as a user does.
    bool dialogSeen = false;
    // Queued before the key press, because Ctrl+E opens a modal dialog and keyClick returns only
    // when that has closed. The timer fires in the dialog's own event loop and fills it in there.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TsaveFM*>(QApplication::activeModalWidget());
        if (!dialog) return;
        dialogSeen = true;
        if (QTest::qWaitFor([&] { return QApplication::activeWindow() == dialog; })) {
            // A name for card A ticks "Card File".
            QTest::mouseClick(dialog->cardaEdit, Qt::LeftButton, {},
                              QPoint(5, dialog->cardaEdit->height() / 2));
            QTest::keyClicks(dialog->cardaEdit, QStringLiteral("Sum"));
            QTest::mouseClick(dialog->okSB, Qt::LeftButton);
        }
        // Closes the dialog if OK did not, or if it never became active. Otherwise the key press
        // below would not return and the test would hang.
        if (dialog->isVisible()) dialog->reject();
    });
    QTest::keyClick(f.Editor(), Qt::Key_E, Qt::ControlModifier);
    QVERIFY(dialogSeen);
    // Which of the three files came out is read from the folder. The message has to name exactly
    // those, in the order mcf, ocf, cdf.
    QStringList cards;
    for (const QString& name :
         {QStringLiteral("prog.mcf"), QStringLiteral("prog.ocf"), QStringLiteral("prog.cdf")}) {
        if (QFile::exists(f.Path(name))) cards.append(name);
    }
    // Without this an export that wrote nothing would be compared with a message that lists no
    // names.
    QVERIFY(!cards.isEmpty());
    QCOMPARE(bar->currentMessage(), QStringLiteral("Exported ") + cards.join(QStringLiteral(", ")) +
                                        QStringLiteral(" in ") + folder);

    // Reads back the card file just exported, so this step depends on the export above having
    // written prog.mcf.
    f.Import(f.Path(QStringLiteral("prog.mcf")));
    QCOMPARE(bar->currentMessage(),
             QStringLiteral("Imported prog.mcf as a new source: save it to keep it"));
    QVERIFY(f.dialogs->unscripted.isEmpty());
}

HP9100_APP_TEST_MAIN(EditCommandsTest)
#include "EditCommandsTest.moc"
