#include "exporting/SaveDialogLook.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

#include "common/EditorFonts.h"

namespace hp9100 {

namespace {

constexpr int kDialogFontPixels = 13;

// The pictures are drawn on a grid of 16 units, at 16 and at 32 pixels so
// they stay sharp on a screen of double density.
QIcon DrawnIcon(const QColor& colour, const std::function<void(QPainterPath&)>& shape) {
    QIcon icon;
    for (const int size : {16, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size / 16.0, size / 16.0);
        painter.setPen(QPen(colour, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath path;
        shape(path);
        painter.drawPath(path);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace

QFont SaveDialogFont() { return TahomaFont(kDialogFontPixels); }

QIcon TickIcon() {
    return DrawnIcon(QColor(0, 150, 0), [](QPainterPath& path) {
        path.moveTo(2.5, 8.5);
        path.lineTo(6.5, 12.5);
        path.lineTo(13.5, 3.5);
    });
}

QIcon CrossIcon() {
    return DrawnIcon(QColor(210, 0, 0), [](QPainterPath& path) {
        path.moveTo(3.5, 3.5);
        path.lineTo(12.5, 12.5);
        path.moveTo(12.5, 3.5);
        path.lineTo(3.5, 12.5);
    });
}

}  // namespace hp9100
