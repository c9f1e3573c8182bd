#include "run/RunPanel.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateTime>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "calculator/MachineDisplay.h"
#include "run/ListSection.h"
#include "run/PanelInputs.h"
#include "run/PaperTape.h"
#include "run/ProgramRun.h"
#include "run/RegistersView.h"
#include "text/TextHelpers.h"

namespace hp9100 {

namespace {

// While a program runs the panel is repainted at most this often.
constexpr qint64 kRunningPaintMs = 100;

// The notes, the tape and the registers below the keys: they ask for no
// more height than their least, so that the panel fits a screen that has
// room for the display, the keys and a few lines of each list, and the
// lists, not the panel, take what is left and scroll within themselves.
class ListsSplitter : public QSplitter {
public:
    using QSplitter::QSplitter;
    QSize sizeHint() const override { return minimumSizeHint(); }
};

// A typed character or key, and the calculator key it presses.
struct TypedKey {
    int qtKey;         // a key without text (Enter, Backspace, ...), or 0
    const char* text;  // the character typed, or nullptr
    Key key;
    bool recall;        // code 55 read as X<-[]
    const char* shown;  // how the map names the typed key
};

// Digits, the point and the four operations type as themselves; the others
// take a letter that recalls the key's name. Letters a-f are the register keys.
const TypedKey kTyping[] = {
    {0, "0", Key::Zero, false, "0 - 9"},
    {0, "1", Key::One, false, nullptr},
    {0, "2", Key::Two, false, nullptr},
    {0, "3", Key::Three, false, nullptr},
    {0, "4", Key::Four, false, nullptr},
    {0, "5", Key::Five, false, nullptr},
    {0, "6", Key::Six, false, nullptr},
    {0, "7", Key::Seven, false, nullptr},
    {0, "8", Key::Eight, false, nullptr},
    {0, "9", Key::Nine, false, nullptr},
    {0, "a", Key::A, false, "a - f"},
    {0, "b", Key::B, false, nullptr},
    {0, "c", Key::C, false, nullptr},
    {0, "d", Key::D, false, nullptr},
    {0, "e", Key::E, false, nullptr},
    {0, "f", Key::F, false, nullptr},
    {0, ".", Key::Point, false, "."},
    {0, "+", Key::Add, false, "+"},
    {0, "-", Key::Subtract, false, "-"},
    {0, "*", Key::Multiply, false, "*"},
    {0, "/", Key::Divide, false, "/"},
    {Qt::Key_Return, nullptr, Key::ShiftUp, false, "Enter"},
    {Qt::Key_Enter, nullptr, Key::ShiftUp, false, nullptr},
    {Qt::Key_Up, nullptr, Key::ShiftUp, false, "Up arrow"},
    {Qt::Key_Down, nullptr, Key::ShiftDown, false, "Down arrow"},
    {Qt::Key_Backspace, nullptr, Key::ClearX, false, "Backspace"},
    {Qt::Key_Escape, nullptr, Key::Clear, false, "Esc"},
    {0, "E", Key::EnterExp, false, "E"},
    {0, "n", Key::ChgSign, false, "n"},
    {0, "p", Key::Pi, false, "p"},
    {0, "w", Key::XExchangeY, false, "w"},
    {0, "r", Key::RollDown, false, "r"},
    {0, "R", Key::RollUp, false, "R"},
    {0, "q", Key::Sqrt, false, "q"},
    {0, "x", Key::Ex, false, "x"},
    {0, "l", Key::LnX, false, "l"},
    {0, "L", Key::LogX, false, "L"},
    {0, "s", Key::SinX, false, "s"},
    {0, "o", Key::CosX, false, "o"},
    {0, "t", Key::TanX, false, "t"},
    {0, "A", Key::Arc, false, "A"},
    {0, "H", Key::Hyper, false, "H"},
    {0, "i", Key::IntX, false, "i"},
    {0, "y", Key::AbsY, false, "y"},
    {0, ">", Key::XTo, false, ">"},
    {0, "<", Key::XRecall, true, "<"},
    {0, "Y", Key::YTo, false, "Y"},
    {0, "~", Key::YExchange, false, "~"},
    {0, "g", Key::GoTo, false, "g"},
    {0, "u", Key::SubReturn, false, "u"},
    {0, "F", Key::SetFlag, false, "F"},
    {0, "P", Key::Pause, false, "P"},
    {0, "S", Key::Stop, false, "S"},
    {0, "C", Key::Cont, false, "C"},
    {0, "N", Key::End, false, "N"},
};

QString KeyLabel(int code, bool recall) {
    return QString::fromStdString(std::string(calc::KeyNameOfCode(code, recall)));
}

// A step's code as the listing writes it.
QString Octal(int code) { return QString::fromStdString(OctalCodeText(code)); }

// A button of the panel: a key, and for code 55 which of its two keys.
struct PanelKey {
    Key key;
    bool recall = false;  // code 55 as X<-[]
};

// The keys in the groups of the calculator's keyboard; code 55 appears as
// Hyper among the functions and as X<-[] among the storage keys.
struct KeyGroup {
    const char* title;
    int columns;
    std::vector<PanelKey> keys;
};

const std::vector<KeyGroup>& KeyGroups() {
    static const std::vector<KeyGroup> groups = {
        {"Digits",
         4,
         {{Key::Seven},
          {Key::Eight},
          {Key::Nine},
          {Key::EnterExp},
          {Key::Four},
          {Key::Five},
          {Key::Six},
          {Key::ChgSign},
          {Key::One},
          {Key::Two},
          {Key::Three},
          {Key::Pi},
          {Key::Zero},
          {Key::Point}}},
        {"Arithmetic", 2, {{Key::Add}, {Key::Subtract}, {Key::Multiply}, {Key::Divide}}},
        {"Stack",
         4,
         {{Key::ShiftUp},
          {Key::ShiftDown},
          {Key::RollUp},
          {Key::RollDown},
          {Key::XExchangeY},
          {Key::ClearX},
          {Key::Clear}}},
        {"Storage",
         4,
         {{Key::XTo},
          {Key::XRecall, true},
          {Key::YTo},
          {Key::YExchange},
          {Key::A},
          {Key::B},
          {Key::C},
          {Key::D},
          {Key::E},
          {Key::F},
          {Key::AccPlus},
          {Key::AccMinus},
          {Key::Rcl}}},
        {"Functions",
         4,
         {{Key::Sqrt},
          {Key::Ex},
          {Key::LnX},
          {Key::LogX},
          {Key::SinX},
          {Key::CosX},
          {Key::TanX},
          {Key::Arc},
          {Key::Hyper},
          {Key::AbsY},
          {Key::IntX},
          {Key::ToPolar},
          {Key::ToRect}}},
        {"Program",
         4,
         {{Key::GoTo},
          {Key::SubReturn},
          {Key::IfLess},
          {Key::IfEqual},
          {Key::IfGreater},
          {Key::IfFlag},
          {Key::SetFlag},
          {Key::Pause},
          {Key::Stop},
          {Key::Cont},
          {Key::End},
          {Key::Fmt},
          {Key::PrintSpace}}},
    };
    return groups;
}

QString TypedFor(int code, bool recall) {
    QStringList typed;
    for (const TypedKey& key : kTyping) {
        if (CodeOf(key.key) != code || key.recall != recall) continue;
        if (key.text) {
            typed << QString::fromLatin1(key.text);
        } else if (key.shown) {
            typed << QString::fromLatin1(key.shown);
        }
    }
    return typed.join(QStringLiteral(", "));
}

}  // namespace

int KeyForTyping(int qtKey, const QString& text) {
    for (const TypedKey& key : kTyping) {
        if (key.text ? text == QLatin1String(key.text) : qtKey == key.qtKey) return CodeOf(key.key);
    }
    return -1;
}

QString TypingMapHtml() {
    QString html = QStringLiteral(
        "<b>Typing into the panel presses keys</b><table cellspacing=\"0\" cellpadding=\"1\">");
    for (const TypedKey& key : kTyping) {
        if (!key.shown) continue;
        const int code = CodeOf(key.key);
        QString name = KeyLabel(code, key.recall);
        if (RegisterIndexOf(code) >= 0 && QLatin1String(key.shown).size() > 1)
            name = RegisterIndexOf(code) <= 9 ? QStringLiteral("digits")
                                              : QStringLiteral("register keys");
        html += QStringLiteral("<tr><td><tt>%1</tt>&nbsp;&nbsp;</td><td>%2</td></tr>")
                    .arg(QString::fromLatin1(key.shown).toHtmlEscaped(), name.toHtmlEscaped());
    }
    return html + QStringLiteral("</table>");
}

RunPanel::RunPanel(ProgramRun& run, QWidget* parent) : QWidget(parent), run_(run) {
    setFocusPolicy(Qt::StrongFocus);
    setToolTip(TypingMapHtml());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);

