#include "editing/TextOffsets.h"

namespace hp9100 {

std::vector<int> Utf16IndexOfBytes(std::string_view utf8) {
    std::vector<int> index(utf8.size() + 1, 0);
    int unit = 0;
    size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const size_t bytes = lead < 0x80    ? 1
                             : lead >= 0xF0 ? 4
                             : lead >= 0xE0 ? 3
                             : lead >= 0xC0 ? 2
                                            : 1;
        for (size_t k = 0; k < bytes && i + k < utf8.size(); ++k) {
            index[i + k] = unit;
        }
        i += bytes;
        // A character beyond the Basic Multilingual Plane takes two UTF-16 units.
        unit += bytes == 4 ? 2 : 1;
    }
    index[utf8.size()] = unit;
    return index;
}

int Utf16IndexOfCodePoint(const QString& text, int codePoint) {
    int index = 0;
    for (int seen = 0; seen < codePoint && index < text.size(); ++seen) {
        const bool pair = text.at(index).isHighSurrogate() && index + 1 < text.size() &&
                          text.at(index + 1).isLowSurrogate();
        index += pair ? 2 : 1;
    }
    return index;
}

int CodePointsBefore(const QString& text, int index) {
    int count = 0;
    for (int i = 0; i < index && i < text.size(); ++i) {
        // The low half of a pair belongs to the code point its high half began.
        if (!(text.at(i).isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate())) {
            ++count;
        }
    }
    return count;
}

}  // namespace hp9100
