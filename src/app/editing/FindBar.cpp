#include "editing/FindBar.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QToolButton>

namespace hp9100 {

namespace {

QPushButton* Button(QWidget* parent, const QString& caption, const QString& tip) {
    auto* button = new QPushButton(caption, parent);
    button->setToolTip(tip);
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

QToolButton* Arrow(QWidget* parent, Qt::ArrowType arrow, const QString& tip) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setAutoRaise(true);
    return button;
}

}  // namespace

FindBar::FindBar(QPlainTextEdit* editor, QWidget* parent) : QWidget(parent), editor_(editor) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(2);

    findField = new QLineEdit(this);
    findField->setPlaceholderText(QStringLiteral("Find"));
    findField->setClearButtonEnabled(true);
    // Arrows rather than words, so that the bar fits beside the palette at
    // the window's first size.
    auto* previous = Arrow(this, Qt::UpArrow, QStringLiteral("Find Previous (Shift+F3)"));
    auto* next = Arrow(this, Qt::DownArrow, QStringLiteral("Find Next (F3)"));
    matchCase = new QCheckBox(QStringLiteral("Match case"), this);
    wholeWords = new QCheckBox(QStringLiteral("Whole words"), this);
    wrap = new QCheckBox(QStringLiteral("Wrap"), this);
    wrap->setChecked(true);
    countLabel = new QLabel(this);

    auto* close = new QToolButton(this);
    close->setText(QStringLiteral("\u00d7"));
    close->setToolTip(QStringLiteral("Close (Escape)"));
    close->setAutoRaise(true);

    grid->addWidget(new QLabel(QStringLiteral("Find:"), this), 0, 0);
    grid->addWidget(findField, 0, 1);
    grid->addWidget(previous, 0, 2);
    grid->addWidget(next, 0, 3);
    grid->addWidget(matchCase, 0, 4);
    grid->addWidget(wholeWords, 0, 5);
    grid->addWidget(wrap, 0, 6);
    grid->addWidget(countLabel, 0, 7);
    grid->addWidget(close, 0, 8);

    replaceRow_ = new QWidget(this);
    auto* row = new QHBoxLayout(replaceRow_);
    row->setContentsMargins(0, 0, 0, 0);
    replaceField = new QLineEdit(replaceRow_);
    replaceField->setPlaceholderText(QStringLiteral("Replace with"));
    auto* replace = Button(replaceRow_, QStringLiteral("Replace"),
                           QStringLiteral("Replace the match and find the next"));
    auto* replaceAll = Button(replaceRow_, QStringLiteral("Replace All"),
                              QStringLiteral("Replace every match (one undo step)"));
    row->addWidget(replaceField, 1);
    row->addWidget(replace);
    row->addWidget(replaceAll);
    row->addStretch(0);
    grid->addWidget(new QLabel(QStringLiteral("Replace:"), replaceRow_), 1, 0);
    grid->addWidget(replaceRow_, 1, 1, 1, 8);
    grid->setColumnStretch(1, 1);

    connect(previous, &QToolButton::clicked, this, &FindBar::FindPrevious);
    connect(next, &QToolButton::clicked, this, &FindBar::FindNext);
    findField->setMinimumWidth(80);
    setTabOrder(findField, replaceField);
    // The bar takes the width the editor has and never widens the window.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    connect(replace, &QPushButton::clicked, this, &FindBar::Replace);
    connect(replaceAll, &QPushButton::clicked, this, &FindBar::ReplaceAll);
    connect(close, &QToolButton::clicked, this, &FindBar::Close);
    connect(findField, &QLineEdit::returnPressed, this, &FindBar::FindNext);
    connect(replaceField, &QLineEdit::returnPressed, this, &FindBar::Replace);
    // Typing finds as it goes, from where the present match starts, so that
    // each further letter narrows the same match instead of skipping it.
    connect(findField, &QLineEdit::textEdited, this, [this] {
        QTextCursor cursor = editor_->textCursor();
        cursor.setPosition(cursor.selectionStart());
        editor_->setTextCursor(cursor);
        if (!findField->text().isEmpty()) {
            FindNext();
        }
        UpdateCount();
    });
    for (QCheckBox* box : {matchCase, wholeWords}) {
        connect(box, &QCheckBox::toggled, this, &FindBar::UpdateCount);
    }
    connect(editor_->document(), &QTextDocument::contentsChanged, this, [this] {
        if (isVisible()) {
            UpdateCount();
        }
    });
    hide();
}

