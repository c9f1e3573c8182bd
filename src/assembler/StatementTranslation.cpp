#include "assembler/StatementTranslation.h"

#include <algorithm>
#include <stdexcept>

#include "assembler/KeyTable.h"
#include "machine/StepAddress.h"
#include "text/TextHelpers.h"

namespace hp9100 {

namespace {

using Code = DiagnosticCode;

// The words of one prepared line and the fields every step of it shares.
struct Statement {
    RunState& run;
    const ScannedLine& line;     // for the columns of a diagnostic
    std::string_view prepared;   // the words below are views into it
    std::string lineIndex;       // decimal
    std::string_view labelWord;  // with its colon
    std::string_view label;      // without it
    std::string comment;
    std::string_view w1, w2, w3;
    std::string_view statement;  // w1 to the end of the line

    // Places a step of the line, written where it stands: a cell of seven
    // texts built elsewhere would be moved, and freed, once more.
    bool Place(std::string_view cellLabel, std::string keyCode, std::string_view target,
               std::string_view cellComment, std::string_view sourceText, std::string_view kind) {
        CodeCell* cell = EmitCell(run);
        if (cell == nullptr) return false;
        cell->LineIndex = lineIndex;
        cell->Label = cellLabel;
        cell->KeyCode = std::move(keyCode);
        cell->Target = target;
        cell->Comment = cellComment;
        cell->SourceText = sourceText;
        cell->Kind = kind;
        return true;
    }
    // A step carrying the line, the label and the comment.
    bool Emit(int keyIndex, std::string_view sourceText) {
        return Place(label, KeyCodeText(keyIndex), "", comment, sourceText, "I");
    }
    // A step carrying only the line: later keys of a number, registers, addresses.
    bool EmitBare(std::string keyCode) { return Place("", std::move(keyCode), "", "", "", "I"); }
    // Fails the run, pointing at `text`, a part of the prepared line.
    void Fail(Code code, std::string_view text) {
        const TextSpan span = SpanOf(text);
        run.Fail(code, span.column, span.length);
    }
    // Notes that `text`, a part of the prepared line, gives no step.
    void Warn(Code code, std::string_view text) {
        const TextSpan span = SpanOf(text);
        run.Warn(code, span.column, span.length);
    }
    // Notes that the statement reaches register `index` (page * 16 +
    // register), `text` being the words that name it.
    void Reach(int index, RegisterAccessKind kind, std::string_view text) {
        const TextSpan span = SpanOf(text);
        run.registerAccesses.push_back({run.line, span.column, span.length, index, kind});
    }
    TextSpan SpanOf(std::string_view text) const { return line.SpanOf(text); }
    // The text from `word` to the end of the line: the words a statement did not use.
    std::string_view From(std::string_view word) const {
        return prepared.substr(static_cast<size_t>(word.data() - prepared.data()));
    }
};

void TranslateOrg(Statement& s) {
    if (!s.label.empty()) return s.Fail(Code::OrgWithLabel, s.labelWord);
    const int step = ParseStepAddress(s.w2);
    if (step < 0) return s.Fail(Code::InvalidOrg, s.w2.empty() ? s.statement : s.w2);
    if (step >= kProgramSteps) return s.Fail(Code::OrgOutsideMemory, s.w2);
    if (step < s.run.nextStep) return s.Fail(Code::OrgOverwriting, s.w2);
    if (!s.w3.empty()) return s.Fail(Code::ExtraData, s.From(s.w3));
    // The steps skipped stay blank: "0" keys if code follows them.
    s.run.nextStep = step;
}

void TranslateArc(Statement& s) {
    if (!s.Emit(kArcKey, s.w1)) return;
    if (!s.w2.empty()) {
        const int trig = TrigKeyIndex(s.w2);
        if (trig < 0) return s.Fail(Code::ExpectingTrig, s.w2);
        if (!s.Emit(trig, s.w1)) return;
    }
    if (!s.w3.empty()) s.Fail(Code::ExtraData, s.From(s.w3));
}

void TranslateHyper(Statement& s) {
    if (!s.Emit(kHyperKey, s.w1) || s.w2.empty()) return;
    if (const int trig = TrigKeyIndex(s.w2); trig >= 0) {
        if (s.Emit(trig, s.w2) && !s.w3.empty()) s.Fail(Code::ExtraData, s.From(s.w3));
        return;
    }
    if (s.w2 != "arc") return s.Fail(Code::ExpectingArc, s.w2);
    const int trig = TrigKeyIndex(s.w3);
    // Words after "hyper arc trig" are never read; the steps stay as they
    // are, and the user hears of it.
    if (trig >= 0) {
        const std::string_view unread = s.From(s.w3).substr(s.w3.size());
        if (!unread.empty()) s.Warn(Code::WordsNotRead, unread.substr(1));
    }
    if (!s.Emit(kArcKey, s.w2)) return;
    if (trig < 0) return s.Fail(Code::ExpectingTrig, s.w3.empty() ? s.statement : s.w3);
    s.Emit(trig, s.w3);
}

// The five register and branch keys are written as statements with an
// operand; their bare names are accepted and give no step (with a warning).
bool IsStatementKey(int keyIndex) {
    return keyIndex == kYToKey || keyIndex == kYExchangeKey || keyIndex == kXToKey ||
           keyIndex == kXRecallKey || keyIndex == kGoToKey;
}

// The register (10-15) that a letter key a-f alone recalls; -1 for any other key.
int RecalledRegister(int keyIndex) {
    const int r = RegisterIndexOf(KeyCodeOf(keyIndex));
    return r > RegisterIndexOf(CodeOf(Key::Nine)) ? r : -1;
}

// True when the calculator reads step `step` as the row digit of an address
// after a condition key: IF, then SUB and a page key where given.
bool RowOfConditionalAddress(const RunState& run, int step) {
    int before = step - 1;
    if (IsPageCode(run.CodeAt(before))) --before;
    if (run.CodeAt(before) == CodeOf(Key::SubReturn)) --before;
    return IsConditionCode(run.CodeAt(before));
}

// True when a key placed next would be a digit of an address after a
// condition key, not a key of its own: a letter there never recalls.
bool NextStepInConditionalAddress(const RunState& run) {
    const int step = run.nextStep;
    if (RowOfConditionalAddress(run, step)) return true;
    if (step < 1) return false;
    const int before = run.CodeAt(step - 1);
    return AddressDigitOf(before) >= 0 && RowOfConditionalAddress(run, step - 1);
}

// Notes the registers a key alone reaches: a letter recalls its register of
// the (+) page, ACC+ and ACC- add into e and f, RCL recalls them.
void ReachByKey(Statement& s, int key, bool inAddress) {
    constexpr int kE = RegisterIndexOf(CodeOf(Key::E));
    constexpr int kF = RegisterIndexOf(CodeOf(Key::F));
    if (const int r = RecalledRegister(key); r >= 0) {
        if (!inAddress) s.Reach(r, RegisterAccessKind::Recall, s.w1);
    } else if (key == kAccPlusKey || key == kAccMinusKey || key == kRclKey) {
        const auto kind = key == kRclKey ? RegisterAccessKind::Recall : RegisterAccessKind::Store;
        s.Reach(kE, kind, s.w1);
        s.Reach(kF, kind, s.w1);
    }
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
    if (IsStatementKey(key)) {
        s.Warn(key == kGoToKey ? Code::LabelMissing : Code::RegisterMissing, s.statement);
        return true;
    }
    if (!s.w3.empty()) {
        s.Fail(Code::ExtraData, s.From(s.w3));
        return true;
    }
    // Only a letter can be an address digit; the memory before it says.
    const bool inAddress = RecalledRegister(key) >= 0 && NextStepInConditionalAddress(s.run);
    if (s.Emit(key, s.w1)) ReachByKey(s, key, inAddress);
    return true;
}

// True when the line was a number (placed, or refused with a message).
bool TranslateNumber(Statement& s) {
    std::optional<Code> error;
    const std::string keys = NumberToKeys(s.w1, error);
    if (error) {
        s.Fail(*error, s.w1);
        return true;
    }
    if (keys.empty()) return false;
    if (!s.w2.empty()) {
        s.Fail(Code::ExtraData, s.From(s.w2));
        return true;
    }
    // An "e" with no exponent digits after it (a sign at most) gives no
    // Enter Exp step: the number is its mantissa alone.
    if (const size_t e = s.w1.find('e');
        e != std::string_view::npos && keys.find('E') == std::string::npos)
        s.Warn(Code::ExponentMissing, s.w1.substr(e));
    // Only the first step of a number carries its label and comment.
    if (!s.Emit(DigitKeyIndex(keys.front()), s.w1)) return true;
    for (size_t i = 1; i < keys.size(); ++i)
        if (!s.EmitBare(KeyCodeText(DigitKeyIndex(keys[i])))) return true;
    return true;
}

void TranslateRegister(Statement& s, const RegisterOp& op) {
    const std::string_view word = s.w1;
    if (word.back() != ']') return s.Fail(Code::InvalidInstruction, word);
    std::string_view operand = word.substr(op.text.size(), word.size() - op.text.size() - 1);
    if (operand.empty()) return s.Fail(Code::InvalidInstruction, word);
    const std::string_view named = operand;  // with its page sign
    // A register of the (-) page: the calculator reaches it with the "-" key
    // between the register key and the register, so the sign adds that step.
    bool minusPage = false;
    if (operand.size() == 2) {
        if (operand.front() != '-') return s.Fail(Code::ExpectingMinus, operand);
        operand.remove_prefix(1);
        minusPage = true;
    }
    if (operand.size() != 1) return s.Fail(Code::RegisterTooLong, operand);
    const int registerKey = RegisterKeyIndex(operand.front());
    if (registerKey < 0) return s.Fail(Code::ExpectingRegister, operand);
    if (!s.w2.empty()) return s.Fail(Code::ExtraData, s.From(s.w2));
    if (!s.Emit(op.keyIndex, operand)) return;
    if (minusPage && !s.EmitBare(KeyCodeText(kSubtractKey))) return;
    if (!s.EmitBare(KeyCodeText(registerKey))) return;
    const int index = (minusPage ? kRegisters : 0) + RegisterIndexOf(KeyCodeOf(registerKey));
    RegisterAccessKind kind = RegisterAccessKind::Store;
    if (op.keyIndex == kYExchangeKey) kind = RegisterAccessKind::Exchange;
    if (op.keyIndex == kXRecallKey) kind = RegisterAccessKind::Recall;
    s.Reach(index, kind, named);
}

// True when the step placed just before this statement is a condition key.
bool FollowsCondition(const RunState& run) { return IsConditionCode(run.CodeAt(run.nextStep - 1)); }

void TranslateBranch(Statement& s, bool gosub, const LabelNames& labels) {
    if (s.w2.empty()) return s.Fail(Code::ExpectingLabel, s.statement);
    if (!labels.LabelExists(s.w2)) return s.Fail(Code::MissingTarget, s.w2);
    if (!s.w3.empty()) return s.Fail(Code::ExtraData, s.From(s.w3));

    // A step of the branch: it carries the target, and the source word.
    auto branchStep = [&s](std::string keyCode, std::string_view comment, std::string_view kind) {
        return s.Place(s.label, std::move(keyCode), s.w2, comment, s.w1, kind);
    };
    if (FollowsCondition(s.run)) {
        if (gosub) {
            if (!branchStep(KeyCodeText(kSubReturnKey), s.comment, "G")) return;
        } else {
            // The first address step itself carries the branch: pass 2 writes the row into it.
            if (!branchStep("", s.comment, "IF")) return;
            return void(s.EmitBare(""));
        }
    } else if (gosub) {
        if (!branchStep(KeyCodeText(kGoToKey), s.comment, "I")) return;
        if (!branchStep(KeyCodeText(kSubReturnKey), "", "G")) return;
    } else {
        if (!branchStep(KeyCodeText(kGoToKey), s.comment, "G")) return;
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
    s.Fail(Code::InvalidInstruction, s.statement);
}

}  // namespace

CodeCell* EmitCell(RunState& run) {
    if (run.nextStep >= kProgramSteps) {
        run.Fail(Code::CodeExceedsMemory);
        return nullptr;
    }
    if (run.nextStep < 0) throw std::out_of_range("a step before step 0");
    const auto step = static_cast<size_t>(run.nextStep++);
    CodeList& cells = run.codeList;
    if (step < cells.size()) return &cells[step];
    // Room for a whole program at once: the list never moves its cells.
    cells.reserve(kProgramSteps);
    // The steps an org skipped are blank, and written out now that a step
    // follows them.
    if (step > cells.size()) cells.resize(step, CodeCell::Blank());
    return &cells.emplace_back();
}

bool EmitCell(RunState& run, CodeCell cell) {
    CodeCell* placed = EmitCell(run);
    if (placed == nullptr) return false;
    *placed = std::move(cell);
    return true;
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

std::string NumberToKeys(std::string_view word, std::optional<DiagnosticCode>& error) {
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
        error = DiagnosticCode::InvalidMantissa;
        return {};
    }
    if (!IsDigitText(exponent)) {
        error = DiagnosticCode::InvalidExponent;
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

StatementWords SplitStatement(const ScannedLine& line) {
    StatementWords result;
    size_t first = 0;
    if (const std::string_view word = line.Word(0); !word.empty() && word.back() == ':') {
        result.labelWord = word;
        first = 1;
    }
    result.w1 = line.Word(first);
    result.w2 = line.Word(first + 1);
    result.w3 = line.Word(first + 2);
    // Without a statement word the line is the statement (a label alone).
    result.statement = result.w1.empty()
                           ? line.prepared
                           : line.prepared.substr(static_cast<size_t>(line.words[first].offset));
    return result;
}

void TranslateLine(RunState& run, const ScannedLine& line, int lineIndex,
                   const LabelNames& labels) {
    run.line = lineIndex;
    if (line.prepared.empty()) return;

    const StatementWords words = SplitStatement(line);
    Statement s{run,
                line,
                line.prepared,
                std::to_string(lineIndex),
                words.labelWord,
                words.labelWord.substr(0, words.labelWord.empty() ? 0 : words.labelWord.size() - 1),
                std::string(line.ListedComment()),
                words.w1,
                words.w2,
                words.w3,
                words.statement};
    if (s.w1.empty()) return s.Fail(Code::InvalidInstruction, s.statement);

    if (s.w1 == "org") {
        TranslateOrg(s);
    } else if (s.w1 == "arc") {
        TranslateArc(s);
    } else if (s.w1 == "hyper") {
        TranslateHyper(s);
    } else if (!TranslateKeyName(s) && !TranslateNumber(s)) {
        TranslateStatement(s, labels);
    }
    // Memory that runs out is the statement's fault as a whole.
    if (run.Failed() && run.error->code == Code::CodeExceedsMemory && run.error->length == 0) {
        const TextSpan span = line.SpanOf(s.statement);
        run.error->column = span.column;
        run.error->length = span.length;
    }
}

void TranslateLines(RunState& run, const SourceScan& scan, const LabelNames& labels) {
    for (size_t i = 0; i < scan.size() && !run.Failed(); ++i)
        TranslateLine(run, scan[i], static_cast<int>(i), labels);
}

}  // namespace hp9100
