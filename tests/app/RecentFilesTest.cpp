// The last five source files: the store "tolvane.dat", the menu items, the
// recent-file command and Open Last.
#include <QAction>
#include <QFile>
#include <QPlainTextEdit>

#include "EditorFixture.h"
#include "export/ScrambledTextFile.h"

using hp9100::Answer;

namespace {

const std::string kStore = "tolvane.dat";

// The store's lines: "000" and a path, or any other text given as it stands.
bool WriteStore(const QStringList& lines) {
    std::vector<std::string> stored;
    for (const QString& line : lines) {
        stored.push_back(line.toStdString());
    }
    return hp9100::SaveScrambledList(kStore, stored);
}

QStringList ReadStore() {
    std::vector<std::string> lines;
    hp9100::LoadScrambledList(kStore, lines);
    QStringList result;
    for (const std::string& line : lines) {
        result.append(QString::fromStdString(line));
    }
    return result;
}

QStringList Prefixed(const QStringList& paths) {
    QStringList lines;
    for (const QString& path : paths) {
        lines.append(QStringLiteral("000") + path);
    }
    return lines;
}

QStringList VisibleCaptions(const TmainFM& window) {
    QStringList captions;
    for (const QAction* item : window.RFileItems()) {
        if (item->isVisible()) {
            captions.append(item->text());
        }
    }
    return captions;
}

}  // namespace

class RecentFilesTest : public QObject {
    Q_OBJECT

private slots:
    void storeOfSevenShowsFiveAndKeepsFive();
    void missingFilesAreDroppedAfterTheTrim();
    void storeLinesWithAnotherPrefixAreSkipped();
    void itemsShowTitleAndKeepThePath();
    void promoteFoldsOnlyAsciiLetters_data();
    void promoteFoldsOnlyAsciiLetters();
    void openingASixthFileDropsTheOldest();
    void chosenItemOpensAfterTheQuestion();
    void chosenItemWhoseFileIsGone();
    void openLast();
    void emptyListKeepsTheSubmenu();
    void pathsTheStoreCannotHoldAreLeftOut();
};

void RecentFilesTest::storeOfSevenShowsFiveAndKeepsFive() {
    EditorFixture f;
    QStringList paths;
    for (int i = 1; i <= 7; ++i) {
        paths.append(f.WriteFile(QStringLiteral("p%1.asm").arg(i), "\tStop"));
    }
    QVERIFY(WriteStore(Prefixed(paths)));
    QVERIFY(f.Start());

    QCOMPARE(VisibleCaptions(*f.window), (QStringList{"p1", "p2", "p3", "p4", "p5"}));
    QCOMPARE(f.window->menuList, paths.mid(0, 5));

    f.Destroy();
    QCOMPARE(ReadStore(), Prefixed(paths.mid(0, 5)));
}

void RecentFilesTest::missingFilesAreDroppedAfterTheTrim() {
    EditorFixture f;
    QStringList paths;
    for (int i = 1; i <= 7; ++i) {
        paths.append(f.Path(QStringLiteral("p%1.asm").arg(i)));
        if (i != 2 && i != 4) {
            f.WriteFile(QStringLiteral("p%1.asm").arg(i), "\tStop");
        }
    }
    QVERIFY(WriteStore(Prefixed(paths)));
    QVERIFY(f.Start());
    QCOMPARE(VisibleCaptions(*f.window), (QStringList{"p1", "p3", "p5"}));
}

void RecentFilesTest::storeLinesWithAnotherPrefixAreSkipped() {
    EditorFixture f;
    const QString a = f.WriteFile(QStringLiteral("a.asm"), "\tStop");
    const QString b = f.WriteFile(QStringLiteral("b.asm"), "\tStop");
    QVERIFY(WriteStore({QStringLiteral("001") + a, QStringLiteral("000"), QStringLiteral("x00") + a,
                        QStringLiteral("000") + b}));
    QVERIFY(f.Start());
    // "000" alone is an empty path, which the refresh drops.
    QCOMPARE(f.window->menuList, QStringList{b});
}

