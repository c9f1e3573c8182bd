// The list viewer: its window, what it shows after each command, Ctrl+A,
// and closing, which only hides it.
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPlainTextEdit>

#include "EditorFixture.h"
#include "common/EditorFonts.h"

namespace {

QStringList ShownLines(const EditorFixture& f) {
    const QString text = f.ViewerText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

QStringList ToQt(const std::vector<std::string>& lines) {
    QStringList result;
    for (const std::string& line : lines) {
        result.append(QString::fromStdString(line));
    }
    return result;
}

// A font is of one width by what it does: the narrowest letter, the widest
// and a digit advance alike. Its fixed-pitch flag is no proof: fontconfig
// calls Noto Sans Mono proportional.
bool AdvancesAlike(const QFont& font) {
    const QFontMetricsF metrics(font);
    const qreal digit = metrics.horizontalAdvance(QLatin1Char('0'));
    return metrics.horizontalAdvance(QLatin1Char('i')) == digit &&
           metrics.horizontalAdvance(QLatin1Char('W')) == digit;
}

QString Described(const QFont& font) {
    const QFontMetricsF metrics(font);
    return QStringLiteral("%1: i %2, W %3, 0 %4")
        .arg(QFontInfo(font).family())
        .arg(metrics.horizontalAdvance(QLatin1Char('i')))
        .arg(metrics.horizontalAdvance(QLatin1Char('W')))
        .arg(metrics.horizontalAdvance(QLatin1Char('0')));
}

const QString kProgram = QStringLiteral(
    "loop: Enter Exp // a comment long enough to pass the edge "
    "of the viewer window without being wrapped\n\tgoto loop");

}  // namespace

class ListViewerTest : public QObject {
    Q_OBJECT

private slots:
    void viewerWindow();
    void oneWidthFontPassesOverProportionalFamilies_data();
    void oneWidthFontPassesOverProportionalFamilies();
    void viewListBeforeAnyAssembly();
    void assembleFillsTheHiddenViewerAndViewListShowsIt();
    void viewListBringsAnOpenViewerToTheFront();
    void newOpenAndSaveRefreshTheViewer();
    void ctrlASelectsTheWholeListing();
    void closingOnlyHides();
};

void ListViewerTest::viewerWindow() {
    EditorFixture f;
    f.Create();
    QCOMPARE(f.viewer->size(), QSize(633, 495));
    QVERIFY(f.viewer->isWindow());
    QVERIFY(f.viewer->minimumSize() != f.viewer->maximumSize());
    QVERIFY(f.ListView()->isReadOnly());
    QCOMPARE(f.ListView()->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(f.ListView()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(f.ListView()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // The columns of the listing line up only in a font of one width.
    const QFont font = f.ListView()->font();
    QVERIFY2(AdvancesAlike(font), qPrintable(Described(font)));
    QCOMPARE(font.pixelSize(), 13);
}

// The families asked for come first, but only one that measures one width
// will do; fonts-dejavu-core brings a proportional family and a fixed one.
void ListViewerTest::oneWidthFontPassesOverProportionalFamilies_data() {
    QTest::addColumn<QStringList>("families");
    QTest::addColumn<QString>("chosen");  // empty: any family of one width
    QTest::newRow("fixed family asked for")
        << QStringList{"DejaVu Sans Mono"} << "DejaVu Sans Mono";
    QTest::newRow("proportional family first")
        << QStringList{"DejaVu Sans", "DejaVu Sans Mono"} << "DejaVu Sans Mono";
    QTest::newRow("only a proportional family") << QStringList{"DejaVu Sans"} << "";
    QTest::newRow("family not installed") << QStringList{"No Such Family 9100"} << "";
}

void ListViewerTest::oneWidthFontPassesOverProportionalFamilies() {
    QFETCH(QStringList, families);
    QFETCH(QString, chosen);
    QVERIFY(QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")));
    QVERIFY(!AdvancesAlike(QFont(QStringLiteral("DejaVu Sans"))));

    const QFont font = hp9100::OneWidthFont(families, 13);
    QVERIFY2(AdvancesAlike(font), qPrintable(Described(font)));
    QCOMPARE(font.pixelSize(), 13);
    if (!chosen.isEmpty()) {
        QCOMPARE(QFontInfo(font).family(), chosen);
    }
}

void ListViewerTest::viewListBeforeAnyAssembly() {
    EditorFixture f;
    QVERIFY(f.Start());
    QTest::keyClick(f.Editor(), Qt::Key_F12);
    QVERIFY(f.viewer->isVisible());
    QCOMPARE(f.ViewerCaption(), QStringLiteral("9100B List Viewer []"));
    QVERIFY(f.ViewerText().isEmpty());
}

void ListViewerTest::assembleFillsTheHiddenViewerAndViewListShowsIt() {
    EditorFixture f;
    QVERIFY(f.Start());
    const QString path = f.WriteFile(QStringLiteral("prog.v1.asm"), kProgram.toUtf8());
    f.Open(path);

    QTest::keyClick(f.Editor(), Qt::Key_F9);
    QVERIFY(!f.viewer->isVisible());
    const QStringList listing = ToQt(f.Listing());
    QCOMPARE(listing.size(), 4);  // the key, the goto and its two address steps
    QCOMPARE(ShownLines(f), listing);
    QCOMPARE(f.ViewerCaption(), QStringLiteral("9100B List Viewer [prog]"));
    // The saved source also gets its listing files.
    QVERIFY(!EditorFixture::ReadFile(f.Path(QStringLiteral("prog.v1.lst"))).isEmpty());

    QTest::keyClick(f.Editor(), Qt::Key_F12);
    QVERIFY(f.viewer->isVisible());
    QCOMPARE(ShownLines(f), listing);
    // Long lines are not wrapped: each listing line is one block.
    QCOMPARE(f.ListView()->document()->blockCount(), listing.size());
    QVERIFY(f.ListView()->horizontalScrollBar()->maximum() > 0);
}

void ListViewerTest::viewListBringsAnOpenViewerToTheFront() {
    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(kProgram);
    QTest::keyClick(f.Editor(), Qt::Key_F12);
    QVERIFY(QTest::qWaitForWindowActive(f.viewer.get()));
    // The main window comes back over the viewer, which stays open behind it.
    f.MainWindow()->raise();
    f.MainWindow()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.MainWindow()));
    QVERIFY(f.viewer->isVisible());
    QVERIFY(!f.viewer->isActiveWindow());

    QTest::keyClick(f.Editor(), Qt::Key_F9);
    QTest::keyClick(f.Editor(), Qt::Key_F12);
    QTRY_VERIFY(f.viewer->isActiveWindow());
    QCOMPARE(QApplication::activeWindow(), f.viewer.get());
    QCOMPARE(ShownLines(f), ToQt(f.Listing()));
}

void ListViewerTest::newOpenAndSaveRefreshTheViewer() {
    EditorFixture f;
    QVERIFY(f.Start());
    f.ViewList();
    const QString path = f.WriteFile(QStringLiteral("first.asm"), kProgram.toUtf8());
    f.Open(path);
    f.Assemble();
    QVERIFY(!ShownLines(f).isEmpty());

    // Save as another name: the new title, the same listing.
    const QStringList listing = ShownLines(f);
    f.dialogs->saveFileNames = {f.Path(QStringLiteral("second.x.asm"))};
    f.SaveAsCommand();
    QCOMPARE(f.ViewerCaption(), QStringLiteral("9100B List Viewer [second]"));
    QCOMPARE(ShownLines(f), listing);

    // Open: the file's title and an empty listing.
    f.Open(path);
    QCOMPARE(f.ViewerCaption(), QStringLiteral("9100B List Viewer [first]"));
    QVERIFY(ShownLines(f).isEmpty());

    // New: no title, no lines.
    f.Assemble();
    QVERIFY(!ShownLines(f).isEmpty());
    f.New();
    QCOMPARE(f.ViewerCaption(), QStringLiteral("9100B List Viewer []"));
    QVERIFY(ShownLines(f).isEmpty());
    QVERIFY(f.viewer->isVisible());
}

void ListViewerTest::ctrlASelectsTheWholeListing() {
    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(kProgram);
    f.Assemble();
    f.ViewList();
    f.viewer->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.viewer.get()));
    f.ListView()->setFocus();
    const int end = f.ListView()->document()->characterCount() - 1;

    QTest::keyClick(f.ListView(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!f.ListView()->textCursor().hasSelection());

    QTest::keyClick(f.ListView(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(f.ListView()->textCursor().selectionStart(), 0);
    QCOMPARE(f.ListView()->textCursor().selectionEnd(), end);
    // The main window's text is not the viewer's to select.
    QVERIFY(!f.Editor()->textCursor().hasSelection());
}

void ListViewerTest::closingOnlyHides() {
    EditorFixture f;
    QVERIFY(f.Start());
    f.ViewList();
    QVERIFY(f.viewer->close());
    QVERIFY(!f.viewer->isVisible());
    f.SetText(kProgram);
    f.Assemble();
    f.ViewList();
    QVERIFY(f.viewer->isVisible());
    QCOMPARE(ShownLines(f), ToQt(f.Listing()));
    // The viewer never holds the program open on its own.
    QVERIFY(!f.viewer->testAttribute(Qt::WA_QuitOnClose));
}

HP9100_APP_TEST_MAIN(ListViewerTest)
#include "ListViewerTest.moc"
