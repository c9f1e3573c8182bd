#include "run/PaperTape.h"

#include <QClipboard>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

#include "calculator/MachineDisplay.h"
#include "common/Dialogs.h"
#include "common/FailureText.h"
#include "run/ListSection.h"
#include "run/ProgramRun.h"
#include "text/AtomicWrite.h"
#include "text/QuotedName.h"

namespace hp9100 {

namespace {

bool SameLine(const calc::PrintedLine& a, const calc::PrintedLine& b) {
    return a.x == b.x && a.x.keyedDigits == b.x.keyedDigits && a.format.fixed == b.format.fixed &&
           a.format.wheel == b.format.wheel;
}

}  // namespace

PaperTape::PaperTape(ProgramRun& run, QWidget* parent) : QWidget(parent), run_(run) {
    copyButton = new QPushButton(QStringLiteral("Copy"), this);
    copyButton->setToolTip(QStringLiteral("Copy the printed lines to the clipboard"));
    saveButton = new QPushButton(QStringLiteral("Save..."), this);
    saveButton->setToolTip(QStringLiteral("Save the printed lines as a text file"));
    clearButton = new QPushButton(QStringLiteral("Clear"), this);
    clearButton->setToolTip(QStringLiteral("Tear off the tape: the printed lines go"));
    paper = new QPlainTextEdit(this);
    paper->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The display's own columns, so that the points of the lines stand in one.
    paper->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Two lines at least; the panel's lists share the height that is left.
    LayOutListSection(this, QStringLiteral("Printer tape:"), {copyButton, saveButton, clearButton},
                      paper, 2);
    connect(copyButton, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(Text()); });
    connect(saveButton, &QPushButton::clicked, this, &PaperTape::Save);
    connect(clearButton, &QPushButton::clicked, this, [this] {
        run_.machine().ClearPrintLog();
        Refresh();
    });
}

void PaperTape::Refresh() {
    // The lines the log gained since are added; a log that is not the
    // shown lines and more (stepped back, torn off, another machine) is
    // shown afresh.
    const std::vector<calc::PrintedLine>& log = run_.machine().printLog();
    const bool grew = log.size() >= shown_.size() &&
                      std::equal(shown_.begin(), shown_.end(), log.begin(), SameLine);
    if (!grew) {
        paper->clear();
        shown_.clear();
    }
    if (log.size() == shown_.size()) return;
    QStringList lines;
    for (std::size_t i = shown_.size(); i < log.size(); ++i)
        lines << QString::fromStdString(calc::PrintedText(log[i]));
    shown_.assign(log.begin(), log.end());
    paper->appendPlainText(lines.join(QLatin1Char('\n')));
}

QString PaperTape::Text() const { return paper->toPlainText(); }

void PaperTape::Save() {
    if (!dialogs_) return;
    Dialogs& dialogs = dialogs_();
    FileDialogRequest request;
    request.title = QStringLiteral("Save Printer Tape");
    request.filters = {QStringLiteral("Text files (*.txt)"), QStringLiteral("All files (*)")};
    request.defaultSuffix = QStringLiteral("txt");
    request.presetName = QStringLiteral("printer-tape.txt");
    request.confirmOverwrite = true;
    const QString path = dialogs.getSaveFileName(window(), request);
    if (path.isEmpty()) return;
    std::string bytes;
    for (const calc::PrintedLine& line : run_.machine().printLog())
        bytes += calc::PrintedText(line) + '\n';
    const Result<void> written = ReplaceFile(QFile::encodeName(path).toStdString(), bytes);
    if (!written.ok()) {
        dialogs.showError(
            window(),
            QStringLiteral("The printer tape was not saved:\n") +
                QString::fromStdString(QuotedName(QFile::encodeName(path).toStdString())) +
                QStringLiteral(": ") + FailureReasonText(written.failure()));
    }
}

}  // namespace hp9100
