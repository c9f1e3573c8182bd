#include "assembler/Listing.h"

#include <stdexcept>

#include "assembler/KeyTable.h"
#include "assembler/StepAddress.h"
#include "text/FileIO.h"
#include "text/TextHelpers.h"

namespace hp9100 {

std::string GetKeyName(int code, std::string_view sourceText) {
    // "Hyper" and "X<-[]" share code 55; the source word tells them apart.
    if (code == kHyperCode)
        return std::string(AsciiLower(sourceText).starts_with("hy") ? KeyName[kHyperKey]
                                                                    : KeyName[56]);
    for (size_t i = 0; i < KeyCode.size(); ++i)
        if (KeyCode[i] == code) return std::string(KeyName[i]);
    return {};
}

void BuildListing(CodeList& codeList, std::vector<std::string>& listList) {
    while (!codeList.empty() && codeList.back().IsBlank()) codeList.pop_back();
    listList.reserve(listList.size() + codeList.size());
    for (size_t i = 0; i < codeList.size(); ++i) {
        const CodeCell& cell = codeList[i];
        const int code = KeyCodeValue(cell);
        if (code < 0)
            throw std::logic_error("Step " + StepAddressText(static_cast<int>(i)) +
                                   " has no key code");
        std::string line = PadRight(StepAddressText(static_cast<int>(i)), 7);
        line += PadRight(cell.Label, 8);
        line += PadRight(OctalText(code, 2), 4);
        if (code == kGoToCode) {
            line += GetKeyName(kGoToCode, "") + " ";
            line += PadRight(cell.Target, 10);
        } else {
            line += PadRight(GetKeyName(code, cell.SourceText), 15);
        }
        line = PadRight(line, 40) + cell.Comment;
        listList.push_back(std::move(line));
    }
}

std::vector<std::string> DigestLines(const std::vector<std::string>& listList) {
    std::vector<std::string> digest;
    digest.reserve(listList.size());
    for (const std::string& line : listList) {
        const std::string padded = PadRight(line, 17);
        digest.push_back(padded.substr(0, 4) + " " + padded.substr(15, 2));
    }
    return digest;
}

std::string ReplaceExtension(const std::string& path, std::string_view extension) {
    const size_t nameStart = path.find_last_of('/') == std::string::npos
                                 ? 0
                                 : path.find_last_of('/') + 1;
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || dot < nameStart) return path + std::string(extension);
    return path.substr(0, dot) + std::string(extension);
}

void WriteListingFiles(const std::string& sFileName, const std::vector<std::string>& listList) {
    if (!FileExists(sFileName)) return;
    // Failures are silent: the assembly still succeeded and the listing is shown.
    WriteFileAtomically(ReplaceExtension(sFileName, ".lst"), JoinCrLf(listList));
    WriteFileAtomically(ReplaceExtension(sFileName, ".txt"), JoinCrLf(DigestLines(listList)));
}

}  // namespace hp9100
