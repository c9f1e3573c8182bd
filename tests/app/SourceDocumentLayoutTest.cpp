// The editor's document with a very long line: shown the plainer way while
// the line is there, and with the window's own settings again once it is gone.
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

#include "EditorFixture.h"
#include "editing/SourceDocumentLayout.h"

using hp9100::SourceDocumentLayout;

namespace {

const SourceDocumentLayout* Layout(const EditorFixture& f) {
    return qobject_cast<const SourceDocumentLayout*>(f.Editor()->document()->documentLayout());
}

bool MergesFonts(const QFont& font) { return !(font.styleStrategy() & QFont::NoFontMerging); }

// Removes line `index` with its break, as a user selecting it and deleting would.
void DeleteLine(QPlainTextEdit* editor, int index) {
    QTextCursor cursor(editor->document()->findBlockByNumber(index));
    cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

}  // namespace

class SourceDocumentLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void longLineGetsThePlainerLookUntilItGoes();
    void onlyALineOverTheLimitCounts_data();
    void onlyALineOverTheLimitCounts();
    void fontChangedMeanwhileStaysAfterwards();
    void rightToLeftLineStartsAtTheLeft();
};

void SourceDocumentLayoutTest::longLineGetsThePlainerLookUntilItGoes() {
    EditorFixture f;
    QVERIFY(f.Start());
    QTextDocument* document = f.Editor()->document();
    const QTextOption normal = document->defaultTextOption();
    const QFont normalFont = document->defaultFont();
    QCOMPARE(normal.wrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    QCOMPARE(normal.tabs().size(), 3);
    QVERIFY(MergesFonts(normalFont));
    f.SetText(QStringLiteral("\tStop\n\tEnd"));
    QVERIFY(!Layout(f)->LongLines());

    // Pasted into the first line, a blob makes it long.
    f.Editor()->moveCursor(QTextCursor::Start);
    f.Editor()->insertPlainText(QString(SourceDocumentLayout::kLongLine, QLatin1Char('x')));
    QVERIFY(Layout(f)->LongLines());
    const QTextOption plain = document->defaultTextOption();
    QCOMPARE(plain.wrapMode(), QTextOption::WrapAnywhere);
    QVERIFY(plain.tabs().isEmpty());
    QCOMPARE(plain.tabStopDistance(), normal.tabs().constFirst().position);
    QVERIFY(!MergesFonts(document->defaultFont()));
    QCOMPARE(document->defaultFont().pixelSize(), normalFont.pixelSize());
    QCOMPARE(f.LineCount(), 2);

    // A deletion elsewhere leaves the look alone, also once the typing has
    // paused; removing the line brings the window's own settings back.
    const QList<QTimer*> timers = Layout(f)->findChildren<QTimer*>();
    QCOMPARE(timers.size(), 1);
    QSignalSpy lookedAgain(timers.first(), &QTimer::timeout);
    f.Editor()->moveCursor(QTextCursor::End);
    QTest::keyClick(f.Editor(), Qt::Key_Backspace);
    QVERIFY(lookedAgain.wait(10000));
    QVERIFY(Layout(f)->LongLines());
    DeleteLine(f.Editor(), 0);
    QTRY_VERIFY(!Layout(f)->LongLines());
    QCOMPARE(document->defaultTextOption().wrapMode(), normal.wrapMode());
    QCOMPARE(document->defaultTextOption().tabs(), normal.tabs());
    QCOMPARE(document->defaultFont(), normalFont);
    QCOMPARE(f.Text(), QStringLiteral("\tEn"));
}

void SourceDocumentLayoutTest::onlyALineOverTheLimitCounts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("longLines");
    const QString atLimit(SourceDocumentLayout::kLongLine, QLatin1Char('a'));
    QTest::newRow("at the limit") << QStringLiteral("\tStop\n") + atLimit + QLatin1Char('\n')
                                  << false;
    QTest::newRow("one over, last line without a break")
        << QStringLiteral("\tStop\n") + atLimit + QLatin1Char('a') << true;
    QTest::newRow("one over, first of many")
        << atLimit + QStringLiteral("a\n\tStop\n\tEnd") << true;
    QString manyShort;
    while (manyShort.size() <= 2 * SourceDocumentLayout::kLongLine) {
        manyShort += QStringLiteral("\tStop\n");
    }
    QTest::newRow("short lines, together far longer") << manyShort << false;
}

void SourceDocumentLayoutTest::onlyALineOverTheLimitCounts() {
    QFETCH(QString, text);
    QFETCH(bool, longLines);

    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(text);
    QCOMPARE(Layout(f)->LongLines(), longLines);
    QCOMPARE(f.Text(), text);
}

void SourceDocumentLayoutTest::fontChangedMeanwhileStaysAfterwards() {
    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(QString(SourceDocumentLayout::kLongLine + 1, QLatin1Char('a')) +
              QStringLiteral("\n\tStop"));
    QVERIFY(Layout(f)->LongLines());

    // A larger font while the line is there (a zoom, say) is the one kept.
    QFont larger = f.Editor()->font();
    larger.setPixelSize(20);
    f.Editor()->setFont(larger);
    QTextDocument* document = f.Editor()->document();
    QCOMPARE(document->defaultFont().pixelSize(), 20);
    QVERIFY(!MergesFonts(document->defaultFont()));
    QCOMPARE(document->defaultTextOption().wrapMode(), QTextOption::WrapAnywhere);

    DeleteLine(f.Editor(), 0);
    QTRY_VERIFY(!Layout(f)->LongLines());
    QCOMPARE(document->defaultFont(), larger);
    QCOMPARE(document->defaultTextOption().tabs().size(), 3);
}

void SourceDocumentLayoutTest::rightToLeftLineStartsAtTheLeft() {
    EditorFixture f;
    QVERIFY(f.Start());
    // A comment line in Arabic; Qt would align it to the right edge on its own.
    f.SetText(QString::fromUtf8("// \xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7\n\tStop"));
    QTextCursor start(f.Editor()->document());
    const int left = f.Editor()->cursorRect(start).left();
    QVERIFY2(left < f.Editor()->viewport()->width() / 4, qPrintable(QString::number(left)));
}

HP9100_APP_TEST_MAIN(SourceDocumentLayoutTest)
#include "SourceDocumentLayoutTest.moc"
