#include "assembler/LabelCheck.h"

#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "assembler/SourceColumns.h"
#include "text/TextHelpers.h"

namespace hp9100 {

std::string PrepareLine(std::string_view line) {
    return TidyText(StripCommentView(line), 2, false);
}

namespace {

// Word 0 of a prepared line, whose words are separated by single blanks.
std::string_view FirstWord(std::string_view prepared) {
    return prepared.substr(0, prepared.find(' '));
}

bool IsLabelCharacter(char ch) { return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z'); }

// A label word is bad when it is a lone ":", when its colon is not its last
// character, when its name holds anything but 0-9 and a-z, or when nothing
// follows it on the line.
bool IsBadLabel(const std::string& word, const std::string& prepared) {
    const size_t colon = word.find(':');
    if (word == ":" || colon != word.size() - 1) return true;
    for (size_t i = 0; i < colon; ++i)
        if (!IsLabelCharacter(word[i])) return true;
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
    if (static_cast<int>(word.size()) > maxLen + 1 || IsBadLabel(word, prepared))
        return DiagnosticCode::InvalidLabel;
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

LabelCheckResult CheckPreparedLabels(const std::vector<std::string>& preparedLines, int maxLen,
                                     bool checkDuplicates) {
    struct Definition {
        std::string word;  // the label with its colon
        int line;
    };
    std::vector<Definition> definitions;
    std::string word;
    for (size_t i = 0; i < preparedLines.size(); ++i) {
        const int line = static_cast<int>(i);
        if (const auto problem = LabelFormProblem(preparedLines[i], maxLen, word))
            return {line, *problem, DiagnosticMessage(*problem, word)};
        if (!word.empty()) definitions.push_back({word, line});
    }
    if (checkDuplicates) {
        // The first name, in line order, that is defined again is reported at
        // its second definition: with A, B, B, A the second A is reported.
        std::unordered_map<std::string_view, std::vector<int>> lines;
        for (const Definition& d : definitions) lines[d.word].push_back(d.line);
        for (const Definition& d : definitions) {
            const std::vector<int>& all = lines[d.word];
            if (all.size() > 1) {
                return {all[1], DiagnosticCode::DuplicatedLabel,
                        DiagnosticMessage(DiagnosticCode::DuplicatedLabel)};
            }
        }
    }
    return {};
}

std::vector<Diagnostic> LabelDiagnostics(const std::vector<std::string>& lines,
                                         const std::vector<std::string>& prepared, int maxLen) {
    std::vector<Diagnostic> diagnostics;
    std::unordered_set<std::string> defined;
    std::string word;
    for (size_t i = 0; i < prepared.size(); ++i) {
        const int line = static_cast<int>(i);
        if (const auto problem = LabelFormProblem(prepared[i], maxLen, word)) {
            diagnostics.push_back(LabelDiagnostic(*problem, line, lines.at(i), prepared[i]));
        } else if (!word.empty() && !defined.insert(word).second) {
            diagnostics.push_back(
                LabelDiagnostic(DiagnosticCode::DuplicatedLabel, line, lines.at(i), prepared[i]));
        }
    }
    return diagnostics;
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
