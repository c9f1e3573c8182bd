#include "import/ProgramFile.h"

#include <string>
#include <vector>

#include "assembler/ImageDecoding.h"
#include "export/ScrambledTextFile.h"
#include "import/CardFileReader.h"
#include "import/ListingReader.h"
#include "text/Lines.h"

namespace hp9100 {

namespace {

ProgramFile Unknown(const std::string& detail) {
    ProgramFile file;
    file.problem = ImportDiagnostic(DiagnosticCode::ImportUnknownFile, -1, detail);
    return file;
}

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

}  // namespace

ProgramFile ReadProgramFile(std::string_view bytes) {
    std::vector<std::string> lines;
    if (DecodeScrambledList(bytes, lines)) {
        if (LooksLikeMarkedCards(lines)) return ReadMarkedCardLines(lines);
        if (LooksLikeCardFile(lines)) return ReadCardFileLines(lines);
        return Unknown(" (a container file of another kind, such as card names or recent files)");
    }
    // Listing files are UTF-8 without a mark; one saved again by an editor
    // may have gained one.
    if (bytes.starts_with(kUtf8Mark)) bytes.remove_prefix(kUtf8Mark.size());
    lines = SplitLines(bytes);
    // The listing of a program without steps is empty, and so is its digest.
    if (lines.empty()) return ProgramFile{};
    if (LooksLikeDigest(lines.front())) return ReadDigestLines(lines);
    if (LooksLikeListing(lines.front())) return ReadListingLines(lines);
    return Unknown("");
}

ImportResult ImportProgramFile(std::string_view bytes) {
    const ProgramFile file = ReadProgramFile(bytes);
    if (file.problem) return {{}, {*file.problem}};
    return DisassembleProgram(file.image);
}

}  // namespace hp9100
