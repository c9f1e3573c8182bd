// The card-names dialog, driven like a user: clicks and Tab to enter fields,
// typing, double clicks, the OK and Cancel buttons; the boxes it asks for are
// recorded, and the files it writes are read back through the container.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "SaveDialogTestSupport.h"
#include "ScriptedDialogs.h"
#include "exporting/TsaveFM.h"
#include "text/TextHelpers.h"

using hp9100::test::ContainerLines;
using hp9100::test::StoreContainerLines;

namespace {

// Colour of text that stands for "nothing entered". It is compared exactly, so a slightly
// different grey in the dialog would fail the checks that use it.
const QColor kSilver(192, 192, 192);

// The tests split this text at its slashes and expect the three parts to equal the day, month and
// year lines of the marked-cards file.
QString Today() { return QString::fromStdString(hp9100::TodayText()); }

// Key codes of a program of `steps` steps.
std::vector<std::string> KeyCodes(int steps) {
    std::vector<std::string> codes;
    // 7 and 64 share no factor, so the first 64 codes all differ and then repeat: step 0 gives 0,
    // step 1 gives 7, step 9 gives 63 and step 10 gives 70 % 64 = 6. Two neighbouring codes that
    // were swapped, or one that was lost, would show in a comparison.
    for (int i = 0; i < steps; ++i) codes.push_back(std::to_string((i * 7) % 64));
    return codes;
}

// The grey look is the colour of real text in the field, not Qt's own placeholder text, so the
// palette tells the two looks apart.
bool LooksGrey(const QLineEdit* edit) { return edit->palette().color(QPalette::Text) == kSilver; }

// Compared with the application's own text colour rather than with "not silver", so a field in
// some third colour counts as neither grey nor normal.
bool LooksNormal(const QLineEdit* edit) {
    return edit->palette().color(QPalette::Text) ==
           QApplication::palette().color(QPalette::WindowText);
}

// One export's dialog over a source in a scratch folder.
struct Session {
    // Must stay the first member: the constructor builds `source` from it, and members are
    // initialised in the order they are declared. It is also destroyed last, which removes the
    // folder once the dialog is gone.
    QTemporaryDir dir;
    // Declared before the dialog, which records its boxes here, so it outlives the dialog.
    ScriptedDialogs dialogs;
    std::unique_ptr<TsaveFM> dialog;
    std::unique_ptr<QSignalSpy> finished;
    QString source;
    std::vector<std::string> codes;

    // The steps handed to the dialog come from `steps` and not from the text written into the
    // source file, so a test can choose any program length without writing a matching source.
    explicit Session(int steps = 30, const QString& name = QStringLiteral("prog.asm"))
        : source(dir.filePath(name)), codes(KeyCodes(steps)) {
        QFile file(source);
        if (file.open(QIODevice::WriteOnly)) file.write("Stop\n");
    }

    // Cuts at the last dot, as the exported files do: prog.asm with ".mcf" gives prog.mcf, and
    // prog.old.asm would give prog.old.mcf. The window caption stops at the first dot instead, see
    // firstActivation_data.
    QString path(const char* extension) const {
        const QFileInfo info(source);
        return info.dir().filePath(info.completeBaseName() + QLatin1String(extension));
    }

    // Creates the dialog, hands it the program and shows it, active.
    bool open() {
        // May be called again on the same session to play the next export: a fresh dialog and a
        // fresh count of `finished`, while the folder with its files and the list of recorded
        // boxes carry over. A later check of shown() therefore still counts the boxes of earlier
        // rounds.
        dialog = std::make_unique<TsaveFM>(dialogs);
        finished = std::make_unique<QSignalSpy>(dialog.get(), &QDialog::finished);
        // The program goes in before the window is shown, so that the caption and the card B label
        // can reflect it by the time open returns.
        dialog->UploadData(codes, source);
        dialog->show();
        // Without an active window QApplication::focusWidget() would give nothing and the focus
        // checks that follow could not work, so callers test the result.
        return QTest::qWaitForWindowActive(dialog.get());
    }

    // Enters a field with the mouse, as a user does.
    void enter(QWidget* field) {
        // Five pixels from the left edge lies inside a line edit and also on the tick square of a
        // check box. The middle of a box without text, 97 pixels wide, may miss the part that
        // takes clicks. On a check box this click also toggles it.
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(5, field->height() / 2));
    }
    // Entering empties a field that shows the placeholder, but other text stays and the keys go in
    // where the click put the cursor. For a field that already holds text, such as the date, use
    // retype.
    void type(QLineEdit* field, const QString& text) {
        enter(field);
        QTest::keyClicks(field, text);
    }
    // Types `text` over what the field holds.
    void retype(QLineEdit* field, const QString& text) {
        // The click has to come before selectAll, because a click drops the selection and the keys
        // would then be added to the old text.
        enter(field);
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    // The button takes no focus, so the click leaves the focus where it was. A test that wants to
    // see the focus return to a refused field has to move it away first.
    void ok() { QTest::mouseClick(dialog->okSB, Qt::LeftButton); }
    void cancel() { QTest::mouseClick(dialog->canSB, Qt::LeftButton); }
    // Asks for exactly one `finished` signal, so a dialog that closes twice fails here as well as
    // one that stays open. The signal's first argument is the dialog's result.
    bool closedWith(int result) const {
        return finished->count() == 1 && finished->at(0).at(0).toInt() == result &&
               !dialog->isVisible();
    }
    // Every box shown so far, as "kind: text".
    QStringList shown() const {
        // One entry reads, for example, "error: ERROR: Invalid date": the kind of box comes first,
        // then the text, which has a prefix of its own.
        QStringList boxes;
        for (const auto& message : dialogs.messages) boxes << message.kind + ": " + message.text;
        return boxes;
    }
    bool nothingShown() const { return dialogs.messages.isEmpty(); }
    bool stillOpen() const { return finished->isEmpty() && dialog->isVisible(); }
    // The three files an export can leave beside the source: .mcf is the card file, .ocf the
    // marked cards and .cdf the names file that fills the fields at the next export.
    bool noFileWritten() const {
        return !QFile::exists(path(".mcf")) && !QFile::exists(path(".ocf")) &&
               !QFile::exists(path(".cdf"));
    }
    // The codes as the card file lists them, one to a line, after its four lines of names and
    // ticks.
    QStringList codeLines() const {
        QStringList lines;
        for (const std::string& code : codes) lines << QString::fromStdString(code);
        return lines;
    }
};

}  // namespace

