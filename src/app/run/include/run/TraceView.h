// The table of the trace pane. Qt's item views keep a record of every row
// (QHeaderView some 8 bytes a row: 100 MiB for the 12.8 million steps a full
// history holds) and walk them all as rows come; this view keeps nothing of
// a row. It asks its model for the rows on screen as it paints them, the
// rows all of one height, one of them current.
#pragma once

#include <QAbstractScrollArea>

class QAbstractItemModel;
class QHeaderView;

namespace hp9100 {

class TraceView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit TraceView(QWidget* parent = nullptr);

    // The rows to show; the view does not own them.
    void SetModel(QAbstractItemModel* model);
    QHeaderView* header() const { return header_; }

    // The current row; -1 for none.
    int currentRow() const { return current_; }
    // Makes `row` current (-1: none) and scrolls it into view, telling no one.
    void SetCurrentRow(int row);
    // Scrolls so that `row` is on screen; a row already there stays where it is.
    void ScrollTo(int row);
    void ScrollToBottom();
    // True when the last row is on screen (or there are none).
    bool AtBottom() const;
    // Where a row is in the viewport; empty for one not on screen.
    QRect RowRect(int row) const;
    // The row at height `y` of the viewport; -1 for none.
    int RowAt(int y) const;

signals:
    // The user chose a row: a click (on the current row too), or a key that moved to it.
    void rowChosen(int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent* event) override;

private:
    int RowCount() const;
    // Rows that fit on screen whole, at least one.
    int PageRows() const;
    void Layout();
    void Choose(int row);

    QAbstractItemModel* model_ = nullptr;
    QHeaderView* header_ = nullptr;
    int current_ = -1;
    int rowHeight_ = 0;
};

}  // namespace hp9100
