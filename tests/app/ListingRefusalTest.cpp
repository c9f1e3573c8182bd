// The Assemble command never writes a listing file over its own source: a
// source saved as "prog.lst" (or a listing name that links to the source)
// gets an error box after the assembly, and the source stays as it was.
// Every other failed listing write stays silent.
#include <QDir>
#include <QFile>

#include "EditorFixture.h"

class ListingRefusalTest : public QObject {
    Q_OBJECT

private slots:
    void assembleLeavesTheSourceAlone_data();
    void assembleLeavesTheSourceAlone();
};

void ListingRefusalTest::assembleLeavesTheSourceAlone_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("obstacle");  // "link" or "folder" at obstacleName
    QTest::addColumn<QString>("obstacleName");
    QTest::addColumn<QString>("written");  // "!name": a file not written
    QTest::addColumn<QStringList>("errors");

    const QString heading = QStringLiteral("ERROR: Failed to save listing file\n");
    QTest::newRow("a source saved as .lst")
        << "prog.lst"
        << ""
        << ""
        << "prog.txt"
        << QStringList{heading + "prog.lst is the source file itself; it was left as it was"};
    QTest::newRow("the digest a link to the source")
        << "prog.asm"
        << "link"
        << "prog.txt"
        << "prog.lst"
        << QStringList{heading + "prog.txt is the source file itself; it was left as it was"};
    // The listing and the digest are one set: neither is written.
    QTest::newRow("a folder in the way: silent") << "prog.asm"
                                                 << "folder"
                                                 << "prog.lst"
                                                 << "!prog.txt" << QStringList{};
}

void ListingRefusalTest::assembleLeavesTheSourceAlone() {
    QFETCH(QString, source);
    QFETCH(QString, obstacle);
    QFETCH(QString, obstacleName);
    QFETCH(QString, written);
    QFETCH(QStringList, errors);

    EditorFixture f;
    QVERIFY(f.Start());
    const QByteArray program = "loop: Pi\r\ngoto loop";
    const QString path = f.WriteFile(source, program);
    if (obstacle == QLatin1String("link")) QVERIFY(QFile::link(source, f.Path(obstacleName)));
    if (obstacle == QLatin1String("folder")) QVERIFY(QDir(f.Path(QString())).mkdir(obstacleName));
    f.Open(path);
    f.dialogs->Clear();

    QTest::keyClick(f.Editor(), Qt::Key_F9);

    QCOMPARE(f.dialogs->Texts(QStringLiteral("error")), errors);
    QCOMPARE(EditorFixture::ReadFile(path), program);
    // Assembled all the same: the listing is shown and the other file written
    // (or, marked "!", not written).
    QCOMPARE(f.Listing().size(), std::size_t{4});
    QCOMPARE(f.ViewerText().split(QLatin1Char('\n')).size(), 4);
    if (written.startsWith(QLatin1Char('!')))
        QVERIFY(!QFile::exists(f.Path(written.mid(1))));
    else
        QVERIFY(EditorFixture::ReadFile(f.Path(written)).startsWith("+0.0 "));
}

HP9100_APP_TEST_MAIN(ListingRefusalTest)
#include "ListingRefusalTest.moc"
