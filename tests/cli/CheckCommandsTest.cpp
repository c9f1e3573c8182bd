// hp9100-asm --check and --map, run in-process through the command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "../export/ExportTestSupport.h"
#include "InProcessRun.h"

namespace hp9100 {
namespace {

namespace fs = std::filesystem;

using test::AsmRun;
using test::HpAsmIn;

// Every NAME.asm of tests/data/check beside the NAME.err that --check must
// print for it (scripts/refresh-check-goldens.sh writes them). Each runs on a
// copy in a folder of its own, so that a file written would show.
TEST(CheckCommand, PrintsTheGoldenDiagnosticsOfEverySource) {
    std::vector<fs::path> sources;
    for (const auto& entry : fs::directory_iterator(HP9100_CHECK_DATA))
        if (entry.path().extension() == ".asm") sources.push_back(entry.path());
    std::sort(sources.begin(), sources.end());
    ASSERT_FALSE(sources.empty()) << "no sources in " << HP9100_CHECK_DATA;

    for (const fs::path& source : sources) {
        const std::string name = source.filename().string();
        SCOPED_TRACE(name);
        fs::path golden = source;
        golden.replace_extension(".err");
        ASSERT_TRUE(fs::exists(golden)) << "run scripts/refresh-check-goldens.sh";
        const std::string expected = test::ReadBytes(golden.string());

        test::TempDir dir;
        fs::copy_file(source, dir.File(name));
        const AsmRun run = HpAsmIn(dir.File(""), {"--check", name});
        EXPECT_EQ(run.err, expected);
        EXPECT_EQ(run.out, "");
        // Warnings alone leave the exit status 0.
        EXPECT_EQ(run.status, expected.find(": error: ") == std::string::npos ? 0 : 1);
        EXPECT_EQ(dir.Names(), std::vector<std::string>{name});
    }
}

TEST(CheckCommand, GoesOnAfterAFileItCannotRead) {
    test::TempDir dir;
    test::WriteBytes(dir.File("good.asm"), "stop\n");
    test::WriteBytes(dir.File("bad.asm"), "stop\n\tStop  now\ngoto x\n");
    const AsmRun run = HpAsmIn(dir.File(""), {"--check", "bad.asm", "missing.asm", "good.asm"});
    EXPECT_EQ(run.status, 2);  // the unreadable file weighs more than the problems
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "bad.asm:2:2: error: Invalid instruction\n"
              "bad.asm:3:6: error: Missing target for label\n"
              "hp9100-asm: missing.asm: no such file\n");
    EXPECT_EQ(HpAsmIn(dir.File(""), {"--check", "good.asm"}).status, 0);
}

TEST(MapCommand, PrintsTheFirstAddressOfEveryLineThatBecameSteps) {
    test::TempDir dir;
    test::WriteBytes(dir.File("calls.asm"),
                     "// calls across the middle\n"
                     "goto far\n"   // GoTo, "-", row, column: +0.0 to +0.3
                     "if x<y\n"     // +0.4
                     "gosub far\n"  // Sub Return, "-", row, column
                     "org -1.2\n"
                     "far: 12\n");
    test::WriteBytes(dir.File("bad.asm"), "stop\nstop now\n");
    const AsmRun run = HpAsmIn(dir.File(""), {"--map", "calls.asm", "bad.asm"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              "calls.asm:2: +0.0\n"
              "calls.asm:3: +0.4\n"
              "calls.asm:4: +0.5\n"
              "calls.asm:6: -1.2\n");
    // A source that does not assemble gets its problems, and no addresses.
    EXPECT_EQ(run.err, "bad.asm:2:1: error: Invalid instruction\n");
    EXPECT_EQ(dir.Names().size(), 2u);
}

TEST(CheckCommand, HelpListsBothCommands) {
    const AsmRun help = HpAsmIn(fs::current_path().string(), {"--help"});
    EXPECT_NE(help.out.find("  hp9100-asm --check FILE.asm...\n"), std::string::npos);
    EXPECT_NE(help.out.find("  hp9100-asm --map FILE.asm...\n"), std::string::npos);
    EXPECT_EQ(HpAsmIn(fs::current_path().string(), {"--check"}).err,
              "hp9100-asm: --check needs a file (try 'hp9100-asm --help')\n");
}

}  // namespace
}  // namespace hp9100
