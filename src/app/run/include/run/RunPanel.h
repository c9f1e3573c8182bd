// The calculator panel beside the editor: the display's three lines, the
// switches, the 64 keys and STEP PRGM, where the program stands, the notes
// of the run, the paper tape of what PRINT/SPACE printed and the registers
// of both pages with the source's use of each. Keys typed while the panel has the focus press
// calculator keys (KeyForTyping gives the map); a double click on a display
// line or a register gives it a value.
#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "calculator/Machine.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QSpinBox;
class QSplitter;
class QToolButton;

namespace hp9100 {

class PanelInputs;
class PaperTape;
class ProgramRun;
class RegistersView;

// The calculator key that a typed key presses; -1 when none does.
int KeyForTyping(int qtKey, const QString& text);
// The typing map as a table for a tooltip: each typed key and its calculator key.
QString TypingMapHtml();

class RunPanel : public QWidget {
    Q_OBJECT

public:
    explicit RunPanel(ProgramRun& run, QWidget* parent = nullptr);

    // The display as shown: Z, Y and X lines.
    QStringList DisplayLines() const;
    // The button of a key; code 55 has two, Hyper and X<-[] (`recall`).
    QToolButton* KeyButton(int code, bool recall = false) const;
    // What a register cell shows: page 0 (+) or 1 (-), register 0-15.
    QString RegisterText(int page, int r) const;
    // True when the cell is marked as changed by the last step or stop.
    bool RegisterMarked(int page, int r) const;
    // The status lines: counter, flag, pending ARC/HYPER, returns, time, how it stopped.
    QString StatusText() const;
    QString NotesText() const;
    // The paper tape: one line per line of the machine's print log.
    QString TapeText() const;

    QLabel* display = nullptr;
    QSpinBox* wheel = nullptr;
    QButtonGroup* fixedSwitch = nullptr;  // id 1: FIXED, 0: FLOATING
    QButtonGroup* angleSwitch = nullptr;  // id 0: DEGREES, 1: RADIANS
    QButtonGroup* modeSwitch = nullptr;   // id 1: PROGRAM, 0: RUN
    QToolButton* stepPrgm = nullptr;      // STEP PRGM, the key without a code
    QComboBox* speedChoice = nullptr;
    RegistersView* registers = nullptr;
    QPlainTextEdit* notes = nullptr;
    // How far back the history reaches.
    QLabel* history = nullptr;
    PaperTape* paperTape = nullptr;
    PanelInputs* inputs = nullptr;

signals:
    void settingsRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void Refresh(bool settled);
    void RefreshSwitches();
    void RefreshDisplay(bool dim);
    void RefreshStatus();
    void RefreshNotes();
    QWidget* CreateKeys();
    QWidget* CreateSwitches();
    QWidget* CreateNotes();

    ProgramRun& run_;
    QLabel* status_ = nullptr;
    QSplitter* lists_ = nullptr;  // the notes, the tape and the registers
    std::vector<QToolButton*> keys_;
    QToolButton* recallKey_ = nullptr;
    qint64 lastRunningPaint_ = -1000;
};

}  // namespace hp9100
