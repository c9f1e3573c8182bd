// The label check that runs before any step is placed, and the test that a
// branch target is defined.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "assembler/Diagnostics.h"
#include "assembler/SourceScanner.h"

namespace hp9100 {

// The labels' longest name.
inline constexpr int kMaxLabelLength = 8;

// True when `name` (small letters, no colon) is a name the label check
// accepts: one to `maxLen` letters and digits.
bool IsLabelName(std::string_view name, int maxLen = kMaxLabelLength);

struct LabelCheckResult {
    int line = -1;  // -1 when every label is good, else the line to select
    DiagnosticCode code = DiagnosticCode::InvalidLabel;  // what is wrong, when line >= 0
    std::string message;                                 // the text shown to the user, as it stands
};

// Checks the form and length of every label and, when asked, that none is
// defined twice. The first problem ends the check.
LabelCheckResult CheckLabels(const std::vector<std::string>& sourceLines, int maxLen,
                             bool checkDuplicates);
// The same check over the words of a scanned source.
LabelCheckResult CheckScannedLabels(const SourceScan& scan, int maxLen, bool checkDuplicates);

struct LabelProblems {
    std::vector<Diagnostic> all;  // in line order
    int reported = -1;            // the index in `all` of the one CheckLabels reports, or -1
};

// Every label problem, where the check above stops at the first: each line
// whose label breaks the form rules, and every later definition of a name
// defined before (duplicates always checked).
LabelProblems FindLabelProblems(const SourceScan& scan, int maxLen);

// The diagnostic of a label problem `code` on line `index`, pointing at the
// second colon (MultipleColons) or at the label word.
Diagnostic LabelDiagnostic(DiagnosticCode code, int index, const ScannedLine& line);

// The label names that the lines define (first word ending with ":", colon dropped).
class LabelNames {
public:
    LabelNames() = default;
    explicit LabelNames(const std::vector<std::string>& lines);
    explicit LabelNames(const SourceScan& scan);
    // True when some line defines `name` (compared in small letters, exactly).
    bool LabelExists(std::string_view name) const;

private:
    std::unordered_set<std::string> names_;
};

// True when some line of `lines` defines the label `name`.
bool LabelExists(const std::vector<std::string>& lines, std::string_view name);

}  // namespace hp9100
