// The instruction palette: its entries, and where a double click writes the word.
#include <QPlainTextEdit>
#include <QTextBlock>

#include "EditorFixture.h"
#include "assembler/KeyTable.h"
#include "editing/PaletteListBox.h"

namespace {

// Double clicks the palette entry `text` as a user does: press, release, double click.
bool DoubleClickEntry(PaletteListBox* list, const QString& text) {
    // findItems() matches the whole caption here. The caller gets false for a missing or doubled
    // entry, as QVERIFY cannot be used in a function that returns a value.
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    if (found.size() != 1) {
        return false;
    }
    // An entry scrolled out of sight has a rectangle outside the viewport, where a click would not
    // reach it, so it is brought into view before its centre is taken.
    list->scrollToItem(found.first());
    const QPoint centre = list->visualItemRect(found.first()).center();
    // The clicks go to the viewport, since item views receive their mouse events there and
    // visualItemRect() is given in its coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
    return true;
}

// Puts the caret at the end of line `line` (counting every block).
void PutCaret(QPlainTextEdit* editor, int line) {
    QTextCursor cursor(editor->document()->findBlockByNumber(line));
    cursor.movePosition(QTextCursor::EndOfBlock);
    // The cursor made above is separate from the editor's own; moving it has no effect on the
    // caret until it is set here.
    editor->setTextCursor(cursor);
}

}  // namespace

class PaletteTest : public QObject {
    Q_OBJECT

private slots:
    void entriesAreGosubAndTheKeyNamesSorted();
    void doubleClick_data();
    void doubleClick();
    void appendDuringTheQuietPeriodIsNotAChange();
    void caretLineIsTheEndOfTheSelection();
    void nothingSelectedChangesNothing();
    void keyboardNarrowsAndEnterWrites_data();
    void keyboardNarrowsAndEnterWrites();
    void writtenLineComesOnScreen();
    void zoomsWithTheEditor();
};

void PaletteTest::entriesAreGosubAndTheKeyNamesSorted() {
    EditorFixture f;
    QVERIFY(f.Start());
    QStringList entries;
    for (int i = 0; i < f.Palette()->count(); ++i) {
        entries.append(f.Palette()->item(i)->text());
    }
    // The expected names come from the assembler's key table, so the palette must follow that
    // table; "Gosub" is the one entry added to it.
    QStringList expected = {QStringLiteral("Gosub")};
    for (const std::string_view name : hp9100::KeyName) {
        // A string_view need not end in a null character, so its length is passed along.
        expected.append(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    }
    QCOMPARE(entries.size(), 65);
    // A set drops duplicates, so the same count of 65 shows that the entries are distinct.
    QCOMPARE(QSet<QString>(entries.begin(), entries.end()).size(), 65);
    QStringList sorted = entries;
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    // The displayed order is checked before the sorts below rearrange entries. Those two use the
    // plain, case-sensitive order on both lists, which makes the last comparison one of contents
    // and not of order.
    QCOMPARE(entries, sorted);
    std::sort(expected.begin(), expected.end());
    std::sort(entries.begin(), entries.end());
    QCOMPARE(entries, expected);
}

// The rows fix where the word goes. A line with a label and nothing but blanks after it is
// completed, as is a line of one single tab. With other contents on the caret line, the word goes
// on a new line at the end of the source, after a tab.
void PaletteTest::doubleClick_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caretLine");
    QTest::addColumn<QString>("result");

    QTest::newRow("empty source") << QString() << 0 << QStringLiteral("\tEnter Exp");
    QTest::newRow("label alone") << QStringLiteral("loop:") << 0
                                 << QStringLiteral("loop:\tEnter Exp");
    // The line already ends in a tab, so the word follows directly; "loop:" and "loop:  " get a
    // tab first.
    QTest::newRow("label and tab")
        << QStringLiteral("loop:\t") << 0 << QStringLiteral("loop:\tEnter Exp");
    QTest::newRow("label and spaces")
        << QStringLiteral("loop:  ") << 0 << QStringLiteral("loop:  \tEnter Exp");
    QTest::newRow("label in capitals")
        << QStringLiteral("LOOP:") << 0 << QStringLiteral("LOOP:\tEnter Exp");
    QTest::newRow("single tab") << QStringLiteral("a: Stop\n\t\n\tEnd") << 1
                                << QStringLiteral("a: Stop\n\tEnter Exp\n\tEnd");
    QTest::newRow("tab and an instruction")
        << QStringLiteral("\tStop\nb: End") << 0 << QStringLiteral("\tStop\nb: End\n\tEnter Exp");
    // A blank after the tab is enough to make this an ordinary line: it stays as it is and the
    // word goes to the end.
    QTest::newRow("tab and blanks")
        << QStringLiteral("\t \n\tEnd") << 0 << QStringLiteral("\t \n\tEnd\n\tEnter Exp");
    QTest::newRow("label with an instruction")
        << QStringLiteral("loop: Stop") << 0 << QStringLiteral("loop: Stop\n\tEnter Exp");
    QTest::newRow("label with a comment")
        << QStringLiteral("loop: // here") << 0 << QStringLiteral("loop: // here\n\tEnter Exp");
    QTest::newRow("only spaces") << QStringLiteral("   ") << 0
                                 << QStringLiteral("   \n\tEnter Exp");
    QTest::newRow("comment line") << QStringLiteral("// note") << 0
                                  << QStringLiteral("// note\n\tEnter Exp");
    QTest::newRow("instruction without label")
        << QStringLiteral("Stop") << 0 << QStringLiteral("Stop\n\tEnter Exp");
    // The completed line is changed in place, so the lines after it and the final line break stay
    // as they were.
    QTest::newRow("label line in the middle") << QStringLiteral("\tPi\nb:\n\tEnd\n") << 1
                                              << QStringLiteral("\tPi\nb:\tEnter Exp\n\tEnd\n");
    // The last block is empty and takes the word itself, without a further line break. An empty
    // line in the middle, as in the next row, is not filled.
    QTest::newRow("empty line after a final break")
        << QStringLiteral("loop:\n") << 1 << QStringLiteral("loop:\n\tEnter Exp");
    QTest::newRow("empty line in the middle") << QStringLiteral("a: Stop\n\n\tEnd") << 1
                                              << QStringLiteral("a: Stop\n\n\tEnd\n\tEnter Exp");
}

