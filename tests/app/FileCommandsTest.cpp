// New, Open, Save, Save As and the question before discarding changes: what
// each asks, what it writes, and the state it leaves behind.
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QDir>
#include <QPlainTextEdit>
#include <QProcess>

#include "EditorFixture.h"
#include "text/FileIO.h"
#include "text/Lines.h"
#include "text/SourceDecoding.h"
#include "text/SourceText.h"

using hp9100::Answer;

namespace {

// Runs the editor's file commands through an EditorFixture and checks the messages, the window
// state and the bytes on disk. The dialogs are scripted: a test queues answers and paths in
// f.dialogs before it gives a command, and afterwards reads there which questions, errors and file
// requests came up. Tests that type after loading a file call WaitQuiet first and then expect the
// keystroke to mark the text as modified. One test needs a user other than root, and for that main
// can give up root in a second copy of the program.
const QString kQuestion = QStringLiteral("File has changed\r\rSave changes?");
// Open and Save must offer the same filters, so both request checks compare with this list.
const QStringList kFilters = {QStringLiteral("Source Files (*.asm)"),
                              QStringLiteral("All Files (*)")};
// This is the first line of the error box; the reason follows after a line break, so tests append
// "\n" and the reason they expect.
const QString kOpenFailed = QStringLiteral("ERROR: Failed to open program file");
const QString kSaveFailed = QStringLiteral("ERROR: Failed to save program file");

// Set for the copy of this program that a test runs without root (see main).
constexpr char kAsNobody[] = "HP9100_TEST_AS_NOBODY";

}  // namespace

// A slot whose name ends in _data fills the table for the slot of the same name, which Qt Test
// then runs once for each row. Tests build their own fixture, so none relies on state that an
// earlier one left behind.
class FileCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void askSaveChanges_data();
    void askSaveChanges();
    void newAnsweredNoEmptiesEverything();
    void newAnsweredCancelChangesNothing();
    void openUsesItsDialogAndResetsTheState();
    void openOfAMissingFileChangesNothing();
    void openOfAFileTheEditorCannotTakeChangesNothing_data();
    void openOfAFileTheEditorCannotTakeChangesNothing();
    void editorReadsAFileAsTheCommandLineDoes_data();
    void editorReadsAFileAsTheCommandLineDoes();
    void unicodeLineSeparatorsOpenAsLines();
    void saveOfAnUntitledSourceAsksForAPath();
    void plainSaveKeepsTheRecentOrder();
    void saveAsPromotesEvenTheSameFile();
    void failedSaveKeepsTheStateAndTheOldFile();
    void saveKeepsEveryNameAndTheModeOfTheFile();
    void saveIntoAFolderThatTakesNoNewFileKeepsTheText();
    void cancelledDialogsChangeNothing();
    void sourceRoundTripsByteForByte_data();
    void sourceRoundTripsByteForByte();
    void newSourceKeepsTheEncodingOfTheLastLoad();
    void latin1SourceThatGainsOtherCharactersIsSavedAsUtf8();
};

// The result column is the return value: true lets the caller go on and drop the text, false must
// stop it. An empty string in savePaths stands for a cancelled save dialog, and written tells
// whether the new text reached the disk.
void FileCommandsTest::askSaveChanges_data() {
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("named");
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<QStringList>("savePaths");
    QTest::addColumn<bool>("result");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("written");

    QTest::newRow("unchanged: no question")
        << false << false << QList<Answer>{} << QStringList{} << true << false << false;
    // No returns true like a successful save, but nothing is written.
    QTest::newRow("No discards") << true << false << QList<Answer>{Answer::No} << QStringList{}
                                 << true << true << false;
    QTest::newRow("Cancel keeps") << true << true << QList<Answer>{Answer::Cancel} << QStringList{}
                                  << false << true << false;
    // Yes alone is not enough: when the path dialog is cancelled the text is still unsaved, so the
    // result must be false.
    QTest::newRow("Yes, untitled, dialog cancelled")
        << true << false << QList<Answer>{Answer::Yes} << QStringList{QString()} << false << true
        << false;
    QTest::newRow("Yes, untitled, path chosen")
        << true << false << QList<Answer>{Answer::Yes} << QStringList{QStringLiteral("new.asm")}
        << true << true << true;
    // No save path is queued, because a source that has a file is written there without asking for
    // one.
    QTest::newRow("Yes, named: saved in place")
        << true << true << QList<Answer>{Answer::Yes} << QStringList{} << true << true << true;
}

