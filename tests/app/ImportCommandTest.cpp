// File > Import over the real main window: each kind of file the system
// writes comes back as a new, changed source that F9 assembles to the same
// program, and a file that holds no program leaves the editor as it was.
#include <QPlainTextEdit>

#include "EditorFixture.h"
#include "assembler/Assembler.h"
#include "assembler/Diagnostics.h"
#include "export/CardFiles.h"
#include "export/ScrambledTextFile.h"
#include "import/ProgramFile.h"
#include "text/FileIO.h"
#include "text/Lines.h"

using hp9100::Answer;

namespace {

// Expected both when importing over changed text and when closing with an imported text still
// unsaved.
const QString kQuestion = QStringLiteral("File has changed\r\rSave changes?");
const QString kExamples = QStringLiteral(HP9100_EXAMPLES_DIR);

// The sample program whose card files lie beside it in examples/.
hp9100::AssemblyResult AngleTable() {
    // A failed read is not reported here: an empty text is assembled instead, so a caller that
    // depends on the program has to check the result.
    const hp9100::Result<std::string> source =
        hp9100::ReadFileBounded(std::string(HP9100_EXAMPLES_DIR) + "/angle_table.asm",
                                hp9100::kMaxSourceBytes, hp9100::FileKinds::RegularOnly);
    return hp9100::AssembleLines(hp9100::SplitLines(source.ok() ? source.value() : std::string()));
}

// The length is passed along, so a zero byte inside the data does not cut it short.
QByteArray Bytes(const std::string& bytes) {
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// A card file of the key codes, with no card names.
QByteArray CardFile(const std::vector<std::string>& codes) {
    // Built with the export code, which also writes codes that no key has, such as 41, so the rows
    // below can make well-formed card files that the import must turn down.
    return Bytes(
        hp9100::ScrambledBytes(hp9100::CardFileLines(hp9100::CardNamesData{}, codes)).value());
}

// Expected boxes take their wording from the program's own diagnostics, so a row checks which one
// is shown and a reworded text does not break it.
QString Text(hp9100::DiagnosticCode code) {
    return QString::fromStdString(std::string(hp9100::DiagnosticText(code)));
}

// A named source that was assembled, so that its listing, program and
// caption all show whether an import touched them.
QString OpenAssembledSource(EditorFixture& f) {
    // The path is returned because the tests compare it with the file name and the recent list
    // after the import.
    const QString path = f.WriteFile(QStringLiteral("prog.asm"), "top: 12\r\n\tgoto top");
    f.Open(path);
    f.Assemble();
    return path;
}

}  // namespace

// The tests queue the answers and file names in f.dialogs before they trigger the command, since
// the dialogs come up while the key press or menu action is still being handled. The save question
// takes its answer first, then the file dialog its name. Afterwards the text, caption, listing,
// program and recent list show whether the import replaced the source or left it alone.
class ImportCommandTest : public QObject {
    Q_OBJECT

private slots:
    void everyKindComesBackAsANewChangedSource_data();
    void everyKindComesBackAsANewChangedSource();
    void theSaveQuestionComesFirst_data();
    void theSaveQuestionComesFirst();
    void aFileWithoutAProgramChangesNothing_data();
    void aFileWithoutAProgramChangesNothing();
    void theCaptionNamesTheOriginUntilSaveOrNew();
};

void ImportCommandTest::everyKindComesBackAsANewChangedSource_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    const hp9100::AssemblyResult program = AngleTable();
    // The two card files are read from examples/, while the listing and digest are made here from
    // the assembled source. If angle_table.asm changes its key codes, the card files must be
    // written anew or the comparison after F9 fails.
    QTest::newRow("card file") << QStringLiteral("angle_table.mcf")
                               << EditorFixture::ReadFile(kExamples + "/angle_table.mcf");
    QTest::newRow("marked cards") << QStringLiteral("angle_table.ocf")
                                  << EditorFixture::ReadFile(kExamples + "/angle_table.ocf");
    QTest::newRow("listing") << QStringLiteral("angle.lst")
                             << Bytes(hp9100::JoinCrLf(program.listList));
    QTest::newRow("digest") << QStringLiteral("angle.txt")
                            << Bytes(hp9100::JoinCrLf(program.digestLines));
}

