// The marks of the live check: a wavy underline on the offending text, its
// message as tooltip, a dot in the gutter. A mark moves with its line when
// lines change above it and goes at once when its own line is edited.
#include <QTextBlock>
#include <QToolTip>

#include "EditorFixture.h"
#include "ErrorMarks.h"
#include "LineGutter.h"
#include "LiveCheck.h"
#include "LiveEditing.h"

namespace {

hp9100::ErrorMarks& Marks(EditorFixture& f) { return *f.window->liveEditing->marks; }

void Check(EditorFixture& f) { f.window->liveEditing->check->CheckNow(); }

// The texts the editor underlines, in order.
QStringList Underlined(EditorFixture& f) {
    QStringList texts;
    for (const QTextEdit::ExtraSelection& selection : f.window->assMemo->extraSelections()) {
        if (selection.format.underlineStyle() == QTextCharFormat::WaveUnderline) {
            texts << selection.cursor.selectedText();
        }
    }
    return texts;
}

int LineStart(EditorFixture& f, int line) {
    return f.window->assMemo->document()->findBlockByNumber(line).position();
}

// Where the gutter shows a dot: the marked lines among the whole document.
std::vector<int> MarkedLines(EditorFixture& f) {
    return Marks(f).MarkedBlocks(0, f.window->assMemo->document()->characterCount());
}

// Types `text` key by key at `position`; a line break is the Return key.
void TypeAt(EditorFixture& f, int position, const QString& text) {
    f.PlaceCursor(position);
    for (const QChar ch : text) {
        if (ch == QLatin1Char('\n')) {
            QTest::keyClick(f.window->assMemo, Qt::Key_Return);
        } else if (ch == QLatin1Char('\t')) {
            QTest::keyClick(f.window->assMemo, Qt::Key_Tab);
        } else {
            QTest::keyClicks(f.window->assMemo, QString(ch));
        }
    }
}

const QString kSource = QStringLiteral(
    "a: Stop\n"
    "\tx->[g] // bad register\n"
    "\tEnd\n"
    "\tStop now\n");

}  // namespace

class ErrorMarksTest : public QObject {
    Q_OBJECT

private slots:
    void marksUnderlineTheOffendingWords();
    void aWholeLineMarkLeavesTheCommentOut();
    void messageShowsOverTheTextAndInTheGutter();
    void markMovesWithAnEditAboveIt();
    void markGoesWithAnEditOfItsLine();
    void markOnAnEmptyLineShowsInTheGutter();
};

void ErrorMarksTest::marksUnderlineTheOffendingWords() {
    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(kSource);
    Check(f);
    // The register, and the whole statement that is no statement.
    QCOMPARE(Underlined(f), (QStringList{"g", "Stop now"}));
    QCOMPARE(MarkedLines(f), (std::vector<int>{1, 3}));
}

void ErrorMarksTest::aWholeLineMarkLeavesTheCommentOut() {
    // Memory full, and the goto at step 0 needs a page prefix for "far" at
    // -0.0: the error names the last line read, here a comment, which "/b"
    // starts as "//" would. Its mark is in the gutter; no text is underlined.
    QString source = QStringLiteral("goto far\n");
    for (int i = 0; i < 19; ++i) source += QStringLiteral("1234567890\n");
    source += QStringLiteral("123\nfar: stop\n");
    for (int i = 0; i < 19; ++i) source += QStringLiteral("1234567890\n");
    source += QStringLiteral("12345\n  /b the last five steps\n");

    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(source);
    Check(f);
    QVERIFY(Underlined(f).isEmpty());
    QCOMPARE(MarkedLines(f), std::vector<int>{42});
    QCOMPARE(Marks(f).MessageForBlock(42),
             QStringLiteral("Could not resolve Paged Goto - insufficient memory"));
}

