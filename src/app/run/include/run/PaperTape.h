// The paper tape of the 9120A printer beside the calculator: a line for
// each PRINT/SPACE, X as the display's X line showed it then. The machine's
// print log is the paper, so the tape shows the log as it stands: a Step
// Back takes printed lines back, a step forward prints them again. Copy puts
// the lines on the clipboard, Save... writes them to a text file, Clear tears
// the paper off.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "calculator/Machine.h"

class QPlainTextEdit;
class QPushButton;

namespace hp9100 {

class Dialogs;
class ProgramRun;

class PaperTape : public QWidget {
    Q_OBJECT

public:
    explicit PaperTape(ProgramRun& run, QWidget* parent = nullptr);

    // Where Save asks for a file and tells of a failure; until set, Save does nothing.
    void SetDialogs(std::function<Dialogs&()> dialogs) { dialogs_ = std::move(dialogs); }
    // The tape as the machine's print log stands now.
    void Refresh();
    // The printed lines, one a line.
    QString Text() const;
    // Asks for a file and writes the printed lines into it, each ending in a line break.
    void Save();

    QPlainTextEdit* paper = nullptr;
    QPushButton* copyButton = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* clearButton = nullptr;

private:
    ProgramRun& run_;
    std::function<Dialogs&()> dialogs_;
    std::vector<calc::PrintedLine> shown_;  // the lines the paper shows
};

}  // namespace hp9100