void ImportCommandTest::everyKindComesBackAsANewChangedSource() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    const hp9100::AssemblyResult original = AngleTable();
    // A sample that does not assemble or an example file that is missing stops the test here,
    // before empty results could be compared with each other.
    QVERIFY(original.ok());
    QVERIFY(!bytes.isEmpty());

    EditorFixture f;
    QVERIFY(f.Start());
    const QString source = OpenAssembledSource(f);
    // Lets the quiet period after opening prog.asm end, so that what is seen later comes from the
    // import.
    QVERIFY(f.WaitQuiet());
    const QString path = f.WriteFile(name, bytes);
    f.dialogs->openFileNames = {path};

    QTest::keyClick(f.Editor(), Qt::Key_I, Qt::ControlModifier);

    // Nothing had changed, so nothing was asked.
    QVERIFY(f.dialogs->messages.isEmpty());
    // Checked before first() is called, which needs a list that is not empty.
    QCOMPARE(f.dialogs->openRequests.size(), 1);
    const hp9100::FileDialogRequest& request = f.dialogs->openRequests.first();
    QCOMPARE(request.title, QStringLiteral("Import 9100B Program"));
    QCOMPARE(
        request.filters,
        (QStringList{QStringLiteral("Card and Listing Files (*.mcf *.ocf *.lst *.txt)"),
                     QStringLiteral("Card Files (*.mcf)"), QStringLiteral("Marked Cards (*.ocf)"),
                     QStringLiteral("Listings (*.lst)"), QStringLiteral("Digests (*.txt)"),
                     QStringLiteral("All Files (*)")}));
    QVERIFY(request.fileMustExist);

    // The same bytes go straight through the import code to get the expected lines. This shows
    // that the window passes them on unaltered; whether they are the right program is settled by
    // the key codes after F9.
    const hp9100::ImportResult imported =
        hp9100::ImportProgramFile(std::string_view(bytes.constData(), bytes.size()));
    QVERIFY(imported.ok());
    QCOMPARE(f.Lines(), imported.lines);
    // With no file name, the next save has to ask for one and cannot write over prog.asm or the
    // card file.
    QVERIFY(f.FileName().isEmpty());
    QCOMPARE(f.Caption(), QStringLiteral("9100B Code Editor [%1 (imported)]").arg(name));
    // The card file is no source: the recent list still holds only prog.asm.
    QCOMPARE(f.RecentFiles(), QStringList{source});
    // The listing and program belonged to prog.asm and would not match the imported text.
    QVERIFY(f.Listing().empty());
    QVERIFY(f.Program().empty());
    QCOMPARE(f.ViewerCaption(), QStringLiteral("9100B List Viewer []"));
    QVERIFY(f.ViewerText().isEmpty());
    // Changed, and still so once the quiet period after the replacement is over.
    QVERIFY(f.Modified());
    QVERIFY(f.WaitQuiet());
    QVERIFY(f.Modified());

    QTest::keyClick(f.Editor(), Qt::Key_F9);
    QVERIFY(f.dialogs->messages.isEmpty());
    // Compared by key codes: the imported text need not read like the original source, it must
    // give the same program.
    QCOMPARE(hp9100::ProgramKeyCodes(f.Program()), hp9100::ProgramKeyCodes(original.codeList));

    // Closing offers to save the imported text.
    f.dialogs->answers = {Answer::Cancel};
    // No question has come up before this point, so the list holds exactly the one asked on
    // closing. Cancel must leave the window open.
    f.Close();
    QCOMPARE(f.dialogs->Texts(QStringLiteral("question")), QStringList{kQuestion});
    QVERIFY(f.MainWindow()->isVisible());
}

void ImportCommandTest::theSaveQuestionComesFirst_data() {
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("dialogShown");
    // Cancel ends the command before a file is asked for; No goes on to the file dialog, which is
    // then cancelled in its turn.
    QTest::newRow("Cancel: no dialog") << Answer::Cancel << false;
    QTest::newRow("No, then the dialog cancelled") << Answer::No << true;
}

