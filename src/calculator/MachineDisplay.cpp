#include "calculator/MachineDisplay.h"

#include "calculator/Display.h"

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
        case MachineError::NoKey:
            return "code 41, no key";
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

}  // namespace

DisplayLines FormatDisplay(const Machine& machine) {
    const DisplayFormat format{machine.fixed(), machine.wheel()};
    DisplayLines lines{
        FormatNumber(machine.z(), format), FormatNumber(machine.y(), format),
        machine.entering() ? EntryLine(machine.entryText()) : FormatNumber(machine.x(), format)};
    if (machine.error() != MachineError::None)
        lines.x += "  [" + std::string(ErrorText(machine.error())) + "]";
    return lines;
}

}  // namespace hp9100::calc