void FileCommandsTest::askSaveChanges() {
    QFETCH(bool, modified);
    QFETCH(bool, named);
    QFETCH(QList<Answer>, answers);
    QFETCH(QStringList, savePaths);
    QFETCH(bool, result);
    QFETCH(bool, asked);
    QFETCH(bool, written);

    EditorFixture f;
    QVERIFY(f.Start());
    // The old content differs from the text set below, so finding "\tStop" in the file later
    // proves that a save took place.
    const QString path = named ? f.WriteFile(QStringLiteral("old.asm"), "old") : QString();
    if (named) {
        f.Open(path);
        QVERIFY(f.WaitQuiet());
    }
    f.SetText(QStringLiteral("\tStop"));
    // The flag is set by hand after the text, so the row alone decides whether the source counts
    // as changed. In the first row the text is not empty, yet a cleared flag means no question.
    f.SetModified(modified);
    f.dialogs->answers = answers;
    for (const QString& name : savePaths) {
        // An empty name is passed on as it is, since f.Path would turn it into the path of the
        // test folder and the dialog would no longer count as cancelled.
        f.dialogs->saveFileNames.append(name.isEmpty() ? name : f.Path(name));
    }

    QCOMPARE(f.AskSaveChanges(), result);
    QCOMPARE(f.dialogs->Texts(QStringLiteral("question")),
             asked ? QStringList{kQuestion} : QStringList{});
    QVERIFY(f.dialogs->unscripted.isEmpty());
    // Untitled rows look at new.asm even when nothing should be written; the comparison below must
    // then come out false.
    const QString target = named ? path : f.Path(QStringLiteral("new.asm"));
    QCOMPARE(EditorFixture::ReadFile(target) == "\tStop", written);
    // Only a write clears the flag. After No it is still set, so dropping the text is left to the
    // caller.
    QCOMPARE(f.Modified(), modified && !written);
}

void FileCommandsTest::newAnsweredNoEmptiesEverything() {
    EditorFixture f;
    QVERIFY(f.Start());
    const QString path = f.WriteFile(QStringLiteral("prog.asm"), "\tStop");
    f.Open(path);
    // The listing must hold something before New, or finding it empty afterwards would prove
    // nothing.
    f.Assemble();
    QVERIFY(!f.Listing().empty());
    QVERIFY(f.WaitQuiet());
    // This keystroke makes the source modified, which is what brings up the question answered with
    // No below.
    QTest::keyClicks(f.Editor(), QStringLiteral("x"));
    // The focus is moved away from the editor, so the later focus check shows that New brings it
    // back, and the shortcut is tried from the palette.
    f.Palette()->setFocus();
    f.dialogs->answers = {Answer::No};

    QTest::keyClick(f.Palette(), Qt::Key_N, Qt::ControlModifier);

    QVERIFY(f.Text().isEmpty());
    QVERIFY(f.Editor()->hasFocus());
    QVERIFY(f.FileName().isEmpty());
    QVERIFY(!f.Modified());
    QCOMPARE(f.Caption(), QStringLiteral("9100B Code Editor []"));
    QVERIFY(f.Listing().empty());
    QVERIFY(f.Program().empty());
    QCOMPARE(f.ViewerCaption(), QStringLiteral("9100B List Viewer []"));
    QVERIFY(f.ViewerText().isEmpty());
    // The recent list is New's to leave alone; the file on disk was not touched.
    QCOMPARE(f.RecentFiles(), QStringList{path});
    // The typed "x" was discarded with the text and must not have reached the file.
    QCOMPARE(EditorFixture::ReadFile(path), QByteArray("\tStop"));
}

void FileCommandsTest::newAnsweredCancelChangesNothing() {
    EditorFixture f;
    QVERIFY(f.Start());
    QTest::keyClicks(f.Editor(), QStringLiteral("\tStop"));
    f.dialogs->answers = {Answer::Cancel};
    f.New();
    QCOMPARE(f.Text(), QStringLiteral("\tStop"));
    QVERIFY(f.Modified());
    // A cancelled New must not have begun a quiet period either.
    QVERIFY(!f.InQuietPeriod());
}