void RecentFilesTest::itemsShowTitleAndKeepThePath() {
    EditorFixture f;
    const QString path = f.WriteFile(QStringLiteral("R&D.test.asm"), "\tStop");
    QVERIFY(WriteStore(Prefixed({path})));
    QVERIFY(f.Start());
    // An ampersand in a name is shown as itself, not as a mnemonic mark.
    QCOMPARE(f.window->RFile1->text(), QStringLiteral("R&&D"));
    QCOMPARE(EditorFixture::ShownText(f.window->RFile1->toolTip()), path);
    QVERIFY(f.window->RecentFiles1->toolTipsVisible());
}

void RecentFilesTest::promoteFoldsOnlyAsciiLetters_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("after");

    QTest::newRow("same file in other capitals")
        << QStringList{"/x/other.asm", "/SRC/PROG.ASM", "/y/third.asm"}
        << QStringLiteral("/src/prog.asm")
        << QStringList{"/src/prog.asm", "/x/other.asm", "/y/third.asm"};
    QTest::newRow("non-ASCII capitals are other files")
        << QStringList{QString::fromUtf8("/src/É.asm")} << QString::fromUtf8("/src/é.asm")
        << QStringList{QString::fromUtf8("/src/é.asm"), QString::fromUtf8("/src/É.asm")};
    QTest::newRow("only the first match goes")
        << QStringList{"/a.asm", "/A.asm"} << QStringLiteral("/a.ASM")
        << QStringList{"/a.ASM", "/A.asm"};
    QTest::newRow("new file") << QStringList{"/a.asm"} << QStringLiteral("/b.asm")
                              << QStringList{"/b.asm", "/a.asm"};
}

void RecentFilesTest::promoteFoldsOnlyAsciiLetters() {
    QFETCH(QStringList, before);
    QFETCH(QString, current);
    QFETCH(QStringList, after);

    EditorFixture f;
    f.Create();
    f.window->menuList = before;
    f.window->sFileName = current;
    f.window->PromoteRecentFile();
    QCOMPARE(f.window->menuList, after);
}

void RecentFilesTest::openingASixthFileDropsTheOldest() {
    EditorFixture f;
    QVERIFY(f.Start());
    QStringList paths;
    for (int i = 1; i <= 6; ++i) {
        paths.prepend(f.WriteFile(QStringLiteral("p%1.asm").arg(i), "\tStop"));
        f.window->OpenSource(paths.first());
    }
    QCOMPARE(VisibleCaptions(*f.window), (QStringList{"p6", "p5", "p4", "p3", "p2"}));
    f.Destroy();
    QCOMPARE(ReadStore(), Prefixed(paths.mid(0, 5)));
}

void RecentFilesTest::chosenItemOpensAfterTheQuestion() {
    EditorFixture f;
    const QString a = f.WriteFile(QStringLiteral("a.asm"), "a: Stop");
    const QString b = f.WriteFile(QStringLiteral("b.asm"), "b: End");
    QVERIFY(WriteStore(Prefixed({a, b})));
    QVERIFY(f.Start());
    QTest::keyClicks(f.window->assMemo, QStringLiteral("x"));

    f.dialogs->answers = {Answer::Cancel};
    f.window->RFile2->trigger();
    QCOMPARE(f.window->assMemo->toPlainText(), QStringLiteral("x"));

    f.dialogs->answers = {Answer::No};
    f.window->RFile2->trigger();
    QCOMPARE(f.window->assMemo->toPlainText(), QStringLiteral("b: End"));
    QCOMPARE(f.window->sFileName, b);
    QCOMPARE(f.window->menuList, (QStringList{b, a}));
    QCOMPARE(f.dialogs->Texts(QStringLiteral("question")).size(), 2);

    // A direct call has no menu item behind it and does nothing.
    f.window->RFile1Click();
    QCOMPARE(f.window->sFileName, b);
}

