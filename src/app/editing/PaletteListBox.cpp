#include "editing/PaletteListBox.h"

#include <QFocusEvent>
#include <QKeyEvent>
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

void PaletteListBox::SetFilter(const QString& filter) {
    filter_ = filter;
    // The entry that starts with the letters comes first, as "sto" means Stop
    // more than it means Roll Down... or anything that merely holds them.
    QListWidgetItem* best = nullptr;
    QListWidgetItem* first = nullptr;
    for (int row = 0; row < count(); ++row) {
        QListWidgetItem* entry = item(row);
        const bool shows = entry->text().contains(filter_, Qt::CaseInsensitive);
        entry->setHidden(!shows);
        if (!shows) continue;
        if (!first) first = entry;
        if (!best && entry->text().startsWith(filter_, Qt::CaseInsensitive)) best = entry;
    }
    if (QListWidgetItem* chosen = best ? best : first) {
        setCurrentItem(chosen);
        scrollToItem(chosen);
    }
    emit filterChanged(filter_);
}

void PaletteListBox::keyPressEvent(QKeyEvent* event) {
    const bool plain = (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0;
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (plain && currentItem() && !currentItem()->isHidden()) {
                currentItem()->setSelected(true);
                emit doubleClicked();
                return;
            }
            break;
        case Qt::Key_Backspace:
            if (plain && !filter_.isEmpty()) {
                SetFilter(filter_.chopped(1));
                return;
            }
            break;
        case Qt::Key_Escape:
            if (!filter_.isEmpty()) {
                SetFilter(QString());
                return;
            }
            break;
        default: {
            const QString text = event->text();
            if (plain && !text.isEmpty() && text.at(0).isPrint() &&
                !(filter_.isEmpty() && text.at(0).isSpace())) {
                SetFilter(filter_ + text);
                return;
            }
        }
    }
    QListWidget::keyPressEvent(event);
}

void PaletteListBox::focusOutEvent(QFocusEvent* event) {
    QListWidget::focusOutEvent(event);
    if (!filter_.isEmpty() && event->reason() != Qt::PopupFocusReason) {
        SetFilter(QString());
    }
}
