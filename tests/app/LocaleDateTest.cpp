// The date field of the card-names dialog: read in the order of the user's
// short date format, written back as dd/mm/yyyy, and the dialog's own
// dd/mm/yyyy read day first in every locale.
#include <QLocale>
#include <QTest>

#include "exporting/LocaleDate.h"
#include "text/TextHelpers.h"

using hp9100::DateOrder;
using hp9100::DatePart;

Q_DECLARE_METATYPE(hp9100::DateOrder)

namespace {

constexpr DateOrder kDmy = hp9100::kDayMonthYear;
constexpr DateOrder kMdy{DatePart::Month, DatePart::Day, DatePart::Year};
constexpr DateOrder kYmd{DatePart::Year, DatePart::Month, DatePart::Day};

QString Read(const QString& text, const DateOrder& order, int currentYear = 2026) {
    const auto date = hp9100::ReadDateInOrder(text.toStdString(), order, currentYear);
    return date ? QString::fromStdString(*date) : QStringLiteral("<none>");
}

QString ReadIn(const QString& text, bool writtenByDialog, const QLocale& locale) {
    const auto date = hp9100::ReadDialogDate(text.toStdString(), writtenByDialog, locale, 2026);
    return date ? QString::fromStdString(*date) : QStringLiteral("<none>");
}

}  // namespace

