#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

#include "machine/StepAddress.h"

namespace hp9100 {
namespace {

TEST(ParseStepAddress, ReadsSignRowAndColumn) {
    struct Row {
        const char* text;
        int step;
    };
    const std::array rows = {
        Row{"1.2", 16},
        Row{"+1.2", 16},
        Row{"-1.2", 212},
        Row{"d.d", 195},
        Row{"-d.d", 391},
        Row{"-0.0", 196},
        Row{"+d.d", 195},
        // refused:
        Row{"d.e", -1},
        Row{"D.D", -1},  // capital digits
        Row{"e.0", -1},
        Row{"10.0", -1},
        Row{"1.", -1},
        Row{"1", -1},
        Row{"", -1},
        Row{"+-1.2", -1},
        Row{".1", -1},
    };
    for (const Row& row : rows) EXPECT_EQ(ParseStepAddress(row.text), row.step) << row.text;
}

TEST(StepAddressText, WritesEveryStepAndReadsBack) {
    EXPECT_EQ(StepAddressText(0), "+0.0");
    EXPECT_EQ(StepAddressText(13), "+0.d");
    EXPECT_EQ(StepAddressText(14), "+1.0");
    EXPECT_EQ(StepAddressText(195), "+d.d");
    EXPECT_EQ(StepAddressText(196), "-0.0");
    EXPECT_EQ(StepAddressText(391), "-d.d");
    for (int step = 0; step < kProgramSteps; ++step)
        EXPECT_EQ(ParseStepAddress(StepAddressText(step)), step);
}

TEST(StepAddress, RowsColumnsAndDigitKeys) {
    EXPECT_EQ(StepRow(210), 1);
    EXPECT_EQ(StepColumn(210), 0);
    EXPECT_EQ(StepRow(195), 13);
    EXPECT_EQ(StepColumn(195), 13);
    EXPECT_EQ(Base14Digit('d'), 13);
    EXPECT_EQ(Base14Digit('e'), -1);
    const std::array<int, 16> codes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 14, 15, 0, 0};
    for (int digit = 0; digit < 16; ++digit)
        EXPECT_EQ(AddressDigitCode(digit), codes[static_cast<size_t>(digit)]) << digit;
    EXPECT_EQ(AddressDigitCode(-1), 0);
}

TEST(RegisterName, NamesEveryRegisterWithItsPage) {
    struct Row {
        int index;
        const char* name;
    };
    const std::array rows = {
        Row{0, "+0"},  Row{9, "+9"},  Row{10, "+a"}, Row{13, "+d"},
        Row{15, "+f"}, Row{16, "-0"}, Row{30, "-e"}, Row{31, "-f"},
    };
    for (const Row& row : rows) EXPECT_EQ(RegisterName(row.index), row.name) << row.index;
    // A register past either end is a fault, not a letter read past the digits.
    EXPECT_THROW(RegisterName(-1), std::out_of_range);
    EXPECT_THROW(RegisterName(kRegisterCount), std::out_of_range);
    EXPECT_THROW(RegisterDigit(kRegisters), std::out_of_range);
}

}  // namespace
}  // namespace hp9100