void FileCommandsTest::openUsesItsDialogAndResetsTheState() {
    EditorFixture f;
    QVERIFY(f.Start());
    // No answer is queued and the test ends up requiring that no message appeared, so text put in
    // this way must not lead to a question when Open runs.
    f.SetText(QStringLiteral("\tStop"));
    f.Assemble();
    QVERIFY(!f.Listing().empty());

    // The name has two dots and the captions below show "prog", so they cut the name at the first
    // dot. The CR LF in the content must reach the editor as a single line break.
    const QString path = f.WriteFile(QStringLiteral("prog.v2.asm"), "a: Stop\r\n\tEnd");
    f.dialogs->openFileNames = {path};
    QTest::keyClick(f.Editor(), Qt::Key_O, Qt::ControlModifier);

    QCOMPARE(f.dialogs->openRequests.size(), 1);
    const hp9100::FileDialogRequest& request = f.dialogs->openRequests.first();
    QCOMPARE(request.title, QStringLiteral("Open 9100B Source File"));
    QCOMPARE(request.filters, kFilters);
    QCOMPARE(request.defaultSuffix, QStringLiteral("asm"));
    QCOMPARE(request.presetName, QStringLiteral("*.asm"));
    QVERIFY(request.fileMustExist);

    QCOMPARE(f.Text(), QStringLiteral("a: Stop\n\tEnd"));
    QCOMPARE(f.FileName(), path);
    QVERIFY(!f.Modified());
    QCOMPARE(f.Caption(), QStringLiteral("9100B Code Editor [prog]"));
    QCOMPARE(f.RecentFiles(), QStringList{path});
    QVERIFY(f.RecentItem(0)->isVisible());
    // The listing and program belonged to the previous text, so loading another source has to
    // empty them.
    QVERIFY(f.Listing().empty());
    QVERIFY(f.Program().empty());
    QCOMPARE(f.ViewerCaption(), QStringLiteral("9100B List Viewer [prog]"));
    QVERIFY(f.ViewerText().isEmpty());
    QVERIFY(f.dialogs->messages.isEmpty());

    // Loading is not an edit, even after the quiet period.
    QVERIFY(f.WaitQuiet());
    QVERIFY(!f.Modified());
}

// The bytes E2 80 A8 and E2 80 A9 are the UTF-8 forms of the two separators. The literal is split
// after them because a hex escape takes in as many hex digits as follow: "\xA8end" would swallow
// the "e" of "end".
void FileCommandsTest::unicodeLineSeparatorsOpenAsLines() {
    EditorFixture f;
    QVERIFY(f.Start());
    // "stop" U+2028 "end" U+2029 "pi": three lines, as the command line reads them.
    const QString path = f.WriteFile(QStringLiteral("sep.asm"),
                                     "stop\xE2\x80\xA8"
                                     "end\xE2\x80\xA9"
                                     "pi");
    f.Open(path);
    QCOMPARE(f.Lines(), (std::vector<std::string>{"stop", "end", "pi"}));
}

void FileCommandsTest::openOfAMissingFileChangesNothing() {
    EditorFixture f;
    QVERIFY(f.Start());
    const QString path = f.WriteFile(QStringLiteral("kept.asm"), "\tStop");
    f.Open(path);
    QVERIFY(f.WaitQuiet());
    // After loading, the cursor stands at the start, so the "x" lands before the tab and the text
    // becomes "x\tStop". This unsaved change is what a failed Open must not lose.
    QTest::keyClicks(f.Editor(), QStringLiteral("x"));

    const struct {
        QString path;
        QString reason;
    } cases[] = {{f.Path(QStringLiteral("gone.asm")), QStringLiteral("no such file")},
                 {QDir::tempPath(), QStringLiteral("is a directory")}};
    for (const auto& bad : cases) {
        // The recorded messages are cleared for each case, so the comparison below sees just the
        // one box that this case caused.
        f.dialogs->Clear();
        f.Open(bad.path);
        QCOMPARE(f.dialogs->Texts(QStringLiteral("error")),
                 QStringList{QStringLiteral("ERROR: Failed to open program file\n") + bad.reason});
        QCOMPARE(f.Text(), QStringLiteral("x\tStop"));
        QCOMPARE(f.FileName(), path);
        QVERIFY(f.Modified());
        // The path that failed must not enter the recent list.
        QCOMPARE(f.RecentFiles(), QStringList{path});
        QCOMPARE(f.Caption(), QStringLiteral("9100B Code Editor [kept]"));
        // The quiet period ends after a failed read as after a good one.
        QVERIFY(f.WaitQuiet());
    }
}

void FileCommandsTest::openOfAFileTheEditorCannotTakeChangesNothing_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("size");  // the file is grown to this size when not 0
    QTest::addColumn<QString>("reason");
    // A sparse file: refused by its size, so its bytes are never read.
    QTest::newRow("larger than the limit")
        << QByteArray("\tEnd") << static_cast<qint64>(hp9100::kMaxSourceBytes) + 1
        << QStringLiteral("too large (more than ");
    // Qt lays out a line whole on every keystroke in it.
    QTest::newRow("a line too long to type in")
        << (QByteArray("\tEnd\n") +
            QByteArray(static_cast<qsizetype>(hp9100::kMaxSourceLineLength) + 1, 'x'))
        << qint64{0} << QStringLiteral("line 2 is longer than ");
    // Qt's document would show them as line breaks and a save would write breaks.
    QTest::newRow("a character the editor cannot keep")
        << QByteArray("\tEnd // \xEF\xB7\x90") << qint64{0}
        << QStringLiteral("holds the character U+FDD0");
}

