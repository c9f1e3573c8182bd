// The gutter beside the source: a number for each line as the editor counts
// lines, drawn at that line's height, the cursor's line marked, and the
// breakpoints and the current step's arrow on the rows of their lines.
#include <QTextBlock>

#include "EditorFixture.h"
#include "editing/SourceEdit.h"
#include "live/LineGutter.h"
#include "run/ProgramRun.h"

namespace {

// The gutter's rectangle beside block `number`, in gutter coordinates;
// empty when the block is not on screen.
QRect RowRect(EditorFixture& f, int number) {
    QRect found;
    f.Editor()->ForEachVisibleBlock([&](const QTextBlock& block, const QRectF& rect) {
        if (block.blockNumber() == number) found = rect.toRect();
    });
    return found.isEmpty() ? QRect() : QRect(0, found.top(), f.Gutter()->width(), found.height());
}

// True when something other than `background` is drawn in `rect` of `image`.
bool HasInk(const QImage& image, const QRect& rect, QRgb background) {
    for (int y = rect.top(); y <= rect.bottom() && y < image.height(); ++y) {
        // The separator line at the right edge is not ink.
        for (int x = rect.left(); x < rect.right() - 1 && x < image.width(); ++x) {
            if (image.pixel(x, y) != background) return true;
        }
    }
    return false;
}

// The colours of a breakpoint and of the current step's arrow, and a point
// inside each, left of the row's centre.
const QColor kBreakpoint(150, 20, 40);
const QColor kArrow(250, 200, 40);
constexpr int kBreakpointX = 6;
constexpr int kArrowX = 5;

// The rows (block numbers) whose run column shows `colour` at `x`.
std::vector<int> RowsShowing(EditorFixture& f, const QColor& colour, int x) {
    const QImage image = f.Gutter()->grab().toImage();
    std::vector<int> rows;
    f.Editor()->ForEachVisibleBlock([&](const QTextBlock& block, const QRectF&) {
        if (QColor(image.pixel(x, RowRect(f, block.blockNumber()).center().y())) == colour) {
            rows.push_back(block.blockNumber());
        }
    });
    return rows;
}

// The block of the editor's band over the current step; -1 when none.
int BandedBlock(EditorFixture& f) {
    for (const QTextEdit::ExtraSelection& selection : f.Editor()->extraSelections()) {
        if (selection.format.property(QTextFormat::FullWidthSelection).toBool()) {
            return selection.cursor.blockNumber();
        }
    }
    return -1;
}

}  // namespace

class LineGutterTest : public QObject {
    Q_OBJECT

private slots:
    void numbersCountTheEditorsLines_data();
    void numbersCountTheEditorsLines();
    void numbersAreDrawnBesideTheirLines();
    void cursorLineIsMarked();
    void gutterGrowsWithTheLineCount();
    void runMarksMoveWithTheirLinesAtOnce_data();
    void runMarksMoveWithTheirLinesAtOnce();
    void runMarksShowWhereTheProgramStopped_data();
    void runMarksShowWhereTheProgramStopped();
};

void LineGutterTest::numbersCountTheEditorsLines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("numbers");  // one per block
    QTest::addColumn<int>("lines");            // that F9 reads

    const QString longLine = QStringLiteral("\tStop // ") + QString(400, QLatin1Char('x'));
    // The line the first statement goes in, which holds nothing to assemble yet.
    QTest::newRow("empty source: line 1 to write in")
        << QString() << QStringList{QStringLiteral("1")} << 0;
    QTest::newRow("one empty line and its break")
        << QStringLiteral("\n") << QStringList{QStringLiteral("1"), QString()} << 1;
    QTest::newRow("no final break") << QStringLiteral("a: Stop\n\tEnd")
                                    << QStringList{QStringLiteral("1"), QStringLiteral("2")} << 2;
    QTest::newRow("final break starts no line")
        << QStringLiteral("a: Stop\n\tEnd\n")
        << QStringList{QStringLiteral("1"), QStringLiteral("2"), QString()} << 2;
    QTest::newRow("a wrapped line counts once")
        << QStringLiteral("a: Stop\n") + longLine + QStringLiteral("\n\tEnd")
        << QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")} << 3;
    QTest::newRow("empty lines count")
        << QStringLiteral("\n\n\tEnd")
        << QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")} << 3;
}

