// Printing: File > Print (Ctrl+P) and Export as PDF put the source or its
// listing on pages with a header; the tests count the pages of the PDF that
// the scripted print dialog and the export write.
#include <QDir>
#include <QRegularExpression>
#include <QStatusBar>

#include "EditorFixture.h"
#include "listing/Printing.h"

namespace {

// The pages of a PDF file: its page objects, not the page tree.
int PdfPages(const QByteArray& pdf) {
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    return static_cast<int>(QString::fromLatin1(pdf).count(page));
}

QString Lines(int count) {
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines.append(i % 2 ? QStringLiteral("\tPi") : QStringLiteral("\tStop"));
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

class PrintingTest : public QObject {
    Q_OBJECT

private slots:
    void tabsWidenToTheEditorsStops_data();
    void tabsWidenToTheEditorsStops();
    void exportAsPdf_data();
    void exportAsPdf();
    void printThroughTheDialog();
    void cancelWritesNothing();
    void listingOfATextThatDoesNotAssemblePrintsNothing();
};

void PrintingTest::tabsWidenToTheEditorsStops_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("wide");
    QTest::newRow("label and tab") << "a:\tStop"
                                   << "a:        Stop";
    QTest::newRow("tab after the first stop") << "\t\tx"
                                              << "             x";
    QTest::newRow("beyond the third stop, every eight")
        << "\t\t\t\t// c" << QString(40, QLatin1Char(' ')) + QStringLiteral("// c");
    QTest::newRow("no tab") << "Stop"
                            << "Stop";
}

void PrintingTest::tabsWidenToTheEditorsStops() {
    QFETCH(QString, line);
    QFETCH(QString, wide);
    QCOMPARE(hp9100::ExpandTabs(line), wide);
}

void PrintingTest::exportAsPdf_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("choice");  // 0 source, 1 listing
    QTest::addColumn<int>("pages");

    QTest::newRow("a short source") << Lines(10) << 0 << 1;
    QTest::newRow("a long source") << Lines(150) << 0 << 3;
    // A line far wider than the page goes on in the rows below, not off the edge.
    QTest::newRow("a line of 7000 characters")
        << QStringLiteral("\tStop // ") + QString(7000, QLatin1Char('x')) << 0 << 2;
    QTest::newRow("the listing of a long program") << Lines(150) << 1 << 3;
}

void PrintingTest::exportAsPdf() {
    QFETCH(QString, text);
    QFETCH(int, choice);
    QFETCH(int, pages);

    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(text);
    const QString pdf = f.Path(QStringLiteral("prog.pdf"));
    f.dialogs->choices = {choice};
    f.dialogs->saveFileNames = {pdf};
    f.Printing()->ExportPdf();

    QVERIFY(f.dialogs->unscripted.isEmpty());
    QCOMPARE(f.dialogs->Texts(QStringLiteral("error")), QStringList());
    QCOMPARE(f.dialogs->saveRequests.value(0).filters,
             QStringList{QStringLiteral("PDF Files (*.pdf)")});
    const QByteArray bytes = EditorFixture::ReadFile(pdf);
    QVERIFY(bytes.startsWith("%PDF"));
    QCOMPARE(PdfPages(bytes), pages);
    QVERIFY(f.StatusText().startsWith(QStringLiteral("Exported prog.pdf (%1 page(s))").arg(pages)));
    if (choice == 1) {
        QCOMPARE(f.Program().size(), size_t{150});
    }
}

void PrintingTest::printThroughTheDialog() {
    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(Lines(150));
    f.Editor()->setFocus();
    const QString pdf = f.Path(QStringLiteral("printed.pdf"));
    f.dialogs->choices = {0};
    f.dialogs->printerFiles = {pdf};

    QTest::keyClick(f.Editor(), Qt::Key_P, Qt::ControlModifier);

    QVERIFY(f.dialogs->unscripted.isEmpty());
    QCOMPARE(PdfPages(EditorFixture::ReadFile(pdf)), 3);
    QCOMPARE(f.StatusText(), QStringLiteral("Printed Untitled: 3 page(s)"));
}

void PrintingTest::cancelWritesNothing() {
    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(Lines(5));
    // Cancel at the choice, at the file name, at the print dialog.
    f.dialogs->choices = {-1, 0, 0};
    f.dialogs->saveFileNames = {QString()};
    f.dialogs->printerFiles = {QString()};
    f.Printing()->ExportPdf();
    f.Printing()->ExportPdf();
    f.Printing()->Print();
    QVERIFY(f.dialogs->unscripted.isEmpty());
    QCOMPARE(f.dialogs->saveRequests.size(), 1);
    QCOMPARE(QDir(f.Path(QString())).entryList({QStringLiteral("*.pdf")}), QStringList());
}

void PrintingTest::listingOfATextThatDoesNotAssemblePrintsNothing() {
    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(QStringLiteral("\tNo Such Key"));
    f.dialogs->choices = {1};
    f.Printing()->ExportPdf();
    // F9's own box said why; no file name was asked for.
    QCOMPARE(f.dialogs->Texts(QStringLiteral("error")),
             QStringList{QStringLiteral("Error:\r\rInvalid instruction")});
    QVERIFY(f.dialogs->saveRequests.isEmpty());
}

HP9100_APP_TEST_MAIN(PrintingTest)
#include "PrintingTest.moc"
