// The main window: start-up, layout and menu, caption, change tracking,
// Assemble, line selection, closing, and the application's error handler.
#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QThread>
#include <QTimer>
#include <cerrno>
#include <stdexcept>

#include "EditorFixture.h"
#include "assembler/Assembler.h"
#include "editing/PaletteListBox.h"
#include "export/ScrambledTextFile.h"

namespace {

// An object whose event handler fails the way a bug in a command would.
class FailingObject : public QObject {
protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User) {
            throw std::out_of_range("index 7 is out of range");
        }
        return QObject::event(event);
    }
};

QString SelectedText(const QPlainTextEdit* editor) { return editor->textCursor().selectedText(); }

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void startUpShowsAnEmptyUntitledSource();
    void activationRunsTheFirstSequenceOnce();
    void layoutHasTheEditorBesideThePalette();
    void menuHasEveryCaptionAndShortcut();
    void captionShowsTheTitleBeforeTheFirstDot();
    void changesCountOnlyAfterTheQuietPeriod();
    void enablingTheRunningTimerDoesNotRestartIt();
    void tabKeyTypesATab();
    void lineSeparatorsBecomeLineBreaks();
    void selectSourceLine_data();
    void selectSourceLine();
    void selectSourceLineIgnoresIndexesOutsideTheLines();
    void assembleFillsTheHiddenViewer();
    void assembleErrorShowsTheMessageAndSelectsTheLine();
    void labelErrorKeepsThePreviousListing();
    void closingAsksAboutChanges();
    void escapedErrorIsShownAndTheProgramRunsOn();
    void unreadableStoreIsReportedAndStartUpGoesOn();
};

void MainWindowTest::startUpShowsAnEmptyUntitledSource() {
    EditorFixture f;
    QVERIFY(f.Start());
    QCOMPARE(f.window->windowTitle(), QStringLiteral("9100B Code Editor []"));
    QVERIFY(f.window->assMemo->toPlainText().isEmpty());
    QVERIFY(f.window->assMemo->hasFocus());
    QVERIFY(!f.window->bAssModified);
    QVERIFY(f.window->sFileName.isEmpty());
    QCOMPARE(f.window->codeLB->count(), 65);
    QVERIFY(!f.viewer->isVisible());
    QCOMPARE(f.viewer->windowTitle(), QStringLiteral("9100B List Viewer []"));
    for (QAction* item : f.window->RFileItems()) {
        QVERIFY(!item->isVisible());
    }
    QVERIFY(f.dialogs->messages.isEmpty());
}

void MainWindowTest::activationRunsTheFirstSequenceOnce() {
    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(QStringLiteral("\tStop"));
    f.window->menuList.append(QStringLiteral("/kept/by/this/run.asm"));

    // Away to the viewer and back: a second activation changes nothing.
    f.viewer->show();
    f.viewer->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.viewer.get()));
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    f.window->FormActivate();

    QCOMPARE(f.window->codeLB->count(), 65);
    QCOMPARE(f.window->assMemo->toPlainText(), QStringLiteral("\tStop"));
    QCOMPARE(f.window->menuList, QStringList{QStringLiteral("/kept/by/this/run.asm")});
}

