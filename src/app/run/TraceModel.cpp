#include "run/TraceModel.h"

#include <QLocale>
#include <algorithm>
#include <climits>

#include "calculator/MachineDisplay.h"
#include "text/TextHelpers.h"

namespace hp9100 {

namespace {

// Rows made by one replay: a screenful and some, so that scrolling by a
// page replays once.
constexpr std::uint64_t kChunkRows = 64;
// Chunks kept: the rows on screen and those a scroll or two away.
constexpr std::size_t kChunks = 16;

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

TraceModel::TraceModel(const calc::MachineHistory& history, QObject* parent)
    : QAbstractTableModel(parent), history_(history) {
    first_ = history_.first();
    end_ = history_.end();
}

int TraceModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return static_cast<int>(std::min<std::uint64_t>(end_ - first_, INT_MAX));
}

int TraceModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

int TraceModel::RowOf(std::uint64_t step) const {
    if (step < first_ || step >= end_ || step - first_ >= INT_MAX) return -1;
    return static_cast<int>(step - first_);
}

const calc::TraceRow* TraceModel::RowAt(std::uint64_t step) const {
    // Between a change of the history and the next Sync a view may still
    // ask for a row that is gone.
    if (cleared_ || step < history_.first() || step >= history_.end() || step >= cut_)
        return nullptr;
    for (Chunk& chunk : chunks_) {
        if (step >= chunk.first && step - chunk.first < chunk.rows.size()) {
            chunk.used = ++clock_;
            return &chunk.rows[static_cast<std::size_t>(step - chunk.first)];
        }
    }
    const std::uint64_t first = std::max(step / kChunkRows * kChunkRows, history_.first());
    // A chunk made when fewer steps were recorded is made again whole.
    auto slot = std::find_if(chunks_.begin(), chunks_.end(),
                             [&](const Chunk& chunk) { return chunk.first == first; });
    if (slot == chunks_.end()) {
        if (chunks_.size() < kChunks) {
            slot = chunks_.emplace(chunks_.end());
        } else {
            slot = std::min_element(chunks_.begin(), chunks_.end(),
                                    [](const Chunk& a, const Chunk& b) { return a.used < b.used; });
        }
    }
    slot->first = first;
    slot->rows = history_.Rows(first, static_cast<std::size_t>(kChunkRows));
    slot->used = ++clock_;
    if (step - first >= slot->rows.size()) return nullptr;
    return &slot->rows[static_cast<std::size_t>(step - first)];
}

QVariant TraceModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::TextAlignmentRole) {
        const bool number = index.column() == kStepColumn || index.column() >= kXColumn;
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    const std::uint64_t step = StepOf(index.row());
    if (role == Qt::ToolTipRole) {
        return QStringLiteral("Click to see the calculator as it was after step %1")
            .arg(QLocale(QLocale::English).toString(qulonglong{step + 1}));
    }
    if (index.column() == kStepColumn)
        return QLocale(QLocale::English).toString(qulonglong{step + 1});
    const calc::TraceRow* row = RowAt(step);
    if (!row) return {};
    switch (index.column()) {
        case kAddressColumn:
            return Text(calc::StepText(row->step));
        case kCodeColumn:
            return Text(OctalCodeText(row->code));
        case kKeyColumn:
            return Text(std::string(calc::KeyNameOfCode(row->code, row->recall)));
        case kXColumn:
            return Text(calc::ValueText(row->x));
        case kYColumn:
            return Text(calc::ValueText(row->y));
        case kZColumn:
            return Text(calc::ValueText(row->z));
        default:
            return {};
    }
}

QVariant TraceModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    static const char* const kTitles[kColumnCount] = {"Step", "At", "Code", "Key", "X", "Y", "Z"};
    return section >= 0 && section < kColumnCount ? QString::fromLatin1(kTitles[section])
                                                  : QVariant();
}

QString TraceModel::RowText(int row) const {
    const calc::TraceRow* made = row >= 0 ? RowAt(StepOf(row)) : nullptr;
    return made ? Text(calc::TraceRowText(*made)) : QString();
}

void TraceModel::Cut(std::uint64_t from, bool cleared) {
    if (cleared) {
        cleared_ = true;
        chunks_.clear();
        return;
    }
    cut_ = std::min(cut_, from);
    std::erase_if(chunks_, [&](const Chunk& chunk) { return chunk.first + kChunkRows > from; });
}

void TraceModel::Sync() {
    const std::uint64_t first = history_.first();
    const std::uint64_t end = history_.end();
    if (cleared_) {
        beginResetModel();
        first_ = first;
        end_ = end;
        cleared_ = false;
        cut_ = UINT64_MAX;
        chunks_.clear();
        endResetModel();
        return;
    }
    // Rows of steps recorded anew go, and come back with the new steps.
    if (cut_ < end_) {
        const std::uint64_t kept = std::max(cut_, first_);
        if (kept < end_) {
            beginRemoveRows({}, RowOf(kept), rowCount() - 1);
            end_ = kept;
            endRemoveRows();
        }
    }
    cut_ = UINT64_MAX;
    if (first != first_) {
        // A full history drops its oldest steps as it records new ones: the
        // rows stay about as many and each shows a later step, which costs
        // a repaint rather than moving a million rows.
        const int before = rowCount();
        const auto after = static_cast<int>(std::min<std::uint64_t>(end - first, INT_MAX));
        if (after < before) {
            beginRemoveRows({}, after, before - 1);
            first_ = first;
            end_ = end;
            endRemoveRows();
        } else if (after > before) {
            beginInsertRows({}, before, after - 1);
            first_ = first;
            end_ = end;
            endInsertRows();
        } else {
            first_ = first;
            end_ = end;
        }
        if (after > 0) emit dataChanged(index(0, 0), index(after - 1, kColumnCount - 1));
        return;
    }
    if (end > end_) {
        beginInsertRows({}, rowCount(), static_cast<int>(end - first_) - 1);
        end_ = end;
        endInsertRows();
    } else if (end < end_) {
        beginRemoveRows({}, static_cast<int>(end - first_), rowCount() - 1);
        end_ = end;
        endRemoveRows();
    }
}

}  // namespace hp9100
