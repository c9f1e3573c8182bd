// A names file that exists but cannot be opened for reading, met by the
// Export command of the real main window: the card-names dialog says why
// through the window's dialogs and the export goes on. Root opens every file
// whatever its mode, so this suite gives up root before anything else.
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

#include "EditorFixture.h"
#include "SaveDialogTestSupport.h"
#include "exporting/TsaveFM.h"
#include "text/TextHelpers.h"

using hp9100::test::ContainerLines;
using hp9100::test::StoreContainerLines;

class UnreadableFilesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(geteuid() != 0, "the suite must not run as root"); }

    void namesFileThatCannotBeOpened() {
        EditorFixture f;
        QVERIFY(f.Start());
        f.Open(f.WriteFile(QStringLiteral("prog.asm"), "Pi\nStop\n"));
        const QString names = f.Path(QStringLiteral("prog.cdf"));
        QVERIFY(StoreContainerLines(names, {"-1", "Stored A", "", "0", "0", "0", "", "", ""}));
        QVERIFY(QFile::setPermissions(names, {}));
        QFile probe(names);
        QVERIFY(!probe.open(QIODevice::ReadOnly));
        f.dialogs->Clear();

        QPointer<TsaveFM> seen;
        bool cameUp = false;
        QStringList shownWhenUp;
        QTimer::singleShot(0, [&] {
            seen = qobject_cast<TsaveFM*>(QApplication::activeModalWidget());
            if (!seen) return;
            cameUp = true;
            if (QTest::qWaitFor([&] { return !f.dialogs->messages.isEmpty(); })) {
                TsaveFM& d = *seen;
                shownWhenUp = {d.saveCardCB->isChecked() ? "ticked" : "unticked",
                               d.cardaEdit->text(), d.dateEdit->text()};
                // The user goes on and exports.
                QTest::mouseClick(d.cardaEdit, Qt::LeftButton, {}, QPoint(5, 10));
                QTest::keyClicks(d.cardaEdit, QStringLiteral("Loop"));
                QTest::mouseClick(d.okSB, Qt::LeftButton);
            }
            if (seen && seen->isVisible()) seen->reject();
        });
        QTest::keyClick(f.Editor(), Qt::Key_E, Qt::ControlModifier);
        QCoreApplication::processEvents();

        QVERIFY(cameUp);
        // Why the stored entries are missing, and then why they are not
        // replaced: a file the user may not write is left alone.
        QCOMPARE(
            f.dialogs->messages,
            (QList<ScriptedDialogs::Message>{
                {"error", QStringLiteral("Cannot open the file \"%1\" for reading: "
                                         "Permission denied")
                              .arg(names)},
                {"error", "ERROR: Failed to save names data file\n" + QFileInfo(names).fileName() +
                              ": the file may not be written"}}));
        // The dialog started as for a source without a names file.
        QCOMPARE(shownWhenUp, QStringList({"unticked", "Optional",
                                           QString::fromStdString(hp9100::TodayText())}));
        QCOMPARE(ContainerLines(f.Path(QStringLiteral("prog.mcf"))).mid(0, 2),
                 QStringList({"Loop", ""}));
        QCOMPARE(QFile::permissions(names), QFile::Permissions());
    }
};

int main(int argc, char** argv) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 90;
    EditorApplication app(argc, argv);
    UnreadableFilesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "UnreadableFilesTest.moc"
