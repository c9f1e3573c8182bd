// Menu shortcuts reach their commands before the focused control sees the
// key, with real key events, from the editor, from the palette and from the
// list viewer; Ctrl+A selects the whole source from the editor and the palette.
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <functional>

#include "EditorFixture.h"
#include "editing/FindBar.h"
#include "editing/Navigation.h"
#include "editing/PaletteListBox.h"
#include "run/ProgramRun.h"

namespace {

enum class Focus { Editor, Palette, Viewer };

struct ShortcutCase {
    const char* name;
    QKeyCombination key;
    // What the command shows when it runs from the fixture's state below.
    std::function<bool(EditorFixture&)> ran;
    // What the fixture needs beyond the common state below, if anything.
    std::function<void(EditorFixture&)> setUp = {};
};

QWidget* FocusTarget(EditorFixture& f, Focus focus) {
    switch (focus) {
        case Focus::Editor:
            return f.Editor();
        case Focus::Palette:
            return f.Palette();
        case Focus::Viewer:
            return f.ListView();
    }
    return nullptr;
}

const QString kRunFailed = QStringLiteral("Error:\r\rInvalid instruction");

bool Asked(EditorFixture& f) { return f.dialogs->Texts(QStringLiteral("question")).size() == 1; }

const ShortcutCase kCases[] = {
    {"New", Qt::CTRL | Qt::Key_N, Asked},
    {"Open", Qt::CTRL | Qt::Key_O, Asked},
    {"Open Last", QKeyCombination(Qt::Key_F5), Asked},
    {"Import", Qt::CTRL | Qt::Key_I, Asked},
    {"Save", Qt::CTRL | Qt::Key_S,
     [](EditorFixture& f) { return f.dialogs->saveRequests.isEmpty() && !f.Modified(); }},
    {"Save As", Qt::CTRL | Qt::Key_F,
     [](EditorFixture& f) { return f.dialogs->saveRequests.size() == 1; }},
    {"Export", Qt::CTRL | Qt::Key_E,
     [](EditorFixture& f) {
         return f.dialogs->Texts(QStringLiteral("error")) == QStringList{kRunFailed};
     }},
    {"Assemble", QKeyCombination(Qt::Key_F9),
     [](EditorFixture& f) {
         return f.dialogs->Texts(QStringLiteral("error")) == QStringList{kRunFailed};
     }},
    // The viewer on screen with the source's title, which the viewer's rows
    // had made stale before the key.
    {"View List", QKeyCombination(Qt::Key_F12),
     [](EditorFixture& f) {
         return f.viewer->isVisible() &&
                f.ViewerCaption() == QStringLiteral("9100B List Viewer [prog]");
     }},
    {"Exit", Qt::CTRL | Qt::Key_X, Asked},
    {"Help", Qt::CTRL | Qt::Key_H,
     [](EditorFixture& f) {
         return f.dialogs->Texts(QStringLiteral("error")) ==
                QStringList{QStringLiteral("Cannot find help file")};
     }},
    // The fixture installs no manual.
    {"Manual", QKeyCombination(Qt::Key_F1),
     [](EditorFixture& f) {
         const QStringList errors = f.dialogs->Texts(QStringLiteral("error"));
         return errors.size() == 1 &&
                errors.first().startsWith(QStringLiteral("Cannot find the user's manual\n"));
     }},
    // Run, Step and the runs that stop where the user points assemble the
    // changed source first, which fails.
    {"Run", QKeyCombination(Qt::Key_F8),
     [](EditorFixture& f) {
         return f.dialogs->Texts(QStringLiteral("error")) == QStringList{kRunFailed};
     }},
    {"Step", QKeyCombination(Qt::Key_F10),
     [](EditorFixture& f) {
         return f.dialogs->Texts(QStringLiteral("error")) == QStringList{kRunFailed};
     }},
    {"Run to Cursor", Qt::CTRL | Qt::Key_F10,
     [](EditorFixture& f) {
         return f.dialogs->Texts(QStringLiteral("error")) == QStringList{kRunFailed};
     }},
    {"Step Over", QKeyCombination(Qt::Key_F11),
     [](EditorFixture& f) {
         return f.dialogs->Texts(QStringLiteral("error")) == QStringList{kRunFailed};
     }},
    {"Step Out", Qt::SHIFT | Qt::Key_F11,
     [](EditorFixture& f) {
         return f.dialogs->Texts(QStringLiteral("error")) == QStringList{kRunFailed};
     }},
    // Stop ends an endless loop keyed into memory and started with CONT.
    {"Stop", Qt::SHIFT | Qt::Key_F8,
     [](EditorFixture& f) {
         return !f.Run()->running() && f.Run()->lastHaltText().contains(QStringLiteral("by Stop"));
     },
     [](EditorFixture& f) {
         hp9100::calc::Machine& machine = f.Run()->machine();
         machine.SetCode(0, 36);  // GoTo +0.0
         machine.SetCode(1, 0);
         machine.SetCode(2, 0);
         f.Run()->Press(hp9100::CodeOf(hp9100::Key::Cont));
     }},
    {"Reset to +0.0", Qt::CTRL | Qt::Key_R,
     [](EditorFixture& f) { return f.Run()->machine().counter() == 0; },
     [](EditorFixture& f) { f.Run()->machine().SetCounter(5); }},
    {"Toggle Breakpoint", QKeyCombination(Qt::Key_F7),
     [](EditorFixture& f) { return f.Run()->BreakpointBlocks() == std::vector<int>{0}; }},
    {"Calculator Panel", QKeyCombination(Qt::Key_F6),
     [](EditorFixture& f) { return f.CalculatorDock()->isVisible(); }},
};

}  // namespace

