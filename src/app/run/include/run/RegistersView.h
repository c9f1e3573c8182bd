// The calculator panel's registers: both pages one under the other, each
// register's content as the machine holds it (a number as the display
// would show it, or the fourteen octal codes of its steps), and beside it
// how the source's program uses it: program steps, data, both (in the
// warning colour: the data overwrites the steps or reads them as a number)
// or free, so that a user sees where data can go before a run.
#pragma once

#include <QString>
#include <QTableWidget>
#include <array>

#include "assembler/RegisterUse.h"
#include "calculator/Machine.h"

namespace hp9100 {

class RegistersView : public QTableWidget {
    Q_OBJECT

public:
    static constexpr int kValueColumn = 0;
    static constexpr int kUseColumn = 1;

    explicit RegistersView(QWidget* parent = nullptr);

    // Shows the machine's registers. A register whose text changed since the
    // last settled call is marked, every other one unmarked; `settled` false
    // (a running program) keeps that call as the one to compare with, so
    // that the marks tell what the whole run changed.
    void Refresh(const calc::Machine& machine, bool settled = true);
    // Takes every mark away: nothing has changed yet.
    void ClearMarks();
    // How the source's program uses each register, and the rows its steps fill.
    void ShowMemoryMap(const MemoryMap& map, const ProgramRows& rows);
    // The use is not known (a source too large to check as it is typed).
    void ClearMemoryMap();

    // Register `index` (page * 16 + register): what it shows, whether it is
    // marked, and its use with the tooltip that says why.
    QString RegisterText(int index) const;
    bool RegisterMarked(int index) const;
    QString UseText(int index) const;
    QString UseToolTip(int index) const;
    // True when the register is both program and data, shown in the warning colour.
    bool UseWarned(int index) const;

signals:
    // A double click on a register's row: the user wants to give it a value.
    void valueRequested(int index);

private:
    std::array<QString, kRegisterCount> texts_;
    std::array<QString, kRegisterCount> settledTexts_;  // as the last settled call showed them
    std::array<bool, kRegisterCount> marks_{};
    std::array<bool, kRegisterCount> warned_{};
};

}  // namespace hp9100
