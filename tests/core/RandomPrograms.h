// Random sources for the tests that run the assembler over many programs:
// the comparison of pass 2 with the plain scan, and the way back from card
// files and listings.
#pragma once

#include <random>
#include <sstream>
#include <string>
#include <string_view>

#include "assembler/KeyTable.h"

namespace hp9100::test {

// 110 lines of branches among twelve labels, a few statements that fill,
// and at most one org into the "-" half.
inline std::string RandomProgram(std::mt19937& random) {
    const char* fillers[] = {"stop", "1.5", "y->[-3]", "if x<y", "if flag", "hyper arc sinx"};
    std::ostringstream source;
    const int labels = 12;
    int label = 0;
    bool orgUsed = false;
    for (int line = 0; line < 110; ++line) {
        const unsigned pick = random() % 10;
        if (pick < 3) {
            source << (random() % 2 ? "goto" : "gosub") << " l" << random() % labels << "\n";
        } else if (pick == 3 && label < labels) {
            source << "l" << label++ << ": stop\n";
        } else if (pick == 4 && !orgUsed && line > 40 && line < 60) {
            source << "org -"
                   << "0123456"[random() % 7] << ".0\n";
            orgUsed = true;
        } else {
            source << fillers[random() % 6] << "\n";
        }
    }
    while (label < labels) source << "l" << label++ << ": end\n";
    return source.str();
}

// How a program of RandomStatements uses memory.
enum class ProgramShape {
    RunsOn,    // one run from step 0 over the middle of memory, no org
    Gaps,      // several orgs, in both halves and near the middle
    ToTheEnd,  // ends exactly at the last step, -d.d
};

// One statement of every kind the language has, with labels, comments and
// branches to random labels (many of them into the other half), of about
// `steps` steps in all.
inline std::string RandomStatements(std::mt19937& random, ProgramShape shape, int steps) {
    const auto pick = [&random](int n) {
        return static_cast<int>(random() % static_cast<unsigned>(n));
    };
    constexpr std::string_view kDigits = "0123456789abcd";
    constexpr std::string_view kRegisters = "0123456789abcdef";
    const char* trig[] = {"sinx", "cosx", "tanx"};
    const char* conditions[] = {"if x<y", "if x=y", "if x>y", "if flag"};
    const char* registerOps[] = {"x->[", "y->[", "y<->[", "x<-["};
    const int labels = 24;
    std::ostringstream source;
    int placed = 0;
    int label = 0;
    int used = 0;  // steps pass 1 places, about
    int lastOrg = 0;
    while (used < steps) {
        if (shape == ProgramShape::Gaps && pick(25) == 0) {
            // An org a little further on, now and then right at the middle.
            int to = pick(3) == 0 ? 196 - pick(6) : used + 1 + pick(30);
            if (to < used || to <= lastOrg) to = used + 1 + pick(5);
            if (to >= steps) break;
            source << "org " << (to < 196 ? '+' : '-')
                   << kDigits[static_cast<size_t>((to % 196) / 14)] << '.'
                   << kDigits[static_cast<size_t>(to % 14)] << '\n';
            used = lastOrg = to;
            continue;
        }
        std::string line;
        if (label < labels && pick(6) == 0) line = "l" + std::to_string(label++) + ": ";
        int size = 1;
        switch (pick(12)) {
            case 0:
            case 1:
            case 2:
                line +=
                    std::string(pick(2) ? "goto" : "gosub") + " l" + std::to_string(pick(labels));
                size = 4;
                break;
            case 3:
                line += std::string(conditions[pick(4)]) + "\n" + (pick(3) ? "goto" : "gosub") +
                        " l" + std::to_string(pick(labels));
                size = 4;
                break;
            case 4: {
                std::string number = std::to_string(pick(100000));
                if (pick(2)) number += "." + std::to_string(pick(100));
                if (pick(3) == 0) number = "-" + number;
                if (pick(3) == 0)
                    number += "e" + std::string(pick(2) ? "-" : "") + std::to_string(pick(99));
                line += number;
                size = static_cast<int>(number.size());
                break;
            }
            case 5:
                line += std::string(registerOps[pick(4)]) + (pick(3) ? "" : "-") +
                        kRegisters[static_cast<size_t>(pick(16))] + "]";
                size = 3;
                break;
            case 6: {
                const char* forms[] = {"arc", "hyper", "arc ", "hyper ", "hyper arc "};
                const int form = pick(5);
                line += forms[form];
                if (form >= 2) line += trig[pick(3)];
                size = 3;
                break;
            }
            case 7:
                line +=
                    std::string(conditions[pick(4)]);  // a condition key with no branch after it
                break;
            case 8:
                line += pick(2) ? "0" : "end";
                break;
            default: {
                // Any key that a name alone writes.
                int key = pick(kKeyCount);
                while (key == 42 || key == 43 || key == 55 || key == 56 || key == kGoToKey)
                    key = pick(kKeyCount);
                line += std::string(KeyName[static_cast<size_t>(key)]);
                break;
            }
        }
        if (pick(4) == 0) line += " // note " + std::to_string(placed);
        source << line << '\n';
        used += size;
        ++placed;
    }
    // Every label is defined; a program of the last shape ends at -d.d.
    for (; label < labels; ++label) source << "l" << label << ": Stop\n";
    if (shape == ProgramShape::ToTheEnd) source << "org -d.d\nEnd\n";
    return source.str();
}

}  // namespace hp9100::test
