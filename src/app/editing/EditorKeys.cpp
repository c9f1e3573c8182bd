#include "editing/EditorKeys.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QWheelEvent>
#include <cmath>

namespace hp9100 {

namespace {

// Ten per cent a step, from a quarter of the size up to three times it.
constexpr double kStepFactor = 1.1;
constexpr int kMinLevel = -14;
constexpr int kMaxLevel = 12;

}  // namespace

EditorZoom::EditorZoom(QObject* parent) : QObject(parent) {}

void EditorZoom::AddView(QWidget* window, QPlainTextEdit* view) {
    views_.append({view, view->font(), view->document()->defaultTextOption().tabs()});
    auto add = [this, window](const QList<QKeySequence>& keys, void (EditorZoom::*zoom)()) {
        auto* action = new QAction(window);
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, zoom);
        window->addAction(action);
    };
    // Ctrl+= is Ctrl++ without Shift on keyboards that put "+" above "=".
    add({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)}, &EditorZoom::ZoomIn);
    add({QKeySequence::ZoomOut}, &EditorZoom::ZoomOut);
    add({QKeySequence(Qt::CTRL | Qt::Key_0)}, &EditorZoom::Reset);
    view->viewport()->installEventFilter(this);
    if (level_ != 0) {
        Apply();
    }
}

void EditorZoom::AddWidget(QWidget* widget) {
    widgets_.append({widget, widget->font()});
    if (level_ != 0) {
        Apply();
    }
}

void EditorZoom::ZoomIn() {
    if (level_ < kMaxLevel) {
        ++level_;
        Apply();
    }
}

void EditorZoom::ZoomOut() {
    if (level_ > kMinLevel) {
        --level_;
        Apply();
    }
}

void EditorZoom::Reset() {
    level_ = 0;
    Apply();
}

namespace {

QFont Scaled(const QFont& original, double factor) {
    QFont font = original;
    if (original.pixelSize() > 0) {
        font.setPixelSize(
            std::max(4, static_cast<int>(std::lround(original.pixelSize() * factor))));
    } else {
        font.setPointSizeF(std::max(3.0, original.pointSizeF() * factor));
    }
    return font;
}

}  // namespace

void EditorZoom::Apply() {
    const double factor = std::pow(kStepFactor, level_);
    for (const auto& [widget, font] : widgets_) {
        widget->setFont(Scaled(font, factor));
    }
    for (const View& view : views_) {
        const QFont font = Scaled(view.font, factor);
        const double scale = font.pixelSize() > 0
                                 ? static_cast<double>(font.pixelSize()) / view.font.pixelSize()
                                 : font.pointSizeF() / view.font.pointSizeF();
        view.edit->setFont(font);
        // Tab stops keep their place among the characters.
        QTextOption option = view.edit->document()->defaultTextOption();
        QList<QTextOption::Tab> tabs = view.tabs;
        for (QTextOption::Tab& tab : tabs) tab.position *= scale;
        option.setTabs(tabs);
        view.edit->document()->setDefaultTextOption(option);
    }
}

bool EditorZoom::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() == Qt::ControlModifier && wheel->angleDelta().y() != 0) {
            wheel->angleDelta().y() > 0 ? ZoomIn() : ZoomOut();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace hp9100
