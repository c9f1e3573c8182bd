#include "assembler/LabelCheck.h"

#include <optional>
#include <string_view>
#include <unordered_map>

#include "text/TextHelpers.h"

namespace hp9100 {

bool IsLabelName(std::string_view name, int maxLen) {
    if (name.empty() || static_cast<int>(name.size()) > maxLen) return false;
    for (const char ch : name)
        if (!((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z'))) return false;
    return true;
}

namespace {

// A label word (holding the line's one colon) is bad when its colon is not
// its last character, when its name is no label name, or when nothing
// follows it on the line.
bool IsBadLabel(std::string_view word, const ScannedLine& line, int maxLen) {
    if (word.back() != ':' || !IsLabelName(word.substr(0, word.size() - 1), maxLen)) return true;
    return line.words.size() == 1;
}

// The label problem of the form of one line, if any; `word` is set to word
// 0 when it is a label definition.
std::optional<DiagnosticCode> LabelFormProblem(const ScannedLine& line, int maxLen,
                                               std::string_view& word) {
    word = {};
    const int colons = CountChar(':', line.prepared);
    if (colons > 1) return DiagnosticCode::MultipleColons;
    if (colons == 0) return std::nullopt;
    const std::string_view first = line.Word(0);
    if (first.find(':') == std::string_view::npos) return std::nullopt;
    word = first;
    if (IsBadLabel(word, line, maxLen)) return DiagnosticCode::InvalidLabel;
    return std::nullopt;
}

struct LabelProblem {
    int line;
    DiagnosticCode code;
};

struct LabelScan {
    std::vector<LabelProblem> problems;  // in line order
    int reported = -1;  // the one the Assemble command reports (an index of problems), or -1
};

// Every label problem, and which of them the Assemble command reports: the
// first form problem in line order; when there is none, the second definition
// of the first name, in line order, that is defined again (with A, B, B, A,
// the second A).
LabelScan ScanLabels(const SourceScan& scan, int maxLen, bool checkDuplicates) {
    LabelScan result;
    int firstForm = -1;
    int duplicate = -1;
    int duplicateFirstLine = 0;
    std::unordered_map<std::string_view, int> firstDefinition;  // label word, with its colon
    std::string_view word;
    for (size_t i = 0; i < scan.size(); ++i) {
        const int line = static_cast<int>(i);
        if (const auto problem = LabelFormProblem(scan[i], maxLen, word)) {
            if (firstForm < 0) firstForm = static_cast<int>(result.problems.size());
            result.problems.push_back({line, *problem});
            continue;
        }
        if (word.empty() || !checkDuplicates) continue;
        const auto [first, added] = firstDefinition.try_emplace(word, line);
        if (added) continue;
        if (duplicate < 0 || first->second < duplicateFirstLine) {
            duplicate = static_cast<int>(result.problems.size());
            duplicateFirstLine = first->second;
        }
        result.problems.push_back({line, DiagnosticCode::DuplicatedLabel});
    }
    result.reported = firstForm >= 0 ? firstForm : duplicate;
    return result;
}

}  // namespace

LabelCheckResult CheckLabels(const std::vector<std::string>& sourceLines, int maxLen,
                             bool checkDuplicates) {
    return CheckScannedLabels(SourceScan(sourceLines), maxLen, checkDuplicates);
}

LabelCheckResult CheckScannedLabels(const SourceScan& scan, int maxLen, bool checkDuplicates) {
    const LabelScan labels = ScanLabels(scan, maxLen, checkDuplicates);
    if (labels.reported < 0) return {};
    const LabelProblem& problem = labels.problems[static_cast<size_t>(labels.reported)];
    return {problem.line, problem.code,
            DiagnosticMessage(problem.code, scan[static_cast<size_t>(problem.line)].Word(0))};
}

LabelProblems FindLabelProblems(const SourceScan& scan, int maxLen) {
    const LabelScan labels = ScanLabels(scan, maxLen, true);
    LabelProblems result;
    result.all.reserve(labels.problems.size());
    for (const LabelProblem& problem : labels.problems)
        result.all.push_back(
            LabelDiagnostic(problem.code, problem.line, scan[static_cast<size_t>(problem.line)]));
    result.reported = labels.reported;
    return result;
}

Diagnostic LabelDiagnostic(DiagnosticCode code, int index, const ScannedLine& line) {
    const std::string_view word = line.Word(0);
    const std::string_view prepared = line.prepared;
    // Of two colons, the second is the one too many.
    const size_t colon = prepared.find(':', prepared.find(':') + 1);
    const TextSpan span = code == DiagnosticCode::MultipleColons && colon != std::string_view::npos
                              ? line.SpanOf(prepared.substr(colon, 1))
                              : line.SpanOf(word);
    return MakeDiagnostic(code, index, span.column, span.length, word);
}

LabelNames::LabelNames(const std::vector<std::string>& lines) : LabelNames(SourceScan(lines)) {}

LabelNames::LabelNames(const SourceScan& scan) {
    for (size_t i = 0; i < scan.size(); ++i) {
        const std::string_view word = scan[i].Word(0);
        if (!word.empty() && word.back() == ':') names_.emplace(word.substr(0, word.size() - 1));
    }
}

bool LabelNames::LabelExists(std::string_view name) const {
    return names_.contains(AsciiLower(name));
}

bool LabelExists(const std::vector<std::string>& lines, std::string_view name) {
    return LabelNames(lines).LabelExists(name);
}

}  // namespace hp9100
