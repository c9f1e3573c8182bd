// Run > Save State... and Load State... over the real main window: the state
// goes to the file chosen, in the manual's format, and comes back whole (the
// switches on the panel too, the history and the tape afresh); never over
// the source; a file that holds no state is refused with its name and the
// reason, and nothing of it is loaded.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QDir>
#include <QSpinBox>

#include "EditorFixture.h"
#include "calculator/MachineDisplay.h"
#include "calculator/StateFile.h"
#include "run/ProgramRun.h"
#include "run/RunPanel.h"

namespace {

bool WaitStopped(EditorFixture& f) {
    return QTest::qWaitFor([&] { return !f.Run()->running(); }, 5000);
}

QString Value(const hp9100::calc::Decimal& value) {
    return QString::fromStdString(hp9100::calc::ValueText(value));
}

QString StateNow(EditorFixture& f) {
    return QString::fromStdString(
        hp9100::calc::StateText(hp9100::calc::StateOf(f.Run()->machine())));
}

// Stores 5 into (-)e, sets the flag and prints; the panel's switches to
// FIXED 3 and RAD.
void SetUpAState(EditorFixture& f) {
    QVERIFY(f.TriggerAction(QStringLiteral("Run"), QStringLiteral("Calculator Panel")));
    f.SetText(QStringLiteral("\t5\n\tx->[-e]\n\tSet Flag\n\tPrint Space\n\tEnd"));
    QTest::keyClick(f.Editor(), Qt::Key_F8);
    QVERIFY(WaitStopped(f));
    hp9100::RunPanel* panel = f.RunPanel();
    QTest::mouseClick(panel->fixedSwitch->button(1), Qt::LeftButton);
    panel->wheel->setValue(3);
    QTest::mouseClick(panel->angleSwitch->button(1), Qt::LeftButton);
}

}  // namespace

class StateCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void aSavedStateLoadsBackWhole();
    void neverOverTheSource();
    void aFileThatHoldsNoStateIsRefused_data();
    void aFileThatHoldsNoStateIsRefused();
};

void StateCommandsTest::aSavedStateLoadsBackWhole() {
    EditorFixture f;
    QVERIFY(f.Start());
    SetUpAState(f);
    const QString saved = f.Path(QStringLiteral("run.state"));
    f.dialogs->saveFileNames = {saved};
    QVERIFY(f.TriggerAction(QStringLiteral("Run"), QStringLiteral("Save State...")));
    QCOMPARE(f.dialogs->saveRequests.size(), 1);
    const hp9100::FileDialogRequest& asked = f.dialogs->saveRequests.first();
    QCOMPARE(asked.title, QStringLiteral("Save State"));
    QCOMPARE(asked.defaultSuffix, QStringLiteral("state"));
    QVERIFY(asked.confirmOverwrite);
    const QStringList lines = QString::fromUtf8(EditorFixture::ReadFile(saved)).split('\n');
    QCOMPARE(lines.size(), 1 + 32 + 9 + 1);  // the last line break ends the file
    QCOMPARE(lines.first(), QStringLiteral("hp9100b-state 1"));
    for (const char* line : {"R+0=codes 05 23 34 12 54 45 46 00 00 00 00 00 00 00",
                             "R-e=5.00000000000e+00", "X=5.00000000000e+00", "flag=1",
                             "counter=+0.0", "display=fixed", "wheel=3", "angle=radians"}) {
        QVERIFY2(lines.contains(QLatin1String(line)), line);
    }

    // Everything else: cleared, stepped, switched back.
    const QString before = StateNow(f);
    f.Run()->Press(hp9100::CodeOf(hp9100::Key::Clear));
    QTest::keyClick(f.Editor(), Qt::Key_F10);
    hp9100::RunPanel* panel = f.RunPanel();
    QTest::mouseClick(panel->fixedSwitch->button(0), Qt::LeftButton);
    QTest::mouseClick(panel->angleSwitch->button(0), Qt::LeftButton);
    QVERIFY(StateNow(f) != before);
    QVERIFY(f.Run()->history().size() > 0);

    f.dialogs->openFileNames = {saved};
    QVERIFY(f.TriggerAction(QStringLiteral("Run"), QStringLiteral("Load State...")));
    QVERIFY(f.dialogs->openRequests.first().fileMustExist);
    QCOMPARE(StateNow(f), before);
    QCOMPARE(Value(f.Run()->machine().Register(1, 14)), QStringLiteral("5.00000000000e+00"));
    QVERIFY(f.Run()->machine().flag());
    // The panel shows the switches of the state, the history and the tape start again.
    QVERIFY(panel->fixedSwitch->button(1)->isChecked());
    QCOMPARE(panel->wheel->value(), 3);
    QVERIFY(panel->angleSwitch->button(1)->isChecked());
    QCOMPARE(panel->DisplayLines().value(2), QStringLiteral("         5.000     "));
    QCOMPARE(f.Run()->history().size(), std::uint64_t{0});
    QCOMPARE(panel->TapeText(), QString());
    QCOMPARE(f.Run()->lastHaltText(), QStringLiteral("State loaded from run.state"));
    // Memory holds the source's program: Step goes on from the state, with
    // its band, and nothing is read in over it.
    QTest::keyClick(f.Editor(), Qt::Key_F10);
    QCOMPARE(Value(f.Run()->machine().Register(1, 14)), QStringLiteral("5.00000000000e+00"));
    QCOMPARE(f.Run()->CurrentBlock(), 1);
    QVERIFY(f.dialogs->unscripted.isEmpty());
}

