#include "calculator/MachineDisplay.h"

#include <algorithm>
#include <optional>

#include "calculator/Display.h"
#include "machine/Memory.h"
#include "text/TextHelpers.h"

namespace hp9100::calc {

std::string_view ErrorText(MachineError error) {
    switch (error) {
        case MachineError::None:
            return "";
        case MachineError::Overflow:
            return "overflow";
        case MachineError::Improper:
            return "improper operation";
        case MachineError::NotARegister:
            return "no register after a register key";
        case MachineError::NotAnAddress:
            return "no address after GoTo or a met IF";
        case MachineError::EmptyReturn:
            return "RETURN with no call pending";
        case MachineError::CallsTooDeep:
            return "calls nested too deep";
        case MachineError::Peripheral:
            return "peripheral command not simulated";
        case MachineError::NoKey:  // 41 in decimal: codes are written as the listing does
            return "code 51, no key";
    }
    return "";
}

namespace {

// The number being keyed in the columns of a FLOATING line: the sign, the
// digits and the point as keyed, and the exponent at the right once begun.
std::string EntryLine(const std::string& keyed) {
    const size_t e = keyed.find(" E");
    const std::string mantissa = keyed.substr(0, e);
    std::string line = mantissa.starts_with('-') ? mantissa : " " + mantissa;
    constexpr size_t kExponentWidth = 4;  // "e+05"
    constexpr size_t kMantissaWidth = static_cast<size_t>(kDisplayWidth) - kExponentWidth;
    if (line.size() < kMantissaWidth) line.resize(kMantissaWidth, ' ');
    line += e == std::string::npos ? std::string(kExponentWidth, ' ') : "e" + keyed.substr(e + 2);
    return line;
}

// The number being keyed as a FIXED line: the digits keyed, cut at the
// wheel (a digit keyed past it is kept but not shown, and the shown ones are
// not rounded: they are the keys as typed), the point where the point of a
// FIXED number stands and the places not keyed yet blank. None where the
// entry does not fit FIXED, as for a number: an exponent, more than ten
// digits with the wheel's, or a number that is not zero but shows as zero.
std::optional<std::string> FixedEntryLine(const std::string& keyed, int wheel) {
    if (keyed.find(" E") != std::string::npos) return std::nullopt;
    const bool negative = keyed.starts_with('-');
    const std::string digits = keyed.substr(negative ? 1 : 0);
    const size_t point = digits.find('.');
    const std::string whole = digits.substr(0, point);
    const std::string fraction =
        point == std::string::npos ? std::string() : digits.substr(point + 1);
    // A leading "0." does not count among the ten digits.
    const int wholeDigits = whole == "0" ? 0 : static_cast<int>(whole.size());
    if (wholeDigits + wheel > 10) return std::nullopt;
    const std::string shown = fraction.substr(0, static_cast<size_t>(wheel));
    const auto nonZero = [](const std::string& text) {
        return text.find_first_not_of('0') != std::string::npos;
    };
    if (!nonZero(whole) && nonZero(fraction) && !nonZero(shown)) return std::nullopt;

    std::string text = (negative ? "-" : "") + whole + ".";
    for (int k = 0; k < wheel; ++k) {
        if (k > 0 && k % 3 == 0) text += ' ';
        text += k < static_cast<int>(shown.size()) ? shown[static_cast<size_t>(k)] : ' ';
    }
    // Right-aligned as FormatNumber aligns a FIXED number, the exponent's
    // columns blank.
    constexpr auto kFieldEnd = static_cast<size_t>(kNumberFieldEnd);
    std::string line(kFieldEnd - std::min(text.size(), kFieldEnd), ' ');
    line += text;
    line.resize(static_cast<size_t>(kDisplayWidth), ' ');
    return line;
}

std::string XLine(const Machine& machine) {
    if (!machine.entering()) return FormatNumber(machine.x(), {machine.fixed(), machine.wheel()});
    const std::string keyed = machine.entryText();
    if (machine.fixed()) {
        if (std::optional<std::string> line = FixedEntryLine(keyed, machine.wheel())) return *line;
    }
    return EntryLine(keyed);
}

}  // namespace

std::string PrintedText(const PrintedLine& line) {
    std::string text = FormatNumber(line.x, line.format);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string StepLine(int step, int code) {
    std::string line = StepText(step);
    const std::string octal = OctalCodeText(code);
    line.resize(static_cast<size_t>(kDisplayWidth) - octal.size(), ' ');
    return line + octal;
}

DisplayLines FormatDisplay(const Machine& machine) {
    const DisplayFormat format{machine.fixed(), machine.wheel()};
    if (machine.programMode()) {
        // The 9100B keys a program with the step it writes next on top and
        // the one just written at the bottom, so a key shows its code at
        // once. The page and the step stand as in the listing ("+0.3"): the
        // calculator's own "0.3" and sign lamp say the same. Y is not part
        // of the program display; it stays on its line, as one who switched
        // a 9100B to PROGRAM saw a number there between the two steps.
        const int counter = machine.counter();
        const int previous = (counter == 0 ? kProgramSteps : counter) - 1;
        return {StepLine(counter, machine.CodeAt(counter)), FormatNumber(machine.y(), format),
                StepLine(previous, machine.CodeAt(previous))};
    }
    DisplayLines lines{FormatNumber(machine.z(), format), FormatNumber(machine.y(), format),
                       XLine(machine)};
    if (machine.error() != MachineError::None)
        lines.x += "  [" + std::string(ErrorText(machine.error())) + "]";
    return lines;
}

}  // namespace hp9100::calc
