#include "SourceEdit.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>

namespace hp9100 {

void SourceEdit::SetLeftMargin(int pixels) { setViewportMargins(pixels, 0, 0, 0); }

void SourceEdit::ForEachVisibleBlock(
    const std::function<void(const QTextBlock& block, const QRectF& rect)>& visit) const {
    const qreal bottom = viewport()->height();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF rect = blockBoundingGeometry(block).translated(contentOffset());
        if (rect.top() > bottom) {
            break;
        }
        if (block.isVisible()) {
            visit(block, rect);
        }
    }
}

void SourceEdit::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & Qt::ShiftModifier) && !isReadOnly()) {
        textCursor().insertText(QStringLiteral("\n"));
        ensureCursorVisible();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void SourceEdit::insertFromMimeData(const QMimeData* source) {
    if (!source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QString text = source->text();
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    textCursor().insertText(text);
    ensureCursorVisible();
}

}  // namespace hp9100