// Each test works in a Session of its own, so no files pass from one test to the next. The names
// file that many of them write or read has nine lines: Card File ticked, name A, name B, box A,
// box B, Marked Cards ticked, name, title, date. The dialog writes a tick as -1 and an empty box
// as 0.
class TsaveFMTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test and each data row. The default locale belongs to the
    // whole process and decides how a typed date is read, so a test that sets another one would
    // otherwise change the tests after it.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }

    void controlsAtTheirPlaces_data() {
        // Places are relative to the parent: nameEdit at (148, 24) in Panel2, which starts at y =
        // 105, is at (148, 129) in the dialog. An empty parent name stands for the dialog itself,
        // which has no object name.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("place");  // labels: only the top-left corner counts
        // clang-format off
        QTest::newRow("Panel1") << "Panel1" << "" << QRect(0, 0, 620, 105);
        QTest::newRow("saveCardCB") << "saveCardCB" << "Panel1" << QRect(15, 10, 97, 17);
        QTest::newRow("Label2") << "Label2" << "Panel1" << QRect(152, 9, 0, 0);
        QTest::newRow("cardbLabel") << "cardbLabel" << "Panel1" << QRect(372, 9, 0, 0);
        QTest::newRow("Label4") << "Label4" << "Panel1" << QRect(95, 35, 0, 0);
        QTest::newRow("cardaEdit") << "cardaEdit" << "Panel1" << QRect(152, 32, 196, 24);
        QTest::newRow("cardbEdit") << "cardbEdit" << "Panel1" << QRect(372, 32, 196, 24);
        QTest::newRow("Label1") << "Label1" << "Panel1" << QRect(53, 72, 0, 0);
        QTest::newRow("cardaCB") << "cardaCB" << "Panel1" << QRect(152, 73, 97, 17);
        QTest::newRow("cardbCB") << "cardbCB" << "Panel1" << QRect(372, 73, 97, 17);
        QTest::newRow("Panel2") << "Panel2" << "" << QRect(0, 105, 620, 109);
        QTest::newRow("saveMarkCB") << "saveMarkCB" << "Panel2" << QRect(15, 7, 113, 17);
        QTest::newRow("Label5") << "Label5" << "Panel2" << QRect(148, 6, 0, 0);
        QTest::newRow("Label6") << "Label6" << "Panel2" << QRect(372, 6, 0, 0);
        QTest::newRow("nameEdit") << "nameEdit" << "Panel2" << QRect(148, 24, 200, 24);
        QTest::newRow("titleEdit") << "titleEdit" << "Panel2" << QRect(372, 24, 200, 24);
        QTest::newRow("Label7") << "Label7" << "Panel2" << QRect(148, 54, 0, 0);
        QTest::newRow("dateEdit") << "dateEdit" << "Panel2" << QRect(148, 75, 97, 24);
        QTest::newRow("Label8") << "Label8" << "Panel2" << QRect(268, 78, 0, 0);
        QTest::newRow("okSB") << "okSB" << "" << QRect(547, 225, 25, 25);
        QTest::newRow("canSB") << "canSB" << "" << QRect(587, 225, 25, 25);
        // clang-format on
    }
    void controlsAtTheirPlaces() {
        QFETCH(QString, control);
        QFETCH(QString, parent);
        QFETCH(QRect, place);
        Session session;
        QVERIFY(session.open());
        const auto* widget = session.dialog->findChild<QWidget*>(control);
        QVERIFY(widget);
        QCOMPARE(widget->parentWidget()->objectName(), parent);
        // A row with width and height 0 is a label, whose size follows from its font and text, so
        // its position alone is compared.
        if (place.size().isEmpty()) {
            QCOMPARE(widget->pos(), place.topLeft());
        } else {
            QCOMPARE(widget->geometry(), place);
        }
    }

    void windowAndSettings() {
        Session session;
        // Built here without a program and never shown, so the checks see the state before the
        // first activation: the caption is still "saveFM" and the date is still empty. The session
        // lends it the recorder for its boxes.
        TsaveFM dialog(session.dialogs);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("saveFM"));
        QCOMPARE(dialog.size(), QSize(620, 259));
        // Equal minimum and maximum sizes mean that the user cannot resize the window.
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        QCOMPARE(dialog.font().pixelSize(), 13);

        QCOMPARE(dialog.saveCardCB->text(), QStringLiteral("Card File"));
        QCOMPARE(dialog.saveMarkCB->text(), QStringLiteral("Marked Cards"));
        QCOMPARE(dialog.Label8->text(), QStringLiteral("Date Format dd/mm/yyyy"));
        QCOMPARE(dialog.dateEdit->toolTip(), QStringLiteral("Double click for todays date"));
        for (QCheckBox* box :
             {dialog.saveCardCB, dialog.cardaCB, dialog.cardbCB, dialog.saveMarkCB})
            QVERIFY(!box->isChecked());
        QVERIFY(dialog.cardaCB->text().isEmpty());

        QCOMPARE(dialog.cardaEdit->maxLength(), 25);
        QCOMPARE(dialog.cardbEdit->maxLength(), 25);
        QCOMPARE(dialog.nameEdit->maxLength(), 30);
        QCOMPARE(dialog.titleEdit->maxLength(), 30);
        QCOMPARE(dialog.dateEdit->maxLength(), 10);
        for (QLineEdit* edit :
             {dialog.cardaEdit, dialog.cardbEdit, dialog.nameEdit, dialog.titleEdit}) {
            // The word is the field's real text, so text() returns it. Code that reads a field has
            // to ask ShowsPlaceholder before taking the word for something the user entered.
            QCOMPARE(edit->text(), QStringLiteral("Optional"));
            QVERIFY(LooksGrey(edit));
            QVERIFY(TsaveFM::ShowsPlaceholder(edit));
        }
        QVERIFY(dialog.dateEdit->text().isEmpty());
        QVERIFY(LooksNormal(dialog.dateEdit));

        for (QToolButton* button : {dialog.okSB, dialog.canSB}) {
            // A button that took the focus would pull it out of the field being edited whenever it
            // was clicked.
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);
            QVERIFY(button->autoRaise());
            QVERIFY(!button->icon().isNull());
        }
    }

    void buttonsKeepToTheBottomRightCorner() {
        Session session;
        QVERIFY(session.open());
        // The dialog's size is fixed, so a plain resize would be held at 620 by 259. The window
        // grows by 80 and 41 here, and the OK button moves from (547, 225) to (627, 266) with it.
        session.dialog->setFixedSize(700, 300);
        QCOMPARE(session.dialog->okSB->pos(), QPoint(627, 266));
        QCOMPARE(session.dialog->canSB->pos(), QPoint(667, 266));
        QCOMPARE(session.dialog->Panel2->width(), 700);
    }

    // Opening enters no field; Tab walks each panel and its controls.
    void tabOrder() {
        Session session;
        QVERIFY(session.open());
        TsaveFM& dialog = *session.dialog;
        // The focus starts on the panel, since a field that got it would tick its group's box and
        // lose its placeholder before the user had done anything.
        QCOMPARE(QApplication::focusWidget(), dialog.Panel1);
        QVERIFY(!dialog.saveCardCB->isChecked());
        QVERIFY(!dialog.saveMarkCB->isChecked());

        QStringList visited;
        // Ten presses reach the ten stops after Panel1 and the eleventh comes back to it, which
        // shows that the order is a closed ring without the two buttons.
        for (int i = 0; i < 11; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, QStringList({"saveCardCB", "cardaEdit", "cardaCB", "cardbEdit", "cardbCB",
                                       "Panel2", "saveMarkCB", "nameEdit", "titleEdit", "dateEdit",
                                       "Panel1"}));
    }

    void firstActivation_data() {
        QTest::addColumn<int>("steps");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("cardBEnabled");
        // A card holds 196 steps: 196 still fit card A, 197 need card B, and 392 = 2 × 196 fill
        // both.
        QTest::newRow("196 steps fit card A") << 196 << "prog.asm"
                                              << "Card Names [prog]" << false;
        QTest::newRow("197 steps need card B") << 197 << "prog.asm"
                                               << "Card Names [prog]" << true;
        QTest::newRow("title up to the first dot") << 1 << "prog.old.asm"
                                                   << "Card Names [prog]" << false;
        QTest::newRow("392 steps") << 392 << "Loop 2.asm"
                                   << "Card Names [Loop 2]" << true;
    }
    void firstActivation() {
        QFETCH(int, steps);
        QFETCH(QString, file);
        QFETCH(QString, caption);
        QFETCH(bool, cardBEnabled);
        Session session(steps, file);
        QVERIFY(session.open());
        TsaveFM& dialog = *session.dialog;
        QCOMPARE(dialog.windowTitle(), caption);
        QCOMPARE(dialog.cardbLabel->isEnabled(), cardBEnabled);
        // A short program greys the label of card B and nothing else: its field and box can still
        // be used, and okWritesTheCardFile stores a name for card B with 30 steps.
        QVERIFY(dialog.cardbEdit->isEnabled());
        QVERIFY(dialog.cardbCB->isEnabled());
        QCOMPARE(dialog.dateEdit->text(), Today());
        QVERIFY(LooksNormal(dialog.dateEdit));
        QCOMPARE(dialog.ProgList(), session.codes);
        QVERIFY(session.nothingShown());
    }

    // Coming back to the dialog from another window is no first activation
    // and enters no field again.
    void laterActivationsChangeNothing() {
        Session session;
        QVERIFY(session.open());
        TsaveFM& dialog = *session.dialog;
        // A date that is not today's, set without entering the field: if the first activation ran
        // again, today's date would replace it.
        dialog.dateEdit->setText(QStringLiteral("1/2/2026"));
        session.enter(dialog.cardaEdit);
        QVERIFY(dialog.saveCardCB->isChecked());
        // Unticked from code, which leaves the focus in card A's field. If coming back counted as
        // entering that field, the box would be ticked again.
        dialog.saveCardCB->setChecked(false);

        // Qt sends the focused field a new focus event when its window becomes active again. The
        // dialog has to tell that event from the user entering the field.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));

        QCOMPARE(QApplication::focusWidget(), dialog.cardaEdit);
        QVERIFY(!dialog.saveCardCB->isChecked());
        QCOMPARE(dialog.dateEdit->text(), QStringLiteral("1/2/2026"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Card Names [prog]"));
    }

    void namesFileRestoresTheEntries() {
        Session session;
        // The sixth line holds 1 instead of the -1 that the dialog writes, and still ticks "Marked
        // Cards". The file has to exist before open, which is when the entries are restored.
        QVERIFY(StoreContainerLines(session.path(".cdf"),
                                    {"-1", "Loop A", "", "-1", "0", "1", "OPTIONAL", "Title", ""}));
        QVERIFY(session.open());
        TsaveFM& dialog = *session.dialog;
        QVERIFY(dialog.saveCardCB->isChecked());
        QVERIFY(dialog.cardaCB->isChecked());
        QVERIFY(!dialog.cardbCB->isChecked());
        QVERIFY(dialog.saveMarkCB->isChecked());
        QCOMPARE(dialog.cardaEdit->text(), QStringLiteral("Loop A"));
        QVERIFY(LooksNormal(dialog.cardaEdit));
        QCOMPARE(dialog.cardbEdit->text(), QStringLiteral("Optional"));
        QVERIFY(LooksGrey(dialog.cardbEdit));
        // The word stored in capitals comes back in the grey placeholder look.
        QCOMPARE(dialog.nameEdit->text(), QStringLiteral("OPTIONAL"));
        QVERIFY(LooksGrey(dialog.nameEdit));
        QCOMPARE(dialog.titleEdit->text(), QStringLiteral("Title"));
        QVERIFY(LooksNormal(dialog.titleEdit));
        // A stored empty date replaces today's with the grey placeholder.
        QCOMPARE(dialog.dateEdit->text(), QStringLiteral("Optional"));
        QVERIFY(LooksGrey(dialog.dateEdit));
    }

    void storedDateReplacesToday() {
        Session session;
        // Neither group is ticked here, and the stored date is still shown instead of today's.
        QVERIFY(StoreContainerLines(session.path(".cdf"),
                                    {"0", "", "", "0", "0", "0", "", "", "13/01/2026"}));
        QVERIFY(session.open());
        QCOMPARE(session.dialog->dateEdit->text(), QStringLiteral("13/01/2026"));
        QVERIFY(LooksNormal(session.dialog->dateEdit));
    }

    // A names file may hold texts longer than the fields let the user type
    // (written by hand, or by another tool): they show whole and go back into
    // the files whole. A date with blanks around it, cut at ten characters,
    // would still read, as 4 March 2020.
    void restoredValuesShowWhole() {
        Session session;
        const QString cardA = QStringLiteral("Sine and cosine by series, 8 digits");   // 35
        const QString name = QStringLiteral("Trigonometric functions for the 9100B");  // 37
        const QString date = QStringLiteral("  04/03/2026  ");
        QVERIFY(StoreContainerLines(session.path(".cdf"),
                                    {"-1", cardA, "", "0", "0", "-1", name, "Title", date}));
        QVERIFY(session.open());
        TsaveFM& dialog = *session.dialog;
        QCOMPARE(dialog.cardaEdit->text(), cardA);
        QCOMPARE(dialog.nameEdit->text(), name);
        QCOMPARE(dialog.dateEdit->text(), date);

        // Both groups are ticked from the file, so OK cleans and checks both. The long names pass
        // unchanged, and the date loses its blanks.
        session.ok();
        QVERIFY(session.closedWith(QDialog::Accepted));
        QVERIFY(session.nothingShown());
        QCOMPARE(ContainerLines(session.path(".mcf")).value(0), cardA);
        QCOMPARE(ContainerLines(session.path(".ocf")).mid(0, 5),
                 QStringList({name, "Title", "04", "03", "2026"}));
        // Card B was stored empty and comes back as "Optional": the names file gets the field's
        // text with the placeholder word in it, while the card file gets an empty line for such a
        // field.
        QCOMPARE(
            ContainerLines(session.path(".cdf")),
            QStringList({"-1", cardA, "Optional", "0", "0", "-1", name, "Title", "04/03/2026"}));
    }

    // The maximum lengths still hold for typing: a long restored name can be
    // edited within its length, and once it is within the limit the limit
    // holds again.
    void typingStaysWithinTheLimits_data() {
        QTest::addColumn<QString>("keys");  // "<" is a Backspace, "*" selects all
        QTest::addColumn<int>("length");
        // The stored name has 35 characters and the usual limit is 25. Two deletions leave 33, so
        // x and y fit and z does not; ten deletions leave 25, where the usual limit holds again
        // and x, y and z are refused; typing over the whole text stops after 25 of the 40 keys.
        QTest::newRow("typing at the end adds nothing") << "xy" << 35;
        QTest::newRow("deleting makes room up to the stored length") << "<<xyz" << 35;
        QTest::newRow("within the limit the limit holds") << "<<<<<<<<<<xyz" << 25;
        QTest::newRow("typing over the whole text") << QStringLiteral("*") + QString(40, 'k') << 25;
    }
    void typingStaysWithinTheLimits() {
        QFETCH(QString, keys);
        QFETCH(int, length);
        Session session;
        const QString cardA = QStringLiteral("Sine and cosine by series, 8 digits");
        QVERIFY(StoreContainerLines(session.path(".cdf"), {"-1", cardA}));
        QVERIFY(session.open());
        QLineEdit* edit = session.dialog->cardaEdit;
        session.enter(edit);
        // The click of enter put the cursor near the start of the text, and the rows expect to
        // type and delete at its end.
        edit->end(false);
        for (const QChar key : keys) {
            if (key == QLatin1Char('<')) {
                QTest::keyClick(edit, Qt::Key_Backspace);
            } else if (key == QLatin1Char('*')) {
                edit->selectAll();
            } else {
                QTest::keyClicks(edit, QString(key));
            }
        }
        QCOMPARE(edit->text().size(), length);
        // A field that was never longer than its limit keeps it.
        session.type(session.dialog->cardbEdit, QString(40, QLatin1Char('b')));
        QCOMPARE(session.dialog->cardbEdit->text(), QString(25, QLatin1Char('b')));
    }

    // A date typed in the order of the locale comes back at the next export
    // as the same day, whether "Marked Cards" was ticked when it was stored
    // or not.
    void storedDateIsTheSameDayNextTime_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QStringList>("dayMonthYear");
        // Both lists are readings of the typed 03/05/2024: month first in en_US gives 5 March, day
        // first in en_GB gives 3 May. They are in the order day, month, year, as the files store
        // them.
        const QStringList fifthOfMarch{"05", "03", "2024"};
        const QStringList thirdOfMay{"03", "05", "2024"};
        QTest::newRow("en_US, Marked Cards ticked") << "en_US" << true << fifthOfMarch;
        QTest::newRow("en_US, Marked Cards unticked") << "en_US" << false << fifthOfMarch;
        QTest::newRow("en_GB, Marked Cards ticked") << "en_GB" << true << thirdOfMay;
        QTest::newRow("en_GB, Marked Cards unticked") << "en_GB" << false << thirdOfMay;
    }
    void storedDateIsTheSameDayNextTime() {
        QFETCH(QString, locale);
        QFETCH(bool, ticked);
        QFETCH(QStringList, dayMonthYear);
        QLocale::setDefault(QLocale(locale));
        Session session;
        QVERIFY(session.open());
        // Entering this field ticks "Card File". With neither group ticked OK would write no names
        // file, and the rows without "Marked Cards" would have nothing to restore.
        session.type(session.dialog->cardaEdit, QStringLiteral("Loop"));
        session.retype(session.dialog->dateEdit, QStringLiteral("03/05/2024"));
        // Entering the date field has just ticked the box, so one click on it takes the tick away.
        if (!ticked) session.enter(session.dialog->saveMarkCB);
        QCOMPARE(session.dialog->saveMarkCB->isChecked(), ticked);
        session.ok();
        QVERIFY(session.closedWith(QDialog::Accepted));
        QCOMPARE(QFile::exists(session.path(".ocf")), ticked);

        // The next export, with "Marked Cards" ticked.
        QVERIFY(QFile::remove(session.path(".ocf")) || !ticked);
        QVERIFY(session.open());
        // Ticked through the box and not by entering the date field, so the restored date is left
        // untouched before OK reads it.
        if (!session.dialog->saveMarkCB->isChecked()) session.enter(session.dialog->saveMarkCB);
        session.ok();
        QVERIFY(session.closedWith(QDialog::Accepted));
        QVERIFY(session.nothingShown());
        QCOMPARE(ContainerLines(session.path(".ocf")).mid(2, 3), dayMonthYear);
        QCOMPARE(ContainerLines(session.path(".cdf")).value(8), dayMonthYear.join('/'));
    }

    void enteringFields() {
        Session session;
        QVERIFY(session.open());
        TsaveFM& dialog = *session.dialog;

        // Entering a field does three things at once: it ticks the group's box, removes the
        // placeholder and sets the normal text colour.
        session.enter(dialog.cardaEdit);
        QVERIFY(dialog.saveCardCB->isChecked());
        QVERIFY(dialog.cardaEdit->text().isEmpty());
        QVERIFY(LooksNormal(dialog.cardaEdit));
        QTest::keyClicks(dialog.cardaEdit, QStringLiteral("Loop"));
        // Entering again after typing keeps the text and only ticks the box.
        session.enter(dialog.saveCardCB);
        QVERIFY(!dialog.saveCardCB->isChecked());
        session.enter(dialog.cardaEdit);
        QVERIFY(dialog.saveCardCB->isChecked());
        QCOMPARE(dialog.cardaEdit->text(), QStringLiteral("Loop"));
        // The other card's field has its placeholder until it is entered.
        QCOMPARE(dialog.cardbEdit->text(), QStringLiteral("Optional"));
        // Two Tabs lead from card A's field over its box to card B's field, which shows that
        // entering by keyboard empties the placeholder just as a click does.
        QTest::keyClick(dialog.cardaEdit, Qt::Key_Tab);
        QTest::keyClick(dialog.cardaCB, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), dialog.cardbEdit);
        QVERIFY(dialog.cardbEdit->text().isEmpty());

        // Name and title tick "Marked Cards"; the date ticks it and stays as it is.
        QVERIFY(!dialog.saveMarkCB->isChecked());
        session.enter(dialog.titleEdit);
        QVERIFY(dialog.saveMarkCB->isChecked());
        QVERIFY(dialog.titleEdit->text().isEmpty());
        QCOMPARE(dialog.nameEdit->text(), QStringLiteral("Optional"));
        // Unticked from code, so that the tick found after entering the date field can only have
        // come from that field.
        dialog.saveMarkCB->setChecked(false);
        session.enter(dialog.dateEdit);
        QVERIFY(dialog.saveMarkCB->isChecked());
        QCOMPARE(dialog.dateEdit->text(), Today());
        QVERIFY(LooksNormal(dialog.dateEdit));
        // Leaving an empty field does not bring the placeholder back.
        QVERIFY(dialog.titleEdit->text().isEmpty());
        QVERIFY(LooksNormal(dialog.titleEdit));
        QVERIFY(session.nothingShown());
    }

    // The grey "Optional" of a stored empty date is no date; a double click
    // puts today's date there, still grey, and OK takes it like any date.
    void dateDoubleClick() {
        Session session;
        QVERIFY(
            StoreContainerLines(session.path(".cdf"), {"0", "", "", "0", "0", "-1", "", "", ""}));
        QVERIFY(session.open());
        TsaveFM& dialog = *session.dialog;
        // An untouched placeholder is accepted in a name or title, which may be left out, but a
        // marked card needs a date. OK is refused and the focus goes to the field to be filled.
        session.ok();
        QCOMPARE(session.shown(), QStringList{"error: ERROR: Invalid date"});
        QCOMPARE(QApplication::focusWidget(), dialog.dateEdit);
        QVERIFY(session.stillOpen());
        QVERIFY(!QFile::exists(session.path(".ocf")));

        QTest::mouseDClick(dialog.dateEdit, Qt::LeftButton);
        QCOMPARE(dialog.dateEdit->text(), Today());
        // The double click changes the text and not the colour, so grey alone does not mean that a
        // field is empty: the word has to be there too.
        QVERIFY(LooksGrey(dialog.dateEdit));
        session.ok();
        QVERIFY(session.closedWith(QDialog::Accepted));
        // Still the one box from the first, refused OK: the second one raised none.
        QCOMPARE(session.shown().size(), 1);
        const QStringList marked = ContainerLines(session.path(".ocf"));
        QCOMPARE(marked.mid(2, 3), Today().split(QLatin1Char('/')));
        QCOMPARE(ContainerLines(session.path(".cdf")).value(8), Today());
    }

    void okWithNothingTickedWritesNothing() {
        Session session;
        QVERIFY(session.open());
        // Set from code, so that the field is not entered and "Marked Cards" stays unticked. A
        // date that cannot be read is no obstacle as long as its group is off.
        session.dialog->dateEdit->setText(QStringLiteral("no date"));
        session.ok();
        QVERIFY(session.closedWith(QDialog::Accepted));
        QVERIFY(session.nothingShown());
        QVERIFY(session.noFileWritten());
    }

    // Only the ticked group is cleaned and checked; the other group goes into
    // the names file as it stands.
    void okWritesTheCardFile() {
        Session session(30);
        QVERIFY(session.open());
        TsaveFM& dialog = *session.dialog;
        // The bar is refused when the group is checked, see refusedTexts_data. Here it must reach
        // the names file unchanged, because its group is unticked again before OK.
        session.type(dialog.nameEdit, QStringLiteral("a|b"));
        session.enter(dialog.saveMarkCB);  // unticks "Marked Cards"
        QVERIFY(!dialog.saveMarkCB->isChecked());
        session.enter(dialog.cardbEdit);
        // A tab cannot be typed, since the Tab key moves the focus on, so the text is set from
        // code. Cleaning turns the tab into a blank.
        dialog.cardbEdit->setText(QStringLiteral("Loop\tB"));
        session.enter(dialog.cardaCB);
        QVERIFY(dialog.cardaCB->isChecked());
        session.ok();

        QVERIFY(session.closedWith(QDialog::Accepted));
        QVERIFY(session.nothingShown());
        QCOMPARE(dialog.cardbEdit->text(), QStringLiteral("Loop B"));
        // The card file starts with name A, name B, box A and box B, and the codes follow. The
        // untouched name A is an empty line here and the word "Optional" in the names file below.
        QCOMPARE(ContainerLines(session.path(".mcf")),
                 QStringList({"", "Loop B", "-1", "0"}) + session.codeLines());
        QVERIFY(!QFile::exists(session.path(".ocf")));
        QCOMPARE(
            ContainerLines(session.path(".cdf")),
            QStringList({"-1", "Optional", "Loop B", "-1", "0", "0", "a|b", "Optional", Today()}));
    }

    void okWritesTheMarkedCards() {
        Session session(30);
        QVERIFY(session.open());
        TsaveFM& dialog = *session.dialog;
        session.type(dialog.nameEdit, QStringLiteral("   "));
        session.type(dialog.titleEdit, QStringLiteral("Sine"));
        // Dots and single digits are accepted in a typed date, and OK rewrites it with slashes and
        // leading zeros: 4.3.2026 becomes 04/03/2026.
        session.retype(dialog.dateEdit, QStringLiteral("4.3.2026"));
        session.ok();

        QVERIFY(session.closedWith(QDialog::Accepted));
        QVERIFY(session.nothingShown());
        // Blanks only are cleaned to nothing; the date is rewritten in full.
        QVERIFY(dialog.nameEdit->text().isEmpty());
        QCOMPARE(dialog.dateEdit->text(), QStringLiteral("04/03/2026"));
        const QStringList marked = ContainerLines(session.path(".ocf"));
        QCOMPARE(marked.mid(0, 5), QStringList({"", "Sine", "04", "03", "2026"}));
        QCOMPARE(marked.size(), 7);  // two rows for 30 steps
        QVERIFY(!QFile::exists(session.path(".mcf")));
        // The name cleaned to nothing is stored as an empty line, while the untouched card names
        // are stored as "Optional".
        QCOMPARE(
            ContainerLines(session.path(".cdf")),
            QStringList({"0", "Optional", "Optional", "0", "0", "-1", "", "Sine", "04/03/2026"}));
    }

    void refusedTexts_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString badCharacter = QStringLiteral("ERROR: Invalid character found in text: ~|");
        const QString optional = QStringLiteral("ERROR: [Optional] not allowed");
        QTest::newRow("tilde in card B") << "cardbEdit"
                                         << "a~b" << badCharacter;
        QTest::newRow("bar in card A") << "cardaEdit"
                                       << "x|y" << badCharacter;
        // If the word were accepted as a name, the names file would bring it back in the grey
        // placeholder look, see namesFileRestoresTheEntries.
        QTest::newRow("OPTIONAL as name") << "nameEdit"
                                          << "OPTIONAL" << optional;
        QTest::newRow("optional as title") << "titleEdit"
                                           << "optional" << optional;
        QTest::newRow("no such day") << "dateEdit"
                                     << "31/02/2026"
                                     << "ERROR: Invalid date";
        // Read day first, 12/31/2026 would need a month 31. The same keys are a valid date in
        // monthFirstLocaleExportsAgain.
        QTest::newRow("month-first date in a British locale") << "dateEdit"
                                                              << "12/31/2026"
                                                              << "ERROR: Invalid date";
    }
    void refusedTexts() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        Session session;
        QVERIFY(session.open());
        TsaveFM& dialog = *session.dialog;
        auto* edit = dialog.findChild<QLineEdit*>(field);
        session.enter(edit);
        // The date field holds today's date and keeps it when entered, so it has to be emptied
        // before the text is typed.
        edit->clear();
        QTest::keyClicks(edit, text);
        session.enter(dialog.cardbCB);  // the focus leaves the field
        session.ok();

        QCOMPARE(session.shown(), QStringList{"error: " + message});
        // The refused field gets the focus back, and the user can correct it at once. This shows
        // something only because the focus was moved away before OK.
        QCOMPARE(QApplication::focusWidget(), edit);
        QVERIFY(session.stillOpen());
        QVERIFY(session.noFileWritten());
    }

    // The cleaning of card A stays when card B then fails, and card B keeps
    // its own cleaned text.
    void cleaningStaysWhenTheCheckFails() {
        Session session;
        QVERIFY(session.open());
        TsaveFM& dialog = *session.dialog;
        session.enter(dialog.cardaEdit);
        // Cleaning makes a blank of the tab and drops the accented letter, which gives "A B". The
        // tilde in card B is not cleaned away but refused.
        dialog.cardaEdit->setText(QStringLiteral("A\tB\u00e9"));
        session.enter(dialog.cardbEdit);
        dialog.cardbEdit->setText(QStringLiteral("c~\td"));
        session.enter(dialog.cardaCB);
        // Behind the box the fields already show what has been cleaned.
        QStringList behindTheBox;
        // Runs while the box is up, so it catches what the user sees behind it. The checks after
        // ok() could not tell whether the fields were updated before or after the box.
        session.dialogs.whenShown = [&](const ScriptedDialogs::Message&) {
            behindTheBox = {dialog.cardaEdit->text(), dialog.cardbEdit->text()};
        };
        session.ok();
        QCOMPARE(behindTheBox, QStringList({"A B", "c~ d"}));
        QCOMPARE(session.shown().size(), 1);
        QCOMPARE(dialog.cardaEdit->text(), QStringLiteral("A B"));
        QCOMPARE(dialog.cardbEdit->text(), QStringLiteral("c~ d"));
        QCOMPARE(QApplication::focusWidget(), dialog.cardbEdit);
        QVERIFY(session.stillOpen());
        QVERIFY(session.noFileWritten());
    }

    // A month-first user types the date in that order; the date the export
    // wrote and the names file restored must read the same at the next one.
    void monthFirstLocaleExportsAgain() {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        Session session;
        QVERIFY(session.open());
        TsaveFM& dialog = *session.dialog;
        // Readable only with the month first, since there is no month 31. Entering the field also
        // ticks "Marked Cards".
        session.retype(dialog.dateEdit, QStringLiteral("12/31/2026"));
        // A refused card name first: the typed date must still read month first.
        session.type(dialog.cardaEdit, QStringLiteral("a~"));
        session.ok();
        QCOMPARE(session.shown().size(), 1);
        QCOMPARE(dialog.dateEdit->text(), QStringLiteral("12/31/2026"));
        session.retype(dialog.cardaEdit, QStringLiteral("Loop"));
        session.ok();
        QVERIFY(session.closedWith(QDialog::Accepted));
        // A successful OK rewrites the field day first, whatever order it was typed in. The
        // refused OK before left it as typed, or the second attempt would have had to read another
        // order.
        QCOMPARE(dialog.dateEdit->text(), QStringLiteral("31/12/2026"));
        QCOMPARE(ContainerLines(session.path(".cdf")).value(8), QStringLiteral("31/12/2026"));

        // The restored 31/12/2026 is not a date when read month first, so the dialog has to read
        // its own text day first. The second round shows that an export which only passes the date
        // through leaves it readable too.
        for (int again = 0; again < 2; ++again) {
            QVERIFY(session.open());
            QCOMPARE(session.dialog->dateEdit->text(), QStringLiteral("31/12/2026"));
            QVERIFY(session.dialog->saveMarkCB->isChecked());
            session.ok();
            QVERIFY(session.closedWith(QDialog::Accepted));
            QCOMPARE(session.shown().size(), 1);
            QCOMPARE(ContainerLines(session.path(".ocf")).mid(2, 3),
                     QStringList({"31", "12", "2026"}));
        }

        // A stored date that a month-first reading would turn around.
        QVERIFY(StoreContainerLines(session.path(".cdf"),
                                    {"0", "", "", "0", "0", "-1", "", "", "04/03/2026"}));
        QVERIFY(session.open());
        session.ok();
        QVERIFY(session.closedWith(QDialog::Accepted));
        QCOMPARE(ContainerLines(session.path(".ocf")).mid(2, 3), QStringList({"04", "03", "2026"}));
        // Retyping a character leaves the dialog's text as it was: still day first.
        QVERIFY(session.open());
        QCOMPARE(session.dialog->dateEdit->text(), QStringLiteral("04/03/2026"));
        session.enter(session.dialog->dateEdit);
        session.dialog->dateEdit->end(false);
        // Deleting and retyping the 6 goes through 04/03/202 and back to the same text. What
        // counts is that the text equals the one the dialog put there, not whether the user has
        // touched the field.
        QTest::keyClick(session.dialog->dateEdit, Qt::Key_Backspace);
        QTest::keyClicks(session.dialog->dateEdit, QStringLiteral("6"));
        session.ok();
        QVERIFY(session.closedWith(QDialog::Accepted));
        QCOMPARE(ContainerLines(session.path(".ocf")).mid(2, 3), QStringList({"04", "03", "2026"}));
        // Today's date as the dialog writes it, with a double click.
        QVERIFY(session.open());
        QTest::mouseDClick(session.dialog->dateEdit, Qt::LeftButton);
        session.ok();
        QVERIFY(session.closedWith(QDialog::Accepted));
        QCOMPARE(ContainerLines(session.path(".cdf")).value(8), Today());
        QCOMPARE(session.shown().size(), 1);
    }

    void yearFirstLocale() {
        QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
        Session session;
        QVERIFY(session.open());
        // Typed with the year first, as Swedish dates are, and stored as 04/03/2026. The second
        // export below has to read that text day first although the locale has not changed.
        session.retype(session.dialog->dateEdit, QStringLiteral("2026-03-04"));
        session.ok();
        QVERIFY(session.closedWith(QDialog::Accepted));
        QCOMPARE(ContainerLines(session.path(".cdf")).value(8), QStringLiteral("04/03/2026"));
        QVERIFY(session.open());
        session.ok();
        QVERIFY(session.closedWith(QDialog::Accepted));
        QVERIFY(session.nothingShown());
        QCOMPARE(ContainerLines(session.path(".ocf")).mid(2, 3), QStringList({"04", "03", "2026"}));
    }

    // A card file that cannot be written stops the marked cards and the
    // names file; a names file that cannot be written stops nothing else.
    void writeFailures() {
        {
            Session session;
            // A folder in the place of the file makes writing fail without any change of access
            // rights.
            QVERIFY(QDir().mkpath(session.path(".mcf")));
            QVERIFY(session.open());
            session.enter(session.dialog->cardaEdit);
            // Both groups are ticked, so the missing marked-cards file below comes from the failed
            // card file and not from an unticked box.
            session.enter(session.dialog->nameEdit);
            session.ok();
            QCOMPARE(session.shown(),
                     QStringList{"error: ERROR: Failed to save Card File\n" +
                                 QFileInfo(session.path(".mcf")).fileName() + ": is a directory"});
            // The dialog closes as accepted even though nothing could be saved, so its result does
            // not tell the caller whether the files were written.
            QVERIFY(session.closedWith(QDialog::Accepted));
            QVERIFY(!QFile::exists(session.path(".ocf")));
            QVERIFY(!QFile::exists(session.path(".cdf")));
        }
        {
            Session session;
            // The folder is already there when the dialog looks for stored names. That raises no
            // box: the one expected below comes from saving.
            QVERIFY(QDir().mkpath(session.path(".cdf")));
            QVERIFY(session.open());
            session.enter(session.dialog->cardaEdit);
            session.ok();
            QCOMPARE(session.shown(),
                     QStringList{"error: ERROR: Failed to save names data file\n" +
                                 QFileInfo(session.path(".cdf")).fileName() + ": is a directory"});
            QVERIFY(session.closedWith(QDialog::Accepted));
            QCOMPARE(ContainerLines(session.path(".mcf")).size(), 4 + 30);
        }
    }

    // Nothing is written without OK: Escape and Enter do nothing at all,
    // Cancel and the title bar close the dialog.
    void cancelWritesNothing_data() {
        QTest::addColumn<bool>("byTitleBar");
        QTest::newRow("Cancel button") << false;
        QTest::newRow("title bar") << true;
    }
    void cancelWritesNothing() {
        QFETCH(bool, byTitleBar);
        Session session;
        QVERIFY(session.open());
        TsaveFM& dialog = *session.dialog;
        // Both groups are ticked and filled in, so an OK at this point would write three files.
        // That makes the check for no files below mean something.
        session.type(dialog.cardaEdit, QStringLiteral("Loop"));
        session.type(dialog.nameEdit, QStringLiteral("Sine"));
        // A plain QDialog closes on Escape, and Enter may press a default button. This dialog has
        // to ignore all three keys, so that a stray one neither loses the entries nor writes
        // files.
        for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter})
            QTest::keyClick(dialog.nameEdit, key);
        QVERIFY(session.stillOpen());

        if (byTitleBar) {
            dialog.close();
        } else {
            session.cancel();
        }
        QVERIFY(session.closedWith(QDialog::Rejected));
        QVERIFY(session.noFileWritten());
        QVERIFY(session.nothingShown());
    }
};

// The tests create widgets, so they need the QApplication that this macro sets up before it runs
// them.
QTEST_MAIN(TsaveFMTest)
#include "TsaveFMTest.moc"
