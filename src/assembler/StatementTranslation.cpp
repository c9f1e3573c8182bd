#include "assembler/StatementTranslation.h"

#include <algorithm>
#include <array>

#include "assembler/KeyTable.h"
#include "assembler/StepAddress.h"
#include "text/TextHelpers.h"

namespace hp9100 {

namespace {

constexpr char kExtraData[] = "Extra data on line";
constexpr char kInvalidInstruction[] = "Invalid instruction";
constexpr char kExpectingTrig[] = "Expecting SinX, CosX or TanX";

// The words of one prepared line and the fields every step of it shares.
struct Statement {
    RunState& run;
    std::string lineIndex;   // decimal
    std::string_view label;  // without its colon
    std::string comment;
    std::string_view w1, w2, w3;

    // A step carrying the line, the label and the comment.
    bool Emit(int keyIndex, std::string_view sourceText, std::string kind = "I") {
        return EmitCell(run, {lineIndex, std::string(label), KeyCodeText(keyIndex), "", comment,
                              std::string(sourceText), std::move(kind)});
    }
    // A step carrying only the line: later keys of a number, registers, addresses.
    bool EmitBare(std::string keyCode) {
        return EmitCell(run, {lineIndex, "", std::move(keyCode), "", "", "", "I"});
    }
    void Fail(const char* message) { run.Fail(message); }
};

void TranslateOrg(Statement& s) {
    if (!s.label.empty()) return s.Fail("A label cannot appear with an Org statement");
    const int step = ParseStepAddress(s.w2);
    if (step < 0) return s.Fail("Invalid ORG directive");
    if (step >= kProgramSteps) return s.Fail("Invalid ORG directive - Outside memory space");
    if (step < s.run.nextStep) return s.Fail("Invalid ORG directive - Overwriting previous code");
    if (!s.w3.empty()) return s.Fail(kExtraData);
    // The steps skipped stay blank: "0" keys if code follows them.
    s.run.nextStep = step;
}

void TranslateArc(Statement& s) {
    if (!s.Emit(kArcKey, s.w1)) return;
    if (!s.w2.empty()) {
        const int trig = TrigKeyIndex(s.w2);
        if (trig < 0) return s.Fail(kExpectingTrig);
        if (!s.Emit(trig, s.w1)) return;
    }
    if (!s.w3.empty()) s.Fail(kExtraData);
}

void TranslateHyper(Statement& s) {
    if (!s.Emit(kHyperKey, s.w1) || s.w2.empty()) return;
    if (const int trig = TrigKeyIndex(s.w2); trig >= 0) {
        if (s.Emit(trig, s.w2) && !s.w3.empty()) s.Fail(kExtraData);
        return;
    }
    if (s.w2 != "arc") return s.Fail("Expecting ARC");
    if (!s.Emit(kArcKey, s.w2)) return;
    const int trig = TrigKeyIndex(s.w3);
    if (trig < 0) return s.Fail(kExpectingTrig);
    // Words after "hyper arc trig" are never read.
    s.Emit(trig, s.w3);
}

// The five register and branch keys are written as statements with an
// operand; their bare names are accepted and give no step.
bool IsStatementKey(int keyIndex) {
    return keyIndex == 42 || keyIndex == 43 || keyIndex == 55 || keyIndex == 56 ||
           keyIndex == kGoToKey;
}

// True when the line was a key name (placed, or accepted without a step).
bool TranslateKeyName(Statement& s) {
    std::string phrase(s.w1);
    if (!s.w2.empty()) {
        phrase += ' ';
        phrase += s.w2;
    }
    const int key = FindKeyByName(phrase);
    if (key < 0) return false;
    if (IsStatementKey(key)) return true;
    if (!s.w3.empty())
        s.Fail(kExtraData);
    else
        s.Emit(key, s.w1);
    return true;
}

// True when the line was a number (placed, or refused with a message).
bool TranslateNumber(Statement& s) {
    const std::string keys = NumberToKeys(s.w1, s.run.errorMessage);
    if (s.run.Failed()) return true;
    if (keys.empty()) return false;
    if (!s.w2.empty() || !s.w3.empty()) {
        s.Fail(kExtraData);
        return true;
    }
    // Only the first step of a number carries its label and comment.
    if (!s.Emit(DigitKeyIndex(keys.front()), s.w1)) return true;
    for (size_t i = 1; i < keys.size(); ++i)
        if (!s.EmitBare(KeyCodeText(DigitKeyIndex(keys[i])))) return true;
    return true;
}

void TranslateRegister(Statement& s, const RegisterOp& op) {
    const std::string_view word = s.w1;
    if (word.back() != ']') return s.Fail(kInvalidInstruction);
    std::string_view operand = word.substr(op.text.size(), word.size() - op.text.size() - 1);
    if (operand.empty()) return s.Fail(kInvalidInstruction);
    // A register of the (-) page: the calculator reaches it with the "-" key
    // between the register key and the register, so the sign adds that step.
    bool minusPage = false;
    if (operand.size() == 2) {
        if (operand.front() != '-') return s.Fail("Expecting (-)");
        operand.remove_prefix(1);
        minusPage = true;
    }
    if (operand.size() != 1) return s.Fail(kRegisterTooLongMessage.data());
    const int registerKey = RegisterKeyIndex(operand.front());
    if (registerKey < 0) return s.Fail("Expecting 0 - 9, or a - f");
    if (!s.w2.empty() || !s.w3.empty()) return s.Fail(kExtraData);
    if (!s.Emit(op.keyIndex, operand)) return;
    if (minusPage && !s.EmitBare(KeyCodeText(kSubtractKey))) return;
    s.EmitBare(KeyCodeText(registerKey));
}

// True when the step placed just before this statement is a condition key.
bool FollowsCondition(const RunState& run) {
    if (run.nextStep < 1) return false;
    return IsConditionCode(KeyCodeValue(run.codeList.at(static_cast<size_t>(run.nextStep - 1))));
}

void TranslateBranch(Statement& s, bool gosub, const LabelNames& labels) {
    if (s.w2.empty()) return s.Fail("Expecting label");
    if (!labels.LabelExists(s.w2)) return s.Fail("Missing target for label");
    if (!s.w3.empty()) return s.Fail(kExtraData);

    auto branchCell = [&s](int keyIndex, std::string comment, std::string kind) {
        return CodeCell{s.lineIndex,       std::string(s.label), KeyCodeText(keyIndex),
                        std::string(s.w2), std::move(comment),   std::string(s.w1),
                        std::move(kind)};
    };
    if (FollowsCondition(s.run)) {
        if (gosub) {
            if (!EmitCell(s.run, branchCell(kSubReturnKey, s.comment, "G"))) return;
        } else {
            // The first address step itself carries the branch: pass 2 writes the row into it.
            CodeCell first = branchCell(kGoToKey, s.comment, "IF");
            first.KeyCode.clear();
            if (!EmitCell(s.run, first)) return;
            return void(s.EmitBare(""));
        }
    } else if (gosub) {
        if (!EmitCell(s.run, branchCell(kGoToKey, s.comment, "I"))) return;
        if (!EmitCell(s.run, branchCell(kSubReturnKey, "", "G"))) return;
    } else {
        if (!EmitCell(s.run, branchCell(kGoToKey, s.comment, "G"))) return;
    }
    if (s.EmitBare("")) s.EmitBare("");
}

void TranslateStatement(Statement& s, const LabelNames& labels) {
    for (const RegisterOp& op : registerOps) {
        if (op.wholeWord ? s.w1 == op.text : s.w1.starts_with(op.text)) {
            if (op.wholeWord) return TranslateBranch(s, op.keyIndex == kSubReturnKey, labels);
            return TranslateRegister(s, op);
        }
    }
    s.Fail(kInvalidInstruction);
}

}  // namespace

bool EmitCell(RunState& run, CodeCell cell) {
    if (run.nextStep < static_cast<int>(run.codeList.size())) {
        run.codeList.at(static_cast<size_t>(run.nextStep)) = std::move(cell);
        ++run.nextStep;
        return true;
    }
    run.Fail("Code exceeds memory space");
    return false;
}

std::string CommentOf(std::string_view line) {
    const size_t at = line.find("//");
    return at == std::string_view::npos ? std::string() : std::string(line.substr(at));
}

bool IsNumberText(std::string_view text) {
    if (text.empty()) return false;
    for (const char ch : text)
        if (!((ch >= '0' && ch <= '9') || ch == '+' || ch == '-' || ch == '.' || ch == 'e'))
            return false;
    return true;
}

bool IsMantissaText(std::string_view text) {
    const size_t limit = text.find('.') == std::string_view::npos ? 10 : 11;
    if (text.size() > limit) return false;
    for (const char ch : text)
        if (!((ch >= '0' && ch <= '9') || ch == '.')) return false;
    return true;
}

bool IsDigitText(std::string_view text) {
    if (text.size() > 2) return false;
    for (const char ch : text)
        if (ch < '0' || ch > '9') return false;
    return true;
}

std::string NumberToKeys(std::string_view word, std::string& errorMessage) {
    if (!IsNumberText(word)) return {};
    const size_t e = word.find('e');
    std::string_view mantissa = word.substr(0, e);
    std::string_view exponent = e == std::string_view::npos ? "" : word.substr(e + 1);
    if (mantissa.empty()) return {};

    const bool negativeMantissa = mantissa.front() == '-';
    if (mantissa.front() == '-' || mantissa.front() == '+') mantissa.remove_prefix(1);
    const bool negativeExponent = !exponent.empty() && exponent.front() == '-';
    if (!exponent.empty() && (exponent.front() == '-' || exponent.front() == '+'))
        exponent.remove_prefix(1);

    if (!IsMantissaText(mantissa)) {
        errorMessage = "Invalid mantissa";
        return {};
    }
    if (!IsDigitText(exponent)) {
        errorMessage = "Invalid Exponent";
        return {};
    }
    std::string keys(mantissa);
    if (negativeMantissa) keys += 'M';
    if (!exponent.empty()) {
        keys += 'E';
        keys += exponent;
        if (negativeExponent) keys += 'M';
    }
    return keys;
}

void TranslateLine(RunState& run, std::string_view line, std::string_view prepared, int lineIndex,
                   const LabelNames& labels) {
    if (prepared.empty()) return;

    // A prepared line holds single blanks between its words and none around them.
    std::array<std::string_view, 4> words{};
    for (size_t i = 0, start = 0; i < words.size() && start < prepared.size(); ++i) {
        const size_t end = std::min(prepared.find(' ', start), prepared.size());
        words[i] = prepared.substr(start, end - start);
        start = end + 1;
    }
    Statement s{run, std::to_string(lineIndex), {}, CommentOf(line), words[0], words[1], words[2]};
    if (words[0].back() == ':') {
        s.label = words[0].substr(0, words[0].size() - 1);
        s.w1 = words[1];
        s.w2 = words[2];
        s.w3 = words[3];
    }
    if (s.w1.empty()) return s.Fail(kInvalidInstruction);

    if (s.w1 == "org") return TranslateOrg(s);
    if (s.w1 == "arc") return TranslateArc(s);
    if (s.w1 == "hyper") return TranslateHyper(s);
    if (TranslateKeyName(s)) return;
    if (TranslateNumber(s)) return;
    TranslateStatement(s, labels);
}

}  // namespace hp9100
