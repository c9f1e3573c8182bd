// Arbitrary bytes as an editor's text, assembled. Beyond the sanitizers'
// checks: a failure must carry one of the assembler's own messages, and a
// success must be a program the calculator can run, every branch reaching
// its label.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "assembler/Assembler.h"
#include "assembler/KeyTable.h"
#include "assembler/StatementTranslation.h"
#include "assembler/StepAddress.h"
#include "text/Lines.h"

namespace {

using hp9100::AssemblyResult;
using hp9100::AssemblyStatus;
using hp9100::CodeCell;

constexpr std::array<std::string_view, 18> kRunMessages = {
    "Invalid ORG directive",
    "Invalid ORG directive - Outside memory space",
    "Invalid ORG directive - Overwriting previous code",
    "A label cannot appear with an Org statement",
    "Extra data on line",
    "Expecting SinX, CosX or TanX",
    "Expecting ARC",
    "Invalid mantissa",
    "Invalid Exponent",
    "Invalid instruction",
    "Expecting (-)",
    "Expecting 0 - 9, or a - f",
    "Expecting label",
    "Missing target for label",
    "Code exceeds memory space",
    "ERROR: Compiler did not find label",
    "Goto instruction exceeds memory space",
    "Could not resolve Paged Goto - insufficient memory",
};
constexpr std::string_view kSizeMessage = "ERROR: Compiled code size exceeds 9100B memory size";

void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz_assembler: %s\n", what);
    std::abort();
}

bool IsRunMessage(std::string_view message) {
    if (message == hp9100::kRegisterTooLongMessage || message == kSizeMessage) return true;
    for (const std::string_view known : kRunMessages) {
        if (message == known) return true;
    }
    return false;
}

// "Invalid label", three blanks, then the label word: one word with a colon.
bool IsLabelMessage(std::string_view message) {
    if (message == "ERROR: Multiple colons on line" || message == "Duplicated Label") return true;
    constexpr std::string_view kInvalid = "Invalid label   ";
    if (!message.starts_with(kInvalid)) return false;
    const std::string_view word = message.substr(kInvalid.size());
    if (word.empty() || word.find(':') == std::string_view::npos) return false;
    for (const char ch : word) {
        if (static_cast<unsigned char>(ch) <= 32 || static_cast<unsigned char>(ch) >= 127) {
            return false;
        }
    }
    return true;
}

int Code(const CodeCell& cell) { return hp9100::KeyCodeValue(cell); }

// The digit an address step types: the keys "0" to "9" and "a" to "d".
int AddressDigit(int code) {
    if (code >= 0 && code <= 9) return code;
    switch (code) {
        case 11:
            return 10;
        case 12:
            return 11;
        case 14:
            return 12;
        case 15:
            return 13;
        default:
            return -1;
    }
}

int FirstStepWithLabel(const hp9100::CodeList& cells, const std::string& label) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].Label == label) return static_cast<int>(i);
    }
    return -1;
}

// Every branch: its key step (or condition key), at most one page prefix, and
// two address steps that, with the prefix or else the branch's own half,
// name the step of its label.
void CheckBranches(const hp9100::CodeList& cells) {
    const auto isPrefix = [&](std::size_t i) {
        return Code(cells[i]) == hp9100::kAddCode || Code(cells[i]) == hp9100::kSubtractCode;
    };
    std::size_t n = 0;
    while (n < cells.size()) {
        const CodeCell& branch = cells[n];
        if (branch.Kind != "G" && branch.Kind != "IF") {
            ++n;
            continue;
        }
        const std::size_t a = branch.Kind == "G" ? n + 1 : n;
        const bool prefixed = a < cells.size() && isPrefix(a);
        const std::size_t row = prefixed ? a + 1 : a;
        const std::size_t last = row + 1;
        Check(last < cells.size(), "a branch runs past the end of the program");
        Check(!prefixed || !isPrefix(row), "a branch holds two page prefixes");
        const int rowDigit = AddressDigit(Code(cells[row]));
        const int columnDigit = AddressDigit(Code(cells[last]));
        Check(rowDigit >= 0 && columnDigit >= 0, "an address step is no address digit");
        bool minusHalf = last >= static_cast<std::size_t>(hp9100::kHalfSteps);
        if (prefixed) minusHalf = Code(cells[a]) == hp9100::kSubtractCode;
        const int reached = (minusHalf ? hp9100::kHalfSteps : 0) + rowDigit * 14 + columnDigit;
        Check(reached == FirstStepWithLabel(cells, branch.Target),
              "a branch does not reach its label");
        n = last + 1;
    }
}

void CheckResult(const std::vector<std::string>& lines, const AssemblyResult& result) {
    const int lineCount = static_cast<int>(lines.size());
    switch (result.status) {
        case AssemblyStatus::LabelCheckFailed:
            Check(IsLabelMessage(result.message), "unknown label-check message");
            Check(result.errorLine >= 0 && result.errorLine < lineCount,
                  "label error outside the source");
            break;
        case AssemblyStatus::RunFailed:
            Check(IsRunMessage(result.message), "unknown run message");
            Check(result.errorLine >= 0 && result.errorLine < std::max(lineCount, 1),
                  "run error outside the source");
            break;
        case AssemblyStatus::Success:
            Check(result.message.empty(), "a message on success");
            break;
    }
    if (!result.ok()) {
        Check(result.codeList.empty() && result.listList.empty() && result.digestLines.empty(),
              "a failed run left a program behind");
        return;
    }
    const hp9100::CodeList& cells = result.codeList;
    Check(cells.size() <= static_cast<std::size_t>(hp9100::kProgramSteps),
          "the program exceeds memory");
    Check(cells.empty() || !cells.back().IsBlank(), "blank steps left at the end");
    for (const CodeCell& cell : cells) {
        const int code = Code(cell);
        Check(code >= 0 && code <= 63 && std::to_string(code) == cell.KeyCode,
              "a step holds no key code 0..63");
    }
    Check(result.listList.size() == cells.size(), "not one listing line per step");
    Check(result.digestLines.size() == cells.size(), "not one digest line per step");
    CheckBranches(cells);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = hp9100::SplitLines(text);
    CheckResult(lines, hp9100::AssembleLines(lines));
    return 0;
}
