// The four operations against exact big-integer arithmetic (GMP), rounded
// to twelve digits the way the calculator does, over many random operands.
#include <gmp.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "calculator/Decimal.h"

namespace hp9100::calc {
namespace {

class Integer {
public:
    Integer() { mpz_init(v_); }
    ~Integer() { mpz_clear(v_); }
    Integer(const Integer&) = delete;
    Integer& operator=(const Integer&) = delete;
    mpz_ptr get() { return v_; }

private:
    mpz_t v_;
};

// value = sign * digits * 10^scale, exact.
struct Exact {
    Integer digits;
    int scale = 0;
};

void SetMantissa(mpz_ptr z, const Decimal& d) {
    mpz_set_ui(z, static_cast<unsigned long>(d.mantissa));
    if (d.negative) mpz_neg(z, z);
}

// The expected outcome of an exact value: rounded at the twelfth digit.
std::string Rounded(mpz_ptr exact, int scale, Rounding rounding) {
    if (mpz_sgn(exact) == 0) return ValueText(Decimal{});
    const bool negative = mpz_sgn(exact) < 0;
    char* text = mpz_get_str(nullptr, 10, exact);
    std::string digits(text + (negative ? 1 : 0));
    void (*freeFunction)(void*, size_t);
    mp_get_memory_functions(nullptr, nullptr, &freeFunction);
    freeFunction(text, std::char_traits<char>::length(text) + 1);

    int exponent = scale + static_cast<int>(digits.size()) - 1;
    std::string head = digits.substr(0, 12);
    head.resize(12, '0');
    if (rounding == Rounding::HalfUp && digits.size() > 12 && digits[12] >= '5') {
        int k = 11;
        while (k >= 0 && head[k] == '9') head[k--] = '0';
        if (k < 0) {
            head = "100000000000";
            ++exponent;
        } else {
            ++head[k];
        }
    }
    if (exponent > 99) return "overflow";
    if (exponent < -99) return ValueText(Decimal{});
    return ValueText(Decimal{negative, std::stoll(head), exponent});
}

std::string Outcome(const DecimalResult& r) {
    if (r.error == DecimalError::Overflow) return "overflow";
    if (r.error == DecimalError::Improper) return "improper";
    return ValueText(r.value);
}

Decimal RandomDecimal(std::mt19937_64& random, int exponentSpread) {
    static const std::int64_t kSpecial[] = {100'000'000'000, 999'999'999'999, 500'000'000'000,
                                            499'999'999'999, 100'000'000'001, 999'999'999'995};
    Decimal d;
    const unsigned kind = random() % 16;
    if (kind == 0) return d;
    if (kind < 4)
        d.mantissa = kSpecial[random() % std::size(kSpecial)];
    else if (kind < 6)
        // Few significant digits, as keyed numbers have.
        d.mantissa = static_cast<std::int64_t>(random() % 900 + 100) * 1'000'000'000;
    else
        d.mantissa = 100'000'000'000 + static_cast<std::int64_t>(random() % 900'000'000'000);
    d.exponent = static_cast<int>(random() % (2 * exponentSpread + 1)) - exponentSpread;
    d.negative = random() % 2 == 0;
    return d;
}

TEST(DecimalReference, FourOperationsMatchExactArithmetic) {
    std::mt19937_64 random(9100);
    Integer a, b, result, power;
    for (int i = 0; i < 200'000; ++i) {
        // Mostly close exponents, where digits interact; sometimes anywhere.
        const int spread = i % 4 == 0 ? 99 : 14;
        const Decimal x = RandomDecimal(random, spread);
        const Decimal y = RandomDecimal(random, spread);
        const Rounding rounding = i % 2 == 0 ? Rounding::HalfUp : Rounding::Truncate;
        SCOPED_TRACE(ValueText(x) + " , " + ValueText(y) +
                     (rounding == Rounding::HalfUp ? " half up" : " truncate"));
        SetMantissa(a.get(), x);
        SetMantissa(b.get(), y);
        const int xScale = x.exponent - 11;
        const int yScale = y.exponent - 11;

        // Sum and difference: both mantissas brought to the smaller scale.
        const int low = std::min(xScale, yScale);
        Integer aligned, other;
        mpz_ui_pow_ui(power.get(), 10, static_cast<unsigned long>(xScale - low));
        mpz_mul(aligned.get(), a.get(), power.get());
        mpz_ui_pow_ui(power.get(), 10, static_cast<unsigned long>(yScale - low));
        mpz_mul(other.get(), b.get(), power.get());
        mpz_add(result.get(), aligned.get(), other.get());
        ASSERT_EQ(Outcome(Add(x, y, rounding)), Rounded(result.get(), low, rounding)) << "add";
        mpz_sub(result.get(), aligned.get(), other.get());
        ASSERT_EQ(Outcome(Subtract(x, y, rounding)), Rounded(result.get(), low, rounding))
            << "subtract";

        mpz_mul(result.get(), a.get(), b.get());
        ASSERT_EQ(Outcome(Multiply(x, y, rounding)),
                  Rounded(result.get(), xScale + yScale, rounding))
            << "multiply";

        if (y.IsZero()) {
            ASSERT_EQ(Outcome(Divide(x, y, rounding)), "improper");
        } else {
            // Thirty places past the quotient's digits, cut toward zero.
            mpz_ui_pow_ui(power.get(), 10, 30);
            mpz_mul(result.get(), a.get(), power.get());
            mpz_tdiv_q(result.get(), result.get(), b.get());
            ASSERT_EQ(Outcome(Divide(x, y, rounding)),
                      Rounded(result.get(), xScale - yScale - 30, rounding))
                << "divide";
        }
    }
}

}  // namespace
}  // namespace hp9100::calc