void ImportCommandTest::theSaveQuestionComesFirst() {
    QFETCH(Answer, answer);
    QFETCH(bool, dialogShown);

    EditorFixture f;
    QVERIFY(f.Start());
    const QString source = OpenAssembledSource(f);
    QVERIFY(f.WaitQuiet());
    // The typed letter makes the source a changed one; without it no question would be asked.
    QTest::keyClicks(f.Editor(), QStringLiteral("x"));
    const QString text = f.Text();
    f.dialogs->answers = {answer};
    // An empty name stands for a cancelled file dialog. In the Cancel row it is not used.
    f.dialogs->openFileNames = {QString()};

    // The shortcut has to work from the palette too, not just while the editor has the focus.
    f.Palette()->setFocus();
    QTest::keyClick(f.Palette(), Qt::Key_I, Qt::ControlModifier);

    QCOMPARE(f.dialogs->Texts(QStringLiteral("question")), QStringList{kQuestion});
    QCOMPARE(f.dialogs->openRequests.size(), dialogShown ? 1 : 0);
    QVERIFY(f.dialogs->unscripted.isEmpty());
    QCOMPARE(f.Text(), text);
    QVERIFY(f.Modified());
    QCOMPARE(f.FileName(), source);
    QCOMPARE(f.Caption(), QStringLiteral("9100B Code Editor [prog]"));
    // The program assembled before the letter was typed is still there: neither the edit nor the
    // abandoned import clears it.
    QVERIFY(!f.Program().empty());
}

void ImportCommandTest::aFileWithoutAProgramChangesNothing_data() {
    using hp9100::DiagnosticCode;
    QTest::addColumn<QByteArray>("bytes");  // a null array: no file at all
    QTest::addColumn<QString>("box");

    const QString error = QStringLiteral("Error:\r\r");
    QTest::newRow("a source") << QByteArray("\tStop\r\n\tEnd\r\n")
                              << error + Text(DiagnosticCode::ImportUnknownFile);
    // Written line by line instead of through CardFile, since the box names the line: "x" is the
    // sixth entry, and lines count from 1.
    QTest::newRow("a damaged card file")
        << Bytes(hp9100::ScrambledBytes({"", "", "0", "0", "12", "x"}).value())
        << error + Text(DiagnosticCode::ImportDamagedFile) +
               QStringLiteral(": line 6 of the card file is not a key code");
    // Steps count from 0, so 41, the third code, is step +0.2.
    QTest::newRow("a key code no key has")
        << CardFile({"1", "2", "41", "3"})
        << error + Text(DiagnosticCode::ImportUnusedCode) + QStringLiteral(" at step +0.2");

    // Every step faulty: the first ten are named, the rest counted.
    QString steps;
    // Gives +0.0 to +0.9, each with its own line break, so the count of the rest stands on a line
    // of its own.
    for (int step = 0; step < 10; ++step) {
        steps +=
            Text(DiagnosticCode::ImportUnusedCode) + QStringLiteral(" at step +0.%1\n").arg(step);
    }
    // All 392 codes are faulty: 10 are named and 392 - 10 = 382 are left to count.
    QTest::newRow("392 faulty steps") << CardFile(std::vector<std::string>(392, "41"))
                                      << error + steps + QStringLiteral("... and 382 more");

    // No step at all: the editor keeps its text rather than take an empty one.
    QTest::newRow("an empty file")
        << QByteArray("") << error + Text(DiagnosticCode::ImportNoProgram);
    QTest::newRow("blank lines") << QByteArray("\n  \r\n\t\n")
                                 << error + Text(DiagnosticCode::ImportNoProgram);
    // QByteArray() is null, while the QByteArray("") of the empty file is not; the test tells the
    // two rows apart by this. A file that cannot be opened has its own message, without the usual
    // heading.
    QTest::newRow("a file gone before it was read")
        << QByteArray() << QStringLiteral("ERROR: Failed to open program file\nno such file");
}

