// The calculator's display, made from the machine's state: three lines, Z
// at the top, then Y, then X, formatted by the FIXED/FLOATING switch and
// the wheel.
#pragma once

#include <string>
#include <string_view>

#include "calculator/Machine.h"

namespace hp9100::calc {

struct DisplayLines {
    std::string z;
    std::string y;
    std::string x;
};

// While a number is being keyed, the X line shows it as keyed, in FIXED as
// in FLOATING: the sign, the digits and the point as typed, without the
// grouping in threes, and "e+05" in the exponent's columns once the
// exponent is begun (" 1.5           e-03"). In an error state the X line
// keeps X and ends with the error in brackets, e.g. "[improper operation]":
// the calculator keeps the operands, and its indicator is what a user sees.
DisplayLines FormatDisplay(const Machine& machine);

// A few words for an error state: "improper operation", "overflow", ...
std::string_view ErrorText(MachineError error);

}  // namespace hp9100::calc