void FindBar::Open(bool replace) {
    const QTextCursor cursor = editor_->textCursor();
    if (cursor.hasSelection() && cursor.document()->findBlock(cursor.selectionStart()) ==
                                     cursor.document()->findBlock(cursor.selectionEnd())) {
        findField->setText(cursor.selectedText());
    }
    replaceRow_->setVisible(replace);
    // The label of the replace row sits in the grid beside it.
    static_cast<QGridLayout*>(layout())->itemAtPosition(1, 0)->widget()->setVisible(replace);
    show();
    findField->setFocus();
    findField->selectAll();
    UpdateCount();
}

void FindBar::Close() {
    hide();
    editor_->setFocus();
}

void FindBar::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Close();
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers() == Qt::ShiftModifier) {
        FindPrevious();
        return;
    }
    QWidget::keyPressEvent(event);
}

QTextDocument::FindFlags FindBar::Flags() const {
    QTextDocument::FindFlags flags;
    if (matchCase->isChecked()) flags |= QTextDocument::FindCaseSensitively;
    if (wholeWords->isChecked()) flags |= QTextDocument::FindWholeWords;
    return flags;
}

bool FindBar::FindNext() { return Find(false); }

bool FindBar::FindPrevious() { return Find(true); }

bool FindBar::Find(bool backward) {
    const QString text = findField->text();
    if (text.isEmpty()) {
        return false;
    }
    QTextDocument* document = editor_->document();
    QTextDocument::FindFlags flags = Flags();
    if (backward) flags |= QTextDocument::FindBackward;
    // Backward from the start of the selection, so the present match is not found again.
    const QTextCursor from = editor_->textCursor();
    QTextCursor found =
        document->find(text, backward ? from.selectionStart() : from.selectionEnd(), flags);
    if (found.isNull() && wrap->isChecked()) {
        QTextCursor edge(document);
        edge.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
        found = document->find(text, edge, flags);
        if (!found.isNull()) {
            emit message(backward ? QStringLiteral("Wrapped to the end")
                                  : QStringLiteral("Wrapped to the start"));
        }
    }
    if (found.isNull()) {
        emit message(QStringLiteral("\"%1\" not found").arg(text));
        return false;
    }
    editor_->setTextCursor(found);
    editor_->ensureCursorVisible();
    return true;
}

bool FindBar::SelectionIsMatch() const {
    const QTextCursor selection = editor_->textCursor();
    if (!selection.hasSelection() || findField->text().isEmpty()) {
        return false;
    }
    const QTextCursor found =
        editor_->document()->find(findField->text(), selection.selectionStart(), Flags());
    return !found.isNull() && found.selectionStart() == selection.selectionStart() &&
           found.selectionEnd() == selection.selectionEnd();
}

bool FindBar::Replace() {
    if (editor_->isReadOnly()) {
        return false;
    }
    if (SelectionIsMatch()) {
        QTextCursor cursor = editor_->textCursor();
        cursor.insertText(replaceField->text());
        editor_->setTextCursor(cursor);
    }
    return FindNext();
}

int FindBar::ReplaceAll() {
    const QString text = findField->text();
    if (text.isEmpty() || editor_->isReadOnly()) {
        return 0;
    }
    QTextDocument* document = editor_->document();
    QTextCursor block(document);
    int replaced = 0;
    block.beginEditBlock();
    // Each search starts after the text just put in, so a replacement that
    // holds the text to find is not replaced again.
    for (QTextCursor found = document->find(text, 0, Flags()); !found.isNull();
         found = document->find(text, found, Flags())) {
        found.insertText(replaceField->text());
        ++replaced;
    }
    block.endEditBlock();
    emit message(QStringLiteral("Replaced %1").arg(replaced));
    UpdateCount();
    return replaced;
}

int FindBar::MatchCount() const {
    const QString text = findField->text();
    if (text.isEmpty()) {
        return 0;
    }
    int count = 0;
    QTextDocument* document = editor_->document();
    for (QTextCursor found = document->find(text, 0, Flags()); !found.isNull();
         found = document->find(text, found, Flags())) {
        ++count;
    }
    return count;
}

void FindBar::UpdateCount() {
    if (findField->text().isEmpty()) {
        countLabel->clear();
        return;
    }
    const int count = MatchCount();
    countLabel->setText(count == 1 ? QStringLiteral("1 match")
                                   : QStringLiteral("%1 matches").arg(count));
}

}  // namespace hp9100
