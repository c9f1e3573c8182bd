// The live check's diagnostics on the text: a wavy underline on the
// offending words, the message as their tooltip, and the lines that carry
// a mark for the gutter. A mark is tied to its text, not to a line number:
// an edit above it moves it with its line, and an edit of its line removes
// it until the next check, so a mark never points at text it was not about.
#pragma once

#include <QObject>
#include <QString>
#include <QTextCursor>
#include <QTextEdit>
#include <vector>

#include "assembler/Diagnostics.h"

class QPlainTextEdit;

namespace hp9100 {

class ErrorMarks : public QObject {
    Q_OBJECT

public:
    explicit ErrorMarks(QPlainTextEdit* editor);

    // Replaces every mark with the marks of these diagnostics.
    void Show(const std::vector<Diagnostic>& diagnostics);
    void Clear();
    // The band over the line of the step a stopped program stands at, under
    // the marks; an empty list takes it away. The marks own the editor's
    // extra selections, so the band goes through them.
    void SetStepBand(const QList<QTextEdit::ExtraSelection>& band);

    int Count() const { return static_cast<int>(marks_.size()); }
    // The text a mark underlines (empty for a mark on a line without a statement).
    QString MarkedText(int mark) const;
    // The message of the first mark on the line of block `blockNumber`; empty when none.
    QString MessageForBlock(int blockNumber) const;
    // The message of a mark whose text holds document position `position`; empty when none.
    QString MessageAt(int position) const;
    // The block numbers with a mark, among the blocks from `firstPosition` to `lastPosition`.
    std::vector<int> MarkedBlocks(int firstPosition, int lastPosition) const;

signals:
    // Marks were added or removed.
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Mark {
        QTextCursor cursor;  // selects the marked text; moves with edits around it
        QString lineText;    // the whole line when the mark was made
        QString message;
    };

    void TextChanged(int from, int charsRemoved, int charsAdded);
    // Underlines the marks on and around the screen; the rest wait until
    // scrolling brings them near, so that a source full of errors costs a
    // keystroke no more than one with a few.
    void Publish();
    void FollowScroll();
    // The blocks on screen, first and last.
    std::pair<int, int> VisibleBlocks() const;
    // The first mark at or after `position`.
    std::vector<Mark>::const_iterator FirstFrom(int position) const;

    QPlainTextEdit* editor_;
    std::vector<Mark> marks_;  // in document order
    QTextCharFormat underline_;
    int publishedFirst_ = 0;  // the blocks whose marks are underlined
    int publishedLast_ = -1;
    QList<QTextEdit::ExtraSelection> stepBand_;
};

}  // namespace hp9100
