// The source's colours: each kind of word in its format, colours taken from
// the palette, no change to the change tracking, and no colouring of a
// source too large to colour as it is typed.
#include <QTextBlock>
#include <QTextLayout>

#include "EditorFixture.h"
#include "assembler/SourceTokens.h"
#include "live/LiveLimits.h"
#include "live/SourceHighlighter.h"

using hp9100::TokenKind;

namespace {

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

QPalette DarkPalette() {
    QPalette palette;
    palette.setColor(QPalette::Base, QColor(30, 30, 30));
    palette.setColor(QPalette::Text, QColor(220, 220, 220));
    palette.setColor(QPalette::Window, QColor(45, 45, 45));
    palette.setColor(QPalette::PlaceholderText, QColor(140, 140, 140));
    return palette;
}

}  // namespace

Q_DECLARE_METATYPE(TokenKind)

class SourceHighlighterTest : public QObject {
    Q_OBJECT

private slots:
    void eachWordHasTheFormatOfItsKind_data();
    void eachWordHasTheFormatOfItsKind();
    void formatsFollowTypingWithoutCountingAsAChange();
    void darkPaletteGivesLightColours();
    void oversizedSourceIsNotColoured();
};

void SourceHighlighterTest::eachWordHasTheFormatOfItsKind_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<TokenKind>("kind");

    // loop: Stop // note
    // \té x->[3]   (é is dropped by the assembler, and is one UTF-16 unit but two bytes)
    // \tif x<y
    // \tgoto loop
    // \torg 1.0
    // \t-1.5e3 wrong
    QTest::newRow("label") << 0 << 0 << TokenKind::Label;
    QTest::newRow("key name") << 0 << 7 << TokenKind::Key;
    QTest::newRow("comment") << 0 << 13 << TokenKind::Comment;
    QTest::newRow("register after a non-ASCII letter") << 1 << 3 << TokenKind::Register;
    QTest::newRow("condition") << 2 << 5 << TokenKind::Condition;
    QTest::newRow("goto") << 3 << 1 << TokenKind::Branch;
    QTest::newRow("target") << 3 << 7 << TokenKind::Target;
    QTest::newRow("org") << 4 << 1 << TokenKind::Org;
    QTest::newRow("org address") << 4 << 6 << TokenKind::Address;
    QTest::newRow("number") << 5 << 2 << TokenKind::Number;
    QTest::newRow("refused word") << 5 << 9 << TokenKind::Invalid;
}

void SourceHighlighterTest::eachWordHasTheFormatOfItsKind() {
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(TokenKind, kind);

    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(
        QStringLiteral("loop: Stop // note\n\t\u00e9 x->[3]\n\tif x<y\n\tgoto loop\n"
                       "\torg 1.0\n\t-1.5e3 wrong"));
    QVERIFY(f.Highlighter()->IsActive());
    QCOMPARE(FormatAt(f, line, column), f.Highlighter()->FormatOf(kind));
}

void SourceHighlighterTest::formatsFollowTypingWithoutCountingAsAChange() {
    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(QStringLiteral("\tsto"));
    f.Editor()->moveCursor(QTextCursor::End);
    QCOMPARE(FormatAt(f, 0, 2), f.Highlighter()->FormatOf(TokenKind::Invalid));

    QTest::keyClick(f.Editor(), Qt::Key_P);
    QCOMPARE(FormatAt(f, 0, 2), f.Highlighter()->FormatOf(TokenKind::Key));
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
    const QString big = QStringLiteral("\tStop\n").repeated(hp9100::kLiveMaxLines + 10);
    f.SetText(big);
    QVERIFY(!f.Highlighter()->IsActive());
    QVERIFY(f.Editor()->document()->findBlockByNumber(5).layout()->formats().isEmpty());
    // A long line in a source of normal size stays plain too.
    f.SetText(QStringLiteral("\tStop\n\tStop ") + QString(hp9100::kLiveMaxLineLength, 'x'));
    QTRY_VERIFY(f.Highlighter()->IsActive());
    QCOMPARE(FormatAt(f, 0, 2), f.Highlighter()->FormatOf(TokenKind::Key));
    QVERIFY(f.Editor()->document()->findBlockByNumber(1).layout()->formats().isEmpty());
}

HP9100_APP_TEST_MAIN(SourceHighlighterTest)
#include "SourceHighlighterTest.moc"
