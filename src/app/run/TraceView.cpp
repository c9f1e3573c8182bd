#include "run/TraceView.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace hp9100 {

namespace {

// Room left and right of a cell's text.
constexpr int kCellMargin = 4;

}  // namespace

TraceView::TraceView(QWidget* parent) : QAbstractScrollArea(parent) {
    header_ = new QHeaderView(Qt::Horizontal, this);
    header_->setSectionsClickable(false);
    // Z keeps the width of its numbers, beside Y, however wide the pane is.
    header_->setStretchLastSection(false);
    connect(header_, &QHeaderView::sectionResized, this, [this] { Layout(); });
    setFocusPolicy(Qt::StrongFocus);
    rowHeight_ = fontMetrics().height() + 4;
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(fontMetrics().averageCharWidth() * 2);
}

void TraceView::SetModel(QAbstractItemModel* model) {
    model_ = model;
    header_->setModel(model);
    const auto rowsChanged = [this] {
        current_ = std::min(current_, RowCount() - 1);
        Layout();
    };
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        current_ = -1;
        Layout();
    });
    connect(model, &QAbstractItemModel::rowsInserted, this, rowsChanged);
    connect(model, &QAbstractItemModel::rowsRemoved, this, rowsChanged);
    connect(model, &QAbstractItemModel::dataChanged, viewport(), [this] { viewport()->update(); });
    Layout();
}

int TraceView::RowCount() const { return model_ ? model_->rowCount() : 0; }

int TraceView::PageRows() const { return std::max(1, viewport()->height() / rowHeight_); }

void TraceView::Layout() {
    const int headerHeight = header_->sizeHint().height();
    setViewportMargins(0, headerHeight, 0, 0);
    const QRect inside = contentsRect();
    header_->setGeometry(inside.left(), inside.top(), viewport()->width(), headerHeight);
    QScrollBar* rows = verticalScrollBar();
    rows->setPageStep(PageRows());
    rows->setRange(0, std::max(0, RowCount() - PageRows()));
    QScrollBar* columns = horizontalScrollBar();
    columns->setPageStep(viewport()->width());
    columns->setRange(0, std::max(0, header_->length() - viewport()->width()));
    viewport()->update();
}

void TraceView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    Layout();
}

void TraceView::scrollContentsBy(int, int) {
    header_->setOffset(horizontalScrollBar()->value());
    viewport()->update();
}

void TraceView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        rowHeight_ = fontMetrics().height() + 4;
        Layout();
    }
}

void TraceView::SetCurrentRow(int row) {
    current_ = row >= 0 && row < RowCount() ? row : -1;
    if (current_ >= 0) ScrollTo(current_);
    viewport()->update();
}

void TraceView::ScrollTo(int row) {
    QScrollBar* rows = verticalScrollBar();
    if (row < rows->value()) {
        rows->setValue(row);
    } else if (row >= rows->value() + PageRows()) {
        rows->setValue(row - PageRows() + 1);
    }
}

void TraceView::ScrollToBottom() { verticalScrollBar()->setValue(verticalScrollBar()->maximum()); }

bool TraceView::AtBottom() const {
    return verticalScrollBar()->value() == verticalScrollBar()->maximum();
}

QRect TraceView::RowRect(int row) const {
    const int top = (row - verticalScrollBar()->value()) * rowHeight_;
    if (row < 0 || row >= RowCount() || top < 0 || top >= viewport()->height()) return {};
    return {0, top, viewport()->width(), rowHeight_};
}

int TraceView::RowAt(int y) const {
    if (y < 0) return -1;
    const int row = verticalScrollBar()->value() + y / rowHeight_;
    return row < RowCount() ? row : -1;
}

void TraceView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const QPalette& colours = palette();
    painter.fillRect(viewport()->rect(), colours.base());
    if (!model_) return;
    const int first = verticalScrollBar()->value();
    const int last = std::min(RowCount(), first + viewport()->height() / rowHeight_ + 1);
    const int columns = model_->columnCount();
    for (int row = first; row < last; ++row) {
        const QRect line(0, (row - first) * rowHeight_, viewport()->width(), rowHeight_);
        const bool current = row == current_;
        if (current) {
            painter.fillRect(line, colours.highlight());
        } else if (row % 2 == 1) {
            painter.fillRect(line, colours.alternateBase());
        }
        painter.setPen(current ? colours.highlightedText().color() : colours.text().color());
        for (int column = 0; column < columns; ++column) {
            const QModelIndex index = model_->index(row, column);
            const QRect cell(header_->sectionViewportPosition(column) + kCellMargin, line.top(),
                             header_->sectionSize(column) - 2 * kCellMargin, rowHeight_);
            const auto align = index.data(Qt::TextAlignmentRole).value<Qt::Alignment>();
            painter.drawText(cell, static_cast<int>(align), index.data().toString());
        }
    }
}

void TraceView::Choose(int row) {
    if (row < 0 || row >= RowCount()) return;
    SetCurrentRow(row);
    emit rowChosen(row);
}

void TraceView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        Choose(RowAt(event->position().toPoint().y()));
        event->accept();
        return;
    }
    QAbstractScrollArea::mousePressEvent(event);
}

void TraceView::keyPressEvent(QKeyEvent* event) {
    const int rows = RowCount();
    const int at = current_ >= 0 ? current_ : verticalScrollBar()->value();
    int to = -1;
    switch (event->key()) {
        case Qt::Key_Up:
            to = at - 1;
            break;
        case Qt::Key_Down:
            to = at + 1;
            break;
        case Qt::Key_PageUp:
            to = std::max(0, at - PageRows());
            break;
        case Qt::Key_PageDown:
            to = std::min(rows - 1, at + PageRows());
            break;
        case Qt::Key_Home:
            to = 0;
            break;
        case Qt::Key_End:
            to = rows - 1;
            break;
        default:
            QAbstractScrollArea::keyPressEvent(event);
            return;
    }
    if (to >= 0 && to < rows && to != current_) Choose(to);
    event->accept();
}

}  // namespace hp9100
