#include <gtest/gtest.h>

#include <map>
#include <set>

#include "assembler/KeyTable.h"
#include "text/TextHelpers.h"

namespace hp9100 {
namespace {

TEST(KeyTable, CodesAreUniqueButFiftyFiveAndNoneHasFortyOne) {
    std::map<int, int> owners;
    for (const int code : KeyCode) ++owners[code];
    for (int code = 0; code < 64; ++code) {
        const int expected = code == 55 ? 2 : code == 41 ? 0 : 1;
        EXPECT_EQ(owners[code], expected) << "code " << code;
    }
    std::set<std::string> lowerNames;
    for (const auto name : KeyName) lowerNames.insert(AsciiLower(name));
    EXPECT_EQ(lowerNames.size(), KeyName.size());
    EXPECT_EQ(KeyName[1], "|Y|");
}

TEST(KeyTable, Lookups) {
    EXPECT_EQ(KeyCodeOf(15), 55);
    EXPECT_EQ(KeyCodeOf(56), 55);
    EXPECT_EQ(KeyCodeText(59), "0");
    EXPECT_EQ(KeyCodeText(49), "63");
    EXPECT_EQ(DigitKeyIndex('M'), 7);
    EXPECT_EQ(DigitKeyIndex('E'), 8);
    EXPECT_EQ(DigitKeyIndex('e'), 7);  // only the capital is the exponent key
    EXPECT_EQ(DigitKeyIndex('.'), 60);
    EXPECT_EQ(TrigKeyIndex("sinx"), 28);
    EXPECT_EQ(TrigKeyIndex("SinX"), -1);
    EXPECT_EQ(TrigKeyIndex("arc"), -1);
    EXPECT_EQ(FindKeyByName("roll down"), 18);
    EXPECT_EQ(FindKeyByName("Roll Down"), -1);  // phrases arrive in small letters
}

TEST(KeyTable, DigitAndRegisterKeysTypeTheirCharacter) {
    for (char ch = '0'; ch <= '9'; ++ch) {
        EXPECT_EQ(KeyCodeOf(DigitKeyIndex(ch)), ch - '0');
        EXPECT_EQ(KeyName[static_cast<size_t>(RegisterKeyIndex(ch))], std::string(1, ch));
    }
    for (char ch = 'a'; ch <= 'f'; ++ch)
        EXPECT_EQ(KeyName[static_cast<size_t>(RegisterKeyIndex(ch))], std::string(1, ch));
    EXPECT_EQ(RegisterKeyIndex('g'), -1);
    EXPECT_EQ(RegisterKeyIndex('A'), -1);
}

}  // namespace
}  // namespace hp9100
