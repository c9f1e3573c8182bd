// The source's colours: each kind of word in the look written down below
// (not read back from the highlighter, so two kinds swapped show), colours
// following the palette, no change to the change tracking, and no colouring
// of a source too large to colour as it is typed.
#include <QTextBlock>
#include <QTextLayout>

#include "EditorFixture.h"
#include "live/LiveLimits.h"
#include "live/SourceHighlighter.h"

namespace {

// How a word looks: its colour and whether it is bold or italic.
struct Look {
    QColor colour;
    bool bold = false;
    bool italic = false;
};

// The looks on the light palette below. Key names, the bulk of a program,
// take the quietest colour; what steers the program (labels, branches,
// conditions, org) is bold; comments are the palette's grey in italics and a
// word the assembler refuses is red.
const Look kLabel{QColor(0x61, 0x0c, 0x9e), true, false};
const Look kTarget{QColor(0x61, 0x0c, 0x9e), false, false};
const Look kKey{QColor(0x0c, 0x55, 0x9e), false, false};
const Look kNumber{QColor(0x9e, 0x50, 0x0c), false, false};
const Look kRegister{QColor(0x0c, 0x9e, 0x7a), false, false};
const Look kBranch{QColor(0x9e, 0x0c, 0x6d), true, false};
const Look kOrg{QColor(0x0c, 0x9e, 0x0c), true, false};
const Look kComment{QColor(120, 120, 120), false, true};
const Look kRefused{QColor(0x9e, 0x0c, 0x0c), false, false};

QPalette LightPalette() {
    QPalette palette;
    palette.setColor(QPalette::Base, QColor(255, 255, 255));
    palette.setColor(QPalette::Text, QColor(0, 0, 0));
    palette.setColor(QPalette::Window, QColor(240, 240, 240));
    palette.setColor(QPalette::PlaceholderText, QColor(120, 120, 120));
    return palette;
}

QPalette DarkPalette() {
    QPalette palette;
    palette.setColor(QPalette::Base, QColor(30, 30, 30));
    palette.setColor(QPalette::Text, QColor(220, 220, 220));
    palette.setColor(QPalette::Window, QColor(45, 45, 45));
    palette.setColor(QPalette::PlaceholderText, QColor(140, 140, 140));
    return palette;
}

// The format the highlighter gave the character at `column` of line `line`.
QTextCharFormat FormatAt(EditorFixture& f, int line, int column) {
    const QTextBlock block = f.Editor()->document()->findBlockByNumber(line);
    for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
        if (column >= range.start && column < range.start + range.length) return range.format;
    }
    return {};
}

QColor ColourAt(EditorFixture& f, int line, int column) {
    return FormatAt(f, line, column).foreground().color();
}

// Compares the look of the character at `column` of line `line` with `expected`.
bool HasLook(EditorFixture& f, int line, int column, const Look& expected) {
    const QTextCharFormat format = FormatAt(f, line, column);
    const QColor colour = format.foreground().color();
    const bool bold = format.fontWeight() == QFont::Bold;
    const bool same = colour.rgba() == expected.colour.rgba() && bold == expected.bold &&
                      format.fontItalic() == expected.italic;
    if (!same) {
        qWarning("line %d column %d: %s%s%s, expected %s%s%s", line, column,
                 qPrintable(colour.name()), bold ? " bold" : "",
                 format.fontItalic() ? " italic" : "", qPrintable(expected.colour.name()),
                 expected.bold ? " bold" : "", expected.italic ? " italic" : "");
    }
    return same;
}

}  // namespace

Q_DECLARE_METATYPE(Look)

class SourceHighlighterTest : public QObject {
    Q_OBJECT

private slots:
    void eachWordHasTheLookOfItsKind_data();
    void eachWordHasTheLookOfItsKind();
    void formatsFollowTypingWithoutCountingAsAChange();
    void darkPaletteGivesLightColours();
    void oversizedSourceIsNotColoured();
};

