// Zoom and redo: Ctrl++, Ctrl+- and Ctrl+0 (and Ctrl+wheel) size the
// editor and the viewer together; Ctrl+Y redoes as Ctrl+Shift+Z does. No
// menu command runs for any of them.
#include <QWheelEvent>

#include "EditorFixture.h"

namespace {

// Sizes are read in pixels; Qt returns -1 here for a font sized in points, so the exact
// comparisons also hold the fonts to pixel sizes.
int EditorPixels(EditorFixture& f) { return f.Editor()->font().pixelSize(); }
int ViewerPixels(EditorFixture& f) { return f.ListView()->font().pixelSize(); }
// With no tab stops set, value(0) falls back to a default Tab, whose fixed position would not
// follow the zoom.
qreal FirstTab(const QPlainTextEdit* edit) {
    return edit->document()->defaultTextOption().tabs().value(0).position;
}

// One notch of a common wheel is a delta of 120. sendEvent returns after the event is handled, so
// a caller can check the sizes at once.
void Wheel(QWidget* widget, int delta, Qt::KeyboardModifiers modifiers) {
    const QPointF at(10, 10);
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &event);
}

}  // namespace

// Each slot builds its own fixture, so no zoom or text carries over from one test to the next.
class EditorKeysTest : public QObject {
    Q_OBJECT

private slots:
    void zoomSizesEditorAndViewerTogether();
    void zoomFromTheViewerAndWithTheWheel();
    void ctrlYRedoesAsCtrlShiftZDoes();
};

void EditorKeysTest::zoomSizesEditorAndViewerTogether() {
    EditorFixture f;
    QVERIFY(f.Start());
    f.SetText(QStringLiteral("a:\tStop"));
    const qreal tab = FirstTab(f.Editor());
    QCOMPARE(EditorPixels(f), 15);
    QCOMPARE(ViewerPixels(f), 13);

    QTest::keyClick(f.Editor(), Qt::Key_Plus, Qt::ControlModifier);
    QTest::keyClick(f.Editor(), Qt::Key_Equal, Qt::ControlModifier);
    const int larger = EditorPixels(f);
    // Both keys have to zoom in: with a step of one pixel, one of them alone would stop at 16.
    QVERIFY2(larger > 16, qPrintable(QString::number(larger)));
    QVERIFY(ViewerPixels(f) > 13);
    // The tab stops grow with the characters, so the columns stay.
    QCOMPARE(FirstTab(f.Editor()), tab * larger / 15.0);

    QTest::keyClick(f.Editor(), Qt::Key_Minus, Qt::ControlModifier);
    QVERIFY(EditorPixels(f) < larger);
    // At one pixel a step, 30 more presses would take the size below zero, so the loop runs into
    // the lower limit.
    for (int i = 0; i < 30; ++i) {
        QTest::keyClick(f.Editor(), Qt::Key_Minus, Qt::ControlModifier);
    }
    QVERIFY(EditorPixels(f) >= 4);
    QTest::keyClick(f.Editor(), Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(EditorPixels(f), 15);
    QCOMPARE(ViewerPixels(f), 13);
    QCOMPARE(FirstTab(f.Editor()), tab);

    // The keys typed nothing, changed nothing and ran no command.
    QCOMPARE(f.Text(), QStringLiteral("a:\tStop"));
    QVERIFY(!f.Modified());
    QVERIFY(f.dialogs->messages.isEmpty());
}

void EditorKeysTest::zoomFromTheViewerAndWithTheWheel() {
    EditorFixture f;
    QVERIFY(f.Start());
    f.viewer->show();
    f.viewer->activateWindow();
    // The viewer is a window of its own, and shortcuts go to the active window, so the keys wait
    // for its activation.
    QVERIFY(QTest::qWaitForWindowActive(f.viewer.get()));
    QTest::keyClick(f.ListView(), Qt::Key_Plus, Qt::ControlModifier);
    QVERIFY(ViewerPixels(f) > 13);
    QVERIFY(EditorPixels(f) > 15);
    QTest::keyClick(f.ListView(), Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(ViewerPixels(f), 13);

    Wheel(f.Editor()->viewport(), 120, Qt::ControlModifier);
    QVERIFY(EditorPixels(f) > 15);
    Wheel(f.Editor()->viewport(), -120, Qt::ControlModifier);
    // One notch up and one down end at 15 only if Ctrl+0 in the viewer had reset the editor too.
    QCOMPARE(EditorPixels(f), 15);
    // Without Ctrl the wheel scrolls, as ever.
    Wheel(f.Editor()->viewport(), 120, Qt::NoModifier);
    QCOMPARE(EditorPixels(f), 15);
}

void EditorKeysTest::ctrlYRedoesAsCtrlShiftZDoes() {
    EditorFixture f;
    QVERIFY(f.Start());
    for (const QKeyCombination redo : {Qt::CTRL | Qt::Key_Y, Qt::CTRL | Qt::SHIFT | Qt::Key_Z}) {
        // The second pass starts with the first one's "stop" still in the editor, so the text is
        // emptied first.
        f.NewSource();
        QVERIFY(f.WaitQuiet());
        QTest::keyClicks(f.Editor(), QStringLiteral("stop"));
        QTest::keyClick(f.Editor(), Qt::Key_Z, Qt::ControlModifier);
        // Qt joins characters typed in a row into one undo step, so a single Ctrl+Z takes back the
        // whole word.
        QVERIFY(f.Text().isEmpty());
        QTest::keyClick(f.Editor(), redo.key(), redo.keyboardModifiers());
        QCOMPARE(f.Text(), QStringLiteral("stop"));
    }
    QVERIFY(f.dialogs->messages.isEmpty());
}

HP9100_APP_TEST_MAIN(EditorKeysTest)
#include "EditorKeysTest.moc"