class ShortcutTest : public QObject {
    Q_OBJECT

private slots:
    void menuShortcutWinsOverTheFocusedControl_data();
    void menuShortcutWinsOverTheFocusedControl();
    void ctrlXDoesNotCut();
    void ctrlASelectsTheWholeSourceFromAnyControl_data();
    void ctrlASelectsTheWholeSourceFromAnyControl();
    void noTwoCommandsShareAKey();
    void editKeysFromTheEditorAndThePalette_data();
    void editKeysFromTheEditorAndThePalette();
    void everyMenuItemHasAMnemonicOfItsOwn();
    void altAndAMnemonicOpenTheMenuAndRunTheItem();
};

void ShortcutTest::menuShortcutWinsOverTheFocusedControl_data() {
    QTest::addColumn<int>("caseIndex");
    QTest::addColumn<Focus>("focus");
    for (int i = 0; i < static_cast<int>(std::size(kCases)); ++i) {
        QTest::addRow("%s from the editor", kCases[i].name) << i << Focus::Editor;
        QTest::addRow("%s from the palette", kCases[i].name) << i << Focus::Palette;
        QTest::addRow("%s from the list viewer", kCases[i].name) << i << Focus::Viewer;
    }
}

void ShortcutTest::menuShortcutWinsOverTheFocusedControl() {
    QFETCH(int, caseIndex);
    QFETCH(Focus, focus);
    const ShortcutCase& c = kCases[caseIndex];

    EditorFixture f;
    QVERIFY(f.Start());
    // A named, changed source that does not assemble, the newest recent file;
    // every question is answered Cancel, so nothing is discarded.
    const QString path = f.WriteFile(QStringLiteral("prog.asm"), "\tNo Such Key");
    f.Open(path);
    QVERIFY(f.WaitQuiet());
    f.SetModified(true);
    f.dialogs->answers = {hp9100::Answer::Cancel};
    f.dialogs->saveFileNames = {QString()};
    const QString text = f.Text();
    if (c.setUp) c.setUp(f);

    if (focus == Focus::Viewer) {
        // The user reads the listing in the viewer, the active window.
        f.viewer->show();
        f.viewer->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.viewer.get()));
        f.viewer->SetCaption(QStringLiteral("stale"));
    }
    QWidget* target = FocusTarget(f, focus);
    target->setFocus();
    QVERIFY(target->hasFocus());
    QTest::keyClick(target, c.key.key(), c.key.keyboardModifiers());

    QVERIFY2(c.ran(f), c.name);
    QVERIFY(f.dialogs->unscripted.isEmpty());
    // The key did nothing to the text itself.
    QCOMPARE(f.Text(), text);
}

void ShortcutTest::ctrlXDoesNotCut() {
    EditorFixture f;
    QVERIFY(f.Start());
    QTest::keyClicks(f.Editor(), QStringLiteral("loop: Stop"));
    f.Editor()->selectAll();
    f.dialogs->answers = {hp9100::Answer::Cancel};

    QTest::keyClick(f.Editor(), Qt::Key_X, Qt::ControlModifier);

    QCOMPARE(f.dialogs->Texts(QStringLiteral("question")),
             QStringList{QStringLiteral("File has changed\r\rSave changes?")});
    QCOMPARE(f.Text(), QStringLiteral("loop: Stop"));
    QCOMPARE(f.SelectedText(), QStringLiteral("loop: Stop"));
    QVERIFY(f.MainWindow()->isVisible());
}