void MainWindowTest::layoutHasTheEditorBesideThePalette() {
    EditorFixture f;
    QVERIFY(f.Start());
    QCOMPARE(f.window->centralWidget()->size(), QSize(776, 443));
    QCOMPARE(f.window->codeLB->width(), 184);
    QCOMPARE(f.window->assMemo->width(), 592);
    QVERIFY(f.window->codeLB->x() > f.window->assMemo->x());
    QCOMPARE(f.window->codeLB->toolTip(), QStringLiteral("Double click to add instruction"));
    QCOMPARE(f.window->assMemo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(f.window->assMemo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(f.window->assMemo->font().pixelSize(), 15);
    QCOMPARE(f.window->font().pixelSize(), 13);
    // Neither the editor nor the palette is a stop of the Tab order.
    QCOMPARE(f.window->assMemo->focusPolicy() & Qt::TabFocus, 0);
    QCOMPARE(f.window->codeLB->focusPolicy() & Qt::TabFocus, 0);

    // Three tab stops at 40, 52 and 140 dialog units of a quarter character each.
    const QList<QTextOption::Tab> tabs = f.window->assMemo->document()->defaultTextOption().tabs();
    QCOMPARE(tabs.size(), 3);
    const qreal unit = QFontMetricsF(f.window->assMemo->font()).averageCharWidth() / 4.0;
    QCOMPARE(tabs.at(0).position, 40 * unit);
    QCOMPARE(tabs.at(1).position, 52 * unit);
    QCOMPARE(tabs.at(2).position, 140 * unit);
}

void MainWindowTest::menuHasEveryCaptionAndShortcut() {
    EditorFixture f;
    f.Create();
    const QList<QAction*> menus = f.window->menuBar()->actions();
    // Edit between File and Run, as in most editors.
    QCOMPARE(menus.size(), 4);
    QCOMPARE(menus.at(0)->text(), QStringLiteral("File"));
    QCOMPARE(menus.at(1)->text(), QStringLiteral("Edit"));
    QCOMPARE(menus.at(2)->text(), QStringLiteral("Run"));
    QCOMPARE(menus.at(3)->text(), QStringLiteral("Help"));

    // Top to bottom; "-" is a separator.
    QStringList fileItems = {"New",       "-",        "Open",      "Open Last", "Recent Files",
                             "Import...", "-",        "Save",      "Save As",   "Export",
                             "-",         "Assemble", "View List", "-",         "Exit"};
    QStringList fileKeys = {"Ctrl+N", "",       "Ctrl+O", "F5", "",    "Ctrl+I", "",      "Ctrl+S",
                            "Ctrl+F", "Ctrl+E", "",       "F9", "F12", "",       "Ctrl+X"};
    // Printing comes last before Exit, in a group of its own.
    fileItems =
        fileItems.mid(0, 14) + QStringList{"Print...", "Export as PDF...", "-"} + fileItems.mid(14);
    fileKeys = fileKeys.mid(0, 14) + QStringList{"Ctrl+P", "", ""} + fileKeys.mid(14);
    const QList<QAction*> items = f.window->File1->actions();
    QCOMPARE(items.size(), fileItems.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QAction* item = items.at(i);
        QCOMPARE(item->isSeparator() ? QStringLiteral("-") : item->text(), fileItems.at(i));
        QCOMPARE(item->shortcut().toString(), fileKeys.at(i));
    }
    QCOMPARE(f.window->File1->actions().at(4)->menu(), f.window->RecentFiles1);
    QCOMPARE(f.window->RecentFiles1->actions().size(), 5);

    const QStringList runItems = {"Run (Cont)",
                                  "Step",
                                  "Stop",
                                  "Reset to +0.0 (End)",
                                  "-",
                                  "Toggle Breakpoint",
                                  "-",
                                  "Calculator Panel",
                                  "Calculator Settings..."};
    const QStringList runKeys = {"F8", "F10", "Shift+F8", "Ctrl+R", "", "F7", "", "F6", ""};
    const QList<QAction*> runActions = f.window->Run1->actions();
    QCOMPARE(runActions.size(), runItems.size());
    for (qsizetype i = 0; i < runActions.size(); ++i) {
        const QAction* item = runActions.at(i);
        QCOMPARE(item->isSeparator() ? QStringLiteral("-") : item->text(), runItems.at(i));
        QCOMPARE(item->shortcut().toString(), runKeys.at(i));
    }

    QCOMPARE(f.window->Help1->actions().size(), 1);
    QCOMPARE(f.window->Open2->text(), QStringLiteral("Open"));
    QCOMPARE(f.window->Open2->shortcut().toString(), QStringLiteral("Ctrl+H"));
    // No caption before the first activation.
    QVERIFY(f.window->windowTitle().isEmpty());
}

void MainWindowTest::captionShowsTheTitleBeforeTheFirstDot() {
    EditorFixture f;
    f.Create();
    f.window->sFileName = QStringLiteral("/some/folder/prog.backup.asm");
    f.window->UpdateCaption();
    QCOMPARE(f.window->windowTitle(), QStringLiteral("9100B Code Editor [prog]"));
    f.window->sFileName.clear();
    f.window->UpdateCaption();
    QCOMPARE(f.window->windowTitle(), QStringLiteral("9100B Code Editor []"));
}

void MainWindowTest::changesCountOnlyAfterTheQuietPeriod() {
    EditorFixture f;
    QVERIFY(f.Start());
    f.window->NewSource();
    QVERIFY(f.window->changeTimer->isActive());
    QVERIFY(f.window->bIgnoreMemoUpdate);

    // Typed before the timer's tick: not a change.
    QTest::keyClicks(f.window->assMemo, QStringLiteral("ab"));
    QCOMPARE(f.window->assMemo->toPlainText(), QStringLiteral("ab"));
    QVERIFY(!f.window->bAssModified);

    QVERIFY(f.WaitQuiet());
    QVERIFY(!f.window->changeTimer->isActive());
    QTest::keyClick(f.window->assMemo, Qt::Key_C);
    QVERIFY(f.window->bAssModified);

    // Deleting counts as well.
    f.window->bAssModified = false;
    QTest::keyClick(f.window->assMemo, Qt::Key_Backspace);
    QVERIFY(f.window->bAssModified);
}

void MainWindowTest::enablingTheRunningTimerDoesNotRestartIt() {
    EditorFixture f;
    QVERIFY(f.Start());
    f.window->NewSource();
    QThread::msleep(60);
    // Opening a file enables the timer again while it runs.
    const QString path = f.WriteFile(QStringLiteral("a.asm"), "\tStop");
    f.window->OpenSource(path);
    QVERIFY(f.window->changeTimer->isActive());
    QVERIFY2(f.window->changeTimer->remainingTime() <= 50,
             qPrintable(QString::number(f.window->changeTimer->remainingTime())));
}

void MainWindowTest::tabKeyTypesATab() {
    EditorFixture f;
    QVERIFY(f.Start());
    QTest::keyClick(f.window->assMemo, Qt::Key_Tab);
    QCOMPARE(f.window->assMemo->toPlainText(), QStringLiteral("\t"));
    QVERIFY(f.window->assMemo->hasFocus());
}

void MainWindowTest::lineSeparatorsBecomeLineBreaks() {
    EditorFixture f;
    QVERIFY(f.Start());
    QTest::keyClicks(f.window->assMemo, QStringLiteral("stop"));
    QTest::keyClick(f.window->assMemo, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(f.window->assMemo, QStringLiteral("end"));
    auto* paste = new QMimeData;
    paste->setText(QStringLiteral("\npi") + QChar(QChar::LineSeparator) + QStringLiteral("cont"));
    QApplication::clipboard()->setMimeData(paste);
    f.window->assMemo->paste();

    // Four lines for the editor, the assembler and the file alike.
    QCOMPARE(f.window->assMemo->document()->blockCount(), 4);
    QVERIFY(!f.window->assMemo->document()->toRawText().contains(QChar::LineSeparator));
    QCOMPARE(f.window->EditorLines(), (std::vector<std::string>{"stop", "end", "pi", "cont"}));
}

void MainWindowTest::selectSourceLine_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("start");

    const QString text = QStringLiteral("loop: Stop\n\n\tEnter Exp // note\n");
    QTest::newRow("first line") << text << 0 << QStringLiteral("loop: Stop") << 0;
    QTest::newRow("empty line") << text << 1 << QString() << 11;
    QTest::newRow("last line, without its break")
        << text << 2 << QStringLiteral("\tEnter Exp // note") << 12;
    // A line the editor wraps on screen is still one line.
    const QString longLine = QStringLiteral("\tStop // ") + QString(400, QLatin1Char('x'));
    QTest::newRow("wrapped line") << QStringLiteral("a: Stop\n") + longLine +
                                         QStringLiteral("\nEnd")
                                  << 1 << longLine << 8;
    QTest::newRow("line after the wrapped one")
        << QStringLiteral("a: Stop\n") + longLine + QStringLiteral("\nEnd") << 2
        << QStringLiteral("End") << 9 + longLine.size();
}

void MainWindowTest::selectSourceLine() {
    QFETCH(QString, text);
    QFETCH(int, index);
    QFETCH(QString, selected);
    QFETCH(int, start);

    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(text);
    f.window->codeLB->setFocus();
    f.window->SelectSourceLine(index);

    QCOMPARE(SelectedText(f.window->assMemo), selected);
    QCOMPARE(f.window->assMemo->textCursor().selectionStart(), start);
    QVERIFY(f.window->assMemo->hasFocus());
}

void MainWindowTest::selectSourceLineIgnoresIndexesOutsideTheLines() {
    EditorFixture f;
    QVERIFY(f.Start());
    // Three lines; the block after the final break is not a fourth.
    f.SetText(QStringLiteral("a: Stop\n\tEnd\n\tPi\n"));
    QTextCursor cursor = f.window->assMemo->textCursor();
    cursor.setPosition(2);
    cursor.setPosition(5, QTextCursor::KeepAnchor);
    f.window->assMemo->setTextCursor(cursor);
    f.window->codeLB->setFocus();

    for (const int index : {-1, 3, 4}) {
        f.window->SelectSourceLine(index);
        QCOMPARE(f.window->assMemo->textCursor().selectionStart(), 2);
        QCOMPARE(f.window->assMemo->textCursor().selectionEnd(), 5);
        QVERIFY(f.window->codeLB->hasFocus());
    }
}

void MainWindowTest::assembleFillsTheHiddenViewer() {
    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(QStringLiteral("loop: Enter Exp // start\n\tgoto loop\n"));
    QTest::keyClick(f.window->assMemo, Qt::Key_F9);

    QVERIFY(f.dialogs->messages.isEmpty());
    QVERIFY(!f.viewer->isVisible());
    QVERIFY(!f.window->codeList.empty());
    QCOMPARE(f.window->sourceLines,
             (std::vector<std::string>{"loop: Enter Exp // start", "\tgoto loop"}));
    QCOMPARE(f.window->listList, hp9100::AssembleLines(f.window->sourceLines).listList);
    const QStringList shown = f.viewer->viewMemo->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(shown.size(), static_cast<qsizetype>(f.window->listList.size()));
    QVERIFY2(shown.first().startsWith(QStringLiteral("+0.0   loop    26  Enter Exp")),
             qPrintable(shown.first()));
    QVERIFY(shown.first().endsWith(QStringLiteral("// start")));
}

void MainWindowTest::assembleErrorShowsTheMessageAndSelectsTheLine() {
    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(QStringLiteral("\tStop\n"));
    f.window->est1Click();
    QVERIFY(!f.window->listList.empty());

    f.SetText(QStringLiteral("\tStop\n\tNo Such Key\n\tEnd"));
    f.window->codeLB->setFocus();
    f.window->est1Click();

    QCOMPARE(f.dialogs->Texts(QStringLiteral("error")),
             QStringList{QStringLiteral("Error:\r\rInvalid instruction")});
    QCOMPARE(SelectedText(f.window->assMemo), QStringLiteral("\tNo Such Key"));
    QVERIFY(f.window->assMemo->hasFocus());
    QVERIFY(f.window->codeList.empty());
    QVERIFY(f.window->listList.empty());
    QVERIFY(f.viewer->viewMemo->toPlainText().isEmpty());
}

void MainWindowTest::labelErrorKeepsThePreviousListing() {
    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(QStringLiteral("a: Stop\n"));
    f.window->est1Click();
    const std::vector<std::string> listing = f.window->listList;
    const QString shown = f.viewer->viewMemo->toPlainText();
    QVERIFY(!listing.empty());

    f.SetText(QStringLiteral("a: Stop\nb: End\na: Pi"));
    f.window->est1Click();

    // The label check's text as it stands, without the "Error:" heading.
    QCOMPARE(f.dialogs->Texts(QStringLiteral("error")),
             QStringList{QStringLiteral("Duplicated Label")});
    QCOMPARE(SelectedText(f.window->assMemo), QStringLiteral("a: Pi"));
    QCOMPARE(f.window->listList, listing);
    QCOMPARE(f.viewer->viewMemo->toPlainText(), shown);
}

void MainWindowTest::closingAsksAboutChanges() {
    EditorFixture f;
    QVERIFY(f.Start());
    QTest::keyClicks(f.window->assMemo, QStringLiteral("ab"));
    QVERIFY(f.window->bAssModified);

    f.dialogs->answers = {hp9100::Answer::Cancel};
    QVERIFY(!f.window->close());
    QVERIFY(f.window->isVisible());
    QCOMPARE(f.window->assMemo->toPlainText(), QStringLiteral("ab"));
    QVERIFY(f.window->bAssModified);
    QCOMPARE(f.dialogs->Texts(QStringLiteral("question")),
             QStringList{QStringLiteral("File has changed\r\rSave changes?")});

    f.dialogs->answers = {hp9100::Answer::No};
    QVERIFY(f.window->close());
    QVERIFY(!f.window->isVisible());
}

void MainWindowTest::escapedErrorIsShownAndTheProgramRunsOn() {
    EditorFixture f;
    QVERIFY(f.Start());
    FailingObject failing;
    QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));
    QCoreApplication::processEvents();

    QCOMPARE(f.dialogs->Texts(QStringLiteral("error")),
             QStringList{QStringLiteral("index 7 is out of range")});
    // Events still flow: the editor takes typing as before.
    QTest::keyClicks(f.window->assMemo, QStringLiteral("ok"));
    QCOMPARE(f.window->assMemo->toPlainText(), QStringLiteral("ok"));
}

