// The calculator's memory between sessions. The 9100B's core memory keeps
// its programs and data with the power off, so the editor keeps the state of
// the calculator (memory and registers, the flag, the switches and the
// wheel) in "hp9100-memory.state" beside the settings file, in the state
// file's format. At start it is as at power-on: X, Y and Z are 0 and the
// counter stands at +0.0. It is one of the editor's own files (OwnFile.h):
// a file in its place that is no state file is left as it is for the whole
// session, told of once, and the calculator starts empty.
#pragma once

#include <QObject>
#include <QString>
#include <string>

#include "window/OwnFiles.h"

class QTimer;

namespace hp9100 {

class ProgramRun;

inline constexpr char kCalculatorMemoryName[] = "hp9100-memory.state";

// The memory file's path in the user's configuration folder; empty when the
// system names no such folder.
QString CalculatorMemoryPath();

class CalculatorMemory : public QObject {
    Q_OBJECT

public:
    // The memory of `run`'s machine, kept at `path`; an empty path keeps nothing.
    CalculatorMemory(QString path, ProgramRun& run, QObject* parent);

    // Puts what the file keeps into the machine, as at power-on.
    void Restore();
    // What the user is to be told about the file after Restore, once; empty
    // when it read as it should.
    QString TakeLoadReport();
    // The machine's state may have changed: it is written once the changes
    // have paused for a moment, so that a killed editor loses little.
    void Touch();
    // Writes the state when it is not what the file holds. What the user is
    // to be told, once a session: that the place was left alone, or that
    // the file could not be written; else nothing.
    QString Keep();

signals:
    // A write that Touch led to has something to tell.
    void report(const QString& text);

private:
    QString path_;
    ProgramRun& run_;
    QTimer* timer_;
    KeptOwnFile file_;  // with what Restore has to tell
};

}  // namespace hp9100