void FileCommandsTest::openOfAFileTheEditorCannotTakeChangesNothing() {
    QFETCH(QByteArray, content);
    QFETCH(qint64, size);
    QFETCH(QString, reason);
    EditorFixture f;
    QVERIFY(f.Start());
    const QString path = f.WriteFile(QStringLiteral("kept.asm"), "\tStop");
    f.Open(path);
    QVERIFY(f.WaitQuiet());
    QTest::keyClicks(f.Editor(), QStringLiteral("x"));
    const QString big = f.WriteFile(QStringLiteral("big.asm"), content);
    if (size > 0) {
        // Growing the file changes its size without writing the added bytes, so a file one byte
        // over the limit costs almost nothing to make.
        QVERIFY(QFile::resize(big, size));
    }

    f.Open(big);

    const QStringList errors = f.dialogs->Texts(QStringLiteral("error"));
    QCOMPARE(errors.size(), 1);
    // The error text is given as the failure message, so that a mismatch shows what the box really
    // said.
    QVERIFY2(errors.first().startsWith(kOpenFailed + QLatin1Char('\n') + reason),
             qPrintable(errors.first()));
    QCOMPARE(f.Text(), QStringLiteral("x\tStop"));
    QCOMPARE(f.FileName(), path);
    QVERIFY(f.Modified());
    QCOMPARE(f.RecentFiles(), QStringList{path});
    QVERIFY(f.WaitQuiet());
}

// The UTF-16 row passes its length, 14, because QByteArray would otherwise stop at the first zero
// byte. Its bytes 3D D8 are the high surrogate D83D, and the "b" after it is no low surrogate, so
// one U+FFFD takes its place.
void FileCommandsTest::editorReadsAFileAsTheCommandLineDoes_data() {
    QTest::addColumn<QByteArray>("onDisk");
    QTest::addColumn<QStringList>("lines");
    // A lone surrogate once read as "?" here and as U+FFFD on the command line.
    QTest::newRow("UTF-16 LE, lone surrogate")
        << QByteArray(
               "\xFF\xFE"
               "a\0\x3D\xD8"
               "b\0\r\0\n\0"
               "c\0",
               14)
        << QStringList{QString::fromUtf8("a\uFFFDb"), QStringLiteral("c")};
    // The mark settles that the file is UTF-8, so the unfinished E2 82 is not read as Latin-1;
    // each of the two bytes becomes a U+FFFD.
    QTest::newRow("UTF-8 mark, last character cut short")
        << QByteArray(
               "\xEF\xBB\xBF"
               "stop\r\nx\xE2\x82")
        << QStringList{QStringLiteral("stop"), QString::fromUtf8("x\uFFFD\uFFFD")};
    // Just the first mark is taken off; the second stays in the line as the character U+FEFF.
    QTest::newRow("UTF-8 mark, then a second one")
        << QByteArray(
               "\xEF\xBB\xBF\xEF\xBB\xBF"
               "end")
        << QStringList{QChar(0xFEFF) + QStringLiteral("end")};
    // Without a mark, the E9 before a CR is not valid UTF-8, so the bytes are read as Latin-1 and
    // E9 becomes "é". The lone CR ends the line.
    QTest::newRow("Latin-1") << QByteArray("caf\xE9\rpi")
                             << QStringList{QString::fromUtf8("caf\u00E9"), QStringLiteral("pi")};
}

// The same bytes go two ways, through the editor and through DecodeSourceBytes with SplitLines,
// and both must give the lines of the row. The lines are compared as UTF-8 strings, so a replaced
// character counts as a difference.
void FileCommandsTest::editorReadsAFileAsTheCommandLineDoes() {
    QFETCH(QByteArray, onDisk);
    QFETCH(QStringList, lines);

    EditorFixture f;
    QVERIFY(f.Start());
    f.Open(f.WriteFile(QStringLiteral("read.asm"), onDisk));
    QVERIFY(f.dialogs->messages.isEmpty());
    std::vector<std::string> expected;
    for (const QString& line : lines) expected.push_back(line.toStdString());
    QCOMPARE(f.Lines(), expected);
    // The lines hp9100-asm reads from the same bytes.
    QCOMPARE(hp9100::SplitLines(hp9100::DecodeSourceBytes(onDisk.toStdString()).text), expected);
}

