// The calculator's memory between sessions, over the real main window: the
// memory, registers, flag, switches and wheel come back at the next start
// (and the speed, from the settings file) with X, Y and Z 0 as at power-on;
// the program kept in memory is not read in again, so its data stays, while
// another program writes registers 0-d of both pages; the memory is written
// soon after it changes, not only at the end; and a place that holds no
// memory file is told of once and left exactly as it is.
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>

#include "EditorFixture.h"
#include "FileSnapshot.h"
#include "calculator/MachineDisplay.h"
#include "run/PanelInputs.h"
#include "run/ProgramRun.h"
#include "run/RegistersView.h"
#include "run/RunPanel.h"
#include "window/CalculatorMemory.h"
#include "window/EditorConfig.h"

namespace {

bool WaitStopped(EditorFixture& f) {
    return QTest::qWaitFor([&] { return !f.Run()->running(); }, 5000);
}

QString Value(const hp9100::calc::Decimal& value) {
    return QString::fromStdString(hp9100::calc::ValueText(value));
}

// Double-clicks the row of register `index` (page * 16 + register) and types `number`.
void GiveRegister(EditorFixture& f, int index, const QString& number) {
    hp9100::RegistersView* registers = f.RunPanel()->registers;
    QTableWidgetItem* cell = registers->item(index, hp9100::RegistersView::kUseColumn);
    registers->scrollToItem(cell);
    const QPoint centre = registers->visualItemRect(cell).center();
    QTest::mouseClick(registers->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(registers->viewport(), Qt::LeftButton, {}, centre);
    QLineEdit* editor = f.RunPanel()->inputs->Editor();
    QVERIFY(editor != nullptr);
    QTest::keyClicks(editor, number);
    QTest::keyClick(editor, Qt::Key_Return);
}

const QString kProgram = QStringLiteral("\t7\n\tx->[5]\n\tSet Flag\n\tEnd");

enum class Planted { LinkToText, LinkToMemory, Fifo, Folder, Text, DamagedState, Large };

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

const QByteArray kPrecious = "a user's own notes\nline two\n";

void Plant(Planted kind, const QString& path, const QString& target) {
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    const QByteArray name = QFile::encodeName(path);
    const QByteArray state = QByteArray::fromStdString(hp9100::calc::StateText({}));
    switch (kind) {
        case Planted::LinkToText:
            Write(target, kPrecious);
            QCOMPARE(::symlink(QFile::encodeName(target).constData(), name.constData()), 0);
            break;
        case Planted::LinkToMemory:
            Write(target, state);
            QCOMPARE(::symlink(QFile::encodeName(target).constData(), name.constData()), 0);
            break;
        case Planted::Fifo:
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);
            break;
        case Planted::Folder:
            QVERIFY(QDir().mkdir(path));
            break;
        case Planted::Text:
            Write(path, kPrecious);
            break;
        case Planted::DamagedState:
            // A state file someone edited by hand and got wrong.
            Write(path, QByteArray(state).replace("flag=0", "flag=yes"));
            break;
        case Planted::Large:
            Write(path, state + QByteArray(20000, '#'));
            break;
    }
}

}  // namespace

Q_DECLARE_METATYPE(Planted)

class CalculatorMemoryTest : public QObject {
    Q_OBJECT

private slots:
    void memoryIsKeptFromOneSessionToTheNext();
    void memoryIsWrittenSoonAfterItChanges();
    void aPlaceThatHoldsNoMemoryFileIsLeftAlone_data();
    void aPlaceThatHoldsNoMemoryFileIsLeftAlone();
};

