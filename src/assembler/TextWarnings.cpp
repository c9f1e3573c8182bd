#include "TextWarnings.h"

namespace hp9100 {

std::vector<Diagnostic> UnreadTextWarnings(const ScannedLine& line, int lineIndex) {
    std::vector<Diagnostic> warnings;
    for (const TextSpan& run : line.unread)
        warnings.push_back(
            MakeDiagnostic(DiagnosticCode::CharacterNotRead, lineIndex, run.column, run.length));

    // Only a "//" comment reaches the listing.
    std::string_view comment = line.Comment();
    if (!comment.empty() && line.ListedComment().empty()) {
        while (comment.back() == ' ' || comment.back() == '\t') comment.remove_suffix(1);
        warnings.push_back(MakeDiagnostic(DiagnosticCode::CommentLeftOut, lineIndex,
                                          line.commentColumn, CharacterCount(comment)));
    }
    return warnings;
}

}  // namespace hp9100