void FileCommandsTest::saveOfAnUntitledSourceAsksForAPath() {
    EditorFixture f;
    QVERIFY(f.Start());
    QTest::keyClicks(f.Editor(), QStringLiteral("a: Stop"));
    const QString path = f.Path(QStringLiteral("first.asm"));
    // The path is queued before the shortcut is pressed, since the save dialog takes its answer
    // while the key press is being handled.
    f.dialogs->saveFileNames = {path};

    QTest::keyClick(f.Editor(), Qt::Key_S, Qt::ControlModifier);

    QCOMPARE(f.dialogs->saveRequests.size(), 1);
    const hp9100::FileDialogRequest& request = f.dialogs->saveRequests.first();
    QCOMPARE(request.title, QStringLiteral("Save 9100B Source File"));
    QCOMPARE(request.filters, kFilters);
    QCOMPARE(request.defaultSuffix, QStringLiteral("asm"));
    QCOMPARE(request.presetName, QStringLiteral("*.asm"));
    QVERIFY(request.confirmOverwrite);

    QCOMPARE(EditorFixture::ReadFile(path), QByteArray("a: Stop"));
    // The chosen path becomes the current file, so the captions of both windows and the recent
    // list must follow it.
    QCOMPARE(f.FileName(), path);
    QVERIFY(!f.Modified());
    QCOMPARE(f.Caption(), QStringLiteral("9100B Code Editor [first]"));
    QCOMPARE(f.RecentFiles(), QStringList{path});
    QCOMPARE(f.ViewerCaption(), QStringLiteral("9100B List Viewer [first]"));
}

void FileCommandsTest::plainSaveKeepsTheRecentOrder() {
    EditorFixture f;
    QVERIFY(f.Start());
    const QString older = f.WriteFile(QStringLiteral("older.asm"), "\tStop");
    const QString newer = f.WriteFile(QStringLiteral("newer.asm"), "\tEnd");
    f.Open(older);
    f.Open(newer);
    f.Open(older);
    QStringList reordered = f.RecentFiles();
    // Opening older, newer, older leaves the list as older, newer; the move makes it newer, older.
    // If Save promoted the current file, the order would change back and the check below would see
    // it.
    reordered.move(0, 1);  // older second, though it is the current file
    f.SetRecentFiles(reordered);
    f.Assemble();
    const std::vector<std::string> listing = f.Listing();

    // Also without changes, a plain Save writes the file (over a change on
    // disk once the user agrees to it).
    f.WriteFile(QStringLiteral("older.asm"), "changed behind our back");
    // The file was changed on disk after it was loaded, so Save asks first; Yes lets the editor's
    // text replace the other content.
    f.dialogs->answers = {hp9100::Answer::Yes};
    f.SaveCommand();

    QCOMPARE(EditorFixture::ReadFile(older), QByteArray("\tStop"));
    QCOMPARE(f.dialogs->Texts(QStringLiteral("question")).size(), 1);
    QVERIFY(f.dialogs->saveRequests.isEmpty());
    QCOMPARE(f.RecentFiles(), (QStringList{newer, older}));
    // The listing stays; the viewer is refreshed with it.
    QCOMPARE(f.Listing(), listing);
    // Splitting at the line breaks gives one piece for each listing line, so the viewer's text
    // must not end in an extra break.
    QCOMPARE(f.ViewerText().split(QLatin1Char('\n')).size(),
             static_cast<qsizetype>(listing.size()));
}

void FileCommandsTest::saveAsPromotesEvenTheSameFile() {
    EditorFixture f;
    QVERIFY(f.Start());
    const QString first = f.WriteFile(QStringLiteral("first.asm"), "\tStop");
    const QString second = f.WriteFile(QStringLiteral("second.asm"), "\tEnd");
    f.Open(first);
    f.Open(second);
    f.Open(first);
    QStringList reordered = f.RecentFiles();
    // As in the plain Save test the current file is moved to second place, but here Save As must
    // bring it back to the front although the path stays the same.
    reordered.move(0, 1);
    f.SetRecentFiles(reordered);
    f.dialogs->saveFileNames = {first};

    // Ctrl+F is the shortcut for Save As; its dialog must start from the path of the current file.
    QTest::keyClick(f.Editor(), Qt::Key_F, Qt::ControlModifier);

    QCOMPARE(f.dialogs->saveRequests.first().presetName, first);
    QCOMPARE(f.RecentFiles(), (QStringList{first, second}));
    QCOMPARE(EditorFixture::ShownText(f.RecentItem(0)->toolTip()), first);
}

