#include "TextWarnings.h"

#include "assembler/SourceColumns.h"
#include "text/TextHelpers.h"

namespace hp9100 {

namespace {

// A byte that continues a UTF-8 character rather than starting one.
bool IsContinuationByte(unsigned char ch) { return (ch & 0xC0) == 0x80; }

// A character that PrepareLine drops: a control character other than the
// tab (which separates words as a blank does), DEL, or any non-ASCII one.
bool IsDropped(unsigned char first) { return (first < 32 && first != '\t') || first >= 127; }

}  // namespace

std::vector<Diagnostic> UnreadTextWarnings(std::string_view line, int lineIndex) {
    std::vector<Diagnostic> warnings;
    const std::string_view statement = StripCommentView(line);
    int character = 0;
    int runStart = -1;
    for (const char c : statement) {
        const auto ch = static_cast<unsigned char>(c);
        if (IsContinuationByte(ch)) continue;
        if (IsDropped(ch)) {
            if (runStart < 0) runStart = character;
        } else if (runStart >= 0) {
            warnings.push_back(MakeDiagnostic(DiagnosticCode::CharacterNotRead, lineIndex, runStart,
                                              character - runStart));
            runStart = -1;
        }
        ++character;
    }
    if (runStart >= 0)
        warnings.push_back(MakeDiagnostic(DiagnosticCode::CharacterNotRead, lineIndex, runStart,
                                          character - runStart));

    // The line is cut at "//" when it holds one anywhere, else at "/b" or
    // "/B"; only a "//" comment reaches the listing.
    if (statement.size() < line.size() && line.find("//") == std::string_view::npos) {
        std::string_view comment = line.substr(statement.size());
        while (comment.back() == ' ' || comment.back() == '\t') comment.remove_suffix(1);
        warnings.push_back(MakeDiagnostic(DiagnosticCode::CommentLeftOut, lineIndex, character,
                                          CharacterCount(comment)));
    }
    return warnings;
}

}  // namespace hp9100
