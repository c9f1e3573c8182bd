#include "assembler/KeyTable.h"

#include <unordered_map>

#include "text/TextHelpers.h"

namespace hp9100 {

// The index orders the palette; it means nothing to the calculator.
const std::array<std::string_view, kKeyCount> KeyName = {
    "To Polar",   "|Y|",         "Arc",        "a",        "b",         "x<->y",    "Sqrt",
    "Chg Sign",   "Enter Exp",   "Clear X",    "Clear",    "If Flag",   "Set Flag", "To Rect",
    "INTx",       "Hyper",       "c",          "d",        "Roll Down", "Divide",   "7",
    "8",          "9",           "FMT",        "If X<Y",   "Pause",     "RCL",      "Ex",
    "SinX",       "e",           "f",          "Roll Up",  "Multiply",  "4",        "5",
    "6",          "Print Space", "If X=Y",     "Stop",     "ACC-",      "LNx",      "CosX",
    "Y->[]",      "Y<->[]",      "Shift Down", "Subtract", "1",         "2",        "3",
    "Sub Return", "If X>Y",      "End",        "ACC+",     "LOGx",      "TanX",     "X->[]",
    "X<-[]",      "Shift Up",    "Add",        "0",        ".",         "Pi",       "Cont",
    "GoTo",
};

const std::array<int, kKeyCount> KeyCode = {
    50, 45, 58, 11, 12, 24, 62, 26, 22, 31, 16, 35, 44, 54, 52, 55, 14, 15, 25, 29, 7,  8,
    9,  34, 42, 47, 49, 60, 56, 10, 13, 18, 30, 4,  5,  6,  37, 40, 33, 51, 53, 59, 32, 20,
    21, 28, 1,  2,  3,  63, 43, 38, 48, 61, 57, 19, 55, 23, 27, 0,  17, 46, 39, 36,
};

const std::array<RegisterOp, 6> registerOps = {{
    {"y->[", false, 42},
    {"y<->[", false, 43},
    {"x->[", false, 55},
    {"x<-[", false, 56},
    {"goto", true, kGoToKey},
    {"gosub", true, kSubReturnKey},
}};

int KeyCodeOf(int keyIndex) { return KeyCode.at(static_cast<size_t>(keyIndex)); }

std::string KeyCodeText(int keyIndex) {
    static const std::array<std::string, kKeyCount> texts = [] {
        std::array<std::string, kKeyCount> all;
        for (size_t i = 0; i < all.size(); ++i) all[i] = std::to_string(KeyCode[i]);
        return all;
    }();
    return texts.at(static_cast<size_t>(keyIndex));
}

namespace {
// Key indexes of the keys "0" to "9".
constexpr std::array<int, 10> kDigitKeys = {59, 46, 47, 48, 33, 34, 35, 20, 21, 22};
// Key indexes of the keys "a" to "f".
constexpr std::array<int, 6> kLetterKeys = {3, 4, 16, 17, 29, 30};
}  // namespace

int DigitKeyIndex(char ch) {
    if (ch >= '0' && ch <= '9') return kDigitKeys[static_cast<size_t>(ch - '0')];
    if (ch == '.') return kPointKey;
    if (ch == 'E') return kEnterExpKey;
    return kChgSignKey;  // "M", the change of sign
}

int RegisterKeyIndex(char ch) {
    if (ch >= '0' && ch <= '9') return kDigitKeys[static_cast<size_t>(ch - '0')];
    if (ch >= 'a' && ch <= 'f') return kLetterKeys[static_cast<size_t>(ch - 'a')];
    return -1;
}

int TrigKeyIndex(std::string_view word) {
    if (word == "sinx") return 28;
    if (word == "cosx") return 41;
    if (word == "tanx") return 54;
    return -1;
}

bool IsConditionCode(int code) {
    for (const int key : conditionKeys)
        if (KeyCodeOf(key) == code) return true;
    return false;
}

int FindKeyByName(std::string_view phrase) {
    // Small-letter names, made once; names are unique without regard to case.
    static const std::array<std::string, kKeyCount> lowerNames = [] {
        std::array<std::string, kKeyCount> names;
        for (size_t i = 0; i < names.size(); ++i) names[i] = AsciiLower(KeyName[i]);
        return names;
    }();
    static const std::unordered_map<std::string_view, int> byName = [] {
        std::unordered_map<std::string_view, int> map;
        for (size_t i = 0; i < lowerNames.size(); ++i)
            map.emplace(lowerNames[i], static_cast<int>(i));
        return map;
    }();
    const auto it = byName.find(phrase);
    return it == byName.end() ? -1 : it->second;
}

}  // namespace hp9100
