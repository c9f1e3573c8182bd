// The Edit menu and the editing keys a code editor is expected to have:
// undo, redo and the clipboard, find and replace in a bar under the editor,
// go to line, back and forward over the places jumped from, Enter that keeps
// the line's indentation, Tab and Shift+Tab on a block of lines, Ctrl+/ to
// comment lines out, and a key that puts the focus in the palette. Each edit
// of several lines is one undo step.
#pragma once

#include <QList>
#include <QObject>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QVBoxLayout;
class TmainFM;

namespace hp9100 {

class FindBar;
class GoToLineBar;
class Navigation;

// The lines the selection touches, as the user sees them: a selection that
// ends at the very start of a line leaves that line out.
struct LineRange {
    int first = 0;
    int last = 0;
};
LineRange SelectedLines(const QPlainTextEdit* editor);

// Puts a tab before each selected line and selects the lines whole.
void IndentLines(QPlainTextEdit* editor);
// Takes one tab, or up to a tab's width of spaces, from the start of each selected line.
void UnindentLines(QPlainTextEdit* editor);
// Comments the selected lines out with "// ", or, when every one of them that
// holds text is a comment already, takes that mark away again.
void ToggleComment(QPlainTextEdit* editor);
// Replaces the selection with a line break followed by the white space that
// starts the cursor's line (no more of it than lies before the cursor).
void BreakLineKeepingIndent(QPlainTextEdit* editor);

class EditCommands : public QObject {
    Q_OBJECT

public:
    explicit EditCommands(TmainFM& window);

    // The cursor is about to jump from document position `from` (F2, an error of F9).
    void Jumping(int from);

    QMenu* Edit1 = nullptr;
    QAction* Undo1 = nullptr;
    QAction* Redo1 = nullptr;
    QAction* Cut1 = nullptr;
    QAction* Copy1 = nullptr;
    QAction* Paste1 = nullptr;
    QAction* Find1 = nullptr;
    QAction* FindNext1 = nullptr;
    QAction* FindPrevious1 = nullptr;
    QAction* Replace1 = nullptr;
    QAction* GoToLine1 = nullptr;
    QAction* Back1 = nullptr;
    QAction* Forward1 = nullptr;
    QAction* Comment1 = nullptr;
    QAction* Palette1 = nullptr;

    // The find bar and the go-to-line bar, made (hidden) if they were not yet.
    FindBar* Finder();
    GoToLineBar* LineBar();
    Navigation* navigation = nullptr;
    // "Modified" while the source has changes not yet saved.
    QLabel* modifiedLabel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateMenu();
    void PlaceBars();
    void ShowModified();
    void Message(const QString& text);

    TmainFM& window_;
    QPlainTextEdit* editor_;
    QVBoxLayout* bars_ = nullptr;  // the editor with the bars under it
    FindBar* findBar_ = nullptr;
    GoToLineBar* lineBar_ = nullptr;
};

}  // namespace hp9100
