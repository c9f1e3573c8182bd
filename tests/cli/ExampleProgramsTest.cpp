// The programs of examples/, and those the README and the manual show, run
// on the simulator to what their own text says. An example states its runs
// in its header: "// keys: STATEMENTS" begins one, and each "// NAME=VALUE"
// after it is a line `--run FILE --keys STATEMENTS --values --registers`
// must print. A new example is tested by being there.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "FileTestSupport.h"
#include "InProcessRun.h"
#include "assembler/Assembler.h"
#include "calculator/Settings.h"
#include "text/Lines.h"

namespace hp9100 {
namespace {

using test::AsmRun;

constexpr int kRows = 14;  // registers 0-d of a page hold steps or a number

struct HeaderRun {
    std::string keys;
    std::vector<std::string> results;  // lines the run prints, "X=3.14159265359e+00"
};

struct Header {
    std::vector<HeaderRun> runs;
    std::string problem;  // empty when the header reads well
};

// The runs of the comment lines before a program's first statement.
Header ReadHeader(const std::vector<std::string>& lines) {
    static const std::regex kKeys(R"(//\s*keys:\s*(.+))");
    static const std::regex kResult(R"(//\s*((X|Y|Z|flag|counter|R[+-][0-9a-f])=\S+)\s*)");
    Header header;
    for (const std::string& line : lines) {
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        if (!line.starts_with("//")) break;
        std::smatch match;
        if (std::regex_match(line, match, kKeys)) {
            header.runs.push_back({match[1].str(), {}});
        } else if (std::regex_match(line, match, kResult)) {
            if (header.runs.empty()) {
                header.problem = "a result before its keys: " + line;
                return header;
            }
            header.runs.back().results.push_back(match[1].str());
        }
    }
    return header;
}

// For each of the 28 program registers (+0 to +d, then -0 to -d): whether it
// holds steps of the program.
std::array<bool, 2 * kRows> ProgramRows(const std::vector<std::string>& lines) {
    const AssemblyResult assembly = AssembleLines(lines);
    EXPECT_TRUE(assembly.ok()) << assembly.diagnostic.message;
    std::array<bool, 2 * kRows> rows{};
    for (size_t step = 0; step < assembly.codeList.size(); ++step)
        if (!assembly.codeList[step].IsBlank()) rows.at(step / kRows) = true;
    return rows;
}

bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// True when a run's output says it stopped by its own Stop or End.
bool StoppedByItself(const std::vector<std::string>& out) {
    return std::any_of(out.begin(), out.end(), [](const std::string& line) {
        return line.starts_with("stopped at ") && (line.find(" by Stop ") != std::string::npos ||
                                                   line.find(" by End ") != std::string::npos);
    });
}

// Runs FILE with KEYS: it must stop by its own Stop or End, print every line
// of `results`, and neither read nor run a register of its steps as a number
// nor leave a number in one.
void ExpectRun(const std::string& file, const std::string& keys,
               const std::vector<std::string>& results,
               const std::array<bool, 2 * kRows>& programRows) {
    SCOPED_TRACE("keys: " + keys);
    const AsmRun run = test::HpAsm({"--run", file, "--keys", keys, "--values", "--registers"});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    const std::vector<std::string> out = SplitLines(run.out);
    for (const std::string& result : results)
        EXPECT_TRUE(HasLine(out, result)) << result << " not in:\n" << run.out;
    EXPECT_TRUE(StoppedByItself(out)) << run.out;
    EXPECT_EQ(run.out.find(calc::RuleText(calc::Settings{}, calc::Rule::NumberLayout)),
              std::string::npos)
        << run.out;
    for (const std::string& line : out) {
        if (line.size() < 4 || line[0] != 'R' || line[3] != '=') continue;
        const int r = static_cast<int>(std::string_view("0123456789abcdef").find(line[2]));
        if (r < kRows) {
            EXPECT_FALSE(programRows.at(static_cast<size_t>((line[1] == '-' ? kRows : 0) + r)))
                << "a number over the program's own steps: " << line;
        }
    }
}

// Runs FILE with nothing keyed, as `--run FILE` or F8 on a program just
// opened: it must stop by its own Stop or End, not by an error. (Its data
// registers then hold blank steps, read as numbers where it expects input.)
void ExpectBareRunStops(const std::string& file) {
    const AsmRun run = test::HpAsm({"--run", file});
    EXPECT_EQ(run.status, 0) << "with nothing keyed:\n" << run.out << run.err;
    EXPECT_TRUE(StoppedByItself(SplitLines(run.out))) << run.out;
}

// A program as a file: every run of its header, which names X and Y, and a
// run with nothing keyed.
void ExpectProgramRuns(const std::string& file, bool headerRequired) {
    const std::vector<std::string> lines = SplitLines(test::ReadBytes(file));
    const Header header = ReadHeader(lines);
    EXPECT_EQ(header.problem, "");
    const std::array<bool, 2 * kRows> rows = ProgramRows(lines);
    if (header.runs.empty()) {
        EXPECT_FALSE(headerRequired) << "no '// keys:' line in the header";
        ExpectRun(file, "end; cont", {}, rows);
    }
    ExpectBareRunStops(file);
    for (const HeaderRun& run : header.runs) {
        const auto named = [&run](const char* prefix) {
            return std::any_of(run.results.begin(), run.results.end(),
                               [prefix](const std::string& r) { return r.starts_with(prefix); });
        };
        EXPECT_TRUE(named("X=") && named("Y=")) << "keys: " << run.keys << " say no X or Y";
        ExpectRun(file, run.keys, run.results, rows);
    }
}

TEST(ExamplePrograms, EachRunsToWhatItsHeaderSays) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(HP9100_EXAMPLES_DIR))
        if (entry.path().extension() == ".asm") files.push_back(entry.path());
    ASSERT_FALSE(files.empty()) << HP9100_EXAMPLES_DIR;
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.string());
        ExpectProgramRuns(file.string(), true);
    }
}

