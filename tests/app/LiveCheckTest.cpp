// The live check: a quiet spell after typing, the source is checked in
// memory. It writes no file, shows no box, leaves F9's program, listing and
// viewer alone and does not count as a change; what it finds shows as
// addresses in the gutter, marks and the status bar's step counts.
#include <QDir>
#include <QSignalSpy>

#include "EditorFixture.h"
#include "live/EditorStatusBar.h"
#include "live/ErrorMarks.h"
#include "live/LineGutter.h"
#include "live/LiveCheck.h"
#include "live/LiveEditing.h"
#include "live/LiveLimits.h"

namespace {

hp9100::LiveEditing& Live(EditorFixture& f) { return *f.window->liveEditing; }

// Puts `text` in the editor as if loaded, and lets the check that follows run.
bool LoadAndCheck(EditorFixture& f, const QString& text) {
    f.SetText(text);
    Live(f).check->CheckNow();
    return !Live(f).check->IsPending();
}

}  // namespace

class LiveCheckTest : public QObject {
    Q_OBJECT

private slots:
    void checkWaitsForTypingToStop();
    void checkWritesNothingAndShowsNothing();
    void gutterShowsEachLinesFirstAddress_data();
    void gutterShowsEachLinesFirstAddress();
    void statusBarCountsTheSteps_data();
    void statusBarCountsTheSteps();
    void addressOfTheCursorsLine();
    void oversizedSourceIsNotChecked();
    void checkWaitsForAFileStillArriving();
};

void LiveCheckTest::checkWaitsForTypingToStop() {
    EditorFixture f;
    QVERIFY(f.Start());
    QSignalSpy checks(Live(f).check, &hp9100::LiveCheck::checked);
    QVERIFY(LoadAndCheck(f, QStringLiteral("\tStop\n")));
    checks.clear();
    f.window->assMemo->moveCursor(QTextCursor::End);

    // Each keystroke starts the quiet spell again; nothing is checked meanwhile.
    QTest::keyClick(f.window->assMemo, Qt::Key_X);
    QVERIFY(Live(f).check->IsPending());
    QTest::qWait(100);
    QTest::keyClick(f.window->assMemo, Qt::Key_Y);
    QVERIFY(Live(f).check->IsPending());
    QVERIFY(checks.isEmpty());
    QCOMPARE(Live(f).marks->Count(), 0);

    // Once it ends, the line "xy" is marked.
    QTRY_COMPARE_WITH_TIMEOUT(checks.size(), 1, 5000);
    QCOMPARE(Live(f).marks->Count(), 1);
    QCOMPARE(Live(f).marks->MarkedText(0), QStringLiteral("xy"));
}

void LiveCheckTest::checkWritesNothingAndShowsNothing() {
    EditorFixture f;
    QVERIFY(f.Start());
    const QString path = f.WriteFile(QStringLiteral("prog.asm"), "a: Stop\r\n\tgoto a\r\n");
    f.window->OpenSource(path);
    QVERIFY(f.WaitQuiet());
    QTest::keyClick(f.window->assMemo, Qt::Key_F9);
    const std::vector<std::string> listing = f.window->listList;
    const hp9100::CodeList program = f.window->codeList;
    const QString shown = f.viewer->viewMemo->toPlainText();
    const QStringList files = QDir(f.Path(QString())).entryList(QDir::Files);
    const QByteArray listingFile = f.ReadFile(f.Path(QStringLiteral("prog.lst")));
    QVERIFY(!listing.empty());
    QVERIFY(!listingFile.isEmpty());

    // A line that F9 would refuse, then a check of it.
    f.window->assMemo->moveCursor(QTextCursor::End);
    QTest::keyClicks(f.window->assMemo, QStringLiteral("\tnonsense"));
    f.window->bAssModified = false;
    Live(f).check->CheckNow();

    QCOMPARE(Live(f).marks->Count(), 1);
    QVERIFY(f.dialogs->messages.isEmpty());
    QCOMPARE(f.window->listList, listing);
    QVERIFY(f.window->codeList == program);
    QCOMPARE(f.viewer->viewMemo->toPlainText(), shown);
    QCOMPARE(QDir(f.Path(QString())).entryList(QDir::Files), files);
    QCOMPARE(f.ReadFile(f.Path(QStringLiteral("prog.lst"))), listingFile);
    // Marks and addresses are no change to the source.
    QVERIFY(!f.window->bAssModified);
}

void LiveCheckTest::gutterShowsEachLinesFirstAddress_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("addresses");  // one per line; "~" marks a greyed one

    QTest::newRow("steps, a comment line, a number of two steps")
        << QStringLiteral("a: Stop\n// note\n\t12\n\tEnd")
        << QStringList{"+0.0", "", "+0.1", "+0.3"};
    QTest::newRow("org into the other half")
        << QStringLiteral("\tStop\n\torg -0.0\n\tEnd\n\torg -d.c\n\tPi\n\tCont")
        << QStringList{"+0.0", "", "-0.0", "", "-d.c", "-d.d"};
    // A branch into the other half gets a page prefix: the lines after it move.
    QTest::newRow("page prefix moves the next line")
        << QStringLiteral("\tgoto far\n\tStop\n\torg -0.0\nfar: End")
        << QStringList{"+0.0", "+0.4", "", "-0.0"};
    // After an error the addresses are a guess: greyed from that line on.
    QTest::newRow("greyed from the first error")
        << QStringLiteral("\tStop\n\tnonsense\n\tEnd") << QStringList{"+0.0", "", "~+0.1"};
}

