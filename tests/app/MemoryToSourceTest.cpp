// Run > Memory to Source over the real main window: a program keyed on the
// panel, or one that stored a number over its own steps, comes back as a
// new, changed source named after memory that F9 assembles to what memory
// holds; memory the import cannot give back leaves the editor as it was.
#include <QDockWidget>

#include "EditorFixture.h"
#include "assembler/CodeCell.h"
#include "run/ProgramRun.h"

using hp9100::Answer;
using hp9100::CodeOf;
using hp9100::Key;

namespace {

const QString kQuestion = QStringLiteral("File has changed\r\rSave changes?");
const QString kCaption = QStringLiteral("9100B Code Editor [Untitled (from memory)]");

// Keys pressed on the panel's machine: PROGRAM, `keys`, then RUN.
void KeyIn(EditorFixture& f, std::initializer_list<Key> keys) {
    f.Run()->SetProgramMode(true);
    for (const Key key : keys) f.Run()->Press(CodeOf(key));
    f.Run()->SetProgramMode(false);
}

bool MemoryToSource(EditorFixture& f) {
    return f.TriggerAction(QStringLiteral("Run"), QStringLiteral("Memory to Source"));
}

// True when the last assembly holds what memory holds, step for step.
bool AssembledAsMemory(EditorFixture& f) {
    const hp9100::calc::Machine& machine = f.Run()->machine();
    for (int step = 0; step < hp9100::kProgramSteps; ++step) {
        const auto at = static_cast<std::size_t>(step);
        const int code =
            at < f.Program().size() ? std::max(0, hp9100::KeyCodeValue(f.Program()[at])) : 0;
        if (code != machine.CodeAt(step)) return false;
    }
    return true;
}

}  // namespace

class MemoryToSourceTest : public QObject {
    Q_OBJECT

private slots:
    void keyedProgramBecomesANewChangedSource();
    void aNumberOverTheStepsIsNamedInTheHeader();
    void theSaveQuestionComesFirst();
    void memoryTheImportCannotGiveBackChangesNothing_data();
    void memoryTheImportCannotGiveBackChangesNothing();
};

void MemoryToSourceTest::keyedProgramBecomesANewChangedSource() {
    EditorFixture f;
    QVERIFY(f.Start());
    KeyIn(f, {Key::ShiftUp, Key::Multiply, Key::Pi, Key::Multiply, Key::End});
    QVERIFY(MemoryToSource(f));
    QVERIFY(f.dialogs->messages.isEmpty());
    QCOMPARE(f.EditorText(), QStringLiteral("// From the calculator's memory, steps +0.0 to +0.4.\n"
                                            "\n"
                                            "        Shift Up\n"
                                            "        Multiply\n"
                                            "        Pi\n"
                                            "        Multiply\n"
                                            "        End\n"));
    QVERIFY(f.FileName().isEmpty());
    QCOMPARE(f.Caption(), kCaption);
    QCOMPARE(f.StatusText(), QStringLiteral("Memory taken as a new source: save it to keep it"));
    QVERIFY(f.WaitQuiet());
    QVERIFY(f.Modified());

    // F9 gives memory back, and the program runs from its source as keyed.
    QTest::keyClick(f.Editor(), Qt::Key_F9);
    QVERIFY(f.dialogs->messages.isEmpty());
    QVERIFY(AssembledAsMemory(f));
    for (const Key key : {Key::End, Key::Two}) f.Run()->Press(CodeOf(key));
    QTest::keyClick(f.Editor(), Qt::Key_F8);
    QTRY_VERIFY(!f.Run()->running());
    QCOMPARE(ValueText(f.Run()->machine().y()), std::string("1.25663706144e+01"));

    // New names the source anew: memory is no longer where it came from.
    f.dialogs->answers = {Answer::No};
    f.New();
    QVERIFY(!f.Caption().contains(QStringLiteral("memory")));
}

void MemoryToSourceTest::aNumberOverTheStepsIsNamedInTheHeader() {
    EditorFixture f;
    QVERIFY(f.Start());
    // A program that writes over its own row +1, run from the editor.
    f.SetText(QStringLiteral("\t7\n\tx->[1]\n\tEnd"));
    QTest::keyClick(f.Editor(), Qt::Key_F8);
    QTRY_VERIFY(!f.Run()->running());
    QVERIFY(f.Run()->machine().HoldsNumber(0, 1));
    QVERIFY(MemoryToSource(f));
    QVERIFY(f.dialogs->messages.isEmpty());
    QCOMPARE(f.Line(0), QStringLiteral("// From the calculator's memory, steps +0.0 to +1.d."));
    QCOMPARE(f.Line(1), QStringLiteral("// Register +1 held the number 7.00000000000e+00; its "
                                       "characters are the steps +1.0 to +1.d."));
    QTest::keyClick(f.Editor(), Qt::Key_F9);
    QVERIFY(f.dialogs->messages.isEmpty());
    QVERIFY(AssembledAsMemory(f));
}

void MemoryToSourceTest::theSaveQuestionComesFirst() {
    EditorFixture f;
    QVERIFY(f.Start());
    QTest::keyClicks(f.Editor(), QStringLiteral("\tStop"));
    KeyIn(f, {Key::Pi});
    f.dialogs->answers = {Answer::Cancel};
    QVERIFY(MemoryToSource(f));
    QCOMPARE(f.dialogs->Texts(QStringLiteral("question")), QStringList{kQuestion});
    QCOMPARE(f.EditorText(), QStringLiteral("\tStop"));
    QVERIFY(f.Modified());
    QVERIFY(f.Caption() != kCaption);
}

void MemoryToSourceTest::memoryTheImportCannotGiveBackChangesNothing_data() {
    QTest::addColumn<QList<Key>>("keys");
    QTest::addColumn<QString>("box");
    QTest::newRow("nothing written")
        << QList<Key>{}
        << QStringLiteral(
               "The calculator's memory holds no program: no step of it has been written.");
    // GoTo + 2 0 keyed on the (+) page: a page key the assembler never
    // writes where the branch needs none.
    QTest::newRow("a page key no source places")
        << QList<Key>{Key::GoTo, Key::Add, Key::Two, Key::Zero}
        << QStringLiteral("Error:\r\rNo source places this page prefix at step +0.1");
}

void MemoryToSourceTest::memoryTheImportCannotGiveBackChangesNothing() {
    QFETCH(QList<Key>, keys);
    QFETCH(QString, box);
    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(QStringLiteral("\tStop"));
    f.Run()->SetProgramMode(true);
    for (const Key key : keys) f.Run()->Press(CodeOf(key));
    QVERIFY(MemoryToSource(f));
    QCOMPARE(f.dialogs->Texts(QStringLiteral("error")), QStringList{box});
    QCOMPARE(f.EditorText(), QStringLiteral("\tStop"));
    QVERIFY(!f.Modified());
    QVERIFY(f.Caption() != kCaption);
}

HP9100_APP_TEST_MAIN(MemoryToSourceTest)
#include "MemoryToSourceTest.moc"
