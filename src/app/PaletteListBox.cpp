#include "PaletteListBox.h"

#include <QMouseEvent>

namespace {

// Alphabetical ignoring case; names that differ only in case keep a fixed order.
class PaletteItem : public QListWidgetItem {
public:
    using QListWidgetItem::QListWidgetItem;

    bool operator<(const QListWidgetItem& other) const override {
        const int folded = text().compare(other.text(), Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : text() < other.text();
    }
};

}  // namespace

PaletteListBox::PaletteListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(true);
}

void PaletteListBox::AddEntry(const QString& text) { addItem(new PaletteItem(text)); }

void PaletteListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QListWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) {
        emit doubleClicked();
    }
}
