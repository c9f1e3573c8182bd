/*
 * Shows the calculator's registers as a table with one row per register: what it holds now, and
 * what the source's program uses it for. The two columns are filled separately, the first by
 * Refresh from the machine and the second by ShowMemoryMap from the result of checking the source.
 * The constructor makes the cells of both columns once, and the other methods only restyle or
 * rewrite them. What was last written is also kept in arrays with the row as index, which lets
 * Refresh skip unchanged cells and answers some of the queries at the end.
 */
#include "run/RegistersView.h"

#include <QFontDatabase>
#include <QHeaderView>

#include "calculator/Display.h"
#include "live/ErrorMarks.h"
#include "machine/StepAddress.h"
#include "text/TextHelpers.h"

namespace hp9100 {

namespace {

// A step's code as the listing writes it.
QString Octal(int code) { return QString::fromStdString(OctalCodeText(code)); }

}  // namespace

RegistersView::RegistersView(QWidget* parent) : QTableWidget(kRegisterCount, 2, parent) {
    // One value column, both pages one under the other: a register of steps
    // needs the width for its fourteen codes.
    setHorizontalHeaderLabels({QStringLiteral("Registers"), QStringLiteral("Program's use")});
    QStringList rows;
    // The hyphen in a register's name becomes a true minus sign (U+2212) for the header only.
    for (int index = 0; index < kRegisterCount; ++index)
        rows
            << QString::fromStdString(RegisterName(index)).replace(QLatin1Char('-'), QChar(0x2212));
    setVerticalHeaderLabels(rows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    setSelectionMode(QAbstractItemView::NoSelection);
    horizontalHeader()->setSectionResizeMode(kValueColumn, QHeaderView::Stretch);
    horizontalHeader()->setSectionResizeMode(kUseColumn, QHeaderView::ResizeToContents);
    QFont small = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    small.setPixelSize(11);
    setFont(small);
    verticalHeader()->setDefaultSectionSize(QFontMetrics(small).height() + 4);
    // A few rows at least; the view scrolls within itself for the others.
    setMinimumHeight(horizontalHeader()->sizeHint().height() +
                     4 * verticalHeader()->defaultSectionSize() + 2 * frameWidth());
    // The other methods use item() without a null check, so the cells must exist before any of
    // them runs, ClearMemoryMap below included.
    for (int row = 0; row < kRegisterCount; ++row) {
        setItem(row, kValueColumn, new QTableWidgetItem);
        setItem(row, kUseColumn, new QTableWidgetItem);
    }
    // Every cell has a tooltip of its own, so the hint goes on the headers.
    const QString hint = QStringLiteral("Double-click a register to give it a value");
    setToolTip(hint);
    horizontalHeaderItem(kValueColumn)->setToolTip(hint);
    horizontalHeaderItem(kUseColumn)
        ->setToolTip(
            QStringLiteral("How the source's program uses each register: its steps (program), the "
                           "numbers it stores or recalls (data), both, or neither (free)"));
    // Rows are in register order, so the row number goes out unchanged as the register's index.
    connect(this, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { emit valueRequested(row); });
    ClearMemoryMap();
}

// A cell is marked when its text differs from the one at the last settled refresh. Unsettled
// refreshes leave that baseline alone, so marks gather over a run. As text is compared, a change
// of display format can mark a register whose value stayed the same.
void RegistersView::Refresh(const calc::Machine& machine, bool settled) {
    const calc::DisplayFormat format{machine.fixed(), machine.wheel()};
    for (int index = 0; index < kRegisterCount; ++index) {
        const int page = index / kRegisters;
        const int r = index % kRegisters;
        QString text;
        if (machine.HoldsNumber(page, r)) {
            text = QString::fromStdString(calc::FormatNumber(machine.Register(page, r), format))
                       .trimmed();
        } else {
            QStringList codes;
            // Registers follow each other in step memory: with fourteen codes to each, r = 2
            // covers offsets 28 to 41 of its page.
            for (int i = 0; i < kCharacters; ++i)
                codes << Octal(machine.CodeAt(page * kHalfSteps + r * kCharacters + i));
            text = QStringLiteral("program ") + codes.join(QLatin1Char(' '));
        }
        const auto at = static_cast<std::size_t>(index);
        const bool marked = text != settledTexts_[at];
        // The baseline moves only after the comparison. If "1" becomes "2", this refresh marks the
        // cell and stores "2"; the next one, still finding "2", clears the mark.
        if (settled) settledTexts_[at] = text;
        // Only a cell whose text or mark changes is touched, so a step
        // repaints the one or two registers it changed.
        if (text == texts_[at] && marked == marks_[at]) continue;
        marks_[at] = marked;
        texts_[at] = text;
        QTableWidgetItem* cell = item(index, kValueColumn);
        cell->setText(text);
        cell->setToolTip(text);
        QFont bold = font();
        bold.setBold(marked);
        cell->setFont(bold);
        // The yellow is the same under any palette, so the text on it is set to black; an empty
        // brush gives the cell back its default colours.
        cell->setBackground(marked ? QBrush(QColor(255, 225, 120)) : QBrush());
        cell->setForeground(marked ? QBrush(Qt::black) : QBrush());
    }
}

// The settled texts stay as they are, so the next Refresh still compares with them and may mark
// the same cells again.
void RegistersView::ClearMarks() {
    marks_.fill(false);
    for (int row = 0; row < kRegisterCount; ++row) {
        QTableWidgetItem* cell = item(row, kValueColumn);
        cell->setFont(font());
        cell->setBackground(QBrush());
        cell->setForeground(QBrush());
    }
}

void RegistersView::ShowMemoryMap(const MemoryMap& map, const ProgramRows& rows) {
    const QColor warning = MarkColour(palette(), Severity::Warning);
    const QColor dim = palette().color(QPalette::Disabled, QPalette::Text);
    for (int index = 0; index < kRegisterCount; ++index) {
        const RegisterUse& use = map[static_cast<std::size_t>(index)];
        const bool both = use.program && use.Data();
        QString tip = QString::fromStdString(MemoryMapLine(index, use));
        if (use.program) {
            const RowSteps& steps = rows[static_cast<std::size_t>(StepRowOf(index))];
            tip += QStringLiteral("\nProgram steps %1 to %2")
                       .arg(QString::fromStdString(StepAddressText(steps.first)),
                            QString::fromStdString(StepAddressText(steps.last)));
        }
        if (both)
            tip += QStringLiteral(
                "\nData and program steps cannot share a register: a store overwrites the "
                "steps, a recall reads them as a number.");
        QTableWidgetItem* cell = item(index, kUseColumn);
        cell->setText(QString::fromStdString(std::string(RegisterUseText(use))));
        cell->setToolTip(tip);
        QFont look = font();
        look.setBold(both);
        cell->setFont(look);
        // A clash of steps and data takes the warning colour, a free register is dimmed, and one
        // with a single use keeps the default colour.
        cell->setForeground(both                          ? QBrush(warning)
                            : !use.program && !use.Data() ? QBrush(dim)
                                                          : QBrush());
        warned_[static_cast<std::size_t>(index)] = both;
    }
}

// Undoes everything ShowMemoryMap sets, so no old use or warning outlasts a source that has no map
// to show.
void RegistersView::ClearMemoryMap() {
    for (int index = 0; index < kRegisterCount; ++index) {
        QTableWidgetItem* cell = item(index, kUseColumn);
        cell->setText(QString());
        cell->setToolTip(QString());
        cell->setFont(font());
        cell->setForeground(QBrush());
    }
    warned_.fill(false);
}

QString RegistersView::RegisterText(int index) const {
    return texts_.at(static_cast<std::size_t>(index));
}

bool RegistersView::RegisterMarked(int index) const {
    return marks_.at(static_cast<std::size_t>(index));
}

// Read from the cell itself, which is null for a row outside the table: the index must be from 0
// to kRegisterCount - 1.
QString RegistersView::UseText(int index) const { return item(index, kUseColumn)->text(); }

QString RegistersView::UseToolTip(int index) const { return item(index, kUseColumn)->toolTip(); }

bool RegistersView::UseWarned(int index) const {
    return warned_.at(static_cast<std::size_t>(index));
}

}  // namespace hp9100
