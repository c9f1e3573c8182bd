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

// While a number is being keyed, the X line shows it as keyed: in FLOATING
// the sign, the digits and the point as typed, without the grouping in
// threes, and "e+05" in the exponent's columns once the exponent is begun
// (" 1.5           e-03"); in FIXED no more decimals than the wheel's, in
// the columns of a FIXED number ("         12.5      " with the wheel at 2
// after 1, 2, ., 5), or as in FLOATING where the entry does not fit FIXED.
// In an error state the X line keeps X and ends with the error in brackets,
// e.g. "[improper operation]": the calculator keeps the operands, and its
// indicator is what a user sees. In PROGRAM the Z line shows the step at the
// counter, the one the next key writes, and the X line the step before it,
// each as StepLine writes it; the Y line shows Y as in RUN.
DisplayLines FormatDisplay(const Machine& machine);

// A step as a PROGRAM-mode line: its address as the listing writes it at
// the left, where a number's sign and first digits stand, and its code in
// octal at the right, in the exponent's digits: "+0.3             36".
std::string StepLine(int step, int code);

// A line of the print log as the display's X line showed it, without the
// blanks at its end: "-2.5           e-12", "          3.14".
std::string PrintedText(const PrintedLine& line);

// A few words for an error state: "improper operation", "overflow", ...
std::string_view ErrorText(MachineError error);

}  // namespace hp9100::calc
