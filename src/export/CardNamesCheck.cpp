#include "export/CardNamesCheck.h"

#include "text/TextHelpers.h"

namespace hp9100 {

namespace {

// Characters that separate the entries of a card file's records.
constexpr std::string_view kForbiddenCharacters = "~|";

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// A run of `minDigits` to `maxDigits` decimal digits at `at`, moving past it.
std::optional<int> TakeDigits(std::string_view text, size_t& at, size_t minDigits,
                              size_t maxDigits) {
    size_t end = at;
    while (end < text.size() && end - at < maxDigits && text[end] >= '0' && text[end] <= '9') ++end;
    if (end - at < minDigits) return std::nullopt;
    int value = 0;
    for (size_t i = at; i < end; ++i) value = value * 10 + (text[i] - '0');
    at = end;
    return value;
}

// A name field as OK treats it: cleaned and checked unless it shows the
// placeholder.
std::optional<CardCheckCode> CleanAndCheck(CardText& field) {
    if (field.placeholder) return std::nullopt;
    field.text = CleanText(field.text);
    return CardTextProblem(field.text);
}

}  // namespace

std::string CardCheckMessage(CardCheckCode code) {
    switch (code) {
        case CardCheckCode::InvalidCharacter:
            // The message names the forbidden set, not the character found.
            return "ERROR: Invalid character found in text: " + std::string(kForbiddenCharacters);
        case CardCheckCode::PlaceholderWord:
            return "ERROR: [Optional] not allowed";
        case CardCheckCode::InvalidDate:
            return "ERROR: Invalid date";
    }
    return {};
}

std::optional<CardCheckCode> CardTextProblem(std::string_view text) {
    if (!ContainsNone(text, kForbiddenCharacters)) return CardCheckCode::InvalidCharacter;
    if (AsciiLower(text) == AsciiLower(kPlaceholderText)) return CardCheckCode::PlaceholderWord;
    return std::nullopt;
}

bool CheckCardText(std::string_view text) { return !CardTextProblem(text); }

std::optional<std::string> ReadCardDate(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);

    size_t at = 0;
    const std::optional<int> day = TakeDigits(text, at, 1, 2);
    if (!day || at >= text.size()) return std::nullopt;
    const char separator = text[at];
    if (separator != '/' && separator != '.' && separator != '-') return std::nullopt;
    ++at;
    const std::optional<int> month = TakeDigits(text, at, 1, 2);
    if (!month || at >= text.size() || text[at] != separator) return std::nullopt;
    ++at;
    const std::optional<int> year = TakeDigits(text, at, 4, 4);
    if (!year || at != text.size()) return std::nullopt;

    if (*year < 1 || *month < 1 || *month > 12) return std::nullopt;
    if (*day < 1 || *day > DaysInMonth(*year, *month)) return std::nullopt;
    return DateText(*year, *month, *day);
}

std::optional<CardCheckFailure> CleanAndCheckCardNames(CardNamesData& data,
                                                       const DateReader& readDate) {
    if (data.saveCard) {
        if (const auto problem = CleanAndCheck(data.cardA)) return {{CardField::CardA, *problem}};
        if (const auto problem = CleanAndCheck(data.cardB)) return {{CardField::CardB, *problem}};
    }
    if (data.saveMarked) {
        // An empty date is not checked; the grey placeholder word is no date.
        if (!data.date.text.empty()) {
            const std::optional<std::string> date = readDate(data.date.text);
            if (!date) return {{CardField::Date, CardCheckCode::InvalidDate}};
            data.date.text = *date;
        }
        if (const auto problem = CleanAndCheck(data.name)) return {{CardField::Name, *problem}};
        if (const auto problem = CleanAndCheck(data.title)) return {{CardField::Title, *problem}};
    }
    return std::nullopt;
}

}  // namespace hp9100
