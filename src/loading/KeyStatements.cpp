#include "loading/KeyStatements.h"

#include <string>

#include "assembler/CodeCell.h"
#include "assembler/LabelCheck.h"
#include "assembler/SourceScanner.h"
#include "assembler/StatementTranslation.h"
#include "machine/Keys.h"
#include "machine/StepAddress.h"

namespace hp9100::calc {

namespace {

// The words of the controls that have no code.
struct ControlWord {
    std::string_view word;
    Control control;
};
constexpr ControlWord kControlWords[] = {
    {"program", Control::ProgramMode},
    {"run", Control::RunMode},
    {"step prgm", Control::StepPrgm},
};

bool ControlPress(std::string_view prepared, std::vector<KeyPress>& presses) {
    for (const ControlWord& control : kControlWords) {
        if (prepared != control.word) continue;
        presses.push_back({control.control});
        return true;
    }
    return false;
}

// "goto +1.4", "goto -d.d", "goto 1.4": GoTo, the page key when one is
// written, then the row and the column. Without a page the calculator stays
// on the counter's page.
bool AddressKeys(std::string_view prepared, std::vector<KeyPress>& presses) {
    constexpr std::string_view kGoto = "goto ";
    if (!prepared.starts_with(kGoto)) return false;
    const std::string_view address = prepared.substr(kGoto.size());
    const int step = ParseStepAddress(address);
    if (step < 0) return false;
    const auto key = [&presses](int code) { presses.push_back({Control::Key, code}); };
    key(CodeOf(Key::GoTo));
    if (address.front() == '+') key(CodeOf(Key::Add));
    if (address.front() == '-') key(CodeOf(Key::Subtract));
    key(AddressDigitCode(StepRow(step)));
    key(AddressDigitCode(StepColumn(step)));
    return true;
}

// The codes pass 1 places for one statement; false when it places none or fails.
bool StatementKeys(const ScannedLine& statement, std::vector<KeyPress>& presses) {
    // An org moves the assembler, a label names a step: neither is a key.
    const StatementWords words = SplitStatement(statement);
    if (words.w1 == "org" || !words.labelWord.empty()) return false;
    ::hp9100::RunState run;  // the assembler's, not the machine's
    static const LabelNames kNoLabels;
    TranslateLine(run, statement, 0, kNoLabels);
    if (run.Failed() || run.nextStep == 0) return false;
    for (int step = 0; step < run.nextStep; ++step) {
        const int code = KeyCodeValue(run.codeList.at(static_cast<size_t>(step)));
        if (code < 0) return false;
        presses.push_back({Control::Key, code});
    }
    return true;
}

// The character at `at` that no key statement holds, as its bytes (a whole
// UTF-8 character where the bytes make one); empty for one that a statement
// may hold: printable ASCII, a blank, a tab or a line break.
std::string_view RefusedCharacter(std::string_view text, size_t at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if ((byte >= ' ' && byte < 0x7F) || byte == '\t' || byte == '\n' || byte == '\r') return {};
    size_t length = 1;
    if (byte >= 0xC0)
        while (length < 4 && at + length < text.size() &&
               (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80)
            ++length;
    return text.substr(at, length);
}

bool IsStatementEnd(char ch) { return ch == ';' || ch == '\n' || ch == '\r'; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
    return text;
}

}  // namespace

KeyStatements ParseKeyStatements(std::string_view text) {
    KeyStatements result;
    for (size_t at = 0; at < text.size(); ++at) {
        if (const std::string_view refused = RefusedCharacter(text, at); !refused.empty()) {
            result.character = std::string(refused);
            return result;
        }
    }
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = start;
        while (end < text.size() && !IsStatementEnd(text[end])) ++end;
        const std::string_view statement = Trimmed(text.substr(start, end - start));
        start = end + 1;
        if (statement.empty()) continue;
        // A comment is no key either.
        const SourceScan scan(statement);
        const ScannedLine scanned = scan[0];
        if (scanned.prepared.empty() || (!ControlPress(scanned.prepared, result.presses) &&
                                         !AddressKeys(scanned.prepared, result.presses) &&
                                         !StatementKeys(scanned, result.presses))) {
            result.presses.clear();
            result.error = std::string(statement);
            return result;
        }
    }
    return result;
}

Outcome PressOn(Machine& machine, const KeyPress& press) {
    switch (press.control) {
        case Control::Key:
            return machine.Press(press.code);
        case Control::ProgramMode:
        case Control::RunMode:
            machine.SetProgramMode(press.control == Control::ProgramMode);
            return {};
        case Control::StepPrgm:
            return machine.StepProgram();
    }
    return {};
}

}  // namespace hp9100::calc
