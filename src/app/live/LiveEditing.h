// What the main window shows about the program while it is written: the
// gutter with line numbers and addresses, the colours, the error marks of
// the live check, the status bar, going to a label and zoom. The
// window creates it once and tells it of the few moments it cannot see for
// itself (a file loaded or saved, an F9 run, the viewer's arrival).
#pragma once

#include <QObject>

class TmainFM;
class TviewFM;

namespace hp9100 {

class EditorStatusBar;
class EditorZoom;
class ErrorMarks;
class LabelJump;
class LineGutter;
class LiveCheck;
class SourceEdit;
class SourceHighlighter;

class LiveEditing : public QObject {
    Q_OBJECT

public:
    explicit LiveEditing(TmainFM& window);

    // The viewer zooms with the editor.
    void AttachViewer(TviewFM& viewer);
    // New, Open or Save ran: the file, and with it the encoding, may have changed.
    void SourceFileChanged();
    // F9 ran: a short word on its result in the status bar, beside its boxes.
    void Assembled();

    EditorStatusBar* statusBar = nullptr;
    LineGutter* gutter = nullptr;
    SourceHighlighter* highlighter = nullptr;
    LiveCheck* check = nullptr;
    ErrorMarks* marks = nullptr;
    LabelJump* labelJump = nullptr;
    EditorZoom* zoom = nullptr;

private:
    void CursorMoved();
    void TextChanged();
    void Checked();

    TmainFM& window_;
    SourceEdit* editor_;
};

}  // namespace hp9100
