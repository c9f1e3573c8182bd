#include "listing/TviewFM.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

#include "common/EditorFonts.h"
#include "common/WindowHelpers.h"

namespace {

// Runs its action when the scope ends, also when it ends by an exception.
template <typename Action>
class ScopeExit {
public:
    explicit ScopeExit(Action action) : action_(action) {}
    ~ScopeExit() { action_(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    Action action_;
};

}  // namespace

TviewFM::TviewFM(QWidget* parent) : QWidget(parent, Qt::Window) {
    // Closing the viewer only hides it, and it never keeps the program alive
    // once the main window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);

    viewMemo = new QPlainTextEdit(this);
    viewMemo->setReadOnly(true);
    viewMemo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    viewMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    viewMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewMemo->setFont(hp9100::CourierNewFont(13));
    viewMemo->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(viewMemo);

    resize(633, 495);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    installEventFilter(this);
}

void TviewFM::SetCaption(const QString& sFile) {
    setWindowTitle(hp9100::LiteralWindowTitle(QStringLiteral("9100B List Viewer [") + sFile +
                                              QStringLiteral("]")));
}

void TviewFM::PutList(const std::vector<std::string>& aList) {
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(aList.size()));
    for (const std::string& line : aList) {
        lines.append(QString::fromStdString(line));
    }
    // One replacement with painting held back, so a full listing repaints once;
    // the guard turns painting back on even if the replacement throws.
    viewMemo->setUpdatesEnabled(false);
    const ScopeExit resume([this] { viewMemo->setUpdatesEnabled(true); });
    viewMemo->setPlainText(lines.join(QLatin1Char('\n')));
}

void TviewFM::ShareCommands(const QList<QAction*>& commands) {
    // A window shortcut of an action is live in every window the action has
    // been added to; a widget does not show the actions it holds.
    addActions(commands);
}

bool TviewFM::eventFilter(QObject* watched, QEvent* event) {
    if (hp9100::IsCtrlAOverride(event)) {
        event->accept();
        return true;
    }
    if (event->type() == QEvent::ShortcutOverride &&
        hp9100::IsShortcutOf(actions(), static_cast<QKeyEvent*>(event))) {
        // Left unclaimed, so the command's shortcut takes the key even where
        // the desktop binds it to a move or a search in text areas.
        event->ignore();
        return true;
    }
    if (event->type() == QEvent::KeyPress && FormKeyDown(static_cast<QKeyEvent*>(event))) {
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool TviewFM::FormKeyDown(QKeyEvent* event) {
    if (!hp9100::IsCtrlA(event)) {
        return false;
    }
    viewMemo->selectAll();
    return true;
}