void ShortcutTest::ctrlASelectsTheWholeSourceFromAnyControl_data() {
    QTest::addColumn<Focus>("focus");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("selectsAll");
    QTest::newRow("Ctrl+A in the editor")
        << Focus::Editor << Qt::KeyboardModifiers(Qt::ControlModifier) << true;
    QTest::newRow("Ctrl+A in the palette")
        << Focus::Palette << Qt::KeyboardModifiers(Qt::ControlModifier) << true;
    QTest::newRow("Ctrl+Shift+A in the palette")
        << Focus::Palette << (Qt::ControlModifier | Qt::ShiftModifier) << false;
    QTest::newRow("Ctrl+Alt+A in the palette")
        << Focus::Palette << (Qt::ControlModifier | Qt::AltModifier) << false;
}

void ShortcutTest::ctrlASelectsTheWholeSourceFromAnyControl() {
    QFETCH(Focus, focus);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, selectsAll);

    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(QStringLiteral("a: Stop\n\tEnd"));
    QWidget* target = FocusTarget(f, focus);
    target->setFocus();

    QTest::keyClick(target, Qt::Key_A, modifiers);

    const QTextCursor cursor = f.Editor()->textCursor();
    const bool all = cursor.selectionStart() == 0 &&
                     cursor.selectionEnd() == f.Editor()->document()->characterCount() - 1;
    QCOMPARE(all, selectsAll);
    QVERIFY(target->hasFocus());
    QCOMPARE(f.Text(), QStringLiteral("a: Stop\n\tEnd"));
}

// Every key of every command of the main window, the menus' and the
// editor's own (F2, zoom) alike: a key given twice runs neither command.
void ShortcutTest::noTwoCommandsShareAKey() {
    EditorFixture f;
    QVERIFY(f.Start());
    QHash<QKeySequence, QString> owners;
    QStringList clashes;
    int keys = 0;
    for (const QAction* action : f.Commands()) {
        for (const QKeySequence& key : action->shortcuts()) {
            ++keys;
            const QString name =
                action->text().isEmpty() ? QStringLiteral("(unnamed)") : action->text();
            if (owners.contains(key)) {
                clashes.append(key.toString() + QStringLiteral(": ") + owners.value(key) +
                               QStringLiteral(" and ") + name);
            }
            owners.insert(key, name);
        }
    }
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QStringLiteral("; "))));
    // The table holds the menus' keys, the Edit menu's among them.
    for (const QKeySequence& key :
         {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::CTRL | Qt::Key_F),
          QKeySequence(Qt::CTRL | Qt::Key_G), QKeySequence(Qt::Key_F3),
          QKeySequence(Qt::CTRL | Qt::Key_Slash), QKeySequence(Qt::Key_F2)}) {
        QVERIFY2(owners.contains(key), qPrintable(key.toString()));
    }
    QVERIFY(keys > 25);
}

namespace {

struct EditKeyCase {
    const char* name;
    QKeyCombination key;
    std::function<bool(EditorFixture&)> ran;
};

const EditKeyCase kEditCases[] = {
    {"Find", Qt::CTRL | Qt::ALT | Qt::Key_F,
     [](EditorFixture& f) {
         return f.FindBar()->findField->hasFocus() && !f.FindBar()->replaceField->isVisible();
     }},
    {"Replace", Qt::CTRL | Qt::ALT | Qt::Key_R,
     [](EditorFixture& f) { return f.FindBar()->replaceField->isVisible(); }},
    {"Find Next with nothing to find", QKeyCombination(Qt::Key_F3),
     [](EditorFixture& f) { return f.FindBar()->findField->hasFocus(); }},
    {"Go to Line", Qt::CTRL | Qt::Key_G,
     [](EditorFixture& f) { return f.LineBar()->field->hasFocus(); }},
    {"Comment", Qt::CTRL | Qt::Key_Slash,
     [](EditorFixture& f) { return f.Text() == QStringLiteral("// a: Stop\n\tEnd"); }},
    {"Palette", QKeyCombination(Qt::Key_F4),
     [](EditorFixture& f) {
         return f.Palette()->hasFocus() && f.Palette()->currentItem() != nullptr;
     }},
};

}  // namespace

void ShortcutTest::editKeysFromTheEditorAndThePalette_data() {
    QTest::addColumn<int>("caseIndex");
    QTest::addColumn<Focus>("focus");
    for (int i = 0; i < static_cast<int>(std::size(kEditCases)); ++i) {
        QTest::addRow("%s from the editor", kEditCases[i].name) << i << Focus::Editor;
        QTest::addRow("%s from the palette", kEditCases[i].name) << i << Focus::Palette;
    }
}