void FileCommandsTest::saveKeepsEveryNameAndTheModeOfTheFile() {
    EditorFixture f;
    QVERIFY(f.Start());
    const QString path = f.WriteFile(QStringLiteral("p.asm"), "\tStop");
    const QString other = f.Path(QStringLiteral("other.asm"));
    // The hard link gives the file a second name. A save that put a new file in place of the old
    // one would leave this name with the old text.
    QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
    // These permissions are 0640, read back with stat below; a file newly made by the save would
    // probably carry others.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    f.Open(path);
    QVERIFY(f.WaitQuiet());
    QTest::keyClicks(f.Editor(), QStringLiteral("x"));

    QTest::keyClick(f.Editor(), Qt::Key_S, Qt::ControlModifier);

    QVERIFY(f.dialogs->messages.isEmpty());
    // Both names are still one file, and it holds the new text.
    QCOMPARE(EditorFixture::ReadFile(other), QByteArray("x\tStop"));
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, 0640u);
    // Hidden files are listed too, so a temporary file left by the save would show up here.
    QCOMPARE(QDir(f.Path(QString())).entryList(QDir::Files | QDir::Hidden),
             (QStringList{"other.asm", "p.asm"}));
}

void FileCommandsTest::failedSaveKeepsTheStateAndTheOldFile() {
    EditorFixture f;
    QVERIFY(f.Start());
    const QString path = f.WriteFile(QStringLiteral("keep.asm"), "\tStop");
    f.Open(path);
    QVERIFY(f.WaitQuiet());
    QTest::keyClicks(f.Editor(), QStringLiteral("x"));
    // The folder does not exist, so writing fails after the dialog has already returned a path.
    // The source must then keep its old name instead of taking this one.
    f.dialogs->saveFileNames = {f.Path(QStringLiteral("no/such/folder/new.asm"))};

    QVERIFY(!f.Save(path, TmainFM::SaveMode::SaveAs));

    QCOMPARE(f.dialogs->Texts(QStringLiteral("error")),
             QStringList{QStringLiteral("ERROR: Failed to save program file\n"
                                        "No such file or directory")});
    QCOMPARE(f.FileName(), path);
    QVERIFY(f.Modified());
    QCOMPARE(f.RecentFiles(), QStringList{path});
    QCOMPARE(EditorFixture::ReadFile(path), QByteArray("\tStop"));
    // Only the old file is in the folder: no half-written copy was left beside it.
    QCOMPARE(QDir(f.Path(QString())).entryList(QDir::Files), QStringList{"keep.asm"});
}

void FileCommandsTest::saveIntoAFolderThatTakesNoNewFileKeepsTheText() {
    // Root may make files in any folder: the test runs again in a copy of
    // this program that gives up root before it starts (see main below).
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet(kAsNobody)) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The variable tells the copy that it is the copy. Without it, a copy still running as
        // root would start another one in turn.
        environment.insert(QString::fromLatin1(kAsNobody), QStringLiteral("1"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.setWorkingDirectory(QDir::tempPath());
        // The test's name on the command line makes the copy run this one test and no others.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("saveIntoAFolderThatTakesNoNewFileKeepsTheText")});
        QVERIFY(child.waitForFinished(60000));
        const QByteArray output = child.readAll();
        // Qt Test returns the number of failed tests as the exit code, and main returns 90 when
        // root could not be given up, so either makes this check fail with the copy's output as
        // its message.
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 output.constData());
        // An exit code of 0 does not prove that the test ran to its end, since a skipped test
        // gives it too; the PASS line does.
        QVERIFY2(output.contains("PASS   : FileCommandsTest::saveIntoAFolderThatTakesNoNewFile"),
                 output.constData());
        return;
    }
    QVERIFY(::geteuid() != 0);

    EditorFixture f;
    QVERIFY(f.Start());
    const QString path = f.WriteFile(QStringLiteral("prog.asm"), "\tStop");
    f.Open(path);
    QVERIFY(f.WaitQuiet());
    QTest::keyClicks(f.Editor(), QStringLiteral("x"));
    // The file may be written, but no new file may be made beside it: the
    // new text has nowhere to go but over the old, which is never done.
    const QString folder = f.Path(QString());
    // The permissions are kept so that they can be put back before the last part of the test makes
    // a folder in here.
    const QFile::Permissions open = QFile::permissions(folder);
    // Read and execute without write lets the owner list and enter the folder, but not add a file
    // to it.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));

    QTest::keyClick(f.Editor(), Qt::Key_S, Qt::ControlModifier);

    QCOMPARE(f.dialogs->Texts(QStringLiteral("error")),
             QStringList{kSaveFailed + QStringLiteral("\nthe folder does not allow new files; "
                                                      "save under another name")});
    QCOMPARE(f.Text(), QStringLiteral("x\tStop"));
    QVERIFY(f.Modified());
    QCOMPARE(EditorFixture::ReadFile(path), QByteArray("\tStop"));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"prog.asm"});

    // Saved under another name, in a folder that takes it, the text is safe.
    QVERIFY(QFile::setPermissions(folder, open));
    QDir(folder).mkdir(QStringLiteral("elsewhere"));
    const QString other = f.Path(QStringLiteral("elsewhere/prog.asm"));
    f.dialogs->saveFileNames = {other};
    // With the folder writable again, Save As succeeds, and the text that the failed save kept
    // reaches the disk and clears the flag.
    QVERIFY(f.Save(path, TmainFM::SaveMode::SaveAs));
    QCOMPARE(EditorFixture::ReadFile(other), QByteArray("x\tStop"));
    QVERIFY(!f.Modified());
}