// The blocks of a Markdown file between ``` fences, with the fence line's
// language (empty for none).
struct Block {
    std::string language;
    std::vector<std::string> lines;
    size_t line;         // 1-based, of the opening fence
    std::string before;  // the last line of text before the fence
};

std::vector<Block> FencedBlocks(const std::string& file) {
    std::vector<Block> blocks;
    const std::vector<std::string> lines = SplitLines(test::ReadBytes(file));
    bool inside = false;
    std::string before;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].starts_with("```")) {
            if (!inside) blocks.push_back({lines[i].substr(3), {}, i + 1, before});
            inside = !inside;
        } else if (!inside && !lines[i].empty()) {
            before = lines[i];
        } else if (inside) {
            blocks.back().lines.push_back(lines[i]);
        }
    }
    EXPECT_FALSE(inside) << file << ": a block without its closing fence";
    return blocks;
}

// The words of a shell command line, "..." kept together.
std::vector<std::string> Words(const std::string& command) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    bool inWord = false;
    for (const char c : command) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (c == ' ' && !quoted) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}

// A block that begins with a comment line is a program: it assembles and
// runs as its header says (without one, END and CONT stop it), and after a
// line that ends "`examples/NAME.asm`:" it is that file whole. A block that
// begins "$ hp9100-asm --run" is a run shown with its output, which the run
// from the source folder prints exactly.
TEST(ExamplePrograms, TheDocumentsShowProgramsThatRun) {
    const std::string root = HP9100_SOURCE_DIR;
    test::TempDir dir;
    int transcripts = 0;
    for (const char* document : {"README.md", "doc/manual.md"}) {
        int programs = 0;
        for (const Block& block : FencedBlocks(root + "/" + document)) {
            if (block.lines.empty()) continue;
            SCOPED_TRACE(std::string(document) + ":" + std::to_string(block.line));
            const std::string& first = block.lines.front();
            if (block.language.empty() && first.starts_with("//")) {
                ++programs;
                std::string text;
                for (const std::string& line : block.lines) text += line + "\n";
                static const std::regex kNamed(R"(.*`(examples/[a-z_]+\.asm)`:)");
                std::smatch named;
                if (std::regex_match(block.before, named, kNamed)) {
                    EXPECT_EQ(text, test::ReadBytes(root + "/" + named[1].str()));
                }
                const std::string file = dir.File("block" + std::to_string(block.line) + ".asm");
                test::WriteBytes(file, text);
                ExpectProgramRuns(file, false);
            } else if (first.starts_with("$ hp9100-asm --run ")) {
                ++transcripts;
                std::vector<std::string> args = Words(first.substr(2));
                args.erase(args.begin());
                const AsmRun run = test::HpAsmIn(root, args);
                EXPECT_EQ(run.status, 0) << run.err;
                std::string shown;
                for (size_t i = 1; i < block.lines.size(); ++i) shown += block.lines[i] + "\n";
                EXPECT_EQ(run.out, shown);
            }
        }
        // Each begins with how a source looks.
        EXPECT_GE(programs, 1) << document;
    }
    EXPECT_GE(transcripts, 1);
}

// Every run the manual page shows in its examples runs as shown.
TEST(ExamplePrograms, TheManualPageRunsWhatItNames) {
    const std::string root = HP9100_SOURCE_DIR;
    int runs = 0;
    for (std::string line : SplitLines(test::ReadBytes(root + "/doc/hp9100-asm.1"))) {
        for (size_t at = line.find("\\-"); at != std::string::npos; at = line.find("\\-", at))
            line.erase(at, 1);
        if (!line.starts_with("hp9100-asm --run ")) continue;
        ++runs;
        SCOPED_TRACE(line);
        std::vector<std::string> args = Words(line);
        args.erase(args.begin());
        const AsmRun run = test::HpAsmIn(root, args);
        EXPECT_EQ(run.status, 0) << run.out << run.err;
    }
    EXPECT_GE(runs, 1);
}

}  // namespace
}  // namespace hp9100
