#include "export/CardNames.h"

#include "assembler/Listing.h"
#include "export/ScrambledTextFile.h"
#include "text/FileIO.h"
#include "text/TextHelpers.h"

namespace hp9100 {

namespace {

// A sign, digits and at most one decimal point with at least one digit:
// what counts as a number in a flag line.
bool IsNumber(std::string_view text) {
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            digits = true;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digits;
}

// The empty text turns into the grey placeholder; any text but the word
// optional shows as a value; the word optional keeps the look it had.
void SettlePlaceholder(CardText& field) {
    if (field.text.empty()) {
        field.text = kPlaceholderText;
        field.placeholder = true;
    } else if (AsciiLower(field.text) != AsciiLower(kPlaceholderText)) {
        field.placeholder = false;
    }
}

}  // namespace

std::vector<std::string> CardNamesLines(const CardNamesData& data) {
    return {FlagText(data.saveCard),
            data.cardA.text,
            data.cardB.text,
            FlagText(data.cardAProtect),
            FlagText(data.cardBProtect),
            FlagText(data.saveMarked),
            data.name.text,
            data.title.text,
            data.date.text};
}

bool ReadStoredFlag(std::string_view line) {
    if (IsNumber(line)) return line.find_first_of("123456789") != std::string_view::npos;
    return AsciiLower(line) == "true";
}

Result<void> SaveCardNames(const CardNamesData& data, const std::string& sFile) {
    return WriteScrambledList(ReplaceExtension(sFile, ".cdf"), CardNamesLines(data), sFile);
}

Result<void> LoadCardNames(CardNamesData& data, const std::string& sFile) {
    const std::string path = ReplaceExtension(sFile, ".cdf");
    if (!FileExists(path)) return {};

    const Result<std::vector<std::string>> read = ReadScrambledList(path);
    // A names file that cannot be opened leaves `data` exactly as it was.
    if (!read && read.failure().code == FailureCode::CannotOpen) return read.failure();
    if (read) {
        const std::vector<std::string>& lines = read.value();
        // Line i of the file goes to value i + 1; lines past the ninth are ignored.
        for (size_t i = 0; i < lines.size() && i < 9; ++i) {
            const std::string& line = lines[i];
            switch (i) {
                case 0:
                    data.saveCard = ReadStoredFlag(line);
                    break;
                case 1:
                    data.cardA.text = line;
                    break;
                case 2:
                    data.cardB.text = line;
                    break;
                case 3:
                    data.cardAProtect = ReadStoredFlag(line);
                    break;
                case 4:
                    data.cardBProtect = ReadStoredFlag(line);
                    break;
                case 5:
                    data.saveMarked = ReadStoredFlag(line);
                    break;
                case 6:
                    data.name.text = line;
                    break;
                case 7:
                    data.title.text = line;
                    break;
                default:
                    data.date.text = line;
                    break;
            }
        }
    }
    for (CardText* field : {&data.cardA, &data.cardB, &data.name, &data.title, &data.date})
        SettlePlaceholder(*field);
    if (!read) return read.failure();
    return {};
}

}  // namespace hp9100
