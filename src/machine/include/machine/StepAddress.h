// Step addresses: 392 steps in two halves of 196, "+" (0..195) and "-"
// (196..391); within a half, row = position div 14, column = position mod 14,
// written with the digits 0-9 and a-d. Registers are written with the same
// digits, and e and f: "+1", "-f".
#pragma once

#include <string>
#include <string_view>

#include "machine/Memory.h"

namespace hp9100 {

int StepRow(int step);
int StepColumn(int step);
// 0..9 for "0".."9", 10..13 for "a".."d"; -1 otherwise (capitals included).
int Base14Digit(char ch);
// The key code that types an address digit (the keys "0".."9", "a".."d"); 0 otherwise.
int AddressDigitCode(int digit);
// The step of a text such as "1.2", "+1.2", "-d.d"; -1 when it is none.
int ParseStepAddress(std::string_view text);
// "+0.0" .. "+d.d", "-0.0" .. "-d.d".
std::string StepAddressText(int step);
// The digit of register `r` (0 to 15) of a page: '0' .. '9', 'a' .. 'f'.
char RegisterDigit(int r);
// The name of register `index` (page * 16 + register) with its page: "+1", "-f".
std::string RegisterName(int index);

}  // namespace hp9100
