// The source editor. One text line is one line of the program, so a line
// separator inside a line (Shift+Enter, or U+2028/U+2029 in pasted text)
// becomes a real line break: the screen, the assembler and the saved file
// then count the same lines.
#pragma once

#include <QPlainTextEdit>
#include <functional>

namespace hp9100 {

class SourceEdit : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

    // Room left of the text for the gutter, in pixels.
    void SetLeftMargin(int pixels);
    // Calls `visit` for each block on screen, top to bottom, with its
    // rectangle in viewport coordinates (a wrapped line is one block).
    void ForEachVisibleBlock(
        const std::function<void(const QTextBlock& block, const QRectF& rect)>& visit) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
};

}  // namespace hp9100
