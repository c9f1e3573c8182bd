// The calculator's numbers: the four operations and the comparison, which a
// running program does millions of times a second, the functions, which it
// does by the hundred thousand, and the display line the editor repaints.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>

#include "calculator/Decimal.h"
#include "calculator/Display.h"
#include "calculator/RegisterLayout.h"

namespace {

using namespace hp9100::calc;

// Operands of every kind: keyed integers, long fractions, far exponents.
std::array<Decimal, 16> Operands() {
    // None of them is zero, so Divide never meets a zero divisor and Ln needs only Abs to stay in
    // its domain. Four are negative.
    const char* texts[] = {"2",
                           "3.14159265359",
                           "-1.5e-12",
                           "123456.789",
                           "0.5",
                           "-7",
                           "9.87654321e40",
                           "1e-5",
                           "2.71828182846",
                           "-0.333333333333",
                           "42",
                           "6.02214076e23",
                           "1.00000000001",
                           "-99.5",
                           "0.001",
                           "17.3205080757"};
    std::array<Decimal, 16> values;
    // The bound is the size of `values`, so `texts` must hold at least sixteen entries.
    for (std::size_t k = 0; k < values.size(); ++k) values[k] = ParseDecimal(texts[k]).value;
    return values;
}

// The operation is a template argument, so each instance calls its function directly rather than
// through a run-time pointer, and all four share the same operand pairs.
template <DecimalResult (*Op)(const Decimal&, const Decimal&, Rounding)>
void BM_Operation(benchmark::State& state) {
    // Parsed before the timed loop, so text conversion stays out of the figure.
    const auto values = Operands();
    std::size_t k = 0;
    for (auto _ : state) {
        // Since 7 is odd, sixteen rounds use each operand once on either side, and 6k + 3 is never
        // a multiple of 16, so no operand meets itself: k = 0 pairs 2 with 123456.789, k = 1 pairs
        // 3.14159265359 with 42.
        const DecimalResult r = Op(values[k % 16], values[(k * 7 + 3) % 16], Rounding::HalfUp);
        benchmark::DoNotOptimize(r);
        ++k;
    }
}
BENCHMARK(BM_Operation<Add>)->Name("Add");
BENCHMARK(BM_Operation<Subtract>)->Name("Subtract");
BENCHMARK(BM_Operation<Multiply>)->Name("Multiply");
BENCHMARK(BM_Operation<Divide>)->Name("Divide");

void BM_Compare(benchmark::State& state) {
    const auto values = Operands();
    std::size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Compare(values[k % 16], values[(k * 7 + 3) % 16]));
        ++k;
    }
}
BENCHMARK(BM_Compare)->Name("Compare");

// Takes the callable by its own type, so the lambda can be inlined; any Abs or IntPart inside it
// is timed too.
template <class F>
void RunFunction(benchmark::State& state, F f) {
    const auto values = Operands();
    std::size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f(values[k % 16]));
        ++k;
    }
}

void BM_SinDegrees(benchmark::State& state) {
    RunFunction(state,
                [](const Decimal& x) { return Sin(x, AngleUnit::Degrees, Rounding::HalfUp); });
}
BENCHMARK(BM_SinDegrees)->Name("SinDegrees");

void BM_SinRadians(benchmark::State& state) {
    RunFunction(state,
                [](const Decimal& x) { return Sin(x, AngleUnit::Radians, Rounding::HalfUp); });
}
BENCHMARK(BM_SinRadians)->Name("SinRadians");

void BM_Ln(benchmark::State& state) {
    RunFunction(state, [](const Decimal& x) { return Ln(Abs(x), Rounding::HalfUp); });
}
BENCHMARK(BM_Ln)->Name("Ln");

void BM_Exp(benchmark::State& state) {
    // The integer part turns 123456.789 into 123456, while 9.87654321e40 keeps its size, so the
    // mix includes exponentials of enormous arguments.
    RunFunction(state, [](const Decimal& x) { return Exp(IntPart(x), Rounding::HalfUp); });
}
BENCHMARK(BM_Exp)->Name("Exp");

void BM_Sqrt(benchmark::State& state) {
    // Truncates where the other functions here round half up, hence the reported name.
    RunFunction(state, [](const Decimal& x) { return Sqrt(Abs(x), Rounding::Truncate); });
}
BENCHMARK(BM_Sqrt)->Name("SqrtTruncate");

void BM_ArcTan(benchmark::State& state) {
    RunFunction(state,
                [](const Decimal& x) { return ArcTan(x, AngleUnit::Degrees, Rounding::HalfUp); });
}
BENCHMARK(BM_ArcTan)->Name("ArcTanDegrees");

void BM_ToPolar(benchmark::State& state) {
    const auto values = Operands();
    std::size_t k = 0;
    for (auto _ : state) {
        // The pairs cover all four sign combinations; k = 9, for one, gives -0.333333333333 with
        // -1.5e-12.
        benchmark::DoNotOptimize(ToPolar(values[k % 16], values[(k * 7 + 3) % 16],
                                         AngleUnit::Degrees, Rounding::HalfUp));
        ++k;
    }
}
BENCHMARK(BM_ToPolar)->Name("ToPolarDegrees");

void BM_FormatNumber(benchmark::State& state) {
    const auto values = Operands();
    std::size_t k = 0;
    for (auto _ : state) {
        // The flag follows the parity of k, and 16 is even, so an operand gets the same setting on
        // every pass: true for 2, false for 3.14159265359.
        const DisplayFormat format{k % 2 == 0, 4};
        benchmark::DoNotOptimize(FormatNumber(values[k % 16], format));
        ++k;
    }
}
BENCHMARK(BM_FormatNumber)->Name("FormatNumber");

void BM_RegisterRoundTrip(benchmark::State& state) {
    const auto values = Operands();
    std::size_t k = 0;
    for (auto _ : state) {
        // Encoding feeds decoding, so one figure covers both directions.
        benchmark::DoNotOptimize(DecodeRegister(EncodeRegister(values[k % 16])));
        ++k;
    }
}
BENCHMARK(BM_RegisterRoundTrip)->Name("RegisterRoundTrip");

}  // namespace

BENCHMARK_MAIN();