void CalculatorMemoryTest::memoryIsKeptFromOneSessionToTheNext() {
    EditorFixture f;
    QVERIFY(f.Start());
    QVERIFY(f.TriggerAction(QStringLiteral("Run"), QStringLiteral("Calculator Panel")));
    f.SetText(kProgram);
    QTest::keyClick(f.Editor(), Qt::Key_F8);
    QVERIFY(WaitStopped(f));
    // Data by hand: in a row the program leaves free, and in (-)e.
    GiveRegister(f, 9, QStringLiteral("42"));
    GiveRegister(f, 16 + 14, QStringLiteral("-2.5"));
    hp9100::RunPanel* panel = f.RunPanel();
    QTest::mouseClick(panel->fixedSwitch->button(1), Qt::LeftButton);
    panel->wheel->setValue(3);
    QTest::mouseClick(panel->angleSwitch->button(1), Qt::LeftButton);
    panel->speedChoice->setCurrentIndex(1);
    QCOMPARE(Value(f.Run()->machine().x()), QStringLiteral("7.00000000000e+00"));
    f.Destroy();

    const QString place = hp9100::CalculatorMemoryPath();
    QCOMPARE(QFileInfo(place).absolutePath(), QFileInfo(hp9100::EditorConfigPath()).absolutePath());
    struct stat info {};
    QCOMPARE(::lstat(QFile::encodeName(place).constData(), &info), 0);
    QCOMPARE(info.st_mode & 07777, mode_t{0600});
    const QByteArray kept = EditorFixture::ReadFile(place);
    QVERIFY2(kept.startsWith("hp9100b-state 1\nR+0=codes 07 23 05 54 46 00") &&
                 kept.contains("\nR+5=7.00000000000e+00\n") &&
                 kept.contains("\nR+9=4.20000000000e+01\n") &&
                 kept.contains("\nR-e=-2.50000000000e+00\n") && kept.contains("\nflag=1\n") &&
                 kept.contains("\ndisplay=fixed\nwheel=3\nangle=radians\n"),
             kept.constData());

    QVERIFY(f.Start());
    QVERIFY(f.dialogs->messages.isEmpty());
    const hp9100::calc::Machine& machine = f.Run()->machine();
    QCOMPARE(Value(machine.Register(0, 5)), QStringLiteral("7.00000000000e+00"));
    QCOMPARE(Value(machine.Register(0, 9)), QStringLiteral("4.20000000000e+01"));
    QCOMPARE(Value(machine.Register(1, 14)), QStringLiteral("-2.50000000000e+00"));
    QVERIFY(machine.flag());
    QCOMPARE(machine.CodeAt(1), 19);  // X->[], octal 23
    // As at power-on: X, Y and Z are 0, the counter at +0.0.
    for (const hp9100::calc::Decimal* value : {&machine.x(), &machine.y(), &machine.z()})
        QCOMPARE(Value(*value), QStringLiteral("0.00000000000e+00"));
    QCOMPARE(machine.counter(), 0);
    panel = f.RunPanel();
    QVERIFY(panel->fixedSwitch->button(1)->isChecked());
    QCOMPARE(panel->wheel->value(), 3);
    QVERIFY(panel->angleSwitch->button(1)->isChecked());
    QVERIFY(machine.fixed() && machine.wheel() == 3 &&
            machine.angleUnit() == hp9100::calc::AngleUnit::Radians);
    QCOMPARE(panel->speedChoice->currentIndex(), 1);
    QVERIFY(f.Run()->speed() == hp9100::ProgramRun::Speed::Calculator);

    // The same program in the editor is the one memory holds: not read in
    // again, so the data given by hand stays.
    f.SetText(kProgram);
    QTest::keyClick(f.Editor(), Qt::Key_F10);
    QCOMPARE(Value(machine.Register(0, 9)), QStringLiteral("4.20000000000e+01"));
    QCOMPARE(f.Run()->CurrentBlock(), 1);
    // Another program is read in as a card is: registers 0-d of both pages
    // take its steps; e, f, X, Y and Z keep their values.
    QCOMPARE(Value(machine.x()), QStringLiteral("7.00000000000e+00"));
    f.SetText(QStringLiteral("\t8\n\tEnd"));
    QTest::keyClick(f.Editor(), Qt::Key_F10);  // End, at +0.1
    QVERIFY(!machine.HoldsNumber(0, 9));
    QVERIFY(!machine.HoldsNumber(0, 5));
    QCOMPARE(Value(machine.Register(1, 14)), QStringLiteral("-2.50000000000e+00"));
    QCOMPARE(Value(machine.x()), QStringLiteral("7.00000000000e+00"));
    QVERIFY(f.dialogs->unscripted.isEmpty());
}