void MainWindowTest::unreadableStoreIsReportedAndStartUpGoesOn() {
    EditorFixture f;
    f.Create();
    int reads = 0;
    // A store that exists but cannot be opened, as a locked file (the tests
    // may run with the rights to open any file).
    f.window->recentFilesStore.load = [&reads](const std::string&) {
        ++reads;
        return hp9100::StoreRead{hp9100::StoreState::CannotOpen, {}, EACCES};
    };
    int writes = 0;
    f.window->recentFilesStore.save = [&writes](const std::string&,
                                                const std::vector<std::string>&) {
        ++writes;
        return hp9100::StoreWrite{};
    };
    QVERIFY(f.Show());

    QCOMPARE(f.dialogs->messages,
             (QList<ScriptedDialogs::Message>{
                 {"error", QStringLiteral("Cannot open the file \"%1\" for reading: Permission "
                                          "denied")
                               .arg(EditorFixture::StorePath())}}));
    // Every step of the start-up ran: the palette, the (empty) recent menu and
    // a new source with its caption.
    QCOMPARE(f.window->codeLB->count(), 65);
    QVERIFY(f.window->menuList.isEmpty());
    for (QAction* item : f.window->RFileItems()) {
        QVERIFY(!item->isVisible());
    }
    QCOMPARE(f.window->windowTitle(), QStringLiteral("9100B Code Editor []"));
    QCOMPARE(f.viewer->windowTitle(), QStringLiteral("9100B List Viewer []"));
    QVERIFY(f.window->assMemo->hasFocus());
    QTest::keyClicks(f.window->assMemo, QStringLiteral("ab"));
    QVERIFY(f.window->bAssModified);

    // Not tried again on a later activation, and not written at the end.
    f.window->FormActivate();
    QCOMPARE(reads, 1);
    QCOMPARE(f.dialogs->messages.size(), 1);
    f.Destroy();
    QCOMPARE(writes, 0);
}

HP9100_APP_TEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