void PaletteTest::doubleClick() {
    QFETCH(QString, text);
    QFETCH(int, caretLine);
    QFETCH(QString, result);

    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(text);
    PutCaret(f.Editor(), caretLine);

    QVERIFY(DoubleClickEntry(f.Palette(), QStringLiteral("Enter Exp")));

    QCOMPARE(f.EditorText(), result);
    QVERIFY(f.Modified());
}

void PaletteTest::appendDuringTheQuietPeriodIsNotAChange() {
    EditorFixture f;
    QVERIFY(f.Start());
    const QString path = f.WriteFile(QStringLiteral("p.asm"), "loop:\r\n\tStop");
    f.Open(path);
    QVERIFY(f.IgnoringChanges());

    // Completing the label line is an edit like any other, ignored while quiet...
    PutCaret(f.Editor(), 0);
    // Setting the current row also selects it, and AddFromPalette() then adds the selected entry
    // without a mouse.
    f.Palette()->setCurrentRow(0);
    const QString first = f.Palette()->currentItem()->text();
    f.AddFromPalette();
    QCOMPARE(f.Line(0), QStringLiteral("loop:\t") + first);
    // The two additions follow each other without a wait, since this check holds only while the
    // quiet period from Open is still running.
    QVERIFY(!f.Modified());

    // ...while a new line at the end marks the source changed in any case.
    f.AddFromPalette();
    QCOMPARE(f.Line(2), QStringLiteral("\t") + first);
    QVERIFY(f.Modified());
}

void PaletteTest::caretLineIsTheEndOfTheSelection() {
    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(QStringLiteral("\tStop\nb:"));
    QTextCursor cursor = f.Editor()->textCursor();
    cursor.setPosition(1);
    // "\tStop" and its break take 6 characters, so position 7 lies between "b" and ":". The word
    // must still follow the colon, because it goes to the end of the caret's line and not to the
    // caret.
    cursor.setPosition(7, QTextCursor::KeepAnchor);  // from line 0 into "b:"
    f.Editor()->setTextCursor(cursor);

    QVERIFY(DoubleClickEntry(f.Palette(), QStringLiteral("Gosub")));
    QCOMPARE(f.EditorText(), QStringLiteral("\tStop\nb:\tGosub"));
}

void PaletteTest::nothingSelectedChangesNothing() {
    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(QStringLiteral("loop:"));
    // Clearing the selection leaves a current item, if there is one, as it is; without a selected
    // entry there must be nothing to add.
    f.Palette()->clearSelection();
    f.AddFromPalette();
    QCOMPARE(f.EditorText(), QStringLiteral("loop:"));
    QVERIFY(!f.Modified());
}

