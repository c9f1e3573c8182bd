// Number entry: the digits, the point, ENTER EXP and CHG SIGN keying a
// number into X, as from the keyboard so in a program.
#include "MachineSteps.h"
#include "calculator/Machine.h"

namespace hp9100::calc {

using namespace internal;

std::string Machine::entryText() const {
    if (entry_.state == EntryState::None) return {};
    std::string text;
    if (entry_.negative) text += '-';
    text.append(entry_.text.data(), entry_.length);
    if (entry_.state == EntryState::Exponent) {
        text += entry_.exponentNegative ? " E-" : " E+";
        text += static_cast<char>('0' + entry_.exponent / 10);
        text += static_cast<char>('0' + entry_.exponent % 10);
    }
    return text;
}

bool Machine::SetEntryValue(int step) {
    const int exponent = entry_.exponentNegative ? -entry_.exponent : entry_.exponent;
    const DecimalResult keyed = Decimal::FromDigits(entry_.negative, entry_.mantissa,
                                                    exponent - entry_.fraction, entry_.significant);
    if (!keyed.ok()) {
        Fail(MachineError::Overflow, step);
        return false;
    }
    if (keyed.underflow) Note(Rule::Underflow, step);
    x_ = keyed.value;
    return true;
}

bool Machine::AppendEntryText(char ch) {
    if (entry_.length == entry_.text.size()) return false;
    entry_.text[entry_.length++] = ch;
    return true;
}

bool Machine::EnterKey(int code, int step, Outcome& outcome) {
    const bool digit = code <= CodeOf(Key::Nine);
    if (entry_.state == EntryState::None) {
        // CHG SIGN outside an entry negates X.
        if (code == CodeOf(Key::ChgSign)) return false;
        entry_ = {};
        entry_.state = EntryState::Mantissa;
        if (code == CodeOf(Key::EnterExp)) {
            // ENTER EXP with no mantissa keyed: the mantissa is 1.
            entry_.mantissa = 1;
            entry_.significant = 1;
            AppendEntryText('1');
        } else if (code == CodeOf(Key::Point)) {
            AppendEntryText('0');
        }
    }
    const bool exponent = entry_.state == EntryState::Exponent;
    if (digit && exponent) {
        // The exponent keeps its last two digits.
        if (++entry_.exponentDigits > 2) Note(Rule::EntryLimits, step);
        entry_.exponent = (entry_.exponent % 10) * 10 + code;
    } else if (digit) {
        if (entry_.significant == 0 && code == 0) {
            // Zeros ahead of the first other digit: only those after the point count.
            if (entry_.pointSeen) {
                if (AppendEntryText('0'))
                    ++entry_.fraction;
                else
                    Note(Rule::EntryLimits, step);
            } else if (entry_.length == 0) {
                AppendEntryText('0');
            }
        } else if (entry_.significant == kDigits || entry_.length == entry_.text.size()) {
            Note(Rule::EntryLimits, step);
        } else {
            if (!entry_.pointSeen && entry_.length == 1 && entry_.text[0] == '0') entry_.length = 0;
            AppendEntryText(static_cast<char>('0' + code));
            entry_.mantissa = entry_.mantissa * 10 + code;
            ++entry_.significant;
            if (entry_.pointSeen) ++entry_.fraction;
        }
    } else if (code == CodeOf(Key::Point)) {
        if (exponent || entry_.pointSeen) {
            Note(Rule::EntryLimits, step);
        } else if (entry_.length > 0 && AppendEntryText('.')) {
            entry_.pointSeen = true;
        }
    } else if (code == CodeOf(Key::EnterExp)) {
        if (exponent) {
            Note(Rule::EntryLimits, step);
        } else {
            // A mantissa keyed as 0 (or as a point alone, which keys "0.")
            // stays 0: the mantissa is 1 only when ENTER EXP begins the number.
            entry_.state = EntryState::Exponent;
        }
    } else if (exponent) {
        entry_.exponentNegative = !entry_.exponentNegative;
    } else {
        entry_.negative = !entry_.negative;
    }
    if (!SetEntryValue(step)) outcome = ErrorHalt();
    return true;
}

}  // namespace hp9100::calc
