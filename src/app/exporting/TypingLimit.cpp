#include "exporting/TypingLimit.h"

#include <QLineEdit>
#include <QVariant>
#include <algorithm>

namespace hp9100 {

namespace {

constexpr char kTypingLimitProperty[] = "typingLimit";

int TypingLimitOf(const QLineEdit* edit) {
    const QVariant limit = edit->property(kTypingLimitProperty);
    return limit.isValid() ? limit.toInt() : edit->maxLength();
}

// QLineEdit sets its text again whenever its maximum length is set, which
// moves the caret to the end; the caret is put back where it was.
void SetMaxLengthKeepingCaret(QLineEdit* edit, int maxLength) {
    if (edit->maxLength() == maxLength) return;
    const int caret = edit->cursorPosition();
    edit->setMaxLength(maxLength);
    edit->setCursorPosition(caret);
}

}  // namespace

void LimitTyping(QLineEdit* edit, int maxLength) {
    edit->setProperty(kTypingLimitProperty, maxLength);
    edit->setMaxLength(maxLength);
    // A long value keeps its room only while it is over the limit: once the
    // user has brought it within, the limit holds again.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) {
        const int limit = TypingLimitOf(edit);
        if (edit->maxLength() > limit && text.size() <= limit) {
            SetMaxLengthKeepingCaret(edit, limit);
        }
    });
}

void ShowWhole(QLineEdit* edit, const QString& text) {
    const int room = std::max(TypingLimitOf(edit), static_cast<int>(text.size()));
    // Room for the whole text first, as setText cuts at the maximum length.
    if (room > edit->maxLength()) edit->setMaxLength(room);
    edit->setText(text);
    SetMaxLengthKeepingCaret(edit, room);
}

}  // namespace hp9100