void ImportCommandTest::aFileWithoutAProgramChangesNothing() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, box);

    EditorFixture f;
    QVERIFY(f.Start());
    const QString source = OpenAssembledSource(f);
    QVERIFY(f.WaitQuiet());
    QTest::keyClicks(f.Editor(), QStringLiteral("x"));
    const QString text = f.Text();
    // Copied before the import and checked not to be empty, so that the comparison at the end
    // proves something.
    const std::vector<std::string> listing = f.Listing();
    QVERIFY(!listing.empty());
    // The changes are to be discarded: the user answers No.
    f.dialogs->answers = {Answer::No};
    // Asks isNull, not isEmpty: the empty file must really be written, with no bytes in it, and
    // only the null row gets a path where no file exists.
    f.dialogs->openFileNames = {bytes.isNull() ? f.Path(QStringLiteral("gone.mcf"))
                                               : f.WriteFile(QStringLiteral("prog.mcf"), bytes)};

    QTest::keyClick(f.Editor(), Qt::Key_I, Qt::ControlModifier);

    // Only error boxes are compared, because the save question is also among the messages.
    QCOMPARE(f.dialogs->Texts(QStringLiteral("error")), QStringList{box});
    // The editor keeps the text the user was ready to give up.
    QCOMPARE(f.Text(), text);
    QVERIFY(f.Modified());
    QCOMPARE(f.FileName(), source);
    QCOMPARE(f.Caption(), QStringLiteral("9100B Code Editor [prog]"));
    QCOMPARE(f.Listing(), listing);
    QCOMPARE(f.RecentFiles(), QStringList{source});
}

void ImportCommandTest::theCaptionNamesTheOriginUntilSaveOrNew() {
    EditorFixture f;
    QVERIFY(f.Start());
    const QString card = kExamples + "/angle_table.mcf";
    const QString origin = QStringLiteral("9100B Code Editor [angle_table.mcf (imported)]");
    // One name for each of the two imports below.
    f.dialogs->openFileNames = {card, card};
    QVERIFY(f.TriggerAction(QStringLiteral("File"), QStringLiteral("Import...")));
    QCOMPARE(f.Caption(), origin);

    // New, the imported text given up: an untitled source of its own.
    f.dialogs->answers = {Answer::No};
    // The imported text counts as changed although nothing was typed, so New asks and uses up the
    // one scripted answer.
    f.New();
    QCOMPARE(f.Caption(), QStringLiteral("9100B Code Editor []"));

    // New left an unchanged source, so this import asks nothing and no answer is queued for it.
    QVERIFY(f.TriggerAction(QStringLiteral("File"), QStringLiteral("Import...")));
    QCOMPARE(f.Caption(), origin);
    const QString imported = f.Text();
    const QString saved = f.Path(QStringLiteral("angle.v1.asm"));
    f.dialogs->saveFileNames = {saved};
    QTest::keyClick(f.Editor(), Qt::Key_F, Qt::ControlModifier);

    QCOMPARE(f.dialogs->saveRequests.size(), 1);
    // The suggested name is the card file's own path with .asm as its ending. The script picks
    // another name, so the sample source in examples/ is not overwritten.
    QCOMPARE(f.dialogs->saveRequests.first().presetName, kExamples + "/angle_table.asm");
    QCOMPARE(f.FileName(), saved);
    // The caption drops everything from the first dot on: "angle.v1.asm" shows as "angle", and the
    // "(imported)" mark is gone.
    QCOMPARE(f.Caption(), QStringLiteral("9100B Code Editor [angle]"));
    QVERIFY(!f.Modified());
    QCOMPARE(f.RecentFiles(), QStringList{saved});
    // The editor's text has plain \n line ends and the saved file \r\n; the replacement works on a
    // copy of the text.
    QCOMPARE(QString::fromUtf8(EditorFixture::ReadFile(saved)),
             QString(imported).replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
    QVERIFY(f.dialogs->unscripted.isEmpty());
}

HP9100_APP_TEST_MAIN(ImportCommandTest)
#include "ImportCommandTest.moc"