void StateCommandsTest::neverOverTheSource() {
    EditorFixture f;
    QVERIFY(f.Start());
    const QByteArray text = "\t5\n\tEnd\n";
    const QString source = f.WriteFile(QStringLiteral("prog.asm"), text);
    f.Open(source);
    QVERIFY(f.WaitQuiet());
    f.dialogs->saveFileNames = {source};
    QVERIFY(f.TriggerAction(QStringLiteral("Run"), QStringLiteral("Save State...")));
    QCOMPARE(f.dialogs->Texts(QStringLiteral("error")),
             QStringList{QStringLiteral("The state was not saved to \"") + source +
                         QStringLiteral("\":\nit is the source file itself")});
    QCOMPARE(EditorFixture::ReadFile(source), text);
}

void StateCommandsTest::aFileThatHoldsNoStateIsRefused_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");  // written there; empty: nothing, or a folder
    QTest::addColumn<QString>("reason");
    const QByteArray state = QByteArray::fromStdString(hp9100::calc::StateText({}));
    QByteArray badFlag = state;
    badFlag.replace("flag=0\n", "flag=2\n");
    QByteArray cut = state.left(state.indexOf("Y="));
    QTest::newRow("a text")
        << "notes.txt" << QByteArray("my notes\n")
        << "line 1: not a state file: the first line is not \"hp9100b-state 1\"";
    QTest::newRow("a flag of 2") << "flag.state" << badFlag
                                 << "line 37: flag= is 0 or 1, not \"2\"";
    QTest::newRow("a file cut short")
        << "cut.state" << cut << "line 34: the file ends before the line Y=, after this one";
    QTest::newRow("too large") << "large.state" << QByteArray(9000, '#')
                               << "too large (more than 8 KiB)";
    QTest::newRow("missing") << "gone.state" << QByteArray() << "no such file";
    QTest::newRow("a folder") << "folder.state" << QByteArray() << "is a directory";
}

void StateCommandsTest::aFileThatHoldsNoStateIsRefused() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    EditorFixture f;
    QVERIFY(f.Start());
    SetUpAState(f);
    QString path = f.Path(name);
    if (!bytes.isEmpty()) path = f.WriteFile(name, bytes);
    if (name.startsWith(QStringLiteral("folder"))) QVERIFY(QDir().mkdir(path));
    const QString before = StateNow(f);
    const std::uint64_t steps = f.Run()->history().size();
    f.dialogs->openFileNames = {path};
    QVERIFY(f.TriggerAction(QStringLiteral("Run"), QStringLiteral("Load State...")));
    QCOMPARE(f.dialogs->Texts(QStringLiteral("error")),
             QStringList{QStringLiteral("The state file \"") + path +
                         QStringLiteral("\" was not loaded:\n") + reason});
    QCOMPARE(StateNow(f), before);
    QCOMPARE(f.Run()->history().size(), steps);
    QVERIFY(f.RunPanel()->TapeText().size() > 0);
}

HP9100_APP_TEST_MAIN(StateCommandsTest)
#include "StateCommandsTest.moc"
