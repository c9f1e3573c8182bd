#include "machine/StepAddress.h"

#include <stdexcept>

#include "machine/Keys.h"

namespace hp9100 {

namespace {
int HalfPosition(int step) { return step < kHalfSteps ? step : step - kHalfSteps; }
// The address digits are the first fourteen.
constexpr char kDigits[] = "0123456789abcdef";
}  // namespace

int StepRow(int step) { return HalfPosition(step) / kCharacters; }

int StepColumn(int step) { return HalfPosition(step) % kCharacters; }

int Base14Digit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'd') return ch - 'a' + 10;
    return -1;
}

int AddressDigitCode(int digit) {
    // The digits a to d are typed with the keys "a" to "d".
    if (digit < 0 || digit >= kAddressDigits) return 0;
    return CodeOf(kRegisterKeys[static_cast<size_t>(digit)]);
}

int ParseStepAddress(std::string_view text) {
    const size_t dot = text.find('.');
    if (dot == std::string_view::npos) return -1;
    const bool minusHalf = !text.empty() && text.front() == '-';
    std::string_view row = text.substr(0, dot);
    const std::string_view column = text.substr(dot + 1);
    if (!row.empty() && (row.front() == '+' || row.front() == '-')) row.remove_prefix(1);
    if (row.size() != 1 || column.size() != 1) return -1;
    const int r = Base14Digit(row.front());
    const int c = Base14Digit(column.front());
    if (r < 0 || c < 0) return -1;
    return r * kCharacters + c + (minusHalf ? kHalfSteps : 0);
}

std::string StepAddressText(int step) {
    std::string text;
    text += step < kHalfSteps ? '+' : '-';
    text += kDigits[StepRow(step)];
    text += '.';
    text += kDigits[StepColumn(step)];
    return text;
}

char RegisterDigit(int r) {
    if (r < 0 || r >= kRegisters) throw std::out_of_range("no register " + std::to_string(r));
    return kDigits[r];
}

std::string RegisterName(int index) {
    if (index < 0 || index >= kRegisterCount)
        throw std::out_of_range("no register " + std::to_string(index));
    std::string name(1, index < kRegisters ? '+' : '-');
    name += RegisterDigit(index % kRegisters);
    return name;
}

}  // namespace hp9100