void ErrorMarksTest::messageShowsOverTheTextAndInTheGutter() {
    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(kSource);
    Check(f);

    QCOMPARE(Marks(f).MessageAt(LineStart(f, 1) + 5), QStringLiteral("Expecting 0 - 9, or a - f"));
    QVERIFY(Marks(f).MessageAt(LineStart(f, 1) + 3).isEmpty());  // only the register is marked
    QCOMPARE(Marks(f).MessageForBlock(3), QStringLiteral("Invalid instruction"));
    QVERIFY(Marks(f).MessageForBlock(2).isEmpty());

    // Hovering the word shows the message as its tooltip; so does the gutter beside its line.
    QTextCursor on(f.window->assMemo->document());
    on.setPosition(LineStart(f, 1) + 5);
    const QPoint point = f.window->assMemo->cursorRect(on).center() + QPoint(2, 0);
    QWidget* viewport = f.window->assMemo->viewport();
    QHelpEvent hover(QEvent::ToolTip, point, viewport->mapToGlobal(point));
    QCoreApplication::sendEvent(viewport, &hover);
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("Expecting 0 - 9, or a - f"));

    on.setPosition(LineStart(f, 3));
    QWidget* gutter = f.window->liveEditing->gutter;
    const QPoint besideLine(5, f.window->assMemo->cursorRect(on).center().y());
    QHelpEvent hoverGutter(QEvent::ToolTip, besideLine, gutter->mapToGlobal(besideLine));
    QCoreApplication::sendEvent(gutter, &hoverGutter);
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("Invalid instruction"));
}

void ErrorMarksTest::markMovesWithAnEditAboveIt() {
    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(kSource);
    Check(f);

    // A new line above, and a word changed on the line above.
    TypeAt(f, 0, QStringLiteral("\tPi\n"));
    TypeAt(f, LineStart(f, 3), QStringLiteral("\tCont\n"));
    QCOMPARE(Underlined(f), (QStringList{"g", "Stop now"}));
    QCOMPARE(MarkedLines(f), (std::vector<int>{2, 5}));
    QCOMPARE(Marks(f).MessageForBlock(2), QStringLiteral("Expecting 0 - 9, or a - f"));

    // Lines removed above it.
    QTextCursor cursor(f.window->assMemo->document());
    cursor.setPosition(0);
    cursor.setPosition(LineStart(f, 2), QTextCursor::KeepAnchor);
    f.window->assMemo->setTextCursor(cursor);
    QTest::keyClick(f.window->assMemo, Qt::Key_Delete);
    QCOMPARE(MarkedLines(f), (std::vector<int>{0, 3}));
    QCOMPARE(Underlined(f), (QStringList{"g", "Stop now"}));
}

void ErrorMarksTest::markGoesWithAnEditOfItsLine() {
    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(kSource);
    Check(f);

    // Mending the register: the mark goes with the first keystroke on its line.
    QTextCursor cursor(f.window->assMemo->document());
    cursor.setPosition(LineStart(f, 1) + 5);
    cursor.setPosition(LineStart(f, 1) + 6, QTextCursor::KeepAnchor);
    f.window->assMemo->setTextCursor(cursor);
    QTest::keyClick(f.window->assMemo, Qt::Key_F);
    QCOMPARE(MarkedLines(f), (std::vector<int>{3}));
    QCOMPARE(Underlined(f), QStringList{"Stop now"});

    // Joining the marked line with the next one changes it too.
    f.window->assMemo->moveCursor(QTextCursor::End);
    QTest::keyClick(f.window->assMemo, Qt::Key_Backspace);
    QCOMPARE(Marks(f).Count(), 1);
    cursor.setPosition(LineStart(f, 3));
    f.window->assMemo->setTextCursor(cursor);
    QTest::keyClick(f.window->assMemo, Qt::Key_Backspace);
    QCOMPARE(Marks(f).Count(), 0);

    // The next check marks what is still wrong, on the line it is on now.
    Check(f);
    QCOMPARE(Underlined(f), QStringList{"End\tStop now"});
    QCOMPARE(MarkedLines(f), (std::vector<int>{2}));
}

void ErrorMarksTest::markOnAnEmptyLineShowsInTheGutter() {
    EditorFixture f;
    QVERIFY(f.Start());
    // Memory full to step 391, and a goto at step 0 whose page prefix finds
    // no blank step: the error is the last line's, here an empty one.
    const QString digits = QStringLiteral("1234567890\n").repeated(19);
    f.SetText(QStringLiteral("goto far\n") + digits + QStringLiteral("123\nfar: stop\n") + digits +
              QStringLiteral("12345\n\n"));
    Check(f);
    QCOMPARE(MarkedLines(f), (std::vector<int>{42}));
    QVERIFY(Underlined(f).isEmpty());
    QCOMPARE(Marks(f).MessageForBlock(42),
             QStringLiteral("Could not resolve Paged Goto - insufficient memory"));
    QCOMPARE(Marks(f).MessageAt(LineStart(f, 42)), Marks(f).MessageForBlock(42));
}

HP9100_APP_TEST_MAIN(ErrorMarksTest)
#include "ErrorMarksTest.moc"