void LineGutterTest::numbersCountTheEditorsLines() {
    QFETCH(QString, text);
    QFETCH(QStringList, numbers);
    QFETCH(int, lines);

    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(text);
    QCOMPARE(f.Editor()->blockCount(), numbers.size());
    for (int i = 0; i < numbers.size(); ++i) {
        QCOMPARE(f.Gutter()->RowOf(i).number, numbers.at(i));
    }
    // The lines the gutter numbers are the lines F9 reads, and in an empty
    // source the line to write in.
    QCOMPARE(f.LineCount(), lines);
}

void LineGutterTest::numbersAreDrawnBesideTheirLines() {
    EditorFixture f;
    QVERIFY(f.Start());
    // A wrapped second line; the block after the final break has no number.
    f.SetText(QStringLiteral("a: Stop\n\tStop // ") + QString(400, QLatin1Char('x')) +
              QStringLiteral("\n\tEnd\n"));
    // The cursor on the first line, so only the first row carries the band.
    f.Editor()->moveCursor(QTextCursor::Start);
    QCoreApplication::processEvents();

    QVERIFY(f.Gutter()->isVisible());
    QCOMPARE(f.Gutter()->geometry().right() + 1, f.Editor()->viewport()->x());
    const QImage image = f.Gutter()->grab().toImage();
    const QRgb background = f.Editor()->palette().color(QPalette::Window).rgb();
    // The wrapped line is taller than one screen line, and carries one number.
    QVERIFY(RowRect(f, 1).height() > RowRect(f, 2).height());
    for (const int block : {1, 2}) {
        QVERIFY2(HasInk(image, RowRect(f, block), background), qPrintable(QString::number(block)));
    }
    QVERIFY(!HasInk(image, RowRect(f, 3), background));
}

void LineGutterTest::cursorLineIsMarked() {
    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(QStringLiteral("a: Stop\n\tEnd\n\tPi"));
    f.PlaceCursor(10);  // on the second line
    QCoreApplication::processEvents();

    // At the gutter's left edge there is no text, only the band of the cursor's line.
    const QImage image = f.Gutter()->grab().toImage();
    auto edge = [&](int block) { return image.pixel(1, RowRect(f, block).center().y()); };
    QVERIFY(edge(1) != edge(0));
    QCOMPARE(edge(0), edge(2));

    QTest::keyClick(f.Editor(), Qt::Key_Down);
    QCoreApplication::processEvents();
    const QImage moved = f.Gutter()->grab().toImage();
    QCOMPARE(moved.pixel(1, RowRect(f, 2).center().y()), edge(1));
    QCOMPARE(moved.pixel(1, RowRect(f, 1).center().y()), edge(0));
}

void LineGutterTest::gutterGrowsWithTheLineCount() {
    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(QStringLiteral("\tStop"));
    const int narrow = f.Gutter()->width();
    QCOMPARE(narrow, f.Gutter()->WidthNeeded());
    f.SetText(QString(12000, QLatin1Char('\n')));
    QVERIFY(f.Gutter()->width() > narrow);
    QCOMPARE(f.Gutter()->RowOf(11999).number, QStringLiteral("12000"));
    QCOMPARE(f.Editor()->viewport()->x(), f.Gutter()->geometry().right() + 1);
}

void LineGutterTest::runMarksMoveWithTheirLinesAtOnce_data() {
    // A source whose step 1 is "Add", a breakpoint on the goto's line, one
    // step from the start: the arrow stands at "Add". Then lines come or go
    // above both.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("arrowBefore");
    QTest::addColumn<int>("arrowAfter");
    const QString loop = QStringLiteral("loop:\t1\n\tAdd\n\tgoto loop\n");
    const QString commented = QStringLiteral("// a\n// b\n// c\n") + loop;
    QTest::newRow("two lines typed above") << loop << "type" << 1 << 3;
    QTest::newRow("three lines pasted above") << loop << "paste" << 1 << 4;
    QTest::newRow("three lines removed above") << commented << "remove" << 4 << 1;
    QTest::newRow("a line break typed before the step's line") << loop << "break" << 1 << 2;
    QTest::newRow("lines added, then undone") << loop << "type, undo" << 1 << 1;
}

