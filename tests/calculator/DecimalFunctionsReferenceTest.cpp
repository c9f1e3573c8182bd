// The functions on random arguments against a plain reference: MPFR at
// 1024 bits on the argument read from its decimal text, rounded to twelve
// digits by hand. Cases the reference itself cannot settle (the value within
// 10^-75 of where the rounding changes) are left out.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "calculator/Decimal.h"

namespace hp9100::calc {
namespace {

constexpr mpfr_prec_t kReferencePrecision = 1024;
constexpr int kReferenceDigits = 80;

class Number {
public:
    Number() { mpfr_init2(v_, kReferencePrecision); }
    ~Number() { mpfr_clear(v_); }
    Number(const Number&) = delete;
    Number& operator=(const Number&) = delete;
    mpfr_ptr get() { return v_; }

private:
    mpfr_t v_;
};

using Reference = std::function<void(mpfr_ptr, mpfr_srcptr)>;

// The expected value text, "overflow", "improper" (an infinite value: the
// tangent's poles), or "" when the reference cannot decide.
std::string Expected(mpfr_srcptr value, Rounding rounding) {
    if (mpfr_inf_p(value)) return "improper";
    if (mpfr_nan_p(value)) return "";
    if (mpfr_zero_p(value)) return ValueText(Decimal{});
    char text[kReferenceDigits + 2];
    mpfr_exp_t point = 0;
    Number magnitude;
    mpfr_abs(magnitude.get(), value, MPFR_RNDN);
    mpfr_get_str(text, &point, 10, kReferenceDigits, magnitude.get(), MPFR_RNDZ);
    const std::string digits(text);
    const std::string tail = digits.substr(12, kReferenceDigits - 12 - 5);
    const bool undecided =
        rounding == Rounding::Truncate
            ? tail.find_first_not_of('0') == std::string::npos ||
                  tail.find_first_not_of('9') == std::string::npos
            : (tail[0] == '5' && tail.find_first_not_of('0', 1) == std::string::npos) ||
                  (tail[0] == '4' && tail.find_first_not_of('9', 1) == std::string::npos);
    if (undecided) return "";
    std::int64_t head = std::stoll(digits.substr(0, 12));
    int exponent = static_cast<int>(point) - 1;
    if (rounding == Rounding::HalfUp && digits[12] >= '5' && ++head == 1'000'000'000'000) {
        head = 100'000'000'000;
        ++exponent;
    }
    if (exponent > 99) return "overflow";
    if (exponent < -99) return ValueText(Decimal{});
    return ValueText(Decimal{mpfr_signbit(value) != 0, head, exponent});
}

std::string Outcome(const DecimalResult& r) {
    if (r.error == DecimalError::Overflow) return "overflow";
    if (r.error == DecimalError::Improper) return "improper";
    return ValueText(r.value);
}

struct Case {
    const char* name;
    int minExponent;
    int maxExponent;
    bool negativeToo;
    std::function<DecimalResult(const Decimal&, Rounding)> function;
    Reference reference;
};

Reference Plain(int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t)) {
    return [f](mpfr_ptr y, mpfr_srcptr x) { f(y, x, MPFR_RNDN); };
}
Reference Turns(int (*f)(mpfr_ptr, mpfr_srcptr, unsigned long, mpfr_rnd_t)) {
    return [f](mpfr_ptr y, mpfr_srcptr x) { f(y, x, 360, MPFR_RNDN); };
}

TEST(DecimalFunctionsReference, RandomArgumentsRoundAsTheReference) {
    constexpr AngleUnit deg = AngleUnit::Degrees;
    constexpr AngleUnit rad = AngleUnit::Radians;
    const std::vector<Case> cases = {
        {"sqrt", -99, 99, false, Sqrt, Plain(mpfr_sqrt)},
        {"ln", -99, 99, false, Ln, Plain(mpfr_log)},
        {"log", -99, 99, false, Log10, Plain(mpfr_log10)},
        {"exp", -30, 2, true, Exp, Plain(mpfr_exp)},
        {"sin deg", -30, 30, true, [](auto& x, auto r) { return Sin(x, deg, r); },
         Turns(mpfr_sinu)},
        {"cos deg", -30, 30, true, [](auto& x, auto r) { return Cos(x, deg, r); },
         Turns(mpfr_cosu)},
        {"tan deg", -30, 30, true, [](auto& x, auto r) { return Tan(x, deg, r); },
         Turns(mpfr_tanu)},
        {"sin rad", -30, 30, true, [](auto& x, auto r) { return Sin(x, rad, r); }, Plain(mpfr_sin)},
        {"cos rad", -30, 30, true, [](auto& x, auto r) { return Cos(x, rad, r); }, Plain(mpfr_cos)},
        {"tan rad", -30, 30, true, [](auto& x, auto r) { return Tan(x, rad, r); }, Plain(mpfr_tan)},
        {"asin deg", -30, -1, true, [](auto& x, auto r) { return ArcSin(x, deg, r); },
         Turns(mpfr_asinu)},
        {"acos rad", -30, -1, true, [](auto& x, auto r) { return ArcCos(x, rad, r); },
         Plain(mpfr_acos)},
        {"atan deg", -40, 40, true, [](auto& x, auto r) { return ArcTan(x, deg, r); },
         Turns(mpfr_atanu)},
        {"atan rad", -40, 40, true, [](auto& x, auto r) { return ArcTan(x, rad, r); },
         Plain(mpfr_atan)},
        {"sinh", -30, 2, true, Sinh, Plain(mpfr_sinh)},
        {"cosh", -30, 2, true, Cosh, Plain(mpfr_cosh)},
        {"tanh", -30, 2, true, Tanh, Plain(mpfr_tanh)},
        {"asinh", -40, 40, true, ArSinh, Plain(mpfr_asinh)},
        {"acosh", 0, 40, false, ArCosh, Plain(mpfr_acosh)},
        {"atanh", -30, -1, true, ArTanh, Plain(mpfr_atanh)},
    };
    std::mt19937_64 random(9100);
    Number argument, value;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int compared = 0;
        for (int i = 0; i < 3000; ++i) {
            Decimal x;
            // Every fourth argument just short of 1 (0.999... with few or
            // many nines), where the inverse functions are steep.
            if (i % 4 == 0 && c.maxExponent <= 0) {
                x.mantissa = 999'999'999'999 - static_cast<std::int64_t>(random() % 1000);
                x.exponent = -1;
            } else {
                x.mantissa =
                    100'000'000'000 + static_cast<std::int64_t>(random() % 900'000'000'000);
                x.exponent = c.minExponent +
                             static_cast<int>(random() % static_cast<unsigned>(c.maxExponent -
                                                                               c.minExponent + 1));
            }
            x.negative = c.negativeToo && random() % 2 == 0;
            if (std::string(c.name) == "acosh" && x.exponent == 0 && x.mantissa < 100'000'000'000)
                continue;
            const Rounding rounding = i % 2 == 0 ? Rounding::HalfUp : Rounding::Truncate;
            mpfr_set_str(argument.get(), ValueText(x).c_str(), 10, MPFR_RNDN);
            c.reference(value.get(), argument.get());
            const std::string expected = Expected(value.get(), rounding);
            if (expected.empty()) continue;
            ++compared;
            const DecimalResult got = c.function(x, rounding);
            ASSERT_EQ(Outcome(got), expected)
                << ValueText(x) << (rounding == Rounding::HalfUp ? " half up" : " truncate");
        }
        EXPECT_GT(compared, 2500);
    }
}

}  // namespace
}  // namespace hp9100::calc
