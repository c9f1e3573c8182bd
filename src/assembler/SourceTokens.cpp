#include "assembler/SourceTokens.h"

#include <algorithm>
#include <optional>

#include "assembler/KeyTable.h"
#include "assembler/LabelCheck.h"
#include "assembler/StatementTranslation.h"
#include "assembler/StepAddress.h"
#include "text/TextHelpers.h"

namespace hp9100 {

namespace {

// One word of the line: where it is as written, and what pass 1 sees of it
// (printable ASCII only, small letters).
struct Word {
    int begin = 0;
    int length = 0;
    std::string text;
};

// Pass 1 makes tabs blanks and drops every other character outside
// printable ASCII, so only blanks and tabs part words; a control character
// inside a word joins its two halves.
std::vector<Word> WordsOf(std::string_view code) {
    std::vector<Word> words;
    size_t i = 0;
    while (i < code.size()) {
        if (code[i] == ' ' || code[i] == '\t') {
            ++i;
            continue;
        }
        Word word;
        word.begin = static_cast<int>(i);
        while (i < code.size() && code[i] != ' ' && code[i] != '\t') {
            const char ch = code[i];
            if (ch > ' ' && ch < 127) {
                word.text += (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
            }
            ++i;
        }
        word.length = static_cast<int>(i) - word.begin;
        // A word of dropped characters alone vanishes, blanks and all.
        if (!word.text.empty()) {
            words.push_back(std::move(word));
        }
    }
    return words;
}

// A label is a label name and a final colon.
bool IsGoodLabelWord(std::string_view word) {
    return !word.empty() && word.back() == ':' && IsLabelName(word.substr(0, word.size() - 1));
}

bool IsConditionKey(int keyIndex) {
    return std::find(conditionKeys.begin(), conditionKeys.end(), keyIndex) != conditionKeys.end();
}

// True when a register statement's word holds a register pass 1 accepts.
bool IsGoodRegisterWord(std::string_view word, std::string_view prefix) {
    if (word.back() != ']') return false;
    std::string_view operand = word.substr(prefix.size(), word.size() - prefix.size() - 1);
    if (operand.size() == 2 && operand.front() == '-') operand.remove_prefix(1);
    return operand.size() == 1 && RegisterKeyIndex(operand.front()) >= 0;
}

class LineTokens {
public:
    LineTokens(std::vector<Word> words, std::vector<SourceToken>& out)
        : words_(std::move(words)), out_(out) {}

    void Classify() {
        size_t first = 0;
        if (!words_.empty() && words_[0].text.find(':') != std::string::npos) {
            // Only a good label with a statement after it passes the label check.
            const bool good = IsGoodLabelWord(words_[0].text) && words_.size() > 1;
            labelToken_ = out_.size();
            Add(0, good ? TokenKind::Label : TokenKind::Invalid);
            first = 1;
        }
        if (first < words_.size()) {
            Statement(first);
        }
    }

private:
    const std::string& W(size_t i) const {
        static const std::string empty;
        return i < words_.size() ? words_[i].text : empty;
    }
    void Add(size_t i, TokenKind kind) {
        if (i < words_.size()) {
            out_.push_back({kind, words_[i].begin, words_[i].length});
        }
    }
    // Every word from `i` on: what is left after a complete statement.
    void Rest(size_t i, TokenKind kind) {
        for (; i < words_.size(); ++i) Add(i, kind);
    }

    void Statement(size_t s) {
        const std::string& w1 = W(s);
        if (w1 == "org") return Org(s);
        if (w1 == "arc") return Arc(s);
        if (w1 == "hyper") return Hyper(s);
        if (KeyName(s)) return;
        if (Number(s)) return;
        for (const RegisterOp& op : registerOps) {
            if (op.wholeWord ? w1 == op.text : w1.starts_with(op.text)) {
                if (op.wholeWord) return Branch(s);
                Add(s, IsGoodRegisterWord(w1, op.text) ? TokenKind::Register : TokenKind::Invalid);
                return Rest(s + 1, TokenKind::Invalid);
            }
        }
        // A key name with a word too many: the key is fine, the word is not.
        Add(s, FindKeyByName(w1) >= 0 ? TokenKind::Key : TokenKind::Invalid);
        Rest(s + 1, TokenKind::Invalid);
    }

    void Org(size_t s) {
        // An org line takes no label.
        if (labelToken_ != kNone) out_.at(labelToken_).kind = TokenKind::Invalid;
        const int step = ParseStepAddress(W(s + 1));
        const bool good = step >= 0 && step < kProgramSteps;
        Add(s, W(s + 1).empty() ? TokenKind::Invalid : TokenKind::Org);
        Add(s + 1, good ? TokenKind::Address : TokenKind::Invalid);
        Rest(s + 2, TokenKind::Invalid);
    }

    void Arc(size_t s) {
        Add(s, TokenKind::Key);
        if (!W(s + 1).empty()) {
            Add(s + 1, TrigKeyIndex(W(s + 1)) >= 0 ? TokenKind::Key : TokenKind::Invalid);
        }
        Rest(s + 2, TokenKind::Invalid);
    }

    void Hyper(size_t s) {
        Add(s, TokenKind::Key);
        const std::string& w2 = W(s + 1);
        if (w2.empty()) return;
        if (TrigKeyIndex(w2) >= 0) {
            Add(s + 1, TokenKind::Key);
            return Rest(s + 2, TokenKind::Invalid);
        }
        if (w2 != "arc") {
            Add(s + 1, TokenKind::Invalid);
            return Rest(s + 2, TokenKind::Invalid);
        }
        const bool trig = TrigKeyIndex(W(s + 2)) >= 0;
        Add(s + 1, trig ? TokenKind::Key : TokenKind::Invalid);
        Add(s + 2, trig ? TokenKind::Key : TokenKind::Invalid);
        // Pass 1 reads three words; what follows "hyper arc tanx" is never looked at.
        Rest(s + 3, trig ? TokenKind::Ignored : TokenKind::Invalid);
    }

    bool KeyName(size_t s) {
        const bool twoWords = !W(s + 1).empty();
        const int key = FindKeyByName(twoWords ? W(s) + ' ' + W(s + 1) : W(s));
        if (key < 0) return false;
        // A digit is a key of its own to pass 1, but to the reader it is a number.
        const bool digit = W(s).size() == 1 && W(s)[0] >= '0' && W(s)[0] <= '9';
        const TokenKind kind = key == kGoToKey       ? TokenKind::Branch
                               : IsConditionKey(key) ? TokenKind::Condition
                               : digit               ? TokenKind::Number
                                                     : TokenKind::Key;
        Add(s, kind);
        if (twoWords) Add(s + 1, kind);
        // Whatever follows a key name is extra data (or, after the bare
        // register and branch keys, a word that makes the line no statement).
        Rest(s + (twoWords ? 2 : 1), TokenKind::Invalid);
        return true;
    }

    bool Number(size_t s) {
        std::optional<DiagnosticCode> error;
        const std::string keys = NumberToKeys(W(s), error);
        if (keys.empty() && !error) return false;
        Add(s, error ? TokenKind::Invalid : TokenKind::Number);
        Rest(s + 1, TokenKind::Invalid);
        return true;
    }

    void Branch(size_t s) {
        const std::string& target = W(s + 1);
        // Only a name the label check accepts can be defined by some line.
        const bool good = IsLabelName(target);
        Add(s, target.empty() ? TokenKind::Invalid : TokenKind::Branch);
        Add(s + 1, good ? TokenKind::Target : TokenKind::Invalid);
        Rest(s + 2, TokenKind::Invalid);
    }

    std::vector<Word> words_;
    std::vector<SourceToken>& out_;
    static constexpr size_t kNone = static_cast<size_t>(-1);
    size_t labelToken_ = kNone;
};

}  // namespace

std::vector<SourceToken> TokenizeLine(std::string_view line) {
    const std::string_view code = StripCommentView(line);
    std::vector<SourceToken> tokens;
    std::vector<Word> words = WordsOf(code);
    // More than one colon on a line fails the label check as a whole.
    int colons = 0;
    for (const Word& word : words) colons += CountChar(':', word.text);
    if (colons > 1) {
        for (const Word& word : words)
            tokens.push_back({TokenKind::Invalid, word.begin, word.length});
    } else {
        LineTokens(std::move(words), tokens).Classify();
    }
    if (code.size() < line.size()) {
        tokens.push_back({TokenKind::Comment, static_cast<int>(code.size()),
                          static_cast<int>(line.size() - code.size())});
    }
    return tokens;
}

std::string TargetAt(std::string_view line, int offset) {
    const std::string_view code = StripCommentView(line);
    const std::vector<Word> words = WordsOf(code);
    for (size_t i = 1; i < words.size(); ++i) {
        const Word& word = words[i];
        if (offset < word.begin || offset > word.begin + word.length) continue;
        const std::string& before = words[i - 1].text;
        if (before == "goto" || before == "gosub") return word.text;
    }
    return {};
}

std::string DefinedLabel(std::string_view line) {
    const std::vector<Word> words = WordsOf(StripCommentView(line));
    if (words.empty() || words[0].text.size() < 2 || words[0].text.back() != ':') return {};
    return words[0].text.substr(0, words[0].text.size() - 1);
}

}  // namespace hp9100
