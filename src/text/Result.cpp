#include "text/Result.h"

#include <cstring>

#include "text/QuotedName.h"
#include "text/SourceText.h"

namespace hp9100 {

namespace {

// "16 MiB", "512 KiB" or "1000 bytes": the limit as a person would say it.
std::string SizeText(std::size_t bytes) {
    constexpr std::size_t kKiB = 1024;
    if (bytes >= kKiB * kKiB && bytes % (kKiB * kKiB) == 0)
        return std::to_string(bytes / (kKiB * kKiB)) + " MiB";
    if (bytes >= kKiB && bytes % kKiB == 0) return std::to_string(bytes / kKiB) + " KiB";
    return std::to_string(bytes) + " bytes";
}

std::string CodeText(const Failure& failure) {
    switch (failure.code) {
        case FailureCode::Missing:
            return "no such file";
        case FailureCode::IsFolder:
            return "is a directory";
        case FailureCode::NotRegular:
            return "not a regular file";
        case FailureCode::TooLarge:
            return "too large (more than " + SizeText(failure.limit) + ")";
        case FailureCode::CannotOpen:
            return std::string("cannot open the file: ") + std::strerror(failure.error);
        case FailureCode::CannotRead:
            return std::string("cannot read the file: ") + std::strerror(failure.error);
        case FailureCode::LineTooLong:
            return "line " + std::to_string(failure.line) + " is longer than " +
                   std::to_string(kMaxSourceLineLength) + " characters";
        case FailureCode::NotContainer:
            return "not a card file or recent-files store (no lines to read)";
        case FailureCode::IsSource:
            return "it is the source file itself";
        case FailureCode::FileNotWritable:
            return "the file may not be written";
        case FailureCode::FolderTakesNoNewFile:
            return "the folder does not allow new files; save under another name";
        case FailureCode::Unstorable:
            return "the text holds characters the file cannot store";
        case FailureCode::ContentTooLarge:
            return "the text is too large for the file";
        case FailureCode::CannotKeepAccess:
            return "the file may be written but not read, so no copy of it can be kept while it "
                   "is written, and a new file could not keep its owner, links or access rules";
        case FailureCode::OthersFileInStickyFolder:
            return "the folder lets only the file's owner replace it";
        case FailureCode::NotAttempted:
            return "not written, since another file made with it could not be written";
        case FailureCode::System:
            return std::strerror(failure.error);
    }
    return {};
}

}  // namespace

std::string FailureReason(const Failure& failure) {
    std::string reason = CodeText(failure);
    if (!failure.keptCopy.empty())
        reason += "; the old text is kept in " + QuotedName(failure.keptCopy);
    return reason;
}

}  // namespace hp9100