// A kill loses no more than the last few seconds: a step, a value or a
// switch is on disk soon after, without closing the editor.
void CalculatorMemoryTest::memoryIsWrittenSoonAfterItChanges() {
    EditorFixture f;
    QVERIFY(f.Start());
    const QString place = hp9100::CalculatorMemoryPath();
    QVERIFY(!QFile::exists(place));
    f.SetText(kProgram);
    QTest::keyClick(f.Editor(), Qt::Key_F10);
    QTest::keyClick(f.Editor(), Qt::Key_F10);
    QTest::keyClick(f.Editor(), Qt::Key_F10);
    QTRY_VERIFY_WITH_TIMEOUT(EditorFixture::ReadFile(place).contains("\nR+5=7.00000000000e+00\n"),
                             10000);
    QTest::mouseClick(f.RunPanel()->angleSwitch->button(1), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(EditorFixture::ReadFile(place).contains("\nangle=radians\n"), 10000);
    // Something else takes the place during the session: told once, left alone.
    QVERIFY(QFile::remove(place));
    const QString target = f.Path(QStringLiteral("precious.txt"));
    Plant(Planted::LinkToText, place, target);
    const QString before = Snapshot(place);
    QTest::mouseClick(f.RunPanel()->angleSwitch->button(0), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(f.dialogs->Texts(QStringLiteral("error")).size(), 1, 10000);
    QVERIFY2(f.dialogs->Texts(QStringLiteral("error")).first().contains("is a symbolic link"),
             qPrintable(f.dialogs->Texts(QStringLiteral("error")).first()));
    QTest::mouseClick(f.RunPanel()->angleSwitch->button(1), Qt::LeftButton);
    f.Destroy();
    QCOMPARE(Snapshot(place), before);
    QCOMPARE(EditorFixture::ReadFile(target), kPrecious);
}

void CalculatorMemoryTest::aPlaceThatHoldsNoMemoryFileIsLeftAlone_data() {
    QTest::addColumn<Planted>("kind");
    QTest::addColumn<QString>("says");
    QTest::newRow("a link to a user's text") << Planted::LinkToText << "is a symbolic link";
    QTest::newRow("a link to a memory file") << Planted::LinkToMemory << "is a symbolic link";
    QTest::newRow("a pipe") << Planted::Fifo << "is not a regular file";
    QTest::newRow("a folder") << Planted::Folder << "is not a regular file";
    QTest::newRow("a user's text") << Planted::Text << "is not a calculator's memory file";
    QTest::newRow("a state file edited wrong")
        << Planted::DamagedState << "is not a calculator's memory file";
    QTest::newRow("a file too large") << Planted::Large << "is not a calculator's memory file";
}

void CalculatorMemoryTest::aPlaceThatHoldsNoMemoryFileIsLeftAlone() {
    QFETCH(Planted, kind);
    QFETCH(QString, says);
    EditorFixture f;
    const QString place = hp9100::CalculatorMemoryPath();
    const QString target = f.Path(QStringLiteral("precious.txt"));
    Plant(kind, place, target);
    const QString before = Snapshot(place);
    const QString targetBefore = Snapshot(target);

    // The window comes up (a pipe does not hold it) with memory empty.
    QVERIFY(f.Start());
    const QStringList errors = f.dialogs->Texts(QStringLiteral("error"));
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains(QLatin1Char('"') + place + QLatin1Char('"')) &&
                 errors.first().contains(says) && errors.first().contains("left as it is") &&
                 errors.first().contains("memory empty"),
             qPrintable(errors.first()));
    QVERIFY(!f.Run()->machine().WrittenAt(0));
    // The calculator runs and changes; nothing more is said, and nothing written.
    f.SetText(kProgram);
    QTest::keyClick(f.Editor(), Qt::Key_F8);
    QVERIFY(WaitStopped(f));
    f.Activate();
    f.Destroy();
    QCOMPARE(Snapshot(place), before);
    QCOMPARE(Snapshot(target), targetBefore);
}

HP9100_APP_TEST_MAIN(CalculatorMemoryTest)
#include "CalculatorMemoryTest.moc"
