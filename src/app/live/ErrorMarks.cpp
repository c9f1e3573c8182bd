#include "live/ErrorMarks.h"

#include <QHelpEvent>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextBlock>
#include <algorithm>
#include <string>

#include "assembler/SourceScanner.h"
#include "editing/TextOffsets.h"
#include "live/LiveToolTip.h"

namespace hp9100 {

namespace {

// What a diagnostic of the whole line underlines: its statement, from the
// first word to the end of the words, leaving out the comment as the
// assembler cuts it ("//", else "/b" or "/B").
std::pair<int, int> StatementSpan(const QString& line) {
    const std::string utf8 = line.toStdString();
    const SourceScan scan(utf8);
    qsizetype end = Utf16IndexOfCodePoint(line, scan[0].commentColumn);
    qsizetype begin = 0;
    while (begin < end && line.at(begin).isSpace()) ++begin;
    while (end > begin && line.at(end - 1).isSpace()) --end;
    return {static_cast<int>(begin), static_cast<int>(end)};
}

}  // namespace

QColor MarkColour(const QPalette& palette, Severity severity) {
    // As the highlighter's colours: the hue says what it is, the lightness
    // is chosen against the background so that both read on either.
    const bool dark = palette.color(QPalette::Base).lightness() < 128;
    if (severity == Severity::Error) {
        return QColor::fromHsl(0, 200, dark ? 165 : 105);
    }
    return QColor::fromHsl(dark ? 42 : 35, dark ? 220 : 230, dark ? 150 : 90);
}

QString MarkMessage(Severity severity, const QString& message) {
    return (severity == Severity::Warning ? QStringLiteral("warning: ")
                                          : QStringLiteral("error: ")) +
           message;
}

ErrorMarks::ErrorMarks(QPlainTextEdit* editor) : QObject(editor), editor_(editor) {
    errorUnderline_.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    warningUnderline_.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    UsePalette();
    tip_ = new LiveToolTip(editor_->viewport(), editor_, [this](const QPoint& pos) {
        return MessageAt(editor_->cursorForPosition(pos).position());
    });
    connect(editor_->document(), &QTextDocument::contentsChange, this, &ErrorMarks::TextChanged);
    connect(editor_, &QPlainTextEdit::updateRequest, this, &ErrorMarks::FollowScroll);
    connect(this, &ErrorMarks::changed, tip_, &LiveToolTip::Recheck);
    editor_->viewport()->installEventFilter(this);
}

void ErrorMarks::UsePalette() {
    errorUnderline_.setUnderlineColor(MarkColour(editor_->palette(), Severity::Error));
    warningUnderline_.setUnderlineColor(MarkColour(editor_->palette(), Severity::Warning));
}

void ErrorMarks::Show(const std::vector<Diagnostic>& diagnostics) {
    marks_.clear();
    QTextDocument* document = editor_->document();
    for (const Diagnostic& diagnostic : diagnostics) {
        const QTextBlock block = document->findBlockByNumber(diagnostic.line);
        if (!block.isValid()) {
            continue;
        }
        const QString text = block.text();
        int begin = 0;
        int end = 0;
        if (diagnostic.length > 0) {
            begin = Utf16IndexOfCodePoint(text, diagnostic.column);
            end = Utf16IndexOfCodePoint(text, diagnostic.column + diagnostic.length);
        } else {
            std::tie(begin, end) = StatementSpan(text);
        }
        QTextCursor cursor(document);
        cursor.setPosition(block.position() + begin);
        cursor.setPosition(block.position() + end, QTextCursor::KeepAnchor);
        marks_.push_back(
            {cursor, text,
             MarkMessage(diagnostic.severity, QString::fromStdString(diagnostic.message)),
             diagnostic.severity});
    }
    std::stable_sort(marks_.begin(), marks_.end(), [](const Mark& a, const Mark& b) {
        return a.cursor.selectionStart() < b.cursor.selectionStart();
    });
    Publish();
}

void ErrorMarks::Clear() {
    if (marks_.empty()) {
        return;
    }
    marks_.clear();
    Publish();
}

QString ErrorMarks::MarkedText(int mark) const {
    return marks_.at(static_cast<size_t>(mark)).cursor.selectedText();
}

std::vector<ErrorMarks::Mark>::const_iterator ErrorMarks::FirstFrom(int position) const {
    // Edits move every cursor alike, so the marks stay in document order.
    return std::lower_bound(marks_.begin(), marks_.end(), position, [](const Mark& mark, int at) {
        return mark.cursor.selectionStart() < at;
    });
}

Severity ErrorMarks::SeverityOf(int mark) const {
    return marks_.at(static_cast<size_t>(mark)).severity;
}

QString ErrorMarks::MessageForBlock(int blockNumber) const {
    const QTextBlock block = editor_->document()->findBlockByNumber(blockNumber);
    if (!block.isValid()) {
        return {};
    }
    QStringList messages;
    for (auto mark = FirstFrom(block.position());
         mark != marks_.end() && mark->cursor.selectionStart() < block.position() + block.length();
         ++mark) {
        messages << mark->message;
    }
    return messages.join(QLatin1Char('\n'));
}

QString ErrorMarks::MessageAt(int position) const {
    for (const Mark& mark : marks_) {
        const int start = mark.cursor.selectionStart();
        const int end = mark.cursor.selectionEnd();
        if (start > position) {
            break;
        }
        if (position < end || (start == end && mark.cursor.block().contains(position))) {
            return mark.message;
        }
    }
    return {};
}

std::vector<ErrorMarks::MarkedBlock> ErrorMarks::MarkedBlocks(int firstPosition,
                                                              int lastPosition) const {
    std::vector<MarkedBlock> blocks;
    for (auto mark = FirstFrom(firstPosition);
         mark != marks_.end() && mark->cursor.selectionStart() <= lastPosition; ++mark) {
        const int number = mark->cursor.block().blockNumber();
        if (blocks.empty() || blocks.back().block != number) {
            blocks.push_back({number, mark->severity});
        } else if (mark->severity == Severity::Error) {
            blocks.back().severity = Severity::Error;
        }
    }
    return blocks;
}

void ErrorMarks::TextChanged(int from, int /*charsRemoved*/, int charsAdded) {
    if (marks_.empty()) {
        return;
    }
    // Only the lines the change touched can hold a mark whose line changed;
    // a mark there goes as soon as its line reads differently.
    QTextDocument* document = editor_->document();
    const QTextBlock first = document->findBlock(from);
    QTextBlock last = document->findBlock(from + charsAdded);
    if (!last.isValid()) {
        last = document->lastBlock();
    }
    const int begin = first.isValid() ? first.position() : 0;
    const int end = last.position() + last.length();
    const size_t before = marks_.size();
    const auto touchedBegin = marks_.begin() + (FirstFrom(begin) - marks_.cbegin());
    const auto touchedEnd = marks_.begin() + (FirstFrom(end + 1) - marks_.cbegin());
    marks_.erase(std::remove_if(
                     touchedBegin, touchedEnd,
                     [](const Mark& mark) { return mark.cursor.block().text() != mark.lineText; }),
                 touchedEnd);
    if (marks_.size() != before) {
        Publish();
    }
}

namespace {

// Blocks above and below the screen whose marks are underlined too, so that
// scrolling by a page or two finds them in place.
constexpr int kPublishedMargin = 150;

}  // namespace

std::pair<int, int> ErrorMarks::VisibleBlocks() const {
    const QRect screen = editor_->viewport()->rect();
    return {editor_->cursorForPosition(screen.topLeft()).blockNumber(),
            editor_->cursorForPosition(screen.bottomLeft()).blockNumber()};
}

void ErrorMarks::Publish() {
    const auto [first, last] = VisibleBlocks();
    publishedFirst_ = std::max(0, first - kPublishedMargin);
    publishedLast_ = last + kPublishedMargin;
    QTextDocument* document = editor_->document();
    const QTextBlock from = document->findBlockByNumber(publishedFirst_);
    QTextBlock to = document->findBlockByNumber(publishedLast_);
    if (!to.isValid()) to = document->lastBlock();

    QList<QTextEdit::ExtraSelection> selections = stepBand_;
    for (auto mark = FirstFrom(from.isValid() ? from.position() : 0);
         mark != marks_.end() && mark->cursor.selectionStart() < to.position() + to.length();
         ++mark) {
        if (mark->cursor.hasSelection()) {
            selections.append({mark->cursor, mark->severity == Severity::Error
                                                 ? errorUnderline_
                                                 : warningUnderline_});
        }
    }
    editor_->setExtraSelections(selections);
    emit changed();
}

void ErrorMarks::SetStepBand(const QList<QTextEdit::ExtraSelection>& band) {
    stepBand_ = band;
    Publish();
}

void ErrorMarks::FollowScroll() {
    if (marks_.empty()) {
        return;
    }
    const auto [first, last] = VisibleBlocks();
    if (first < publishedFirst_ || last > publishedLast_) {
        Publish();
    }
}

bool ErrorMarks::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor_->viewport() && event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (!tip_->ShowAt(help->pos(), help->globalPos())) {
            event->ignore();
        }
        return true;
    }
    if (watched == editor_->viewport() && event->type() == QEvent::PaletteChange) {
        UsePalette();
        Publish();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace hp9100
