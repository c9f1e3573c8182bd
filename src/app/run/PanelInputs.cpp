#include "run/PanelInputs.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolTip>

#include "assembler/Diagnostics.h"
#include "assembler/RegisterUse.h"
#include "common/Dialogs.h"
#include "loading/NumberInput.h"
#include "machine/StepAddress.h"
#include "run/ProgramRun.h"
#include "run/RegistersView.h"

namespace hp9100 {

namespace {

// The editor in place: Enter commits, Escape or leaving it cancels, and no
// key it is given reaches the panel, which would press a calculator key.
class ValueEditor : public QLineEdit {
public:
    ValueEditor(QWidget* parent, std::function<void()> commit, std::function<void()> cancel)
        : QLineEdit(parent), commit_(std::move(commit)), cancel_(std::move(cancel)) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            commit_();
        } else if (event->key() == Qt::Key_Escape) {
            cancel_();
        } else {
            QLineEdit::keyPressEvent(event);
        }
        event->accept();
    }
    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        // A tooltip or a box of the editor's own takes the focus for a
        // moment; only a click elsewhere in the window ends the edit.
        if (event->reason() == Qt::MouseFocusReason || event->reason() == Qt::TabFocusReason ||
            event->reason() == Qt::BacktabFocusReason)
            cancel_();
    }

private:
    std::function<void()> commit_;
    std::function<void()> cancel_;
};

}  // namespace

PanelInputs::PanelInputs(ProgramRun& run, QLabel* display, RegistersView* registers)
    : QObject(display), run_(run), display_(display), registers_(registers) {
    display_->installEventFilter(this);
    connect(registers_, &RegistersView::valueRequested, this, &PanelInputs::EditRegister);
}

QRect PanelInputs::DisplayLineRect(StackLine line) const {
    const int margin = display_->margin();
    const QRect inside = display_->contentsRect().adjusted(margin, margin, -margin, -margin);
    const QRect text = display_->fontMetrics().boundingRect(
        inside, static_cast<int>(display_->alignment()), display_->text());
    const int height = text.height() / 3;
    return {inside.left(), text.top() + line * height, inside.width(), height};
}

bool PanelInputs::eventFilter(QObject* watched, QEvent* event) {
    if (watched == display_ && event->type() == QEvent::MouseButtonDblClick) {
        const int y = static_cast<QMouseEvent*>(event)->position().toPoint().y();
        for (const StackLine line : {kZLine, kYLine, kXLine}) {
            const QRect place = DisplayLineRect(line);
            if (y < place.bottom() + 1 || line == kXLine) {
                EditStack(line);
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

void PanelInputs::EditStack(StackLine line) {
    Target target;
    target.stack = true;
    target.line = line;
    Open(target, display_, DisplayLineRect(line), display_->font());
}

void PanelInputs::EditRegister(int index) {
    if (index < 0 || index >= kRegisterCount) return;
    Target target;
    target.stack = false;
    target.index = index;
    QTableWidgetItem* cell = registers_->item(index, RegistersView::kValueColumn);
    registers_->scrollToItem(cell);
    Open(target, registers_->viewport(), registers_->visualItemRect(cell), registers_->font());
}

QLineEdit* PanelInputs::Editor() const { return editor_.data(); }

void PanelInputs::Open(const Target& target, QWidget* over, const QRect& place, const QFont& font) {
    if (run_.running()) return;
    Close();
    target_ = target;
    auto* editor = new ValueEditor(
        over, [this] { Commit(); }, [this] { Close(); });
    editor->setFont(font);
    editor->setPlaceholderText(QStringLiteral("a number, e.g. -1.5e-12"));
    editor->setGeometry(place.adjusted(0, -2, 0, 2));
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
    editor_ = editor;
}

void PanelInputs::Close() {
    if (!editor_) return;
    QLineEdit* editor = editor_;
    editor_ = nullptr;
    editor->hide();
    // It may be the editor whose key or focus event is being handled.
    editor->deleteLater();
}

void PanelInputs::Commit() {
    if (!editor_) return;
    const QString text = editor_->text().trimmed();
    // Nothing written: nothing changes.
    if (text.isEmpty() || run_.running()) {
        Close();
        return;
    }
    const calc::NumberInput input = calc::ReadNumberInput(text.toStdString());
    if (!input.ok()) {
        // The editor stays, its text selected, for the number to be mended.
        problem_ = QString::fromStdString(input.problem);
        editor_->setToolTip(problem_);
        editor_->selectAll();
        QToolTip::showText(editor_->mapToGlobal(QPoint(0, editor_->height())), problem_, editor_);
        return;
    }
    problem_.clear();
    const Target target = target_;
    Close();
    calc::Machine& machine = run_.machine();
    if (target.stack) {
        if (target.line == kXLine) machine.SetX(*input.value);
        if (target.line == kYLine) machine.SetY(*input.value);
        if (target.line == kZLine) machine.SetZ(*input.value);
    } else {
        // Loading a program writes registers 0-d: a program waiting to be
        // loaded goes in first, so that the value is there when it runs.
        if (StepRowOf(target.index) >= 0) run_.LoadWaitingProgram();
        if (!MayOverwriteSteps(target.index, text)) return;
        machine.SetRegister(target.index / kRegisters, target.index % kRegisters, *input.value);
    }
    emit changed();
}

bool PanelInputs::MayOverwriteSteps(int index, const QString& number) {
    const int row = StepRowOf(index);
    if (row < 0) return true;
    const calc::Machine& machine = run_.machine();
    if (machine.HoldsNumber(index / kRegisters, index % kRegisters)) return true;
    // The steps a program wrote there; memory never written holds none.
    int first = -1;
    int last = -1;
    for (int step = row * kCharacters; step < (row + 1) * kCharacters; ++step) {
        if (!machine.WrittenAt(step)) continue;
        if (first < 0) first = step;
        last = step;
    }
    if (first < 0) return true;
    if (!dialogs_) return false;
    const QString question = QString::fromStdString(RegisterWarningMessage(
                                 DiagnosticCode::StoreOverProgram, RegisterName(index),
                                 StepAddressText(first), StepAddressText(last))) +
                             QStringLiteral(".\n\nStore %1 there all the same?").arg(number);
    return dialogs_().askYesNoCancel(registers_->window(), question, Answer::No) == Answer::Yes;
}

}  // namespace hp9100
