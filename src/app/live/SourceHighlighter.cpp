#include "live/SourceHighlighter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include "assembler/SourceTokens.h"
#include "editing/TextOffsets.h"
#include "live/LiveLimits.h"

namespace hp9100 {

namespace {

// A hue of its own for each kind of word, made dark on a light background
// and light on a dark one; comments take the palette's own placeholder grey.
QColor Tint(const QPalette& palette, int hue) {
    const bool dark = palette.color(QPalette::Base).lightness() < 128;
    return QColor::fromHsl(hue, dark ? 170 : 220, dark ? 180 : 85);
}

QTextCharFormat Coloured(const QColor& colour, bool bold = false, bool italic = false) {
    QTextCharFormat format;
    format.setForeground(colour);
    if (bold) {
        format.setFontWeight(QFont::Bold);
    }
    format.setFontItalic(italic);
    return format;
}

}  // namespace

SourceHighlighter::SourceHighlighter(QPlainTextEdit* editor)
    // Owned by the document, which goes first: QSyntaxHighlighter's own
    // destructor then finds no document, instead of walking a huge text to
    // clear its formats.
    : QSyntaxHighlighter(static_cast<QObject*>(editor->document())),
      editor_(editor),
      document_(editor->document()) {
    UsePalette(editor->palette());
    // Connected before QSyntaxHighlighter connects itself, so the size is
    // judged before any block of an oversized text is coloured.
    connect(document_, &QTextDocument::contentsChange, editor_, [this] { FollowSize(); });
    editor_->installEventFilter(this);
    if (IsLiveSized(*document_)) {
        Resume();
    }
}

QTextCharFormat SourceHighlighter::FormatOf(TokenKind kind) const {
    return formats_.at(static_cast<size_t>(kind));
}

void SourceHighlighter::UsePalette(const QPalette& palette) {
    const QColor label = Tint(palette, 275);
    const QColor comment = palette.color(QPalette::PlaceholderText);
    // Indexed by TokenKind. Key names, the bulk of a program, take the
    // quietest colour; what steers the program (labels, branches, org)
    // stands out in bold; a refused word is red.
    formats_ = {
        Coloured(label, true),               // Label
        Coloured(Tint(palette, 210)),        // Key
        Coloured(Tint(palette, 28)),         // Number
        Coloured(Tint(palette, 165)),        // Register
        Coloured(Tint(palette, 320), true),  // Branch
        Coloured(Tint(palette, 320), true),  // Condition
        Coloured(label),                     // Target
        Coloured(Tint(palette, 120), true),  // Org
        Coloured(Tint(palette, 28)),         // Address
        Coloured(comment, false, true),      // Comment
        Coloured(comment, false, true),      // Ignored
        Coloured(Tint(palette, 0)),          // Invalid
    };
}

void SourceHighlighter::highlightBlock(const QString& text) {
    if (text.size() > kLiveMaxLineLength) {
        return;
    }
    const std::string line = text.toStdString();
    const std::vector<SourceToken> tokens = TokenizeLine(line);
    if (tokens.empty()) {
        return;
    }
    // ASCII lines, nearly all of them, have the same offsets in both forms.
    const bool ascii = static_cast<qsizetype>(line.size()) == text.size();
    const std::vector<int> index = ascii ? std::vector<int>() : Utf16IndexOfBytes(line);
    auto at = [&](int byte) { return ascii ? byte : index.at(static_cast<size_t>(byte)); };
    for (const SourceToken& token : tokens) {
        const int begin = at(token.begin);
        setFormat(begin, at(token.begin + token.length) - begin, FormatOf(token.kind));
    }
}

bool SourceHighlighter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor_ && event->type() == QEvent::PaletteChange) {
        UsePalette(editor_->palette());
        if (active_) {
            RehighlightQuietly();
        }
    }
    return QSyntaxHighlighter::eventFilter(watched, event);
}

void SourceHighlighter::FollowSize() {
    const bool fits = IsLiveSized(*document_);
    if (active_ && !fits) {
        // Disconnecting QSyntaxHighlighter from the document here, before
        // its own slot runs for this change, spares every block of the new
        // text; dropping its queued full pass does the same for a document
        // that grew right after it was attached. Formats already given stay.
        disconnect(document_, &QTextDocument::contentsChange, this, nullptr);
        QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
        active_ = false;
    } else if (!active_ && fits && !resumeQueued_) {
        // Resumed once the change is complete, outside the document's signal.
        resumeQueued_ = true;
        QMetaObject::invokeMethod(this, &SourceHighlighter::Resume, Qt::QueuedConnection);
    }
}

void SourceHighlighter::Resume() {
    resumeQueued_ = false;
    if (active_ || !IsLiveSized(*document_)) {
        return;
    }
    const QSignalBlocker quiet(document_);
    setDocument(document_);
    rehighlight();
    active_ = true;
}

void SourceHighlighter::RehighlightQuietly() {
    const QSignalBlocker quiet(document_);
    rehighlight();
}

}  // namespace hp9100
