#include "editing/Navigation.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <algorithm>

namespace hp9100 {

namespace {

// Enough for any walk through a program; the oldest places go first.
constexpr int kMaxPlaces = 100;

// The lines as the user counts them: the empty block after a final line break is none.
int LineCount(const QTextDocument* document) {
    const int blocks = document->blockCount();
    return blocks > 1 && document->lastBlock().length() <= 1 ? blocks - 1 : blocks;
}

}  // namespace

Navigation::Navigation(QPlainTextEdit* editor) : QObject(editor), editor_(editor) {
    // A text put in whole (New, Open, Import) leaves no place to go back to.
    connect(editor_->document(), &QTextDocument::contentsChange, this,
            [this](int from, int removed, int added) {
                const int before = editor_->document()->characterCount() - added + removed;
                if (from == 0 && removed > 0 && removed >= before - 1) {
                    Clear();
                }
            });
}

void Navigation::Record(int from) {
    QTextCursor place(editor_->document());
    place.setPosition(std::clamp(from, 0, editor_->document()->characterCount() - 1));
    // A second jump from the same place adds nothing to walk through.
    if (back_.isEmpty() || back_.last().position() != place.position()) {
        back_.append(place);
        if (back_.size() > kMaxPlaces) back_.removeFirst();
    }
    forward_.clear();
}

bool Navigation::Back() { return Step(back_, forward_); }

bool Navigation::Forward() { return Step(forward_, back_); }

bool Navigation::Step(QList<QTextCursor>& from, QList<QTextCursor>& to) {
    if (from.isEmpty()) {
        return false;
    }
    to.append(QTextCursor(editor_->document()));
    to.last().setPosition(editor_->textCursor().position());
    GoTo(from.takeLast());
    return true;
}

void Navigation::Clear() {
    back_.clear();
    forward_.clear();
}

void Navigation::GoTo(const QTextCursor& place) {
    QTextCursor cursor = editor_->textCursor();
    cursor.setPosition(place.position());
    const bool onScreen = editor_->viewport()->rect().contains(editor_->cursorRect(cursor));
    editor_->setTextCursor(cursor);
    if (!onScreen) {
        editor_->centerCursor();
    }
}

GoToLineBar::GoToLineBar(QPlainTextEdit* editor, QWidget* parent)
    : QWidget(parent), editor_(editor) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    label_ = new QLabel(this);
    field = new QLineEdit(this);
    field->setValidator(new QIntValidator(1, 9999999, field));
    field->setMaximumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 16);
    row->addWidget(label_);
    row->addWidget(field);
    row->addStretch(1);
    connect(field, &QLineEdit::returnPressed, this, [this] {
        if (GoToLine(field->text().toInt())) {
            Close();
        }
    });
    hide();
}

void GoToLineBar::Open() {
    label_->setText(QStringLiteral("Go to line (1 to %1):").arg(LineCount(editor_->document())));
    field->setText(QString::number(editor_->textCursor().blockNumber() + 1));
    show();
    field->setFocus();
    field->selectAll();
}

void GoToLineBar::Close() {
    hide();
    editor_->setFocus();
}

bool GoToLineBar::GoToLine(int line) {
    const int count = LineCount(editor_->document());
    if (line < 1 || line > count) {
        emit message(QStringLiteral("No line %1: the source has %2").arg(line).arg(count));
        return false;
    }
    emit jumping(editor_->textCursor().position());
    QTextCursor cursor(editor_->document()->findBlockByNumber(line - 1));
    const bool onScreen = editor_->viewport()->rect().contains(editor_->cursorRect(cursor));
    editor_->setTextCursor(cursor);
    if (!onScreen) {
        editor_->centerCursor();
    }
    return true;
}

void GoToLineBar::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace hp9100