    display = new QLabel(this);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPixelSize(17);
    display->setFont(fixed);
    display->setTextFormat(Qt::PlainText);
    display->setAutoFillBackground(true);
    display->setMargin(8);
    display->setToolTip(
        TypingMapHtml() +
        QStringLiteral("<p>Double-click the Z, Y or X line to give it a value.</p>"));
    display->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(display);

    layout->addWidget(CreateSwitches());

    status_ = new QLabel(this);
    status_->setTextFormat(Qt::PlainText);
    status_->setWordWrap(true);
    layout->addWidget(status_);
    history = new QLabel(this);
    history->setTextFormat(Qt::PlainText);
    history->setToolTip(QStringLiteral("How far back Step Back and Run Back can go"));
    layout->addWidget(history);

    layout->addWidget(CreateKeys());

    // The display and the keys keep their room; the notes, the tape and the
    // registers share what is left, each scrolling within itself.
    lists_ = new ListsSplitter(Qt::Vertical, this);
    lists_->setChildrenCollapsible(false);
    lists_->addWidget(CreateNotes());
    paperTape = new PaperTape(run_, lists_);
    lists_->addWidget(paperTape);
    registers = new RegistersView(lists_);
    lists_->addWidget(registers);
    // The registers take what the window has to spare; the notes start at
    // five lines and the tape at three, and a drag gives either more.
    const int line = notes->fontMetrics().lineSpacing();
    lists_->setStretchFactor(0, 0);
    lists_->setStretchFactor(1, 0);
    lists_->setStretchFactor(2, 1);
    lists_->setSizes({5 * line + 36, 3 * line + 36, 40 * line});
    layout->addWidget(lists_, 1);
    inputs = new PanelInputs(run_, display, registers);
    connect(inputs, &PanelInputs::changed, this, [this] { Refresh(true); });