void LineGutterTest::runMarksMoveWithTheirLinesAtOnce() {
    QFETCH(QString, text);
    QFETCH(QString, edit);
    QFETCH(int, arrowBefore);
    QFETCH(int, arrowAfter);
    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(text);
    f.Run()->ToggleBreakpoint(arrowBefore + 1);
    QTest::keyClick(f.Editor(), Qt::Key_F10);
    QCOMPARE(f.Run()->machine().counter(), 1);
    QCoreApplication::processEvents();
    QCOMPARE(RowsShowing(f, kArrow, kArrowX), std::vector<int>{arrowBefore});
    QCOMPARE(RowsShowing(f, kBreakpoint, kBreakpointX), std::vector<int>{arrowBefore + 1});

    QTextCursor cursor(f.Editor()->document());
    if (edit.startsWith(QLatin1String("type"))) {
        f.PlaceCursor(0);
        QTest::keyClicks(f.Editor(), QStringLiteral("// counts"));
        QTest::keyClick(f.Editor(), Qt::Key_Return);
        QTest::keyClick(f.Editor(), Qt::Key_Return);
        // Typing comes undone in a step or a few.
        for (int i = 0; i < 5 && edit.endsWith(QLatin1String("undo")) && f.Text() != text; ++i) {
            QTest::keyClick(f.Editor(), Qt::Key_Z, Qt::ControlModifier);
        }
    } else if (edit == QLatin1String("paste")) {
        cursor.insertText(QStringLiteral("// one\n// two\n// three\n"));
    } else if (edit == QLatin1String("remove")) {
        cursor.setPosition(f.Editor()->document()->findBlockByNumber(3).position(),
                           QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    } else if (edit == QLatin1String("break")) {
        f.PlaceCursor(f.Editor()->document()->findBlockByNumber(arrowBefore).position());
        QTest::keyClick(f.Editor(), Qt::Key_Return);
    }
    // At once: no step, no check, no wait.
    QCOMPARE(RowsShowing(f, kArrow, kArrowX), std::vector<int>{arrowAfter});
    QCOMPARE(RowsShowing(f, kBreakpoint, kBreakpointX), std::vector<int>{arrowAfter + 1});
    QCOMPARE(BandedBlock(f), arrowAfter);
    QCOMPARE(f.Line(arrowAfter), QStringLiteral("\tAdd"));
}

void LineGutterTest::runMarksShowWhereTheProgramStopped_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("halt");
    QTest::addColumn<int>("line");  // of the arrow and the bands
    // Where the counter stands on a line of the program, that line: CONT goes on there.
    QTest::newRow("Stop before more steps")
        << QStringLiteral("\tPi\n\tStop\n\tPi") << QStringLiteral("Stopped at +0.2 by Stop") << 2;
    QTest::newRow("End") << QStringLiteral("\tPi\n\tEnd")
                         << QStringLiteral("Stopped at +0.0 by End") << 0;
    // Past the program's last step no line holds the counter: the line that stopped it.
    QTest::newRow("Stop at the end")
        << QStringLiteral("\tPi\n\tStop") << QStringLiteral("Stopped at +0.2 by Stop") << 1;
    QTest::newRow("an error at the end")
        << QStringLiteral("\t1\n\tShift Up\n\t0\n\tDivide")
        << QStringLiteral("Halted at +0.4: improper operation") << 3;
}

void LineGutterTest::runMarksShowWhereTheProgramStopped() {
    QFETCH(QString, text);
    QFETCH(QString, halt);
    QFETCH(int, line);
    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(text);
    QTest::keyClick(f.Editor(), Qt::Key_F8);
    QTRY_VERIFY(!f.Run()->running());
    QCOMPARE(f.Run()->lastHaltText(), halt);
    QCoreApplication::processEvents();
    QCOMPARE(RowsShowing(f, kArrow, kArrowX), std::vector<int>{line});
    QCOMPARE(BandedBlock(f), line);
    // The listing, one line a step, bands the same step.
    const QList<QTextEdit::ExtraSelection> listed = f.ListView()->extraSelections();
    QCOMPARE(listed.size(), 1);
    QCOMPARE(listed.first().cursor.blockNumber(), line);
}

HP9100_APP_TEST_MAIN(LineGutterTest)
#include "LineGutterTest.moc"