void FileCommandsTest::cancelledDialogsChangeNothing() {
    EditorFixture f;
    QVERIFY(f.Start());
    QTest::keyClicks(f.Editor(), QStringLiteral("\tStop"));
    // Two empty paths are queued because an untitled source asks for a path under Save as well as
    // under Save As. The No below answers the question that Open asks about the typed text before
    // it shows its own dialog.
    f.dialogs->saveFileNames = {QString(), QString()};
    f.dialogs->openFileNames = {QString()};
    f.dialogs->answers = {Answer::No};

    QVERIFY(!f.Save(QString(), TmainFM::SaveMode::Save));
    QVERIFY(!f.Save(QString(), TmainFM::SaveMode::SaveAs));
    f.OpenCommand();

    QCOMPARE(f.dialogs->saveRequests.size(), 2);
    QCOMPARE(f.dialogs->openRequests.size(), 1);
    QCOMPARE(f.Text(), QStringLiteral("\tStop"));
    QVERIFY(f.Modified());
    // Giving up halfway must not leave the editor ignoring changes, or later typing would not
    // count as an edit.
    QVERIFY(!f.IgnoringChanges());
    QVERIFY(f.FileName().isEmpty());
    QVERIFY(f.dialogs->Texts(QStringLiteral("error")).isEmpty());
}

// The text column is what the editor holds, with "\n" for each break. The savedBack column differs
// from onDisk just where line breaks are made uniform; the encoding, the mark and a missing final
// break come back as they were.
void FileCommandsTest::sourceRoundTripsByteForByte_data() {
    QTest::addColumn<QByteArray>("onDisk");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("savedBack");

    QTest::newRow("UTF-8, CR LF, no final break") << QByteArray("a: Stop\r\n\tEnd // caf\xC3\xA9")
                                                  << QString::fromUtf8("a: Stop\n\tEnd // café")
                                                  << QByteArray("a: Stop\r\n\tEnd // caf\xC3\xA9");
    QTest::newRow("final break and empty lines")
        << QByteArray("\r\n\tStop\r\n\r\n") << QStringLiteral("\n\tStop\n\n")
        << QByteArray("\r\n\tStop\r\n\r\n");
    QTest::newRow("lone LF and lone CR become CR LF")
        << QByteArray("a: Stop\n\tEnd\r\tPi\r\n") << QStringLiteral("a: Stop\n\tEnd\n\tPi\n")
        << QByteArray("a: Stop\r\n\tEnd\r\n\tPi\r\n");
    // The first CR stands alone and is one break, and the CR LF after it is another, so "a" and
    // "b" end up two breaks apart.
    QTest::newRow("lone CR before CR LF, and at the very end")
        << QByteArray("a\r\r\nb\r") << QStringLiteral("a\n\nb\n") << QByteArray("a\r\n\r\nb\r\n");
    QTest::newRow("UTF-8 mark kept")
        << QByteArray("\xEF\xBB\xBF\tStop // \xE2\x86\x92") << QString::fromUtf8("\tStop // →")
        << QByteArray("\xEF\xBB\xBF\tStop // \xE2\x86\x92");
    QTest::newRow("UTF-16 LE with mark") << QByteArray(
                                                "\xFF\xFE"
                                                "a\0:\0\r\0\n\0\xA0\0",
                                                12)
                                         << QString::fromUtf8("a:\n\u00A0")
                                         << QByteArray(
                                                "\xFF\xFE"
                                                "a\0:\0\r\0\n\0\xA0\0",
                                                12);
    // The two UTF-16 rows give their length because they contain zero bytes. Here the high byte
    // comes first, so 21 92 is U+2192, the arrow.
    QTest::newRow("UTF-16 BE with mark")
        << QByteArray("\xFE\xFF\0a\0:\0\r\0\n\x21\x92", 12) << QString::fromUtf8("a:\n→")
        << QByteArray("\xFE\xFF\0a\0:\0\r\0\n\x21\x92", 12);
    // E9 followed by a space is not valid UTF-8, so the whole file is Latin-1. Each byte then
    // stands for the character of the same number, even 80 and FF, which is why saving can restore
    // it exactly.
    QTest::newRow("not UTF-8: Latin-1, every byte kept")
        << QByteArray("\tStop // caf\xE9 \xA0\x80\xFF")
        << QString::fromLatin1("\tStop // caf\xE9 \xA0\x80\xFF")
        << QByteArray("\tStop // caf\xE9 \xA0\x80\xFF");
    // E9 could begin a longer UTF-8 character that the end of the file cuts off; without a mark it
    // must still be read as Latin-1.
    QTest::newRow("Latin-1 byte at the very end")
        << QByteArray("\tStop // caf\xE9") << QString::fromLatin1("\tStop // caf\xE9")
        << QByteArray("\tStop // caf\xE9");
    QTest::newRow("a second mark is text")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx") << QString(QChar(0xFEFF)) + QLatin1Char('x')
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx");
    // The text is empty, yet saving must write the three bytes of the mark again.
    QTest::newRow("mark alone") << QByteArray("\xEF\xBB\xBF") << QString()
                                << QByteArray("\xEF\xBB\xBF");
}