    connect(&run_, &ProgramRun::changed, this, &RunPanel::Refresh);
    Refresh(true);
    // The first refresh marks nothing: nothing has changed yet.
    registers->ClearMarks();
}

QWidget* RunPanel::CreateSwitches() {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    modeSwitch = new QButtonGroup(box);
    auto* programButton = new QRadioButton(QStringLiteral("PROGRAM"), box);
    auto* runButton = new QRadioButton(QStringLiteral("RUN"), box);
    programButton->setToolTip(
        QStringLiteral("PROGRAM: each key is written as a step at the counter (the Z line), "
                       "the step before shows on the X line; STEP PRGM moves on"));
    runButton->setToolTip(QStringLiteral("RUN: the keys act; CONT runs what memory holds"));
    modeSwitch->addButton(programButton, 1);
    modeSwitch->addButton(runButton, 0);
    fixedSwitch = new QButtonGroup(box);
    auto* fixedButton = new QRadioButton(QStringLiteral("FIXED"), box);
    auto* floatingButton = new QRadioButton(QStringLiteral("FLOATING"), box);
    fixedSwitch->addButton(fixedButton, 1);
    fixedSwitch->addButton(floatingButton, 0);
    wheel = new QSpinBox(box);
    wheel->setRange(0, 9);
    wheel->setToolTip(QStringLiteral("DECIMAL DIGITS wheel: digits after the point in FIXED"));
    angleSwitch = new QButtonGroup(box);
    auto* degrees = new QRadioButton(QStringLiteral("DEG"), box);
    auto* radians = new QRadioButton(QStringLiteral("RAD"), box);
    angleSwitch->addButton(degrees, 0);
    angleSwitch->addButton(radians, 1);
    speedChoice = new QComboBox(box);
    speedChoice->addItems({QStringLiteral("Fastest"), QStringLiteral("Calculator's speed")});
    speedChoice->setToolTip(
        QStringLiteral("Run as fast as possible, or at the calculator's own speed "
                       "(a PAUSE then shows for its second)"));
    for (QWidget* control :
         std::initializer_list<QWidget*>{programButton, runButton, fixedButton, floatingButton,
                                         wheel, degrees, radians, speedChoice}) {
        control->setFocusPolicy(Qt::NoFocus);
    }
    row->addWidget(programButton);
    row->addWidget(runButton);
    row->addSpacing(8);
    row->addWidget(fixedButton);
    row->addWidget(floatingButton);
    row->addWidget(wheel);
    row->addSpacing(8);
    row->addWidget(degrees);
    row->addWidget(radians);
    row->addStretch(1);
    row->addWidget(speedChoice);

    // The switches take the machine's positions at the panel's first refresh.
    speedChoice->setCurrentIndex(run_.speed() == ProgramRun::Speed::Calculator ? 1 : 0);
    connect(modeSwitch, &QButtonGroup::idClicked, this,
            [this](int id) { run_.SetProgramMode(id == 1); });
    connect(fixedSwitch, &QButtonGroup::idClicked, this, [this](int id) {
        run_.machine().SetFixed(id == 1);
        Refresh(true);
    });
    connect(angleSwitch, &QButtonGroup::idClicked, this, [this](int id) {
        run_.machine().SetAngleUnit(id == 1 ? calc::AngleUnit::Radians : calc::AngleUnit::Degrees);
    });
    connect(wheel, &QSpinBox::valueChanged, this, [this](int digits) {
        run_.machine().SetWheel(digits);
        Refresh(true);
    });
    connect(speedChoice, &QComboBox::currentIndexChanged, this, [this](int index) {
        run_.SetSpeed(index == 1 ? ProgramRun::Speed::Calculator : ProgramRun::Speed::Fastest);
    });
    connect(&run_, &ProgramRun::speedChanged, speedChoice, [this](ProgramRun::Speed speed) {
        speedChoice->setCurrentIndex(speed == ProgramRun::Speed::Calculator ? 1 : 0);
    });
    return box;
}