void LiveCheckTest::gutterShowsEachLinesFirstAddress() {
    QFETCH(QString, text);
    QFETCH(QStringList, addresses);

    EditorFixture f;
    QVERIFY(f.Start());
    QVERIFY(LoadAndCheck(f, text));
    QStringList shown;
    for (int line = 0; line < addresses.size(); ++line) {
        const hp9100::LineGutter::Row row = Live(f).gutter->RowOf(line);
        shown << (row.greyed ? QStringLiteral("~") : QString()) + row.address;
    }
    QCOMPARE(shown, addresses);
}

void LiveCheckTest::statusBarCountsTheSteps_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<bool>("exact");

    QTest::newRow("empty") << QString()
                           << QStringLiteral("0/392 steps: + 0/196 \u00b7 \u2212 0/196") << true;
    QTest::newRow("three steps") << QStringLiteral("a: Stop\n\t12")
                                 << QStringLiteral("3/392 steps: + 3/196 \u00b7 \u2212 0/196")
                                 << true;
    // The gap an org leaves is memory in use: its steps are "0" keys.
    QTest::newRow("into the other half")
        << QStringLiteral("\tStop\n\torg -0.1\n\tEnd")
        << QStringLiteral("198/392 steps: + 196/196 \u00b7 \u2212 2/196") << true;
    QTest::newRow("an estimate while the source has errors")
        << QStringLiteral("\tStop\n\tnonsense\n\tEnd")
        << QStringLiteral("2/392 steps: + 2/196 \u00b7 \u2212 0/196") << false;
}

void LiveCheckTest::statusBarCountsTheSteps() {
    QFETCH(QString, text);
    QFETCH(QString, steps);
    QFETCH(bool, exact);

    EditorFixture f;
    QVERIFY(f.Start());
    QVERIFY(LoadAndCheck(f, text));
    QCOMPARE(Live(f).statusBar->StepsText(), steps);
    QCOMPARE(Live(f).statusBar->StepsAreExact(), exact);
}

void LiveCheckTest::addressOfTheCursorsLine() {
    EditorFixture f;
    QVERIFY(f.Start());
    QVERIFY(LoadAndCheck(f, QStringLiteral("a: Stop\n\torg 1.4\n\tEnd // x")));
    f.PlaceCursor(0);
    QCOMPARE(Live(f).statusBar->AddressText(), QStringLiteral("+0.0"));
    f.window->assMemo->moveCursor(QTextCursor::Down);
    QCOMPARE(Live(f).statusBar->AddressText(), QString());  // org gives no step
    f.window->assMemo->moveCursor(QTextCursor::Down);
    QCOMPARE(Live(f).statusBar->AddressText(), QStringLiteral("+1.4"));
}

void LiveCheckTest::oversizedSourceIsNotChecked() {
    EditorFixture f;
    QVERIFY(f.Start());
    QVERIFY(LoadAndCheck(f, QStringLiteral("\tnonsense\n\tStop")));
    QCOMPARE(Live(f).marks->Count(), 1);
    QCOMPARE(Live(f).gutter->RowOf(1).address, QStringLiteral("+0.0"));
    f.PlaceCursor(11);  // on the Stop line
    QCOMPARE(Live(f).statusBar->AddressText(), QStringLiteral("+0.0"));

    // Pasted at the end: lines that would each be marked, more than the live
    // size allows. The first two lines keep what the last check gave them,
    // but none of it is shown any more.
    QTextCursor end(f.window->assMemo->document());
    end.movePosition(QTextCursor::End);
    end.insertText(QStringLiteral("\n") +
                   QStringLiteral("\tnonsense\n").repeated(hp9100::kLiveMaxLines));
    Live(f).check->CheckNow();
    QVERIFY(Live(f).check->TooLarge());
    QCOMPARE(Live(f).marks->Count(), 0);
    QCOMPARE(Live(f).statusBar->StepsText(), QStringLiteral("Too large to check as you type"));
    QVERIFY(Live(f).gutter->RowOf(1).address.isEmpty());
    f.PlaceCursor(12);
    QVERIFY(Live(f).statusBar->AddressText().isEmpty());
}

void LiveCheckTest::checkWaitsForAFileStillArriving() {
    EditorFixture f;
    QVERIFY(f.Start());
    // Far more lines than go into the editor before Open returns; the rest
    // arrive between the window's events.
    QByteArray many;
    for (int i = 0; i < 100000; ++i) {
        many += "\tStop\n";
    }
    f.window->OpenSource(f.WriteFile(QStringLiteral("many.asm"), many));
    QVERIFY(f.window->assMemo->IsLoading());
    QSignalSpy checks(Live(f).check, &hp9100::LiveCheck::checked);

    // Checking now would read every line and so take the rest of the load at
    // once: the check waits, and the lines go on arriving in slices.
    Live(f).check->CheckNow();
    QVERIFY(f.window->assMemo->IsLoading());
    QCOMPARE(checks.count(), 0);
    QVERIFY(Live(f).check->IsPending());
    QVERIFY(QTest::qWaitFor([&f] { return !f.window->assMemo->IsLoading(); }, 60000));
    QVERIFY(checks.wait(5000));
}

HP9100_APP_TEST_MAIN(LiveCheckTest)
#include "LiveCheckTest.moc"
