// Arbitrary names files read into the card-names dialog's values. The input
// is the file's plain content; it is masked as the container masks it, so the
// fuzzer can work on lines rather than on masked bytes (a one-to-one change:
// every names file is still reachable). Beyond the sanitizers' checks: the
// placeholders must end settled, the OK checks must run, and the values must
// survive being stored and read back.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "export/CardFiles.h"
#include "export/CardNames.h"
#include "export/CardNamesCheck.h"
#include "export/ScrambledTextFile.h"
#include "text/TextHelpers.h"

namespace {

namespace fs = std::filesystem;

const fs::path& ScratchDir() {
    static const hp9100::fuzz::ScratchFolder folder("cardnames");
    return folder.path;
}

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "fuzz_cardnames: %s\n", what);
    std::abort();
}

void CheckSettled(const hp9100::CardText& field) {
    if (field.text.empty()) Fail("an empty text after the placeholder pass");
    if (field.placeholder && hp9100::AsciiLower(field.text) != "optional")
        Fail("a placeholder that is not the word Optional");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string source = (ScratchDir() / "prog.asm").string();
    {
        std::string bytes(reinterpret_cast<const char*>(data), size);
        for (char& c : bytes)
            c = static_cast<char>(static_cast<unsigned char>(c) ^ hp9100::kScrambleMask);
        std::ofstream out(ScratchDir() / "prog.cdf", std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    hp9100::CardNamesData values;
    values.date.text = "05/03/2024";
    // Any bytes may stand in the names file; a damaged one still settles the
    // placeholders, so its failure needs no look here.
    static_cast<void>(hp9100::LoadCardNames(values, source));
    for (const hp9100::CardText* field :
         {&values.cardA, &values.cardB, &values.name, &values.title, &values.date})
        CheckSettled(*field);

    // What the dialog stores and shows at the next export is what it has now.
    const std::string copy = (ScratchDir() / "copy.asm").string();
    // A value the names file cannot store is refused; the old file then stays.
    static_cast<void>(hp9100::SaveCardNames(values, copy));
    hp9100::CardNamesData reread;
    reread.date.text = "05/03/2024";
    if (!hp9100::LoadCardNames(reread, copy).ok()) Fail("a stored names file does not read back");
    // The grey look of the date is not stored: a date stored as the word
    // Optional comes back in the normal colour, and no writer asks for it.
    reread.date.placeholder = values.date.placeholder;
    if (!(reread == values)) Fail("the values did not survive the names file");

    // OK over them, and the card lines they would give.
    hp9100::CardNamesData checked = values;
    if (!hp9100::CleanAndCheckCardNames(checked)) {
        const std::vector<std::string> program(30, "36");
        if (hp9100::CardFileLines(checked, program).size() != 34) Fail("card file lines");
        if (hp9100::MarkedCardFileLines(checked, program).size() != 7) Fail("marked card lines");
    }
    return 0;
}