void ShortcutTest::editKeysFromTheEditorAndThePalette() {
    QFETCH(int, caseIndex);
    QFETCH(Focus, focus);
    const EditKeyCase& c = kEditCases[caseIndex];

    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(QStringLiteral("a: Stop\n\tEnd"));
    QWidget* target = FocusTarget(f, focus);
    target->setFocus();
    QTest::keyClick(target, c.key.key(), c.key.keyboardModifiers());
    QVERIFY2(c.ran(f), c.name);
    QVERIFY(f.dialogs->unscripted.isEmpty());
}

namespace {

// The mnemonic of a caption: the character after its single "&", folded.
QString MnemonicOf(const QString& caption) {
    return QKeySequence::mnemonic(caption).toString().remove(QStringLiteral("Alt+")).toLower();
}

}  // namespace

// Each menu of the bar and each item of each menu, the submenus' too, with
// recent files and examples whose names begin alike.
void ShortcutTest::everyMenuItemHasAMnemonicOfItsOwn() {
    EditorFixture f;
    f.Create();
    const QString examples = f.Path(QStringLiteral("share/examples"));
    QVERIFY(QDir().mkpath(examples));
    for (const char* name : {"sum.asm", "savings.asm", "s.asm", "series.asm"}) {
        QFile file(examples + QLatin1Char('/') + QLatin1String(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\tStop\n");
    }
    QStringList recent;
    for (const char* name : {"prog.asm", "prog.old.asm", "Print.asm", "p1.asm", "123.asm"}) {
        recent.append(f.WriteFile(QLatin1String(name), "\tStop"));
    }
    f.SetRecentFiles(recent);
    QVERIFY(f.Show());
    f.RefreshRecentMenu();
    emit f.Menu(QStringLiteral("Examples"))->aboutToShow();

    QStringList faults;
    int items = 0;
    auto check = [&](const QString& where, const QList<QAction*>& actions) {
        QHash<QString, QString> owners;
        for (const QAction* action : actions) {
            if (action->isSeparator() || !action->isVisible()) continue;
            ++items;
            const QString words = EditorFixture::Words(action->text());
            const QString key = MnemonicOf(action->text());
            if (key.isEmpty()) {
                faults.append(where + QStringLiteral(" > ") + words + QStringLiteral(": none"));
            } else if (owners.contains(key)) {
                faults.append(where + QStringLiteral(": ") + owners.value(key) +
                              QStringLiteral(" and ") + words + QStringLiteral(" share ") + key);
            }
            owners.insert(key, words);
        }
    };
    check(QStringLiteral("menu bar"), f.MainWindow()->menuBar()->actions());
    QList<QMenu*> menus;
    for (const QAction* bar : f.MainWindow()->menuBar()->actions()) menus.append(bar->menu());
    while (!menus.isEmpty()) {
        const QMenu* menu = menus.takeFirst();
        check(EditorFixture::Words(menu->title()), menu->actions());
        for (const QAction* item : menu->actions()) {
            if (item->menu()) menus.append(item->menu());
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    // 4 menus; 14 File items, 14 Edit, 11 Run, 3 Help; 5 recent files, 4 examples.
    QCOMPARE(items, 4 + 14 + 14 + 11 + 3 + 5 + 4);
}

// Alt+F opens File rather than typing "f", and X in it runs Exit, which
// asks about the changes first.
void ShortcutTest::altAndAMnemonicOpenTheMenuAndRunTheItem() {
    EditorFixture f;
    QVERIFY(f.Start());
    QTest::keyClicks(f.Editor(), QStringLiteral("Pi"));
    QMenu* file = f.Menu(QStringLiteral("File"));
    f.dialogs->answers = {hp9100::Answer::Cancel};

    QTest::keyClick(f.Editor(), Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(file->isVisible());
    QCOMPARE(f.Text(), QStringLiteral("Pi"));
    QTest::keyClick(file, Qt::Key_X);

    QTRY_COMPARE(f.dialogs->Texts(QStringLiteral("question")),
                 QStringList{QStringLiteral("File has changed\r\rSave changes?")});
    QVERIFY(!file->isVisible());
    QVERIFY(f.MainWindow()->isVisible());
    QCOMPARE(f.Text(), QStringLiteral("Pi"));
}

HP9100_APP_TEST_MAIN(ShortcutTest)
#include "ShortcutTest.moc"
