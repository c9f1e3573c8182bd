#include "exporting/LocaleDate.h"

#include <QDate>
#include <QLocale>
#include <algorithm>

#include "text/TextHelpers.h"

namespace hp9100 {

namespace {

// A run of one to `maxDigits` decimal digits at `at`, moving past it; the
// number of digits read goes to `count`.
std::optional<int> TakeNumber(std::string_view text, size_t& at, size_t maxDigits, size_t& count) {
    size_t end = at;
    while (end < text.size() && end - at < maxDigits && text[end] >= '0' && text[end] <= '9') ++end;
    count = end - at;
    if (count == 0) return std::nullopt;
    int value = 0;
    for (size_t i = at; i < end; ++i) value = value * 10 + (text[i] - '0');
    at = end;
    return value;
}

bool IsSeparator(char ch) { return ch == '/' || ch == '.' || ch == '-'; }

// Exactly the form the dialog writes: two digits, "/", two digits, "/", four digits.
bool IsDialogDateForm(std::string_view text) {
    if (text.size() != 10 || text[2] != '/' || text[5] != '/') return false;
    for (const size_t i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

std::string_view TrimBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

DateOrder ShortDateOrder(const QLocale& locale) {
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    // Where each part first appears; text between quotes is literal, not a part.
    std::array<qsizetype, 3> firstAt{-1, -1, -1};
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar ch = format.at(i);
        if (ch == QLatin1Char('\'')) {
            quoted = !quoted;
            continue;
        }
        if (quoted) continue;
        int part = -1;
        if (ch == QLatin1Char('d')) part = 0;
        if (ch == QLatin1Char('M')) part = 1;
        if (ch == QLatin1Char('y')) part = 2;
        if (part >= 0 && firstAt[part] < 0) firstAt[part] = i;
    }
    if (std::find(firstAt.begin(), firstAt.end(), -1) != firstAt.end()) return kDayMonthYear;

    DateOrder order = kDayMonthYear;
    std::sort(order.begin(), order.end(), [&](DatePart a, DatePart b) {
        return firstAt[static_cast<size_t>(a)] < firstAt[static_cast<size_t>(b)];
    });
    return order;
}

std::optional<std::string> ReadDateInOrder(std::string_view text, const DateOrder& order,
                                           int currentYear) {
    text = TrimBlanks(text);
    int day = 0;
    int month = 0;
    int year = 0;
    size_t at = 0;
    char separator = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        if (i > 0) {
            if (at >= text.size() || !IsSeparator(text[at])) return std::nullopt;
            if (separator != 0 && text[at] != separator) return std::nullopt;
            separator = text[at];
            ++at;
        }
        size_t digits = 0;
        const bool isYear = order[i] == DatePart::Year;
        const std::optional<int> value = TakeNumber(text, at, isYear ? 4 : 2, digits);
        if (!value) return std::nullopt;
        if (isYear) {
            if (digits != 2 && digits != 4) return std::nullopt;
            year = *value;
            if (digits == 2) {
                // Within 50 years before this year and 49 after it.
                const int oldest = currentYear - 50;
                year += oldest - oldest % 100;
                if (year < oldest) year += 100;
            }
        } else {
            (order[i] == DatePart::Day ? day : month) = *value;
        }
    }
    if (at != text.size()) return std::nullopt;
    // QDate knows the calendar: month lengths, leap years, and no year 0.
    if (!QDate::isValid(year, month, day)) return std::nullopt;
    return DateText(year, month, day);
}

std::optional<std::string> ReadDialogDate(std::string_view text, bool writtenByDialog,
                                          const QLocale& locale, int currentYear) {
    // The dialog fills this field with dd/mm/yyyy (today's date, a double
    // click, a date read at OK), and the names file brings that text back at
    // the next export. Read month first it would come back with day and month
    // swapped, or not at all from the 13th of a month on, and a user of such
    // a locale could not export again. So the dialog's own text is read the
    // way it was written; what the user typed follows the locale.
    const std::string_view trimmed = TrimBlanks(text);
    if (writtenByDialog && IsDialogDateForm(trimmed))
        return ReadDateInOrder(trimmed, kDayMonthYear, currentYear);
    return ReadDateInOrder(trimmed, ShortDateOrder(locale), currentYear);
}

std::optional<std::string> ReadUserDate(std::string_view text, bool writtenByDialog) {
    return ReadDialogDate(text, writtenByDialog, QLocale(), QDate::currentDate().year());
}

}  // namespace hp9100
