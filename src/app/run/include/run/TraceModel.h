// The rows of the trace pane: the steps of the machine's history, oldest
// first, as --trace prints them (address, code, key as it acted, X, Y, Z).
// The history keeps only each step's address and code, so a row is made when
// a view asks for it, a few dozen at a time by one replay from the history's
// nearest copy of the machine, and only those near the rows on screen are
// kept: a million rows cost what the few on screen cost.
#pragma once

#include <QAbstractTableModel>
#include <cstdint>
#include <vector>

#include "calculator/MachineHistory.h"
#include "calculator/TraceRow.h"

namespace hp9100 {

class TraceModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column {
        kStepColumn,
        kAddressColumn,
        kCodeColumn,
        kKeyColumn,
        kXColumn,
        kYColumn,
        kZColumn,
        kColumnCount
    };

    explicit TraceModel(const calc::MachineHistory& history, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The history step a row shows, and the row of a step; -1 for a step
    // the rows do not show.
    std::uint64_t StepOf(int row) const { return first_ + static_cast<std::uint64_t>(row); }
    int RowOf(std::uint64_t step) const;
    // The row as --trace prints it; empty for a row no longer held.
    QString RowText(int row) const;

    // The history's steps from `from` on are gone or being recorded anew
    // (all of them when `cleared`): rows made of them are made again.
    void Cut(std::uint64_t from, bool cleared);
    // The rows follow the history as it stands now.
    void Sync();

private:
    // The row of a step the history holds, made if need be; null for one it does not.
    const calc::TraceRow* RowAt(std::uint64_t step) const;

    const calc::MachineHistory& history_;
    // The steps the rows show: row 0 is step first_.
    std::uint64_t first_ = 0;
    std::uint64_t end_ = 0;
    // What changed since the last Sync.
    bool cleared_ = false;
    std::uint64_t cut_ = UINT64_MAX;
    // Rows made, a few chunks of them, the least recently used made again first.
    struct Chunk {
        std::uint64_t first = 0;
        std::vector<calc::TraceRow> rows;
        std::uint64_t used = 0;
    };
    mutable std::vector<Chunk> chunks_;
    mutable std::uint64_t clock_ = 0;
};

}  // namespace hp9100
