// Small helpers of the container and card-file tests: readable values, masked
// bytes and a recorder for messages, beside the file helpers of every test
// that writes files.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "../core/FileTestSupport.h"
#include "export/CardMessages.h"
#include "export/CardNamesData.h"
#include "export/ScrambledTextFile.h"

namespace hp9100 {

// Readable failures for the dialog's values.
inline void PrintTo(const CardText& field, std::ostream* out) {
    *out << '"' << field.text << '"' << (field.placeholder ? " (placeholder)" : "");
}
inline void PrintTo(const CardNamesData& data, std::ostream* out) {
    const auto text = [out](const char* name, const CardText& field) {
        *out << ' ' << name << '=';
        PrintTo(field, out);
    };
    *out << "{saveCard=" << data.saveCard;
    text("cardA", data.cardA);
    text("cardB", data.cardB);
    *out << " cardAProtect=" << data.cardAProtect << " cardBProtect=" << data.cardBProtect
         << " saveMarked=" << data.saveMarked;
    text("name", data.name);
    text("title", data.title);
    text("date", data.date);
    *out << '}';
}

}  // namespace hp9100

namespace hp9100::test {

// Plain container bytes as the file holds them.
inline std::string Masked(std::string plain) {
    for (char& c : plain) c = static_cast<char>(static_cast<unsigned char>(c) ^ kScrambleMask);
    return plain;
}

class RecordedMessages : public CardMessages {
public:
    void ShowError(const std::string& text) override { errors.push_back(text); }
    std::vector<std::string> errors;
};

}  // namespace hp9100::test
