#include "WindowHelpers.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace hp9100 {

bool IsCtrlA(const QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    return event->key() == Qt::Key_A && modifiers == Qt::ControlModifier &&
           QGuiApplication::mouseButtons() == Qt::NoButton;
}

bool IsCtrlAOverride(const QEvent* event) {
    return event->type() == QEvent::ShortcutOverride &&
           IsCtrlA(static_cast<const QKeyEvent*>(event));
}

QString LiteralWindowTitle(const QString& caption) {
    QString escaped = caption;
    escaped.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    return escaped;
}

}  // namespace hp9100
