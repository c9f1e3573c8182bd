// Export, import, assemble, export again: every file the system writes
// comes back to the same card files, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "../core/RandomPrograms.h"
#include "assembler/Assembler.h"
#include "assembler/Listing.h"
#include "export/CardFiles.h"
#include "export/ScrambledTextFile.h"
#include "import/ProgramFile.h"
#include "text/FileIO.h"
#include "text/Lines.h"

namespace hp9100 {
namespace {

// The bytes of every file an assembly and an export write, as the writers
// make them.
struct Files {
    // Written fills these by position, and all four are strings, so a changed order would still
    // compile and compare the wrong files.
    std::string card, marked, listing, digest;
};

// Written puts these names into the files on both sides of a comparison. Names read by the import
// are not used, so equal card files speak for the codes and not for the names.
CardNamesData Names() {
    CardNamesData data;
    data.cardA = {"PROGRAM", false};
    data.cardB = {"DATA \xC3\xA9", false};
    data.cardBProtect = true;
    data.name = {"Random", false};
    data.title = {"A round trip", false};
    data.date = {"01/02/1972", false};
    return data;
}

Files Written(const AssemblyResult& result) {
    // Both card formats are made from the same codes; the listing and the digest come straight
    // from the assembly.
    const std::vector<std::string> codes = ProgramKeyCodes(result.codeList);
    return {ScrambledBytes(CardFileLines(Names(), codes)).value(),
            ScrambledBytes(MarkedCardFileLines(Names(), codes)).value(), JoinCrLf(result.listList),
            JoinCrLf(result.digestLines)};
}

// Everything but the "0" steps at the end, which marked cards cannot tell
// from their padding.
std::vector<std::string> WithoutTrailingZeros(std::vector<std::string> codes) {
    while (!codes.empty() && codes.back() == "0") codes.pop_back();
    return codes;
}

// All rounds draw from one generator passed by reference, so changing what one round draws changes
// the programs of the rounds after it.
std::string RandomSource(std::mt19937& random, int round) {
    switch (round % 4) {
        case 0:
            return test::RandomProgram(random);
        case 1:
            // Gives 250 to 389 statements, so the lengths of these programs vary from round to
            // round.
            return test::RandomStatements(random, test::ProgramShape::RunsOn,
                                          250 + static_cast<int>(random() % 140));
        case 2:
            return test::RandomStatements(random, test::ProgramShape::Gaps, 300);
        default:
            return test::RandomStatements(random, test::ProgramShape::ToTheEnd, 280);
    }
}

TEST(RoundTrip, EveryFileComesBackToTheSameCardFiles) {
    std::mt19937 random(1971);
    int compared = 0, exactThroughMarkedCards = 0;
    for (int round = 0; round < 400; ++round) {
        const std::string source = RandomSource(random, round);
        const AssemblyResult original = AssembleLines(SplitLines(source));
        // A program without steps is left out as well, because its files hold no program and their
        // import is refused.
        if (!original.ok() || original.codeList.empty()) continue;
        ++compared;
        const Files before = Written(original);
        // The first element is spelled out as a std::pair to give the list its type; the braces
        // after it could not be deduced alone.
        for (const auto& [kind, bytes] : {std::pair{"card file", before.card},
                                          {"marked cards", before.marked},
                                          {"listing", before.listing},
                                          {"digest", before.digest}}) {
            SCOPED_TRACE(std::string(kind) + " of\n" + source);
            const ImportResult imported = ImportProgramFile(bytes);
            ASSERT_TRUE(imported.ok()) << imported.diagnostics.front().message;
            const AssemblyResult again = AssembleLines(imported.lines);
            ASSERT_TRUE(again.ok()) << again.diagnostic.message;
            const Files after = Written(again);
            // The marked cards must agree for each of the four kinds, even for marked cards
            // themselves: zeros lost at the end are written again as padding.
            EXPECT_EQ(after.marked, before.marked);
            // kind is a C string, so it is made a std::string to compare the text and not the
            // pointer.
            if (std::string(kind) != "marked cards") {
                EXPECT_EQ(after.card, before.card);
                EXPECT_EQ(after.digest, before.digest);
            } else if (after.card == before.card) {
                // Counts the programs that marked cards bring back exactly, for the bound at the
                // end of the test.
                ++exactThroughMarkedCards;
            } else {
                // Marked cards lose or gain "0" steps at the end only.
                EXPECT_EQ(WithoutTrailingZeros(ProgramKeyCodes(again.codeList)),
                          WithoutTrailingZeros(ProgramKeyCodes(original.codeList)));
            }
            // The listing brings back its labels and comments as well.
            if (std::string(kind) == "listing") {
                EXPECT_EQ(after.listing, before.listing);
            }
            // A failed EXPECT does not leave the loop, so this stops at the first program that
            // fails instead of repeating the report for hundreds more.
            if (HasFailure()) return;
        }
    }
    EXPECT_GT(compared, 300);
    // Without this bound a reader that dropped or added zeros in nearly every program would still
    // pass the looser comparison above.
    EXPECT_GT(exactThroughMarkedCards, compared / 2);
}

// A program whose last steps are "0" keys that a branch reaches comes back
// whole from marked cards, though their rows pad with "0".
TEST(RoundTrip, MarkedCardsKeepTheZeroStepsABranchReaches) {
    struct Row {
        const char* source;
        size_t padding;  // "0" steps at the end that nothing reaches: lost in the padding
    };
    // In the first row the gosub takes steps 1 to 4 and End step 5, so x is the "0" at step 6, the
    // last one, and nothing is lost. In the last row z is step 3 and the second "0", at step 4, is
    // reached by no branch, so one step goes.
    const std::array rows = {
        Row{"        1\n        gosub x\n        end\nx:      0\n", 0},
        Row{"        if x=y\n        goto last\n        stop\nlast:   0\n", 0},
        Row{"        goto far\n        org -0.0\nfar:    0\n", 0},
        Row{"        goto z\nz:      0\n        0\n", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.source);
        const AssemblyResult original = AssembleLines(SplitLines(row.source));
        ASSERT_TRUE(original.ok()) << original.diagnostic.message;
        const ImportResult imported = ImportProgramFile(Written(original).marked);
        ASSERT_TRUE(imported.ok()) << imported.diagnostics.front().message;
        const AssemblyResult again = AssembleLines(imported.lines);
        ASSERT_TRUE(again.ok()) << again.diagnostic.message;
        std::vector<std::string> expected = ProgramKeyCodes(original.codeList);
        // Takes the lost zeros off the end of the original: the last row's 5 codes become 4.
        expected.resize(expected.size() - row.padding);
        EXPECT_EQ(ProgramKeyCodes(again.codeList), expected);
    }
}

// The card files beside the samples are those of their sources.
TEST(RoundTrip, TheSampleCardFilesHoldTheirPrograms) {
    int samples = 0;
    for (const auto& entry : std::filesystem::directory_iterator(HP9100_EXAMPLES_DIR)) {
        // Each .mcf file stands for one sample; the .asm source and the .ocf file are found by
        // changing its extension and must lie beside it.
        if (entry.path().extension() != ".mcf") continue;
        ++samples;
        std::filesystem::path source = entry.path();
        source.replace_extension(".asm");
        SCOPED_TRACE(source.string());
        // The source is assembled afresh, so a change in the assembler that alters a sample's
        // codes shows up here against the stored card files.
        const AssemblyResult original = AssembleLines(SplitLines(
            ReadFileBounded(source.string(), kMaxSourceBytes, FileKinds::RegularOnly).value()));
        ASSERT_TRUE(original.ok());
        for (const char* extension : {".mcf", ".ocf"}) {
            std::filesystem::path card = entry.path();
            card.replace_extension(extension);
            const ImportResult imported = ImportProgramFile(
                ReadFileBounded(card.string(), kMaxSourceBytes, FileKinds::RegularOnly).value());
            ASSERT_TRUE(imported.ok()) << card;
            EXPECT_EQ(ProgramKeyCodes(AssembleLines(imported.lines).codeList),
                      ProgramKeyCodes(original.codeList))
                << card;
        }
    }
    // Without a single sample the loop would check nothing and the test would pass.
    EXPECT_GE(samples, 1);
}

}  // namespace
}  // namespace hp9100
