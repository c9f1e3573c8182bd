#include "run/TracePane.h"

#include <QDateTime>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include "run/ProgramRun.h"
#include "run/TraceModel.h"

namespace hp9100 {

namespace {

// While a program runs the rows are brought up to date at most this often,
// as the panel is repainted.
constexpr qint64 kRunningRefreshMs = 100;

}  // namespace

void TraceView::mousePressEvent(QMouseEvent* event) {
    rowBeforePress_ = currentIndex().isValid() ? currentIndex().row() : -1;
    QTableView::mousePressEvent(event);
}

TracePane::TracePane(ProgramRun& run, QWidget* parent) : QWidget(parent), run_(run) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    reach = new QLabel(this);
    reach->setTextFormat(Qt::PlainText);
    layout->addWidget(reach);

    model = new TraceModel(run_.history(), this);
    view = new TraceView(this);
    view->setModel(model);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    view->setFont(fixed);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setWordWrap(false);
    view->setShowGrid(false);
    view->setAlternatingRowColors(true);
    view->setToolTip(QStringLiteral("Click a step to see the calculator as it was after it"));
    // Rows of one height, and no header down the side: the view then needs
    // nothing of a row but its place, with a million of them.
    QHeaderView* rows = view->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(QFontMetrics(fixed).height() + 4);
    QHeaderView* columns = view->horizontalHeader();
    columns->setStretchLastSection(true);
    const QFontMetrics metrics(fixed);
    const int widths[TraceModel::kColumnCount] = {
        metrics.horizontalAdvance(QStringLiteral("12,800,000")),
        metrics.horizontalAdvance(QStringLiteral("-d.d")),
        metrics.horizontalAdvance(QStringLiteral("Code")),
        metrics.horizontalAdvance(QStringLiteral("Print Space")),
        metrics.horizontalAdvance(QStringLiteral("-1.00000000000e-99")),
        metrics.horizontalAdvance(QStringLiteral("-1.00000000000e-99")),
        metrics.horizontalAdvance(QStringLiteral("-1.00000000000e-99"))};
    for (int column = 0; column < TraceModel::kColumnCount; ++column)
        columns->resizeSection(column, widths[column] + 16);
    layout->addWidget(view, 1);

    connect(&run_, &ProgramRun::historyCut, model,
            [this](quint64 from, bool cleared) { model->Cut(from, cleared); });
    connect(&run_, &ProgramRun::changed, this, &TracePane::Refresh);
    // A click, or the keys, choose a row; a click on the current row
    // chooses it again (the machine may have changed since).
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!placing_ && current.isValid()) Chosen(current.row());
            });
    connect(view, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (index.row() == view->rowBeforePress()) Chosen(index.row());
    });
    Refresh(true);
}

void TracePane::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A hidden pane lets the rows be; it catches up when it shows.
    Refresh(true);
}

void TracePane::Refresh(bool settled) {
    if (!isVisible()) return;
    const bool running = run_.running();
    if (!settled && running) {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        if (now - lastRunningRefresh_ < kRunningRefreshMs) return;
        lastRunningRefresh_ = now;
    }
    const QScrollBar* bar = view->verticalScrollBar();
    const bool atNewest = bar->value() == bar->maximum();
    // Rows that go take the current row with them: that is no choice of the user's.
    placing_ = true;
    model->Sync();
    placing_ = false;
    reach->setText(run_.HistoryText());
    if (!running) {
        ShowPosition();
    } else if (atNewest) {
        // Following the run, unless the user scrolled away from its end.
        view->scrollToBottom();
    }
}

void TracePane::ShowPosition() {
    const calc::MachineHistory& history = run_.history();
    const int row =
        history.position() > history.first() ? model->RowOf(history.position() - 1) : -1;
    placing_ = true;
    if (row >= 0) {
        const QModelIndex index = model->index(row, 0);
        view->selectionModel()->setCurrentIndex(
            index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        view->scrollTo(index);
    } else {
        view->selectionModel()->clear();
        view->scrollToTop();
    }
    placing_ = false;
}

void TracePane::Chosen(int row) {
    const std::uint64_t step = model->StepOf(row);
    if (step < run_.history().first() || step >= run_.history().end()) return;
    run_.GoToAfter(step);
}

}  // namespace hp9100
