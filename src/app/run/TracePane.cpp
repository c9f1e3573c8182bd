#include "run/TracePane.h"

#include <QDateTime>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

#include "run/ProgramRun.h"
#include "run/TraceModel.h"
#include "run/TraceView.h"

namespace hp9100 {

namespace {

// While a program runs the rows are brought up to date at most this often,
// as the panel is repainted.
constexpr qint64 kRunningRefreshMs = 100;

}  // namespace

TracePane::TracePane(ProgramRun& run, QWidget* parent) : QWidget(parent), run_(run) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    reach = new QLabel(this);
    reach->setTextFormat(Qt::PlainText);
    layout->addWidget(reach);

    model = new TraceModel(run_.history(), this);
    view = new TraceView(this);
    view->SetModel(model);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    view->setFont(fixed);
    view->setToolTip(QStringLiteral("Click a step to see the calculator as it was after it"));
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
        view->header()->resizeSection(column, widths[column] + 16);
    layout->addWidget(view, 1);

    connect(&run_, &ProgramRun::historyCut, model,
            [this](quint64 from, bool cleared) { model->Cut(from, cleared); });
    connect(&run_, &ProgramRun::changed, this, &TracePane::Refresh);
    connect(view, &TraceView::rowChosen, this, &TracePane::Chosen);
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
    const bool atNewest = view->AtBottom();
    model->Sync();
    reach->setText(run_.HistoryText());
    if (!running) {
        ShowPosition();
    } else if (atNewest) {
        // Following the run, unless the user scrolled away from its end.
        view->ScrollToBottom();
    }
}

void TracePane::ShowPosition() {
    const calc::MachineHistory& history = run_.history();
    const int row =
        history.position() > history.first() ? model->RowOf(history.position() - 1) : -1;
    view->SetCurrentRow(row);
    if (row < 0) view->ScrollTo(0);
}

void TracePane::Chosen(int row) {
    const std::uint64_t step = model->StepOf(row);
    if (step < run_.history().first() || step >= run_.history().end()) return;
    run_.GoToAfter(step);
}

}  // namespace hp9100
