// Going to a label: F2 or Ctrl+click on the label after goto or gosub puts
// the cursor on the line that defines it.
#include <QTextBlock>

#include "EditorFixture.h"
#include "live/EditorStatusBar.h"

namespace {

// Line 0 defines Loop, line 4 names it in capitals, line 5 names a label
// no line defines; line 6 defines "done" after a blank.
const QString kSource = QStringLiteral(
    "Loop:  Stop\n"
    "\tEnd\n"
    "\t// loop: in a comment defines nothing\n"
    "\tgosub done\n"
    "\tgoto LOOP\n"
    "\tgoto nowhere\n"
    "  done: Pi");

// The document position of `word` on line `line`, plus `offset`.
int PositionOf(EditorFixture& f, int line, const QString& word, int offset = 0) {
    const QTextBlock block = f.Editor()->document()->findBlockByNumber(line);
    return block.position() + static_cast<int>(block.text().indexOf(word)) + offset;
}

}  // namespace

class LabelJumpTest : public QObject {
    Q_OBJECT

private slots:
    void f2GoesToTheDefinition_data();
    void f2GoesToTheDefinition();
    void ctrlClickGoesToTheDefinition();
    void undefinedLabelIsSaidInTheStatusBar();
};

void LabelJumpTest::f2GoesToTheDefinition_data() {
    QTest::addColumn<int>("branchLine");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("line");    // where the cursor ends
    QTest::addColumn<int>("column");  // and its column there

    QTest::newRow("goto, a target in capitals") << 4 << QStringLiteral("LOOP") << 0 << 0;
    QTest::newRow("gosub, a definition indented") << 3 << QStringLiteral("done") << 6 << 2;
}

void LabelJumpTest::f2GoesToTheDefinition() {
    QFETCH(int, branchLine);
    QFETCH(QString, target);
    QFETCH(int, line);
    QFETCH(int, column);

    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(kSource);
    // Anywhere on the word, also just after its last letter.
    for (const int offset : {0, 2, static_cast<int>(target.size())}) {
        f.PlaceCursor(PositionOf(f, branchLine, target, offset));
        QTest::keyClick(f.Editor(), Qt::Key_F2);
        QCOMPARE(f.CursorLine(), line);
        QCOMPARE(f.Editor()->textCursor().positionInBlock(), column);
    }
    QVERIFY(!f.Modified());
}

void LabelJumpTest::ctrlClickGoesToTheDefinition() {
    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(kSource);
    f.PlaceCursor(PositionOf(f, 1, QStringLiteral("End")));
    QWidget* viewport = f.Editor()->viewport();
    auto pointAt = [&](int position) {
        QTextCursor cursor(f.Editor()->document());
        cursor.setPosition(position);
        return f.Editor()->cursorRect(cursor).center() + QPoint(2, 0);
    };

    // A plain click only places the cursor.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier,
                      pointAt(PositionOf(f, 4, QStringLiteral("LOOP"))));
    QCOMPARE(f.CursorLine(), 4);
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier,
                      pointAt(PositionOf(f, 4, QStringLiteral("LOOP"))));
    QCOMPARE(f.CursorLine(), 0);

    // Ctrl+click on a word that names no label behaves as a click.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier,
                      pointAt(PositionOf(f, 1, QStringLiteral("End"))));
    QCOMPARE(f.CursorLine(), 1);
}

void LabelJumpTest::undefinedLabelIsSaidInTheStatusBar() {
    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(kSource);
    const int onNowhere = PositionOf(f, 5, QStringLiteral("nowhere"), 1);
    f.PlaceCursor(onNowhere);
    QTest::keyClick(f.Editor(), Qt::Key_F2);
    QCOMPARE(f.Editor()->textCursor().position(), onNowhere);
    QCOMPARE(f.EditorStatus()->currentMessage(),
             QStringLiteral("No line defines the label \"nowhere\""));
    // On a word that is no branch target, F2 does nothing.
    const int onEnd = PositionOf(f, 1, QStringLiteral("End"));
    f.PlaceCursor(onEnd);
    QTest::keyClick(f.Editor(), Qt::Key_F2);
    QCOMPARE(f.Editor()->textCursor().position(), onEnd);
    QVERIFY(f.dialogs->messages.isEmpty());
}

HP9100_APP_TEST_MAIN(LabelJumpTest)
#include "LabelJumpTest.moc"
