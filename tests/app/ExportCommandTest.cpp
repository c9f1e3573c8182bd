// The Export command over the real main window: it asks for a saved source,
// assembles the editor's text, and its card-names dialog writes card files
// and a names file that hold what the dialog showed.
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <functional>

#include "EditorFixture.h"
#include "SaveDialogTestSupport.h"
#include "export/CardFiles.h"
#include "exporting/TsaveFM.h"
#include "text/TextHelpers.h"

using hp9100::test::ContainerLines;

namespace {

// A program of `steps` one-step statements.
QByteArray Program(int steps) {
    QByteArray text;
    for (int i = 0; i < steps; ++i) text += i % 2 ? "Shift Up\n" : "Pi\n";
    return text;
}

QString Today() { return QString::fromStdString(hp9100::TodayText()); }

// What the dialog showed when OK was pressed.
struct Shown {
    QString cardA, cardB, name, title, date;
    QStringList progList;
};

// Presses Ctrl+E and, when the export dialog comes up, lets `drive` work it
// like a user; a dialog still open afterwards is cancelled so that no test
// hangs on it. The dialog handed to `drive`, or null when none came up.
QPointer<TsaveFM> Export(EditorFixture& f, const std::function<void(TsaveFM&)>& drive) {
    QPointer<TsaveFM> seen;
    QTimer::singleShot(0, [&] {
        seen = qobject_cast<TsaveFM*>(QApplication::activeModalWidget());
        if (!seen) return;
        // A dialog counts as active as soon as it is up, being the main
        // window's own; the focus only moves to it a moment later.
        if (QTest::qWaitFor([&] { return QApplication::activeWindow() == seen; })) drive(*seen);
        if (seen && seen->isVisible()) seen->reject();
    });
    QTest::keyClick(f.Editor(), Qt::Key_E, Qt::ControlModifier);
    QCoreApplication::processEvents();
    return seen;
}

// A click near the left edge, where a box has its square and an edit its text.
void Click(QWidget* control) {
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(5, control->height() / 2));
}

void Type(QLineEdit* field, const QString& text) {
    Click(field);
    QTest::keyClicks(field, text);
}

// The 29 entries of each row of the marked cards, in row order, without the
// "-1" and "0" that open each row.
QStringList RowCodes(const QStringList& rows) {
    QStringList codes;
    for (const QString& row : rows) {
        QStringList entries = row.split(QLatin1Char('~'));
        if (entries.size() != 32 || entries.takeFirst() != "-1" || entries.takeFirst() != "0" ||
            entries.takeLast() != "")
            return {QStringLiteral("bad row: ") + row};
        codes += entries;
    }
    return codes;
}

}  // namespace

class ExportCommandTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }

    void needsASavedSource_data() {
        QTest::addColumn<bool>("saved");
        QTest::newRow("never saved") << false;
        QTest::newRow("file gone since") << true;
    }
    void needsASavedSource() {
        QFETCH(bool, saved);
        EditorFixture f;
        QVERIFY(f.Start());
        if (saved) {
            f.Open(f.WriteFile(QStringLiteral("prog.asm"), Program(3)));
            QVERIFY(QFile::remove(f.Path(QStringLiteral("prog.asm"))));
        } else {
            f.SetText(QString::fromLatin1(Program(3)));
        }
        f.dialogs->Clear();
        QVERIFY(!Export(f, [](TsaveFM&) {}));
        QCOMPARE(f.dialogs->messages,
                 (QList<ScriptedDialogs::Message>{
                     {"information", "Please save the text file before exporting"}}));
        // Not assembled.
        QVERIFY(f.Program().empty());
        QVERIFY(!QFile::exists(f.Path(QStringLiteral("prog.lst"))));
    }

    void nothingToExport() {
        EditorFixture f;
        QVERIFY(f.Start());
        f.Open(f.WriteFile(QStringLiteral("prog.asm"), "// nothing yet\n"));
        f.dialogs->Clear();
        QVERIFY(!Export(f, [](TsaveFM&) {}));
        QCOMPARE(
            f.dialogs->messages,
            (QList<ScriptedDialogs::Message>{{"information", "There is no file data to export"}}));
    }

    void assemblyErrorStopsTheExport() {
        EditorFixture f;
        QVERIFY(f.Start());
        f.Open(f.WriteFile(QStringLiteral("prog.asm"), "Pi\ngoto nowhere\n"));
        f.dialogs->Clear();
        QVERIFY(!Export(f, [](TsaveFM&) {}));
        QCOMPARE(f.dialogs->Texts(QStringLiteral("error")).size(), 1);
        QVERIFY(f.dialogs->Texts(QStringLiteral("information")).isEmpty());
        QVERIFY(!QFile::exists(f.Path(QStringLiteral("prog.cdf"))));
    }

    // The saved file has one step; the editor's changed text has 200, so
    // card B is needed. The files the dialog writes hold what it showed,
    // and the next export shows the same again.
    void exportWritesWhatTheDialogShowed() {
        EditorFixture f;
        QVERIFY(f.Start());
        f.Open(f.WriteFile(QStringLiteral("prog.old.asm"), "Stop\n"));
        f.Editor()->setPlainText(QString::fromLatin1(Program(200)));
        const QString viewerText = f.ViewerText();
        const QString viewerCaption = f.ViewerCaption();
        f.dialogs->Clear();

        Shown shown;
        const QPointer<TsaveFM> dialog = Export(f, [&](TsaveFM& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Card Names [prog]"));
            QVERIFY(d.cardbLabel->isEnabled());
            Type(d.cardaEdit, QStringLiteral("Loop A"));
            Type(d.cardbEdit, QStringLiteral("Loop B"));
            Click(d.cardbCB);
            Type(d.nameEdit, QStringLiteral("Sine"));
            Type(d.titleEdit, QStringLiteral("Table 1"));
            QTest::mouseClick(d.okSB, Qt::LeftButton);
            shown = {d.cardaEdit->text(), d.cardbEdit->text(), d.nameEdit->text(),
                     d.titleEdit->text(), d.dateEdit->text(),  {}};
            for (const std::string& code : d.ProgList())
                shown.progList << QString::fromStdString(code);
            QVERIFY(!d.isVisible());
        });
        QVERIFY(QTest::qWaitFor([&] { return dialog.isNull(); }));  // freed after the export
        QVERIFY(f.dialogs->messages.isEmpty());

        // The editor's text was assembled, listing files included; the
        // viewer was left alone.
        QCOMPARE(f.Program().size(), size_t{200});
        QStringList codes;
        for (const std::string& code : hp9100::ProgramKeyCodes(f.Program()))
            codes << QString::fromStdString(code);
        QCOMPARE(shown.progList, codes);
        QVERIFY(QFile::exists(f.Path(QStringLiteral("prog.old.lst"))));
        QCOMPARE(f.ViewerText(), viewerText);
        QCOMPARE(f.ViewerCaption(), viewerCaption);
        QVERIFY(!f.viewer->isVisible());

        QCOMPARE(shown.date, Today());
        QCOMPARE(ContainerLines(f.Path(QStringLiteral("prog.old.mcf"))),
                 QStringList({shown.cardA, shown.cardB, "0", "-1"}) + shown.progList);
        const QStringList marked = ContainerLines(f.Path(QStringLiteral("prog.old.ocf")));
        QCOMPARE(marked.mid(0, 5),
                 QStringList({shown.name, shown.title}) + shown.date.split(QLatin1Char('/')));
        QCOMPARE(marked.size(), 5 + 8);  // 200 steps fill 8 rows of 28
        // Each row holds 28 steps and then "0" up to 29 entries.
        QStringList expectedEntries;
        for (int row = 0; row < 8; ++row) {
            QStringList entries = shown.progList.mid(row * 28, 28);
            while (entries.size() < 29) entries << QStringLiteral("0");
            expectedEntries += entries;
        }
        QCOMPARE(RowCodes(marked.mid(5)), expectedEntries);
        QCOMPARE(ContainerLines(f.Path(QStringLiteral("prog.old.cdf"))),
                 QStringList({"-1", shown.cardA, shown.cardB, "0", "-1", "-1", shown.name,
                              shown.title, shown.date}));

        const QPointer<TsaveFM> again = Export(f, [&](TsaveFM& d) {
            QCOMPARE(d.cardaEdit->text(), shown.cardA);
            QCOMPARE(d.cardbEdit->text(), shown.cardB);
            QVERIFY(d.saveCardCB->isChecked() && d.saveMarkCB->isChecked());
            QVERIFY(!d.cardaCB->isChecked() && d.cardbCB->isChecked());
            QCOMPARE(d.nameEdit->text(), shown.name);
            QCOMPARE(d.titleEdit->text(), shown.title);
            QCOMPARE(d.dateEdit->text(), shown.date);
            QTest::mouseClick(d.canSB, Qt::LeftButton);
        });
        QVERIFY(QTest::qWaitFor([&] { return again.isNull(); }));
    }

    // A source saved as "prog.mcf" would be lost to its own card file: OK
    // tells why nothing was written, and the source stays as it was.
    void exportNeverWritesOverTheSource() {
        EditorFixture f;
        QVERIFY(f.Start());
        const QString path = f.WriteFile(QStringLiteral("prog.mcf"), Program(3));
        f.Open(path);
        f.dialogs->Clear();
        const QPointer<TsaveFM> dialog = Export(f, [&](TsaveFM& d) {
            Type(d.cardaEdit, QStringLiteral("Loop A"));  // ticks "Card File"
            Type(d.nameEdit, QStringLiteral("Sine"));     // ticks "Marked Cards"
            QTest::mouseClick(d.okSB, Qt::LeftButton);
        });
        QVERIFY(QTest::qWaitFor([&] { return dialog.isNull(); }));
        QCOMPARE(f.dialogs->Texts(QStringLiteral("error")),
                 QStringList{QStringLiteral("ERROR: Failed to save Card File\n"
                                            "prog.mcf is the source file itself; it was left as "
                                            "it was")});
        QCOMPARE(EditorFixture::ReadFile(path), Program(3));
        for (const char* extension : {"ocf", "cdf"})
            QVERIFY(!QFile::exists(f.Path(QStringLiteral("prog.") + QLatin1String(extension))));
    }

    // A short program leaves card B's label grey; Cancel writes no card file.
    void cancelledExportWritesNoCardFile() {
        EditorFixture f;
        QVERIFY(f.Start());
        f.Open(f.WriteFile(QStringLiteral("prog.asm"), Program(196)));
        bool labelEnabled = true;
        const QPointer<TsaveFM> dialog = Export(f, [&](TsaveFM& d) {
            labelEnabled = d.cardbLabel->isEnabled();
            Type(d.cardaEdit, QStringLiteral("Loop A"));
            QTest::mouseClick(d.canSB, Qt::LeftButton);
        });
        QVERIFY(QTest::qWaitFor([&] { return dialog.isNull(); }));
        QVERIFY(!labelEnabled);
        for (const char* extension : {"mcf", "ocf", "cdf"})
            QVERIFY(!QFile::exists(f.Path(QStringLiteral("prog.") + QLatin1String(extension))));
    }
};

HP9100_APP_TEST_MAIN(ExportCommandTest)
#include "ExportCommandTest.moc"
