// Run > Save State... and Load State...: the calculator's state (every
// register, X, Y, Z, the flag, the counter and the switches) in a plain-text
// state file the user chooses (calculator/StateFile.h, described in the
// manual). A file that holds no state is refused with its name and the
// reason, and nothing of it is loaded.
#pragma once

#include <QObject>

class QWidget;

namespace hp9100 {

class Dialogs;
class ProgramRun;
class SourceModel;

class StateCommands : public QObject {
    Q_OBJECT

public:
    StateCommands(QWidget& window, ProgramRun& run, const SourceModel& source, Dialogs& dialogs,
                  QObject* parent);

    // Asks for a file and writes the state as it stands, never over the source.
    void SaveState();
    // Asks for a state file and makes it the calculator's state; the
    // history and the paper tape start afresh.
    void LoadState();

private:
    QWidget& window_;
    ProgramRun& run_;
    const SourceModel& source_;
    Dialogs& dialogs_;
};

}  // namespace hp9100
