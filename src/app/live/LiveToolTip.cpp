#include "live/LiveToolTip.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QToolTip>

namespace hp9100 {

QString PlainToolTip(const QString& text) {
    if (text.isEmpty()) {
        return {};
    }
    // Always rich text, escaped: whether a text "might be" HTML is never left to chance.
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + text.toHtmlEscaped() +
           QStringLiteral("</p>");
}

void HideToolTipNow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QTipLabel") && widget->isVisible()) {
            widget->hide();
        }
    }
}

LiveToolTip::LiveToolTip(QWidget* owner, QPlainTextEdit* editor,
                         std::function<QString(const QPoint&)> textAt)
    : QObject(owner), owner_(owner), textAt_(std::move(textAt)) {
    // The text moves under the tip after an edit once the editor has laid
    // it out again, so the look waits for the edit to finish.
    connect(editor->document(), &QTextDocument::contentsChange, this, [this] {
        if (shown_.isEmpty() || recheckQueued_) {
            return;
        }
        recheckQueued_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                recheckQueued_ = false;
                Recheck();
            },
            Qt::QueuedConnection);
    });
    connect(editor, &QPlainTextEdit::updateRequest, this, &LiveToolTip::Recheck);
}

bool LiveToolTip::ShowAt(const QPoint& pos, const QPoint& globalPos) {
    const QString tip = PlainToolTip(textAt_(pos));
    if (tip.isEmpty()) {
        if (!shown_.isEmpty() && QToolTip::isVisible() && QToolTip::text() == shown_) {
            HideToolTipNow();
        }
        shown_.clear();
        QToolTip::hideText();
        return false;
    }
    pos_ = pos;
    shown_ = tip;
    QToolTip::showText(globalPos, tip, owner_);
    return true;
}

void LiveToolTip::Recheck() {
    if (shown_.isEmpty()) {
        return;
    }
    if (!QToolTip::isVisible() || QToolTip::text() != shown_) {
        shown_.clear();  // gone by itself, or another tip took its place
        return;
    }
    if (PlainToolTip(textAt_(pos_)) != shown_) {
        shown_.clear();
        HideToolTipNow();
    }
}

}  // namespace hp9100
