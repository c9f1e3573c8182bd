// Opening a file from the desktop: the file named on the command line opens
// at start as Open opens it, and a missing one gives Open's message and an
// empty editor.
#include <QDir>

#include "EditorFixture.h"
#include "window/EditorArguments.h"

// Tests the parsing of the command line on its own, and then the start of the editor with a file.
// The two start tests skip the parser and hand the path over with SetStartupFile.
class EditorArgumentsTest : public QObject {
    Q_OBJECT

private slots:
    void commandLine();
    void fileNamedAtStartOpensAsOpenDoes();
    void missingFileGivesOpensMessageAndAnEmptyEditor();
};

void EditorArgumentsTest::commandLine() {
    // The list passed to the parser starts with the program's name, as argv does, and it must not
    // be taken for the file.
    const QString program = QStringLiteral("hp9100-editor");
    const hp9100::EditorArguments none = hp9100::ParseEditorArguments({program});
    QVERIFY(none.error.isEmpty());
    QVERIFY(none.file.isEmpty());

    // A relative name is the working folder's, kept as a full path.
    const hp9100::EditorArguments relative =
        hp9100::ParseEditorArguments({program, QStringLiteral("sub/prog.asm")});
    QVERIFY(relative.error.isEmpty());
    // The file need not exist: parsing only completes the name, and a missing file is reported
    // when it is opened.
    QCOMPARE(relative.file, QDir::current().absoluteFilePath(QStringLiteral("sub/prog.asm")));

    QVERIFY(
        hp9100::ParseEditorArguments({program, QStringLiteral("a.asm"), QStringLiteral("b.asm")})
            .error.contains(QStringLiteral("one file")));
    QVERIFY(
        !hp9100::ParseEditorArguments({program, QStringLiteral("--frobnicate")}).error.isEmpty());
    QVERIFY(hp9100::ParseEditorArguments({program, QStringLiteral("--version")}).version);
    const hp9100::EditorArguments help =
        hp9100::ParseEditorArguments({program, QStringLiteral("--help")});
    // Help comes back as a flag and a text, so the caller decides where to show it.
    QVERIFY(help.help);
    QVERIFY(help.helpText.contains(QStringLiteral("[FILE]")));
}

void EditorArgumentsTest::fileNamedAtStartOpensAsOpenDoes() {
    EditorFixture f;
    const QString path = f.WriteFile(QStringLiteral("prog.asm"), "a: Stop\r\n\tgoto a");
    f.Create();
    // Set after Create, which makes the window, and before Show, during which the file is opened.
    f.SetStartupFile(path);
    QVERIFY(f.Show());

    // The file has a carriage return and newline, the editor's text a newline only.
    QCOMPARE(f.EditorText(), QStringLiteral("a: Stop\n\tgoto a"));
    QCOMPARE(f.FileName(), path);
    QCOMPARE(f.Caption(), QStringLiteral("9100B Code Editor [prog]"));
    // Opening at start also puts the file at the head of the recent files.
    QCOMPARE(f.RecentFiles(), QStringList{path});
    QVERIFY(f.RecentItem(0)->isVisible());
    QVERIFY(!f.Modified());
    QVERIFY(f.dialogs->messages.isEmpty());
    QCOMPARE(f.ViewerCaption(), QStringLiteral("9100B List Viewer [prog]"));
}

void EditorArgumentsTest::missingFileGivesOpensMessageAndAnEmptyEditor() {
    EditorFixture f;
    f.Create();
    f.SetStartupFile(f.Path(QStringLiteral("gone.asm")));
    QVERIFY(f.Show());

    // One message with two lines: what failed, then the reason.
    QCOMPARE(f.dialogs->Texts(QStringLiteral("error")),
             QStringList{QStringLiteral("ERROR: Failed to open program file\nno such file")});
    QVERIFY(f.Text().isEmpty());
    // The failed name is not kept, neither as the current file nor among the recent ones.
    QVERIFY(f.FileName().isEmpty());
    QCOMPARE(f.Caption(), QStringLiteral("9100B Code Editor []"));
    QVERIFY(f.RecentFiles().isEmpty());
    QVERIFY(!f.Modified());
}

HP9100_APP_TEST_MAIN(EditorArgumentsTest)
#include "EditorArgumentsTest.moc"