void SourceHighlighterTest::eachWordHasTheLookOfItsKind_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<Look>("look");

    // loop: Stop // note
    // \té x->[3]   (é is dropped by the assembler, and is one UTF-16 unit but two bytes)
    // \tif x<y
    // \tgoto loop
    // \torg 1.0
    // \t-1.5e3 wrong
    QTest::newRow("label") << 0 << 0 << kLabel;
    QTest::newRow("key name") << 0 << 7 << kKey;
    QTest::newRow("comment") << 0 << 13 << kComment;
    QTest::newRow("register after a non-ASCII letter") << 1 << 3 << kRegister;
    QTest::newRow("condition") << 2 << 5 << kBranch;
    QTest::newRow("goto") << 3 << 1 << kBranch;
    QTest::newRow("target") << 3 << 7 << kTarget;
    QTest::newRow("org") << 4 << 1 << kOrg;
    QTest::newRow("org address") << 4 << 6 << kNumber;
    QTest::newRow("number") << 5 << 2 << kNumber;
    QTest::newRow("refused word") << 5 << 9 << kRefused;
}

void SourceHighlighterTest::eachWordHasTheLookOfItsKind() {
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(Look, look);

    EditorFixture f;
    QVERIFY(f.Start());
    f.Editor()->setPalette(LightPalette());
    f.SetText(
        QStringLiteral("loop: Stop // note\n\t\u00e9 x->[3]\n\tif x<y\n\tgoto loop\n"
                       "\torg 1.0\n\t-1.5e3 wrong"));
    QVERIFY(f.Highlighter()->IsActive());
    QVERIFY(HasLook(f, line, column, look));
}

void SourceHighlighterTest::formatsFollowTypingWithoutCountingAsAChange() {
    EditorFixture f;
    QVERIFY(f.Start());
    f.Editor()->setPalette(LightPalette());
    f.SetText(QStringLiteral("\tsto"));
    f.Editor()->moveCursor(QTextCursor::End);
    QVERIFY(HasLook(f, 0, 2, kRefused));

    QTest::keyClick(f.Editor(), Qt::Key_P);
    QVERIFY(HasLook(f, 0, 2, kKey));
    QVERIFY(f.Modified());

    // Colouring the whole text again changes formats only: the source is unchanged.
    f.SetModified(false);
    f.Editor()->setPalette(DarkPalette());
    QCoreApplication::processEvents();
    QVERIFY(!f.Modified());
}

void SourceHighlighterTest::darkPaletteGivesLightColours() {
    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(QStringLiteral("a: Stop\n\tnonsense // note"));
    const QColor lightKey = ColourAt(f, 0, 4);
    const QColor lightError = ColourAt(f, 1, 2);
    QVERIFY(lightKey.lightness() < 128);

    f.Editor()->setPalette(DarkPalette());
    const QColor darkKey = ColourAt(f, 0, 4);
    QVERIFY2(darkKey.lightness() > 128, qPrintable(darkKey.name()));
    QVERIFY(ColourAt(f, 1, 2).lightness() > lightError.lightness());
    // Comments take the palette's own grey.
    QCOMPARE(ColourAt(f, 1, 13), QColor(140, 140, 140));
}

void SourceHighlighterTest::oversizedSourceIsNotColoured() {
    EditorFixture f;
    QVERIFY(f.Start());
    f.Editor()->setPalette(LightPalette());
    const QString big = QStringLiteral("\tStop\n").repeated(hp9100::kLiveMaxLines + 10);
    f.SetText(big);
    QVERIFY(!f.Highlighter()->IsActive());
    QVERIFY(f.Editor()->document()->findBlockByNumber(5).layout()->formats().isEmpty());
    // A long line in a source of normal size stays plain too.
    f.SetText(QStringLiteral("\tStop\n\tStop ") + QString(hp9100::kLiveMaxLineLength, 'x'));
    QTRY_VERIFY(f.Highlighter()->IsActive());
    QVERIFY(HasLook(f, 0, 2, kKey));
    QVERIFY(f.Editor()->document()->findBlockByNumber(1).layout()->formats().isEmpty());
}

HP9100_APP_TEST_MAIN(SourceHighlighterTest)
#include "SourceHighlighterTest.moc"