QWidget* RunPanel::CreateNotes() {
    auto* settings = new QPushButton(QStringLiteral("Settings..."));
    settings->setToolTip(
        QStringLiteral("The rules the simulator assumes where no source settles "
                       "the calculator's behaviour"));
    connect(settings, &QPushButton::clicked, this, &RunPanel::settingsRequested);
    notes = new QPlainTextEdit;
    notes->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    auto* section = new QWidget(this);
    LayOutListSection(section, QStringLiteral("Assumptions of the run:"), {settings}, notes, 3);
    return section;
}

QWidget* RunPanel::CreateKeys() {
    auto* keys = new QWidget(this);
    auto* grid = new QGridLayout(keys);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(4);
    keys_.assign(kCodeCount, nullptr);
    int slot = 0;
    for (const KeyGroup& group : KeyGroups()) {
        auto* box = new QGroupBox(QString::fromLatin1(group.title), keys);
        auto* buttons = new QGridLayout(box);
        buttons->setContentsMargins(4, 4, 4, 4);
        buttons->setSpacing(2);
        int index = 0;
        for (const PanelKey& key : group.keys) {
            const bool recall = key.recall;
            const int code = CodeOf(key.key);
            auto* button = new QToolButton(box);
            button->setText(KeyLabel(code, recall));
            button->setFocusPolicy(Qt::NoFocus);
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            const QString typed = TypedFor(code, recall);
            button->setToolTip(
                QStringLiteral("%1, code %2 (octal)%3")
                    .arg(KeyLabel(code, recall), Octal(code),
                         typed.isEmpty() ? QString() : QStringLiteral("; type %1").arg(typed)));
            connect(button, &QToolButton::clicked, this, [this, code] { run_.Press(code); });
            buttons->addWidget(button, index / group.columns, index % group.columns);
            ++index;
            if (recall) {
                recallKey_ = button;
            } else {
                keys_[static_cast<std::size_t>(code)] = button;
            }
        }
        // STEP PRGM, the one key that is never a step, ends the program keys.
        if (QLatin1String(group.title) == QLatin1String("Program")) {
            stepPrgm = new QToolButton(box);
            stepPrgm->setText(QStringLiteral("Step Prgm"));
            stepPrgm->setFocusPolicy(Qt::NoFocus);
            stepPrgm->setToolButtonStyle(Qt::ToolButtonTextOnly);
            stepPrgm->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            stepPrgm->setToolTip(
                QStringLiteral("STEP PRGM, no code: in PROGRAM the next step, nothing written; "
                               "in RUN one step of the program in memory"));
            connect(stepPrgm, &QToolButton::clicked, this, [this] { run_.StepProgram(); });
            buttons->addWidget(stepPrgm, index / group.columns, index % group.columns);
        }
        // Two groups side by side.
        grid->addWidget(box, slot / 2, slot % 2);
        ++slot;
    }
    return keys;
}

QToolButton* RunPanel::KeyButton(int code, bool recall) const {
    if (recall && code == CodeOf(Key::XRecall)) return recallKey_;
    return code >= 0 && code < kCodeCount ? keys_[static_cast<std::size_t>(code)] : nullptr;
}

void RunPanel::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    const int code = modifiers == Qt::NoModifier ? KeyForTyping(event->key(), event->text()) : -1;
    if (code < 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    run_.Press(code);
    event->accept();
}

void RunPanel::wheelEvent(QWheelEvent* event) {
    // The wheel scrolls a list under it, and never the panel as a whole: at
    // the end of a list it would push the display out of view.
    event->accept();
}

