// The trace pane: the steps of the machine's history, newest last, as
// --trace prints them, with how far back the history reaches. It follows
// the run (while a program runs flat out, at the panel's pace); a click on a
// row, or moving to it with the keys, shows the calculator as it was after
// that step, and a Step or Run from there drops the later steps.
#pragma once

#include <QWidget>

class QLabel;

namespace hp9100 {

class ProgramRun;
class TraceModel;
class TraceView;

class TracePane : public QWidget {
    Q_OBJECT

public:
    explicit TracePane(ProgramRun& run, QWidget* parent = nullptr);

    // The rows, the current one and how far back the history reaches, as
    // the machine stands now; a running program is shown now and then.
    void Refresh(bool settled);

    TraceModel* model = nullptr;
    TraceView* view = nullptr;
    QLabel* reach = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The row of the step the machine stands after, current and in view.
    void ShowPosition();
    void Chosen(int row);

    ProgramRun& run_;
    qint64 lastRunningRefresh_ = -1000;
};

}  // namespace hp9100