void PaletteTest::keyboardNarrowsAndEnterWrites_data() {
    QTest::addColumn<QString>("typed");  // after F4; "<" is Backspace
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("written");

    QTest::newRow("the entry that starts with the letters")
        << QStringLiteral("sto") << QStringList{QStringLiteral("Stop")} << QStringLiteral("Stop");
    // The letters occur in the middle of both names and in the other case. Of the two, "Roll Down"
    // comes first in the sorted list, and that is the one written.
    QTest::newRow("letters inside a name, any case")
        << QStringLiteral("LL")
        << QStringList{QStringLiteral("Roll Down"), QStringLiteral("Roll Up")}
        << QStringLiteral("Roll Down");
    // Typing "gosx" and taking back two letters leaves "go", so an "x" that fits nothing does not
    // spoil the search for good.
    QTest::newRow("Backspace takes a letter back")
        << QStringLiteral("gosx<<") << QStringList{QStringLiteral("Gosub")}
        << QStringLiteral("Gosub");
}

void PaletteTest::keyboardNarrowsAndEnterWrites() {
    QFETCH(QString, typed);
    QFETCH(QStringList, shown);
    QFETCH(QString, written);

    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(QStringLiteral("loop:"));
    f.Editor()->setFocus();
    PutCaret(f.Editor(), 0);
    PaletteListBox* list = f.Palette();
    QTest::keyClick(f.Editor(), Qt::Key_F4);
    QVERIFY(list->hasFocus());
    // The characters are sent one at a time so that a "<" can become a Backspace at its place
    // between the letters.
    for (const QChar c : typed) {
        if (c == QLatin1Char('<')) {
            QTest::keyClick(list, Qt::Key_Backspace);
        } else {
            QTest::keyClicks(list, QString(c));
        }
    }
    QStringList visible;
    for (int i = 0; i < list->count(); ++i) {
        if (!list->item(i)->isHidden()) visible.append(list->item(i)->text());
    }
    // The named entries must be among the visible ones, but others may be too. The check after
    // this loop makes sure that at least one entry was hidden.
    for (const QString& name : shown) QVERIFY2(visible.contains(name), qPrintable(name));
    QVERIFY(visible.size() < list->count());

    QTest::keyClick(list, Qt::Key_Return);
    // Return follows the same rule as the double click: the label line holding the caret is
    // completed after a tab.
    QCOMPARE(f.EditorText(), QStringLiteral("loop:\t") + written);
    QVERIFY(f.Modified());

    // Escape shows every entry again.
    QTest::keyClick(list, Qt::Key_Escape);
    for (int i = 0; i < list->count(); ++i) QVERIFY(!list->item(i)->isHidden());
}

void PaletteTest::writtenLineComesOnScreen() {
    EditorFixture f;
    QVERIFY(f.Start());
    QString text;
    for (int i = 0; i < 200; ++i) text += QStringLiteral("\tStop\n");
    f.SetText(text);
    PutCaret(f.Editor(), 0);
    // The view is put back to the top, with the end of the 200 lines out of sight, so the last
    // check proves that adding the word scrolled there.
    f.Editor()->verticalScrollBar()->setValue(0);

    QVERIFY(DoubleClickEntry(f.Palette(), QStringLiteral("Pi")));
    QCOMPARE(f.Line(200), QStringLiteral("\tPi"));
    QTextCursor caret = f.Editor()->textCursor();
    QCOMPARE(caret.blockNumber(), 200);
    // cursorRect() is given in viewport coordinates, so it can be compared with the viewport's own
    // rectangle directly.
    QVERIFY(f.Editor()->viewport()->rect().contains(f.Editor()->cursorRect()));
}

void PaletteTest::zoomsWithTheEditor() {
    EditorFixture f;
    QVERIFY(f.Start());
    const QFont before = f.Palette()->font();
    const int editorBefore = f.Editor()->font().pixelSize();
    f.Editor()->setFocus();
    QTest::keyClick(f.Editor(), Qt::Key_Equal, Qt::ControlModifier);
    QVERIFY(f.Editor()->font().pixelSize() > editorBefore);
    const QFont after = f.Palette()->font();
    // A font has its size in either pixels or points, and pixelSize() is -1 for the latter, so the
    // comparison uses whichever unit the palette's font has.
    QVERIFY(after.pixelSize() > 0 ? after.pixelSize() > before.pixelSize()
                                  : after.pointSizeF() > before.pointSizeF());
    QTest::keyClick(f.Editor(), Qt::Key_0, Qt::ControlModifier);
    // Ctrl+0 must bring back the whole font as it was, not just a size close to it.
    QCOMPARE(f.Palette()->font(), before);
}

HP9100_APP_TEST_MAIN(PaletteTest)
#include "PaletteTest.moc"
