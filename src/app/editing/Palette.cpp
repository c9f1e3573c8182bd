// The instruction palette: "Gosub" and the 64 key names beside the editor;
// a double click writes the word into the source as an instruction.
#include <QPlainTextEdit>
#include <QTextBlock>

#include "assembler/KeyTable.h"
#include "editing/PaletteListBox.h"
#include "text/TextHelpers.h"
#include "window/TmainFM.h"

namespace {

// True when the palette's word completes this line rather than starting a
// new one: the line holds a single tab and nothing else, or only a label
// (a first word with ":") and blanks.
bool TakesInstruction(const QString& raw) {
    if (raw.isEmpty()) {
        return false;
    }
    if (raw.front() == QLatin1Char('\t')) {
        return raw.size() == 1;
    }
    const std::string tidy = hp9100::TidyText(raw.toStdString(), 0, false);
    if (tidy.empty()) {
        return false;
    }
    return hp9100::GetWord(tidy, 0).find(':') != std::string::npos &&
           hp9100::GetWord(tidy, 1).empty();
}

// The caret goes to the end of the word just written, and its line comes on
// screen: a word added below the last line on view would seem to go nowhere.
void ShowWrittenLine(QPlainTextEdit* editor, const QTextCursor& written) {
    QTextCursor caret = editor->textCursor();
    caret.setPosition(written.position());
    editor->setTextCursor(caret);
    editor->ensureCursorVisible();
}

}  // namespace

void TmainFM::FillPalette() {
    codeLB->AddEntry(QStringLiteral("Gosub"));
    for (const std::string_view name : hp9100::KeyName) {
        codeLB->AddEntry(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    }
    codeLB->update();
}

void TmainFM::codeLBDblClick() {
    const QList<QListWidgetItem*> selected = codeLB->selectedItems();
    if (selected.isEmpty()) {
        return;
    }
    const QString instr = selected.first()->text();

    // The caret's line is the line of the selection's end; the empty block
    // after a final line break reads as an empty line.
    const int lineCount = EditorLineCount();
    const int caretLine =
        assMemo->document()->findBlock(assMemo->textCursor().selectionEnd()).blockNumber();
    const bool append = lineCount > 0 && caretLine >= 0 && caretLine <= lineCount &&
                        TakesInstruction(EditorLine(caretLine));

    QTextDocument* document = assMemo->document();
    if (append) {
        // The line as read above; the change notification marks the source changed.
        const QString raw = EditorLine(caretLine);
        QTextCursor cursor(document->findBlockByNumber(caretLine));
        cursor.movePosition(QTextCursor::EndOfBlock);
        cursor.insertText(raw.endsWith(QLatin1Char('\t')) ? instr : QLatin1Char('\t') + instr);
        ShowWrittenLine(assMemo, cursor);
        return;
    }

    // A new instruction line after the last line, wherever the caret is. An
    // empty block after a final line break is where that line goes.
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    const bool endsWithBreak = lineCount > 0 && lineCount < document->blockCount();
    const QString prefix = (lineCount == 0 || endsWithBreak) ? QString() : QStringLiteral("\n");
    cursor.insertText(prefix + QLatin1Char('\t') + instr);
    bAssModified = true;
    ShowWrittenLine(assMemo, cursor);
}
