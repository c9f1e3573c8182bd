#include "window/EditCommands.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextBlock>
#include <QTimer>

#include "editing/EditorKeys.h"
#include "editing/FindBar.h"
#include "editing/Navigation.h"
#include "editing/PaletteListBox.h"
#include "editing/SourceEdit.h"
#include "live/LabelJump.h"
#include "live/LiveEditing.h"
#include "model/SourceModel.h"
#include "window/TmainFM.h"

namespace hp9100 {

namespace {

// Shift+Tab takes this many leading spaces from a line that starts with no
// tab: the editor's first tab stop lies near ten characters in, and sources
// typed with spaces rarely step by more than eight.
constexpr int kUnindentSpaces = 8;

const QString kCommentMark = QStringLiteral("//");

// Leading blanks of `text`: tabs and spaces.
int IndentLength(const QString& text) {
    int length = 0;
    while (length < text.size() &&
           (text.at(length) == QLatin1Char(' ') || text.at(length) == QLatin1Char('\t'))) {
        ++length;
    }
    return length;
}

// Selects lines `range.first` to `range.last` whole, from the start of the first
// to the end of the last, so that a second Tab works on the same lines.
void SelectLines(QPlainTextEdit* editor, LineRange range) {
    const QTextDocument* document = editor->document();
    const QTextBlock first = document->findBlockByNumber(range.first);
    const QTextBlock last = document->findBlockByNumber(range.last);
    QTextCursor cursor(editor->document());
    cursor.setPosition(first.position());
    cursor.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
}

// Runs `edit` on each block of the selected lines as one undo step.
template <typename Edit>
void EditLines(QPlainTextEdit* editor, Edit edit) {
    const LineRange range = SelectedLines(editor);
    const bool hadSelection = editor->textCursor().hasSelection();
    QTextCursor undoStep = editor->textCursor();
    undoStep.beginEditBlock();
    for (int line = range.first; line <= range.last; ++line) {
        edit(editor->document()->findBlockByNumber(line));
    }
    undoStep.endEditBlock();
    if (hadSelection) {
        SelectLines(editor, range);
    }
}

}  // namespace

LineRange SelectedLines(const QPlainTextEdit* editor) {
    const QTextCursor cursor = editor->textCursor();
    const QTextDocument* document = editor->document();
    const QTextBlock first = document->findBlock(cursor.selectionStart());
    QTextBlock last = document->findBlock(cursor.selectionEnd());
    if (cursor.hasSelection() && last != first && cursor.selectionEnd() == last.position()) {
        last = last.previous();
    }
    return {first.blockNumber(), last.blockNumber()};
}

void IndentLines(QPlainTextEdit* editor) {
    EditLines(editor, [](const QTextBlock& block) {
        QTextCursor cursor(block);
        cursor.insertText(QStringLiteral("\t"));
    });
}

void UnindentLines(QPlainTextEdit* editor) {
    EditLines(editor, [](const QTextBlock& block) {
        const QString text = block.text();
        int remove = 0;
        if (text.startsWith(QLatin1Char('\t'))) {
            remove = 1;
        } else {
            while (remove < kUnindentSpaces && remove < text.size() &&
                   text.at(remove) == QLatin1Char(' ')) {
                ++remove;
            }
        }
        if (remove > 0) {
            QTextCursor cursor(block);
            cursor.setPosition(block.position() + remove, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
    });
}

void ToggleComment(QPlainTextEdit* editor) {
    const LineRange range = SelectedLines(editor);
    const QTextDocument* document = editor->document();
    // Blank lines neither decide nor get a mark, unless there is nothing else.
    bool allComments = true;
    bool anyText = false;
    for (int line = range.first; line <= range.last; ++line) {
        const QString text = document->findBlockByNumber(line).text();
        const int indent = IndentLength(text);
        if (indent == text.size()) continue;
        anyText = true;
        if (!QStringView(text).mid(indent).startsWith(kCommentMark)) allComments = false;
    }
    const bool uncomment = anyText && allComments;
    EditLines(editor, [uncomment, anyText](const QTextBlock& block) {
        const QString text = block.text();
        const int indent = IndentLength(text);
        if (anyText && indent == text.size()) {
            return;
        }
        QTextCursor cursor(block);
        if (uncomment) {
            // The mark and the one space that "// " put after it.
            int length = static_cast<int>(kCommentMark.size());
            if (indent + length < text.size() && text.at(indent + length) == QLatin1Char(' ')) {
                ++length;
            }
            cursor.setPosition(block.position() + indent);
            cursor.setPosition(block.position() + indent + length, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        } else {
            // At the very start of the line, so a label stays readable after the mark.
            cursor.insertText(kCommentMark + QLatin1Char(' '));
        }
    });
}

void BreakLineKeepingIndent(QPlainTextEdit* editor) {
    QTextCursor cursor = editor->textCursor();
    const QTextBlock block = editor->document()->findBlock(cursor.selectionStart());
    const QString text = block.text();
    const int before = cursor.selectionStart() - block.position();
    const QString indent = text.left(std::min(IndentLength(text), before));
    cursor.beginEditBlock();
    cursor.insertText(QLatin1Char('\n') + indent);
    cursor.endEditBlock();
    editor->setTextCursor(cursor);
    editor->ensureCursorVisible();
}

EditCommands::EditCommands(TmainFM& window)
    : QObject(&window), window_(window), editor_(window.assMemo) {
    navigation = new Navigation(editor_);
    PlaceBars();
    CreateMenu();

    modifiedLabel = new QLabel(&window_);
    modifiedLabel->setToolTip(QStringLiteral("The source has changes that are not saved"));
    modifiedLabel->setContentsMargins(6, 0, 6, 0);
    window_.statusBar()->addPermanentWidget(modifiedLabel);
    connect(&window_.source(), &SourceModel::modifiedChanged, this, &EditCommands::ShowModified);

    connect(window_.liveEditing->labelJump, &LabelJump::jumping, navigation, &Navigation::Record);
    editor_->installEventFilter(this);

    window_.liveEditing->zoom->AddWidget(window_.codeLB);
    connect(window_.codeLB, &PaletteListBox::filterChanged, this, [this](const QString& filter) {
        if (filter.isEmpty()) {
            window_.statusBar()->clearMessage();
        } else {
            window_.statusBar()->showMessage(
                QStringLiteral("Palette: \"%1\" (Enter writes the word)").arg(filter));
        }
    });
}

void EditCommands::PlaceBars() {
    // The bars go right under the editor, beside which the palette keeps its
    // full height.
    auto* row = qobject_cast<QBoxLayout*>(editor_->parentWidget()->layout());
    const int index = row->indexOf(editor_);
    row->removeWidget(editor_);
    bars_ = new QVBoxLayout;
    bars_->setContentsMargins(0, 0, 0, 0);
    bars_->setSpacing(0);
    bars_->addWidget(editor_, 1);
    row->insertLayout(index, bars_, 1);
}

// The bars are made the first time they are asked for: the find field's
// clear button looks for its icon in the desktop's theme, which the first
// frame of the window need not wait for.
FindBar* EditCommands::Finder() {
    if (!findBar_) {
        findBar_ = new FindBar(editor_, editor_->parentWidget());
        findBar_->hide();
        bars_->insertWidget(1, findBar_);
        connect(findBar_, &FindBar::message, this, &EditCommands::Message);
    }
    return findBar_;
}

GoToLineBar* EditCommands::LineBar() {
    if (!lineBar_) {
        lineBar_ = new GoToLineBar(editor_, editor_->parentWidget());
        lineBar_->hide();
        bars_->addWidget(lineBar_);
        connect(lineBar_, &GoToLineBar::message, this, &EditCommands::Message);
        connect(lineBar_, &GoToLineBar::jumping, navigation, &Navigation::Record);
    }
    return lineBar_;
}

void EditCommands::CreateMenu() {
    // After File, before the menus of running the program and of help.
    Edit1 = new QMenu(QStringLiteral("&Edit"), &window_);
    window_.menuBar()->insertMenu(window_.Help1->menuAction(), Edit1);
    auto command = [this](const QString& caption, const QList<QKeySequence>& keys, auto handler) {
        QAction* action = Edit1->addAction(caption);
        action->setShortcuts(keys);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    using Keys = QList<QKeySequence>;
    // Ctrl+X stays Exit, as the File menu has it; cutting has Shift+Delete.
    Undo1 =
        command(QStringLiteral("&Undo"), Keys{Qt::CTRL | Qt::Key_Z}, [this] { editor_->undo(); });
    Redo1 =
        command(QStringLiteral("&Redo"), Keys{Qt::CTRL | Qt::Key_Y}, [this] { editor_->redo(); });
    Edit1->addSeparator();
    Cut1 = command(QStringLiteral("Cu&t"), Keys{Qt::SHIFT | Qt::Key_Delete},
                   [this] { editor_->cut(); });
    Copy1 = command(QStringLiteral("&Copy"), Keys{Qt::CTRL | Qt::Key_C, Qt::CTRL | Qt::Key_Insert},
                    [this] { editor_->copy(); });
    Paste1 =
        command(QStringLiteral("&Paste"), Keys{Qt::CTRL | Qt::Key_V, Qt::SHIFT | Qt::Key_Insert},
                [this] { editor_->paste(); });
    Edit1->addSeparator();
    // Ctrl+F is Save As; Find and Replace take Ctrl+Alt with their first letter.
    Find1 = command(QStringLiteral("&Find..."), Keys{Qt::CTRL | Qt::ALT | Qt::Key_F},
                    [this] { Finder()->Open(false); });
    FindNext1 = command(QStringLiteral("Find &Next"), Keys{QKeySequence(Qt::Key_F3)}, [this] {
        // With nothing to find yet, F3 opens the bar to ask for it.
        if (Finder()->findField->text().isEmpty())
            Finder()->Open(false);
        else
            Finder()->FindNext();
    });
    FindPrevious1 = command(QStringLiteral("Find Pre&vious"), Keys{Qt::SHIFT | Qt::Key_F3}, [this] {
        if (Finder()->findField->text().isEmpty())
            Finder()->Open(false);
        else
            Finder()->FindPrevious();
    });
    Replace1 = command(QStringLiteral("R&eplace..."), Keys{Qt::CTRL | Qt::ALT | Qt::Key_R},
                       [this] { Finder()->Open(true); });
    Edit1->addSeparator();
    GoToLine1 = command(QStringLiteral("&Go to Line..."), Keys{Qt::CTRL | Qt::Key_G},
                        [this] { LineBar()->Open(); });
    Back1 = command(QStringLiteral("&Back"), Keys{Qt::ALT | Qt::Key_Left},
                    [this] { navigation->Back(); });
    Forward1 = command(QStringLiteral("F&orward"), Keys{Qt::ALT | Qt::Key_Right},
                       [this] { navigation->Forward(); });
    Edit1->addSeparator();
    Comment1 = command(QStringLiteral("Co&mment Lines"), Keys{Qt::CTRL | Qt::Key_Slash}, [this] {
        if (!editor_->isReadOnly()) ToggleComment(editor_);
    });
    Palette1 =
        command(QStringLiteral("&Instruction Palette"), Keys{QKeySequence(Qt::Key_F4)}, [this] {
            PaletteListBox* palette = window_.codeLB;
            palette->setFocus();
            if (!palette->currentItem() && palette->count() > 0) {
                palette->setCurrentRow(0);
            }
        });
}

void EditCommands::ShowModified() {
    modifiedLabel->setText(window_.source().bAssModified() ? QStringLiteral("Modified")
                                                           : QString());
}

void EditCommands::Jumping(int from) { navigation->Record(from); }

void EditCommands::Message(const QString& text) { window_.statusBar()->showMessage(text, 5000); }

bool EditCommands::eventFilter(QObject* watched, QEvent* event) {
    if (watched != editor_ || event->type() != QEvent::KeyPress ||
        (editor_->textInteractionFlags() & Qt::TextEditable) == 0) {
        return QObject::eventFilter(watched, event);
    }
    auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier) {
                BreakLineKeepingIndent(editor_);
                return true;
            }
            break;
        case Qt::Key_Tab:
            // A tab in one line is typed; a block of lines moves right.
            if (modifiers == Qt::NoModifier &&
                SelectedLines(editor_).last > SelectedLines(editor_).first) {
                IndentLines(editor_);
                return true;
            }
            break;
        case Qt::Key_Backtab:
            UnindentLines(editor_);
            return true;
        case Qt::Key_Escape:
            if ((findBar_ && findBar_->isVisible()) || (lineBar_ && lineBar_->isVisible())) {
                if (findBar_) findBar_->hide();
                if (lineBar_) lineBar_->hide();
                return true;
            }
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace hp9100
