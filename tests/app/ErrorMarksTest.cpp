// The marks of the live check: a wavy underline on the offending text, its
// message as tooltip, a dot in the gutter, in the colour of an error or of a
// warning. A mark moves with its line when lines change above it and goes
// at once when its own line is edited, its tooltip with it.
#include <QTextBlock>
#include <QToolTip>
#include <cmath>
#include <set>

#include "EditorFixture.h"
#include "live/EditorStatusBar.h"
#include "live/ErrorMarks.h"
#include "live/LineGutter.h"
#include "live/LiveCheck.h"
#include "live/LiveToolTip.h"

namespace {

void Check(EditorFixture& f) { f.Check()->CheckNow(); }

// The texts the editor underlines, in order.
QStringList Underlined(EditorFixture& f) {
    QStringList texts;
    for (const QTextEdit::ExtraSelection& selection : f.Editor()->extraSelections()) {
        if (selection.format.underlineStyle() == QTextCharFormat::WaveUnderline) {
            texts << selection.cursor.selectedText();
        }
    }
    return texts;
}

int LineStart(EditorFixture& f, int line) {
    return f.Editor()->document()->findBlockByNumber(line).position();
}

// Where the gutter shows a dot: the marked lines among the whole document.
std::vector<int> MarkedLines(EditorFixture& f) {
    std::vector<int> lines;
    for (const auto& marked : f.Marks().MarkedBlocks(0, f.Editor()->blockCount() - 1)) {
        lines.push_back(marked.block);
    }
    return lines;
}

// The underline colours, in order.
QList<QColor> UnderlineColours(EditorFixture& f) {
    QList<QColor> colours;
    for (const QTextEdit::ExtraSelection& selection : f.Editor()->extraSelections()) {
        colours << selection.format.underlineColor();
    }
    return colours;
}

// Hovers document position `position` of the editor, as the mouse resting there does.
void HoverText(EditorFixture& f, int position) {
    QTextCursor on(f.Editor()->document());
    on.setPosition(position);
    const QPoint point = f.Editor()->cursorRect(on).center() + QPoint(2, 0);
    QWidget* viewport = f.Editor()->viewport();
    QHelpEvent hover(QEvent::ToolTip, point, viewport->mapToGlobal(point));
    QCoreApplication::sendEvent(viewport, &hover);
}

// Hovers the gutter beside line `line`.
void HoverGutter(EditorFixture& f, int line) {
    QTextCursor on(f.Editor()->document());
    on.setPosition(LineStart(f, line));
    QWidget* gutter = f.Gutter();
    const QPoint besideLine(5, f.Editor()->cursorRect(on).center().y());
    QHelpEvent hover(QEvent::ToolTip, besideLine, gutter->mapToGlobal(besideLine));
    QCoreApplication::sendEvent(gutter, &hover);
}

// The tooltip on the screen, as the user reads it; empty when none is up.
QString ShownTip() {
    return QToolTip::isVisible() ? EditorFixture::ShownText(QToolTip::text()) : QString();
}

// WCAG's contrast ratio of two colours, 1 to 21.
double Contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto linear = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Types `text` key by key at `position`; a line break is the Return key.
void TypeAt(EditorFixture& f, int position, const QString& text) {
    f.PlaceCursor(position);
    for (const QChar ch : text) {
        if (ch == QLatin1Char('\n')) {
            QTest::keyClick(f.Editor(), Qt::Key_Return);
        } else if (ch == QLatin1Char('\t')) {
            QTest::keyClick(f.Editor(), Qt::Key_Tab);
        } else {
            QTest::keyClicks(f.Editor(), QString(ch));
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
    void marksFollowLinesAddedAndRemoved_data();
    void marksFollowLinesAddedAndRemoved();
    void marksOnScreenAreUnderlinedAmongThousands();
    void markOnAnEmptyLineShowsInTheGutter();
    void warningsShowInTheirOwnColourAndSaySo();
    void dataOverProgramStepsIsMarkedOnItsRegister();
    void markColoursReadOnLightAndDark_data();
    void markColoursReadOnLightAndDark();
    void userTextShowsAsWritten();
    void tipGoesWithItsMark_data();
    void tipGoesWithItsMark();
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
    QCOMPARE(f.Marks().MessageForBlock(42),
             QStringLiteral("error: Could not resolve Paged Goto - insufficient memory"));
}

void ErrorMarksTest::messageShowsOverTheTextAndInTheGutter() {
    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(kSource);
    Check(f);

    QCOMPARE(f.Marks().MessageAt(LineStart(f, 1) + 5),
             QStringLiteral("error: Expecting 0 - 9, or a - f"));
    QVERIFY(f.Marks().MessageAt(LineStart(f, 1) + 3).isEmpty());  // only the register is marked
    QCOMPARE(f.Marks().MessageForBlock(3), QStringLiteral("error: Invalid instruction"));
    QVERIFY(f.Marks().MessageForBlock(2).isEmpty());

    // Hovering the word shows the message as its tooltip; so does the gutter beside its line.
    HoverText(f, LineStart(f, 1) + 5);
    QTRY_COMPARE(ShownTip(), QStringLiteral("error: Expecting 0 - 9, or a - f"));
    HoverGutter(f, 3);
    QTRY_COMPARE(ShownTip(), QStringLiteral("error: Invalid instruction"));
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
    QCOMPARE(f.Marks().MessageForBlock(2), QStringLiteral("error: Expecting 0 - 9, or a - f"));

    // Lines removed above it.
    QTextCursor cursor(f.Editor()->document());
    cursor.setPosition(0);
    cursor.setPosition(LineStart(f, 2), QTextCursor::KeepAnchor);
    f.Editor()->setTextCursor(cursor);
    QTest::keyClick(f.Editor(), Qt::Key_Delete);
    QCOMPARE(MarkedLines(f), (std::vector<int>{0, 3}));
    QCOMPARE(Underlined(f), (QStringList{"g", "Stop now"}));
}

void ErrorMarksTest::markGoesWithAnEditOfItsLine() {
    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(kSource);
    Check(f);

    // Mending the register: the mark goes with the first keystroke on its line.
    QTextCursor cursor(f.Editor()->document());
    cursor.setPosition(LineStart(f, 1) + 5);
    cursor.setPosition(LineStart(f, 1) + 6, QTextCursor::KeepAnchor);
    f.Editor()->setTextCursor(cursor);
    QTest::keyClick(f.Editor(), Qt::Key_F);
    QCOMPARE(MarkedLines(f), (std::vector<int>{3}));
    QCOMPARE(Underlined(f), QStringList{"Stop now"});

    // Joining the marked line with the next one changes it too.
    f.Editor()->moveCursor(QTextCursor::End);
    QTest::keyClick(f.Editor(), Qt::Key_Backspace);
    QCOMPARE(f.Marks().Count(), 1);
    cursor.setPosition(LineStart(f, 3));
    f.Editor()->setTextCursor(cursor);
    QTest::keyClick(f.Editor(), Qt::Key_Backspace);
    QCOMPARE(f.Marks().Count(), 0);

    // The next check marks what is still wrong, on the line it is on now.
    Check(f);
    QCOMPARE(Underlined(f), QStringList{"End\tStop now"});
    QCOMPARE(MarkedLines(f), (std::vector<int>{2}));
}

void ErrorMarksTest::marksFollowLinesAddedAndRemoved_data() {
    // kSource marks "g" on line 1 and "Stop now" on line 3.
    QTest::addColumn<QString>("edit");
    QTest::addColumn<std::vector<int>>("marked");
    QTest::addColumn<QStringList>("underlined");
    const QStringList both{"g", "Stop now"};
    const QStringList last{"Stop now"};
    QTest::newRow("line break at the start of a marked line")
        << "enter at 1:0" << std::vector<int>{2, 4} << both;
    QTest::newRow("line break at the end of a marked line")
        << "enter at 1:end" << std::vector<int>{1, 4} << both;
    QTest::newRow("line break inside a marked line")
        << "enter at 1:3" << std::vector<int>{4} << last;
    QTest::newRow("marked line joined to the one above")
        << "backspace at 1:0" << std::vector<int>{2} << last;
    QTest::newRow("next line joined to a marked line")
        << "delete at 1:end" << std::vector<int>{2} << last;
    QTest::newRow("marked line taken away whole") << "take line 1" << std::vector<int>{2} << last;
    QTest::newRow("line above taken away whole") << "take line 0" << std::vector<int>{0, 2} << both;
    QTest::newRow("two lines pasted above") << "paste at 0:0" << std::vector<int>{3, 5} << both;
    QTest::newRow("two lines pasted over the marked word")
        << "paste over g" << std::vector<int>{5} << last;
    QTest::newRow("line above taken away, and the undo")
        << "take line 0, undo" << std::vector<int>{1, 3} << both;
    QTest::newRow("line break above, and the undo")
        << "enter at 0:0, undo" << std::vector<int>{1, 3} << both;
}

void ErrorMarksTest::marksFollowLinesAddedAndRemoved() {
    QFETCH(QString, edit);
    QFETCH(std::vector<int>, marked);
    QFETCH(QStringList, underlined);
    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(kSource);
    Check(f);
    QTextDocument* document = f.Editor()->document();
    const auto lineEnd = [&](int line) {
        const QTextBlock block = document->findBlockByNumber(line);
        return block.position() + block.length() - 1;
    };
    const auto selectLine = [&](int line) {
        QTextCursor cursor(document);
        cursor.setPosition(LineStart(f, line));
        cursor.setPosition(LineStart(f, line + 1), QTextCursor::KeepAnchor);
        f.Editor()->setTextCursor(cursor);
    };

    if (edit.startsWith(QLatin1String("enter at 1:"))) {
        const QString at = edit.section(QLatin1Char(':'), 1);
        f.PlaceCursor(at == QLatin1String("end") ? lineEnd(1) : LineStart(f, 1) + at.toInt());
        QTest::keyClick(f.Editor(), Qt::Key_Return);
    } else if (edit == QLatin1String("backspace at 1:0")) {
        f.PlaceCursor(LineStart(f, 1));
        QTest::keyClick(f.Editor(), Qt::Key_Backspace);
    } else if (edit == QLatin1String("delete at 1:end")) {
        f.PlaceCursor(lineEnd(1));
        QTest::keyClick(f.Editor(), Qt::Key_Delete);
    } else if (edit.startsWith(QLatin1String("take line "))) {
        selectLine(edit.mid(10, 1).toInt());
        QTest::keyClick(f.Editor(), Qt::Key_Delete);
    } else if (edit == QLatin1String("paste at 0:0")) {
        QTextCursor(document).insertText(QStringLiteral("\tPi\n\tPi\n"));
    } else if (edit == QLatin1String("paste over g")) {
        QTextCursor cursor(document);
        cursor.setPosition(LineStart(f, 1) + 5);
        cursor.setPosition(LineStart(f, 1) + 6, QTextCursor::KeepAnchor);
        cursor.insertText(QStringLiteral("1\n2\n"));
    } else if (edit == QLatin1String("enter at 0:0, undo")) {
        f.PlaceCursor(0);
        QTest::keyClick(f.Editor(), Qt::Key_Return);
    }
    if (edit.endsWith(QLatin1String(", undo"))) {
        QCOMPARE(f.Marks().Count(), 2);
        QVERIFY(MarkedLines(f) != marked);
        QTest::keyClick(f.Editor(), Qt::Key_Z, Qt::ControlModifier);
    }
    QCOMPARE(MarkedLines(f), marked);
    QCOMPARE(Underlined(f), underlined);
    // Each mark still speaks of its own line, and the gutter's tooltip with it.
    for (const int line : marked) {
        QVERIFY2(!f.Marks().MessageForBlock(line).isEmpty(), qPrintable(QString::number(line)));
    }
    QCOMPARE(f.Marks().MessageForBlock(marked.back()),
             QStringLiteral("error: Invalid instruction"));
    QCOMPARE(f.Line(marked.back()), QStringLiteral("\tStop now"));
}

void ErrorMarksTest::marksOnScreenAreUnderlinedAmongThousands() {
    // A mark on every line: only those on and near the screen are underlined,
    // and they are the ones of the lines the screen shows, wherever it goes.
    constexpr int kLines = 3000;
    EditorFixture f;
    QVERIFY(f.Start());
    QString source;
    for (int i = 0; i < kLines; ++i) source += QStringLiteral("\tnonsense %1\n").arg(i);
    f.SetText(source);
    Check(f);
    QCOMPARE(f.Marks().Count(), kLines);

    // Every line on screen carries its underline, under its own statement;
    // the answer is what is wrong, empty when nothing is.
    const auto screenFault = [&]() -> QString {
        QCoreApplication::processEvents();
        std::vector<int> shown;
        f.Editor()->ForEachVisibleBlock([&](const QTextBlock& block, const QRectF&) {
            if (block.text().startsWith(QStringLiteral("\tnonsense"))) {
                shown.push_back(block.blockNumber());
            }
        });
        if (shown.size() < 10) return QStringLiteral("%1 lines on screen").arg(shown.size());
        std::set<int> underlined;
        int count = 0;
        for (const QTextEdit::ExtraSelection& selection : f.Editor()->extraSelections()) {
            if (selection.format.underlineStyle() != QTextCharFormat::WaveUnderline) continue;
            ++count;
            underlined.insert(selection.cursor.blockNumber());
            if (selection.cursor.block().text() !=
                QStringLiteral("\t") + selection.cursor.selectedText())
                return QStringLiteral("\"%1\" underlined").arg(selection.cursor.selectedText());
        }
        for (const int block : shown) {
            if (underlined.count(block) != 1)
                return QStringLiteral("line %1 not underlined").arg(block);
        }
        if (count >= kLines / 10) return QStringLiteral("%1 underlines").arg(count);
        return {};
    };
    QCOMPARE(screenFault(), QString());
    QScrollBar* scroll = f.Editor()->verticalScrollBar();
    scroll->setValue(scroll->maximum() / 2);
    QCOMPARE(screenFault(), QString());  // middle
    scroll->setValue(scroll->maximum());
    QCOMPARE(screenFault(), QString());  // end

    // Lines typed and removed above the screen move every mark below them.
    QTextCursor(f.Editor()->document()).insertText(QStringLiteral("\tPi\n\tPi\n"));
    QCOMPARE(screenFault(), QString());  // two lines added above
    QCOMPARE(MarkedLines(f).front(), 2);
    QCOMPARE(MarkedLines(f).back(), kLines + 1);
    QCOMPARE(f.Marks().MessageAt(LineStart(f, kLines + 1) + 2),
             QStringLiteral("error: Invalid instruction"));
    QTextCursor cut(f.Editor()->document());
    cut.setPosition(0);
    cut.setPosition(LineStart(f, 5), QTextCursor::KeepAnchor);
    cut.removeSelectedText();
    QCOMPARE(screenFault(), QString());  // five lines removed above
    QCOMPARE(f.Marks().Count(), kLines - 3);
    QCOMPARE(MarkedLines(f).front(), 0);
    QCOMPARE(f.Line(0), QStringLiteral("\tnonsense 3"));
    QCOMPARE(MarkedLines(f).back(), kLines - 4);
    scroll->setValue(0);
    QCOMPARE(screenFault(), QString());  // back at the top
    // Unmarked lines, more than a screen of them, added at the top and taken
    // away again but one: the screen stays where it is and shows the marked
    // lines from below it once more.
    QTextCursor(f.Editor()->document()).insertText(QStringLiteral("\tPi\n").repeated(100));
    QCoreApplication::processEvents();
    cut.setPosition(LineStart(f, 1) - 1);
    cut.setPosition(LineStart(f, 100) - 1, QTextCursor::KeepAnchor);
    cut.removeSelectedText();
    QCOMPARE(scroll->value(), 0);
    QCOMPARE(f.Line(1), QStringLiteral("\tnonsense 3"));
    QCOMPARE(screenFault(), QString());  // unmarked lines removed on screen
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
    QCOMPARE(f.Marks().MessageForBlock(42),
             QStringLiteral("error: Could not resolve Paged Goto - insufficient memory"));
    QCOMPARE(f.Marks().MessageAt(LineStart(f, 42)), f.Marks().MessageForBlock(42));
}

void ErrorMarksTest::warningsShowInTheirOwnColourAndSaySo() {
    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(
        QStringLiteral("stop\n"
                       "\tx->[]\n"
                       "\t\u00e9 stop now\n"));
    Check(f);
    const QPalette palette = f.Editor()->palette();
    const QColor error = hp9100::MarkColour(palette, hp9100::Severity::Error);
    const QColor warning = hp9100::MarkColour(palette, hp9100::Severity::Warning);
    QCOMPARE(Underlined(f), (QStringList{"x->[]", "\u00e9", "stop now"}));
    QCOMPARE(UnderlineColours(f), (QList<QColor>{warning, warning, error}));
    // The gutter: a warning on line 1, and line 2 counts as an error.
    using Marked = hp9100::ErrorMarks::MarkedBlock;
    QCOMPARE(f.Marks().MarkedBlocks(0, f.Editor()->blockCount() - 1),
             (std::vector<Marked>{{1, hp9100::Severity::Warning}, {2, hp9100::Severity::Error}}));
    QCOMPARE(f.Marks().MessageForBlock(2),
             QStringLiteral("warning: Character not read: outside a comment only plain ASCII "
                            "letters, digits and signs count\n"
                            "error: Invalid instruction"));
    HoverText(f, LineStart(f, 1) + 2);
    QTRY_COMPARE(ShownTip(),
                 QStringLiteral("warning: Register missing: the statement gives no step"));
    // Warnings alone do not grey the step count: the program assembles.
    f.SetText(QStringLiteral("stop\n\tgoto\n"));
    Check(f);
    QCOMPARE(f.Marks().Count(), 1);
    QVERIFY(f.EditorStatus()->StepsAreExact());
}

void ErrorMarksTest::dataOverProgramStepsIsMarkedOnItsRegister() {
    EditorFixture f;
    QVERIFY(f.Start());
    // Row +0 holds all seven steps; row +3 none.
    f.SetText(QStringLiteral("\t5\n\tx->[0]\n\tx->[3]\n\tx<-[0]\n"));
    Check(f);
    const QColor warning = hp9100::MarkColour(f.Editor()->palette(), hp9100::Severity::Warning);
    QCOMPARE(Underlined(f), (QStringList{"0", "0"}));
    QCOMPARE(UnderlineColours(f), (QList<QColor>{warning, warning}));
    using Marked = hp9100::ErrorMarks::MarkedBlock;
    QCOMPARE(f.Marks().MarkedBlocks(0, f.Editor()->blockCount() - 1),
             (std::vector<Marked>{{1, hp9100::Severity::Warning}, {3, hp9100::Severity::Warning}}));
    QCOMPARE(f.Marks().MessageForBlock(1),
             QStringLiteral("warning: Register +0 holds program steps +0.0 to +0.6: storing here "
                            "overwrites them"));
    QCOMPARE(f.Marks().MessageForBlock(3),
             QStringLiteral("warning: Register +0 holds program steps: recalling it reads steps "
                            "as a number"));
    // The program assembles as it is.
    QVERIFY(f.EditorStatus()->StepsAreExact());
}

void ErrorMarksTest::markColoursReadOnLightAndDark_data() {
    QTest::addColumn<QColor>("base");
    QTest::newRow("light") << QColor(Qt::white);
    QTest::newRow("light grey") << QColor(0xf0, 0xf0, 0xf0);
    QTest::newRow("dark") << QColor(0x23, 0x26, 0x29);
    QTest::newRow("black") << QColor(Qt::black);
}

void ErrorMarksTest::markColoursReadOnLightAndDark() {
    QFETCH(QColor, base);
    QPalette palette;
    palette.setColor(QPalette::Base, base);
    const QColor error = hp9100::MarkColour(palette, hp9100::Severity::Error);
    const QColor warning = hp9100::MarkColour(palette, hp9100::Severity::Warning);
    // Readable against the background (3:1, as for graphics), and told apart by hue.
    QVERIFY2(Contrast(error, base) >= 3.0, qPrintable(error.name()));
    QVERIFY2(Contrast(warning, base) >= 3.0, qPrintable(warning.name()));
    QVERIFY(std::abs(error.hslHue() - warning.hslHue()) >= 30);
}

void ErrorMarksTest::userTextShowsAsWritten() {
    // A label that looks like HTML, its message naming it: shown as written.
    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(
        QStringLiteral("<b>x: stop\n"
                       "stop now & then\n"));
    Check(f);
    HoverText(f, 1);
    QTRY_COMPARE(ShownTip(), QStringLiteral("error: Invalid label   <b>x:"));
    HoverGutter(f, 0);
    QTRY_COMPARE(ShownTip(), QStringLiteral("error: Invalid label   <b>x:"));

    // Any text, tags, entities, runs of blanks and line breaks included.
    for (const QString& text :
         {QStringLiteral("<b>x:"), QStringLiteral("a &amp; b"), QStringLiteral("&lt;i&gt;"),
          QStringLiteral("Invalid label   <i>y:\nerror: two"), QStringLiteral("plain")}) {
        QCOMPARE(EditorFixture::ShownText(hp9100::PlainToolTip(text)), text);
    }

    // The recent files' tooltips name a file as it is called.
    const QString path = f.WriteFile(QStringLiteral("<b>bold<i> & co.asm"), "\tStop");
    f.SetRecentFiles({path});
    f.RefreshRecentMenu();
    QCOMPARE(EditorFixture::ShownText(f.RecentItem(0)->toolTip()), path);
    // ... and the item still opens that file.
    f.RecentItem(0)->trigger();
    QCOMPARE(f.FileName(), path);
    QCOMPARE(f.Text(), QStringLiteral("\tStop"));
}

void ErrorMarksTest::tipGoesWithItsMark_data() {
    QTest::addColumn<bool>("inGutter");
    // "fix": the marked line mended; "move": a line added above it; "check":
    // a label defined below, and the next check finds the branch sound.
    QTest::addColumn<QString>("edit");
    for (const bool inGutter : {false, true}) {
        for (const char* edit : {"fix", "move", "check"}) {
            QTest::addRow("%s, %s", inGutter ? "gutter" : "text", edit)
                << inGutter << QString::fromLatin1(edit);
        }
    }
}

void ErrorMarksTest::tipGoesWithItsMark() {
    QFETCH(bool, inGutter);
    QFETCH(QString, edit);
    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(QStringLiteral("stop\ngoto x\nstop\n"));
    Check(f);
    if (inGutter) {
        HoverGutter(f, 1);
    } else {
        HoverText(f, LineStart(f, 1) + 5);
    }
    const QString message = QStringLiteral("error: Missing target for label");
    QTRY_COMPARE(ShownTip(), message);

    // The edits come as a paste or an undo would, without a key press
    // (which hides every tooltip by itself).
    QTextCursor cursor(f.Editor()->document());
    if (edit == QLatin1String("fix")) {
        cursor.setPosition(LineStart(f, 1));
        cursor.insertText(QStringLiteral("// "));
    } else if (edit == QLatin1String("move")) {
        cursor.insertText(QStringLiteral("\n"));
    } else {
        cursor.setPosition(LineStart(f, 2));
        cursor.insertText(QStringLiteral("x: "));
        // An edit elsewhere leaves the tip of a mark that stays.
        QCoreApplication::processEvents();
        QCOMPARE(ShownTip(), message);
        Check(f);
    }
    // Gone with the events of the change, not after a fade.
    QCoreApplication::processEvents();
    QVERIFY(!QToolTip::isVisible());
}

HP9100_APP_TEST_MAIN(ErrorMarksTest)
#include "ErrorMarksTest.moc"