void RecentFilesTest::chosenItemWhoseFileIsGone() {
    EditorFixture f;
    const QString a = f.WriteFile(QStringLiteral("a.asm"), "\tStop");
    const QString b = f.WriteFile(QStringLiteral("b.asm"), "\tStop");
    const QString c = f.WriteFile(QStringLiteral("c.asm"), "\tStop");
    QVERIFY(WriteStore(Prefixed({a, b, c})));
    QVERIFY(f.Start());
    QTest::keyClicks(f.window->assMemo, QStringLiteral("x"));
    QVERIFY(QFile::remove(b));
    QVERIFY(QFile::remove(c));

    f.window->RFile2->trigger();

    // No question, the editor untouched, and every entry whose file went is gone.
    QCOMPARE(f.dialogs->messages,
             (QList<ScriptedDialogs::Message>{{"information", "File not found"}}));
    QCOMPARE(f.window->assMemo->toPlainText(), QStringLiteral("x"));
    QVERIFY(f.window->bAssModified);
    QCOMPARE(f.window->menuList, QStringList{a});
    QCOMPARE(VisibleCaptions(*f.window), QStringList{"a"});
}

void RecentFilesTest::openLast() {
    EditorFixture f;
    const QString a = f.WriteFile(QStringLiteral("a.asm"), "a: Stop");
    QVERIFY(WriteStore(Prefixed({a})));
    QVERIFY(f.Start());

    // F5 at start-up opens the newest file of the last run.
    QTest::keyClick(f.window->assMemo, Qt::Key_F5);
    QCOMPARE(f.window->sFileName, a);
    QCOMPARE(f.window->assMemo->toPlainText(), QStringLiteral("a: Stop"));

    // Afterwards it reloads the current file from disk, asking first.
    QVERIFY(f.WaitQuiet());
    QTest::keyClicks(f.window->assMemo, QStringLiteral("x"));
    f.WriteFile(QStringLiteral("a.asm"), "a: End");
    f.dialogs->answers = {Answer::No};
    QTest::keyClick(f.window->assMemo, Qt::Key_F5);
    QCOMPARE(f.window->assMemo->toPlainText(), QStringLiteral("a: End"));
    QCOMPARE(f.dialogs->Texts(QStringLiteral("question")).size(), 1);

    // With its file gone, F5 does nothing and shows nothing.
    QVERIFY(QFile::remove(a));
    f.dialogs->Clear();
    QTest::keyClick(f.window->assMemo, Qt::Key_F5);
    QVERIFY(f.dialogs->messages.isEmpty());
    QCOMPARE(f.window->assMemo->toPlainText(), QStringLiteral("a: End"));
    QVERIFY(f.window->RFile1->isVisible());
}

void RecentFilesTest::emptyListKeepsTheSubmenu() {
    EditorFixture f;
    QVERIFY(f.Start());
    QVERIFY(f.window->File1->actions().contains(f.window->RecentFiles1->menuAction()));
    QVERIFY(f.window->RecentFiles1->menuAction()->isVisible());
    QVERIFY(VisibleCaptions(*f.window).isEmpty());
    // F5 with no first item does nothing.
    QTest::keyClick(f.window->assMemo, Qt::Key_F5);
    QVERIFY(f.dialogs->messages.isEmpty());
    QVERIFY(f.window->sFileName.isEmpty());

    f.Destroy();
    // The store is written even empty, and then reads as no list at all.
    QVERIFY(QFile::exists(QString::fromStdString(kStore)));
    QVERIFY(ReadStore().isEmpty());
}

void RecentFilesTest::pathsTheStoreCannotHoldAreLeftOut() {
    EditorFixture f;
    const QString latin = f.WriteFile(QStringLiteral("caf\u00e9.asm"), "\tStop");
    const QString greek = f.WriteFile(QStringLiteral("\u03c0.asm"), "\tStop");
    QVERIFY(f.Start());
    f.window->menuList = QStringList{greek, latin};

    f.Destroy();
    // The path with a character above U+00FF cannot be stored; the others are kept.
    QCOMPARE(ReadStore(), Prefixed({latin}));
}

HP9100_APP_TEST_MAIN(RecentFilesTest)
#include "RecentFilesTest.moc"
