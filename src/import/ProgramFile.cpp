#include "import/ProgramFile.h"

#include <string>
#include <vector>

#include "assembler/ImageDecoding.h"
#include "export/ScrambledTextFile.h"
#include "import/CardFileReader.h"
#include "import/ListingReader.h"
#include "text/Lines.h"
#include "text/SourceDecoding.h"

namespace hp9100 {

namespace {

ProgramFile Unknown(const std::string& detail) {
    ProgramFile file;
    file.problem = ImportDiagnostic(DiagnosticCode::ImportUnknownFile, -1, detail);
    return file;
}

}  // namespace

ProgramFile ReadProgramFile(std::string_view bytes) {
    std::vector<std::string> lines;
    if (DecodeScrambledList(bytes, lines)) {
        if (LooksLikeMarkedCards(lines)) return ReadMarkedCardLines(lines);
        if (LooksLikeCardFile(lines)) return ReadCardFileLines(lines);
        return Unknown(" (a container file of another kind, such as card names or recent files)");
    }
    // Listing files are UTF-8 without a mark; one saved again by an editor
    // may have gained a mark or another encoding. They are decoded as a
    // source file is, so a comment that is no longer UTF-8 cannot put bytes
    // into the imported source that would read back as other characters.
    lines = SplitLines(DecodeSourceBytes(bytes).text);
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
