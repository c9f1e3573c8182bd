#include "assembler/LabelCheck.h"

#include <optional>
#include <unordered_map>

#include "assembler/SourceColumns.h"
#include "text/TextHelpers.h"

namespace hp9100 {

std::string PrepareLine(std::string_view line) {
    return TidyText(StripCommentView(line), 2, false);
}

bool IsLabelName(std::string_view name, int maxLen) {
    if (name.empty() || static_cast<int>(name.size()) > maxLen) return false;
    for (const char ch : name)
        if (!((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z'))) return false;
    return true;
}

namespace {

// Word 0 of a prepared line, whose words are separated by single blanks.
std::string_view FirstWord(std::string_view prepared) {
    return prepared.substr(0, prepared.find(' '));
}

// A label word (holding the line's one colon) is bad when its colon is not
// its last character, when its name is no label name, or when nothing
// follows it on the line.
bool IsBadLabel(const std::string& word, const std::string& prepared, int maxLen) {
    if (word.back() != ':' ||
        !IsLabelName(std::string_view(word).substr(0, word.size() - 1), maxLen))
        return true;
    // A prepared line has no trailing blank: anything after the word is a statement.
    return prepared.size() == word.size();
}

// The label problem of the form of one prepared line, if any; `word` is set
// to word 0 when it is a label definition.
std::optional<DiagnosticCode> LabelFormProblem(const std::string& prepared, int maxLen,
                                               std::string& word) {
    word.clear();
    if (CountChar(':', prepared) > 1) return DiagnosticCode::MultipleColons;
    if (prepared.find(':') == std::string::npos) return std::nullopt;
    word = GetWord(prepared, 0);
    if (word.find(':') == std::string::npos) {
        word.clear();
        return std::nullopt;
    }
    if (IsBadLabel(word, prepared, maxLen)) return DiagnosticCode::InvalidLabel;
    return std::nullopt;
}

}  // namespace

LabelCheckResult CheckLabels(const std::vector<std::string>& sourceLines, int maxLen,
                             bool checkDuplicates) {
    std::vector<std::string> prepared;
    prepared.reserve(sourceLines.size());
    for (const std::string& line : sourceLines) prepared.push_back(PrepareLine(line));
    return CheckPreparedLabels(prepared, maxLen, checkDuplicates);
}

namespace {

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
LabelScan ScanLabels(const std::vector<std::string>& preparedLines, int maxLen,
                     bool checkDuplicates) {
    LabelScan scan;
    int firstForm = -1;
    int duplicate = -1;
    int duplicateFirstLine = 0;
    std::unordered_map<std::string, int> firstDefinition;  // label word, with its colon
    std::string word;
    for (size_t i = 0; i < preparedLines.size(); ++i) {
        const int line = static_cast<int>(i);
        if (const auto problem = LabelFormProblem(preparedLines[i], maxLen, word)) {
            if (firstForm < 0) firstForm = static_cast<int>(scan.problems.size());
            scan.problems.push_back({line, *problem});
            continue;
        }
        if (word.empty() || !checkDuplicates) continue;
        const auto [first, added] = firstDefinition.try_emplace(word, line);
        if (added) continue;
        if (duplicate < 0 || first->second < duplicateFirstLine) {
            duplicate = static_cast<int>(scan.problems.size());
            duplicateFirstLine = first->second;
        }
        scan.problems.push_back({line, DiagnosticCode::DuplicatedLabel});
    }
    scan.reported = firstForm >= 0 ? firstForm : duplicate;
    return scan;
}

}  // namespace

LabelCheckResult CheckPreparedLabels(const std::vector<std::string>& preparedLines, int maxLen,
                                     bool checkDuplicates) {
    const LabelScan scan = ScanLabels(preparedLines, maxLen, checkDuplicates);
    if (scan.reported < 0) return {};
    const LabelProblem& problem = scan.problems[static_cast<size_t>(scan.reported)];
    return {problem.line, problem.code,
            DiagnosticMessage(problem.code,
                              FirstWord(preparedLines[static_cast<size_t>(problem.line)]))};
}

LabelProblems FindLabelProblems(const std::vector<std::string>& lines,
                                const std::vector<std::string>& prepared, int maxLen) {
    const LabelScan scan = ScanLabels(prepared, maxLen, true);
    LabelProblems result;
    result.all.reserve(scan.problems.size());
    for (const LabelProblem& problem : scan.problems) {
        const size_t i = static_cast<size_t>(problem.line);
        result.all.push_back(LabelDiagnostic(problem.code, problem.line, lines.at(i), prepared[i]));
    }
    result.reported = scan.reported;
    return result;
}

Diagnostic LabelDiagnostic(DiagnosticCode code, int index, std::string_view line,
                           std::string_view prepared) {
    const std::string_view word = FirstWord(prepared);
    // Of two colons, the second is the one too many.
    const size_t colon = prepared.find(':', prepared.find(':') + 1);
    const TextSpan span = code == DiagnosticCode::MultipleColons && colon != std::string_view::npos
                              ? SpanInLine(line, colon, 1)
                              : SpanInLine(line, 0, word.size());
    return MakeDiagnostic(code, index, span.column, span.length, word);
}

LabelNames::LabelNames(const std::vector<std::string>& lines, bool prepared) {
    for (const std::string& line : lines) {
        const std::string preparedLine = prepared ? std::string() : PrepareLine(line);
        const std::string_view word = FirstWord(prepared ? line : preparedLine);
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
