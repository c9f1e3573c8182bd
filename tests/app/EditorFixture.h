// The real editor windows for one test, in a temporary working folder of its
// own (the help document is looked up there) and with a temporary
// configuration folder of its own (where the recent-files store lives, so no
// test reads or writes the user's), with scripted dialogs in place of every box. It brings the
// window's part types along, since every test reaches into them.
#pragma once

#include <QAction>
#include <QByteArray>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "ScriptedDialogs.h"
#include "editing/PaletteListBox.h"
#include "listing/TviewFM.h"
#include "window/EditorApplication.h"
#include "window/TmainFM.h"

class EditorFixture {
public:
    EditorFixture();
    ~EditorFixture();
    EditorFixture(const EditorFixture&) = delete;
    EditorFixture& operator=(const EditorFixture&) = delete;

    // Creates the main window, then the hidden viewer, as start-up does.
    void Create();
    // Shows the main window; true once its first activation has run and the
    // quiet period after it has ended.
    bool Show();
    // Create() and Show().
    bool Start();
    // Ends the run: the main window is destroyed (writing the store), then the viewer.
    void Destroy();

    // True once the quiet period after New or Open is over.
    bool WaitQuiet();
    // Puts `text` into the editor as if loaded, unchanged afterwards.
    void SetText(const QString& text);
    // Puts the editor's cursor at document position `position`, selecting nothing.
    void PlaceCursor(int position);

    // A path inside the test's working folder.
    QString Path(const QString& name) const;
    // Where the editor keeps its recent-files store during the test.
    static QString StorePath();
    // Writes `bytes` to the file `name` of the working folder and returns its path.
    QString WriteFile(const QString& name, const QByteArray& bytes) const;
    static QByteArray ReadFile(const QString& path);
    // What a tooltip or label shows for `text`: Qt reads it as HTML when
    // Qt::mightBeRichText says it might be, else as it stands.
    static QString ShownText(const QString& text);

    std::unique_ptr<TmainFM> window;
    std::unique_ptr<TviewFM> viewer;
    ScriptedDialogs* dialogs = nullptr;

private:
    QTemporaryDir folder_;
    QTemporaryDir config_;
    QString previousFolder_;
    QByteArray previousConfig_;
};

// A test program over the real application object, whose error handler is under test too.
#define HP9100_APP_TEST_MAIN(TestClass)         \
    int main(int argc, char** argv) {           \
        EditorApplication app(argc, argv);      \
        TestClass test;                         \
        return QTest::qExec(&test, argc, argv); \
    }