class LocaleDateTest : public QObject {
    Q_OBJECT

private slots:
    void orderOfTheShortFormat_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<DateOrder>("order");
        QTest::newRow("British dd/MM/yyyy") << "en_GB" << kDmy;
        QTest::newRow("German dd.MM.yy") << "de_DE" << kDmy;
        QTest::newRow("American M/d/yy") << "en_US" << kMdy;
        QTest::newRow("Swedish yyyy-MM-dd") << "sv_SE" << kYmd;
        QTest::newRow("Hungarian yyyy. MM. dd.") << "hu_HU" << kYmd;
        QTest::newRow("C, month as a name") << "C" << kDmy;
    }
    void orderOfTheShortFormat() {
        QFETCH(QString, locale);
        QFETCH(DateOrder, order);
        QVERIFY(hp9100::ShortDateOrder(QLocale(locale)) == order);
    }

    void readInOrder_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<DateOrder>("order");
        QTest::addColumn<QString>("written");
        QTest::newRow("one-digit day and month") << "4/3/2026" << kDmy << "04/03/2026";
        QTest::newRow("dots") << "04.03.2026" << kDmy << "04/03/2026";
        QTest::newRow("dashes") << "4-3-2026" << kDmy << "04/03/2026";
        QTest::newRow("blanks around") << "  4/3/2026 " << kDmy << "04/03/2026";
        QTest::newRow("month first") << "3/4/2026" << kMdy << "04/03/2026";
        QTest::newRow("year first") << "2026-03-04" << kYmd << "04/03/2026";
        QTest::newRow("two-digit year first") << "26-3-4" << kYmd << "04/03/2026";
        QTest::newRow("29 February of a leap year") << "29/2/2024" << kDmy << "29/02/2024";
        // Two-digit years fall within 50 years before and 49 after 2026.
        QTest::newRow("two-digit year, 49 ahead") << "1/1/75" << kDmy << "01/01/2075";
        QTest::newRow("two-digit year, 50 back") << "1/1/76" << kDmy << "01/01/1976";
        QTest::newRow("two-digit year 00") << "1/1/00" << kDmy << "01/01/2000";
        // Refused: the reason is in the row's name.
        QTest::newRow("mixed separators") << "4/3.2026" << kDmy << "<none>";
        QTest::newRow("three-digit year") << "4/3/202" << kDmy << "<none>";
        QTest::newRow("five-digit year") << "4/3/20260" << kDmy << "<none>";
        QTest::newRow("three-digit day") << "004/3/2026" << kDmy << "<none>";
        QTest::newRow("31 April") << "31/4/2026" << kDmy << "<none>";
        QTest::newRow("29 February, no leap year") << "29/2/2025" << kDmy << "<none>";
        QTest::newRow("month 13") << "1/13/2026" << kDmy << "<none>";
        QTest::newRow("day 0") << "0/1/2026" << kDmy << "<none>";
        QTest::newRow("year 0") << "1/1/0000" << kDmy << "<none>";
        QTest::newRow("other separator") << "4 3 2026" << kDmy << "<none>";
        QTest::newRow("two parts") << "4/3" << kDmy << "<none>";
        QTest::newRow("trailing text") << "4/3/2026x" << kDmy << "<none>";
        QTest::newRow("empty") << "" << kDmy << "<none>";
        QTest::newRow("the placeholder word") << "Optional" << kDmy << "<none>";
    }
    void readInOrder() {
        QFETCH(QString, text);
        QFETCH(DateOrder, order);
        QFETCH(QString, written);
        QCOMPARE(Read(text, order), written);
    }

    // The dialog writes dd/mm/yyyy, and the names file brings it back at the
    // next export: that text must read the same in every locale, also where
    // the month comes first (13/01/2026 would not read month first at all,
    // and 04/03/2026 would turn into 3 April). What the user types follows
    // the locale, in the dialog's form as well.
    void dialogsOwnTextInEveryLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("writtenByDialog");
        QTest::addColumn<QString>("written");
        for (const char* locale : {"en_US", "sv_SE", "en_GB", "de_DE"}) {
            QTest::addRow("%s wrote 13/01/2026", locale)
                << locale << "13/01/2026" << true << "13/01/2026";
            QTest::addRow("%s wrote 04/03/2026", locale)
                << locale << "04/03/2026" << true << "04/03/2026";
        }
        QTest::newRow("en_US typed 04/03/2026") << "en_US"
                                                << "04/03/2026" << false << "03/04/2026";
        QTest::newRow("en_US typed 12/31/2026") << "en_US"
                                                << "12/31/2026" << false << "31/12/2026";
        QTest::newRow("en_US typed 13/01/2026") << "en_US"
                                                << "13/01/2026" << false << "<none>";
        QTest::newRow("en_US typed 3/4/2026") << "en_US"
                                              << "3/4/2026" << false << "04/03/2026";
        QTest::newRow("en_US typed 03/04/26") << "en_US"
                                              << "03/04/26" << false << "04/03/2026";
        // Only the dialog's exact form is read day first; a stored text in
        // another form follows the locale.
        QTest::newRow("en_US stored 3/4/2026") << "en_US"
                                               << "3/4/2026" << true << "04/03/2026";
        QTest::newRow("en_US stored 31/02/2026") << "en_US"
                                                 << "31/02/2026" << true << "<none>";
        QTest::newRow("sv_SE typed 2026-03-04") << "sv_SE"
                                                << "2026-03-04" << false << "04/03/2026";
        QTest::newRow("sv_SE typed 4/3/2026") << "sv_SE"
                                              << "4/3/2026" << false << "<none>";
        QTest::newRow("en_GB typed 4.3.26") << "en_GB"
                                            << "4.3.26" << false << "04/03/2026";
    }
    void dialogsOwnTextInEveryLocale() {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(bool, writtenByDialog);
        QFETCH(QString, written);
        QCOMPARE(ReadIn(text, writtenByDialog, QLocale(locale)), written);
    }

    // The reader the dialog uses takes the user's locale as QLocale's default
    // and gives back today's date, as the dialog wrote it, unchanged.
    void userLocaleAndTodaysDate() {
        const QString today = QString::fromStdString(hp9100::TodayText());
        for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates),
                                      QLocale(QLocale::Swedish, QLocale::Sweden)}) {
            QLocale::setDefault(locale);
            QCOMPARE(QString::fromStdString(
                         hp9100::ReadUserDate(today.toStdString(), true).value_or("")),
                     today);
        }
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(QString::fromStdString(hp9100::ReadUserDate("12/31/2026", false).value_or("")),
                 QStringLiteral("31/12/2026"));
        QLocale::setDefault(QLocale::c());
    }
};

QTEST_GUILESS_MAIN(LocaleDateTest)
#include "LocaleDateTest.moc"