void FileCommandsTest::sourceRoundTripsByteForByte() {
    QFETCH(QByteArray, onDisk);
    QFETCH(QString, text);
    QFETCH(QByteArray, savedBack);

    EditorFixture f;
    QVERIFY(f.Start());
    const QString path = f.WriteFile(QStringLiteral("round.asm"), onDisk);
    f.Open(path);
    QVERIFY(f.dialogs->messages.isEmpty());
    QCOMPARE(f.EditorText(), text);
    // Nothing was edited since loading, and a plain Save writes the file all the same, so the
    // bytes read next come from the editor.
    QVERIFY(f.Save(path, TmainFM::SaveMode::Save));
    QCOMPARE(EditorFixture::ReadFile(path), savedBack);
}

void FileCommandsTest::newSourceKeepsTheEncodingOfTheLastLoad() {
    EditorFixture f;
    QVERIFY(f.Start());
    // The mark in this file is all that the next source can take over, as New empties the text
    // itself.
    f.Open(f.WriteFile(QStringLiteral("marked.asm"), "\xEF\xBB\xBF\tStop"));
    f.New();
    QVERIFY(f.WaitQuiet());
    QTest::keyClicks(f.Editor(), QStringLiteral("\tEnd"));
    const QString path = f.Path(QStringLiteral("fresh.asm"));
    f.dialogs->saveFileNames = {path};
    f.SaveCommand();
    // The new file begins with EF BB BF although nobody typed it: New keeps the encoding found by
    // the last load.
    QCOMPARE(EditorFixture::ReadFile(path), QByteArray("\xEF\xBB\xBF\tEnd"));
}

void FileCommandsTest::latin1SourceThatGainsOtherCharactersIsSavedAsUtf8() {
    EditorFixture f;
    QVERIFY(f.Start());
    // A lone E9 makes this file Latin-1 when it is loaded, an encoding that has no arrow.
    const QString path = f.WriteFile(QStringLiteral("old.asm"), "\tStop // \xE9");
    f.Open(path);
    QVERIFY(f.WaitQuiet());
    QTextCursor cursor = f.Editor()->textCursor();
    cursor.movePosition(QTextCursor::End);
    // The insertion goes through a copy of the cursor but changes the document itself;
    // setTextCursor then moves the visible cursor to the end as well.
    cursor.insertText(QString::fromUtf8(" →"));
    f.Editor()->setTextCursor(cursor);

    QVERIFY(f.Save(path, TmainFM::SaveMode::Save));
    // Nothing became "?": the file is UTF-8 now and reads back the same.
    QCOMPARE(EditorFixture::ReadFile(path), QByteArray("\tStop // \xC3\xA9 \xE2\x86\x92"));
    // Loading the file again must find UTF-8 without the help of a mark, or the "é" would come
    // back as two characters.
    const QString saved = f.EditorText();
    f.Open(path);
    QCOMPARE(f.EditorText(), saved);
}

// Root is given up before the application object exists, so whatever the copy creates belongs to
// "nobody". The group has to change first, because a process that has already given up its root
// user may no longer change its group.
int main(int argc, char** argv) {
    // The copy started by saveIntoAFolderThatTakesNoNewFileKeepsTheText runs
    // as the user "nobody", to whom the folder's permissions apply.
    if (qEnvironmentVariableIsSet(kAsNobody) && ::geteuid() == 0 &&
        (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
        // Any value but 0 would do: it makes the test that started this copy fail instead of
        // letting it go on as root.
        return 90;
    }
    EditorApplication app(argc, argv);
    FileCommandsTest test;
    // The arguments are handed on so that a test name on the command line selects that test, which
    // the copy relies on.
    return QTest::qExec(&test, argc, argv);
}
#include "FileCommandsTest.moc"