void RunPanel::Refresh(bool settled) {
    const bool running = run_.running();
    if (!settled && running) {
        // A running program repaints the panel now and then, not every slice.
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        if (now - lastRunningPaint_ < kRunningPaintMs) return;
        lastRunningPaint_ = now;
    }
    const calc::Machine& machine = run_.machine();
    RefreshSwitches();
    RefreshDisplay(running && machine.runState() != calc::RunState::Pausing);
    RefreshStatus();
    history->setText(run_.HistoryText());
    paperTape->Refresh();
    // The registers and the notes follow a running program too, so that a
    // new program's steps and notes show while it runs.
    registers->Refresh(machine, settled);
    RefreshNotes();
}

void RunPanel::RefreshNotes() {
    const calc::Machine& machine = run_.machine();
    QStringList lines;
    for (const calc::AssumptionNote& note : machine.notes()) {
        lines << QStringLiteral("%1: %2").arg(
            note.step == calc::kKeyboardStep ? QStringLiteral("keyboard")
                                             : QString::fromStdString(calc::StepText(note.step)),
            QString::fromStdString(calc::RuleText(machine.settings(), note.rule)));
    }
    const QString text = lines.join(QLatin1Char('\n'));
    if (notes->toPlainText() != text) {
        notes->setPlainText(text);
        notes->moveCursor(QTextCursor::End);
    }
}

void RunPanel::RefreshSwitches() {
    // A state loaded, or the memory of the last session, sets the switches
    // too; Run and Step of the menu put the PROGRAM/RUN switch at RUN.
    const calc::Machine& machine = run_.machine();
    const QSignalBlocker blockWheel(wheel);
    modeSwitch->button(machine.programMode() ? 1 : 0)->setChecked(true);
    fixedSwitch->button(machine.fixed() ? 1 : 0)->setChecked(true);
    angleSwitch->button(machine.angleUnit() == calc::AngleUnit::Radians ? 1 : 0)->setChecked(true);
    wheel->setValue(machine.wheel());
}

void RunPanel::RefreshDisplay(bool dim) {
    const calc::Machine& machine = run_.machine();
    const calc::DisplayLines lines = calc::FormatDisplay(machine);
    display->setText(QString::fromStdString(lines.z + '\n' + lines.y + '\n' + lines.x));
    QPalette colours = display->palette();
    colours.setColor(QPalette::Window, QColor(12, 20, 14));
    QColor glow =
        machine.error() != calc::MachineError::None ? QColor(255, 120, 80) : QColor(110, 255, 140);
    if (dim) glow = glow.darker(260);
    colours.setColor(QPalette::WindowText, glow);
    display->setPalette(colours);
}

void RunPanel::RefreshStatus() {
    const calc::Machine& machine = run_.machine();
    QStringList pending;
    if (machine.arc()) pending << QStringLiteral("ARC");
    if (machine.hyper()) pending << QStringLiteral("HYPER");
    QStringList returns;
    for (int level = machine.returnDepth() - 1; level >= 0; --level)
        returns << QString::fromStdString(calc::StepText(machine.returnAddress(level)));
    const std::uint64_t tenths = (run_.lastRunMilliseconds() + 50) / 100;
    status_->setText(
        QStringLiteral("Counter %1   Flag %2   Pending %3\nReturns %4\n%5%6, %7.%8 s on the "
                       "calculator")
            .arg(QString::fromStdString(calc::StepText(machine.counter())),
                 machine.flag() ? QStringLiteral("set") : QStringLiteral("clear"),
                 pending.isEmpty() ? QStringLiteral("none") : pending.join(QLatin1Char('+')),
                 returns.isEmpty() ? QStringLiteral("none") : returns.join(QStringLiteral(", ")),
                 run_.running() ? QStringLiteral("Running") : run_.lastHaltText(),
                 run_.running() || !run_.lastHaltText().isEmpty() ? QString()
                                                                  : QStringLiteral("Ready"))
            .arg(tenths / 10)
            .arg(tenths % 10));
}

QStringList RunPanel::DisplayLines() const { return display->text().split(QLatin1Char('\n')); }

QString RunPanel::RegisterText(int page, int r) const {
    return registers->RegisterText(page * kRegisters + r);
}

bool RunPanel::RegisterMarked(int page, int r) const {
    return registers->RegisterMarked(page * kRegisters + r);
}

QString RunPanel::StatusText() const { return status_->text(); }

QString RunPanel::NotesText() const { return notes->toPlainText(); }

QString RunPanel::TapeText() const { return paperTape->Text(); }

}  // namespace hp9100
