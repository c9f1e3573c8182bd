// The label check that runs before any step is placed, and the test that a
// branch target is defined.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace hp9100 {

// A source line as the assembler reads it: comment cut, printable ASCII,
// single blanks, small letters.
std::string PrepareLine(std::string_view line);

struct LabelCheckResult {
    int line = -1;        // -1 when every label is good, else the line to select
    std::string message;  // the text shown to the user, as it stands
};

// Checks the form and length of every label and, when asked, that none is
// defined twice. The first problem ends the check.
LabelCheckResult CheckLabels(const std::vector<std::string>& sourceLines, int maxLen,
                             bool checkDuplicates);
// The same check over lines already prepared with PrepareLine.
LabelCheckResult CheckPreparedLabels(const std::vector<std::string>& preparedLines, int maxLen,
                                     bool checkDuplicates);

// The label names that the lines define (first word ending with ":", colon dropped).
class LabelNames {
public:
    // `prepared` tells that the lines went through PrepareLine already.
    explicit LabelNames(const std::vector<std::string>& lines, bool prepared = false);
    // True when some line defines `name` (compared in small letters, exactly).
    bool LabelExists(std::string_view name) const;

private:
    std::unordered_set<std::string> names_;
};

// True when some line of `lines` defines the label `name`.
bool LabelExists(const std::vector<std::string>& lines, std::string_view name);

}  // namespace hp9100
