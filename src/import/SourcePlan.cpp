#include "SourcePlan.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "assembler/KeyTable.h"
#include "assembler/LabelCheck.h"
#include "assembler/Listing.h"
#include "machine/StepAddress.h"
#include "text/TextHelpers.h"

namespace hp9100 {

namespace {

// No number keys ten zeros in a row, so a run as long as that is memory
// that an org skipped.
constexpr int kGapRun = 10;
constexpr std::string_view kBaseDigits = "0123456789abcd";

bool IsDigitCode(int code) { return code >= CodeOf(Key::Zero) && code <= CodeOf(Key::Nine); }

// The text with every line break the editor knows (CR, LF, U+2028, U+2029)
// made a blank, so that a comment stays on its line.
std::string OneLine(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const bool separator =
            text.substr(i, 3) == "\xE2\x80\xA8" || text.substr(i, 3) == "\xE2\x80\xA9";
        if (separator) i += 2;
        clean += separator || text[i] == '\r' || text[i] == '\n' ? ' ' : text[i];
    }
    return clean;
}

std::string RegisterText(int code) {
    const int r = RegisterIndexOf(code);
    return r < 0 ? "?" : std::string(1, RegisterDigit(r));
}

std::string TrigText(int code) {
    return IsTrigCode(code) ? AsciiLower(CodeInfoOf(code).name) : "?";
}

// SourceStatements, labels and comments of a decoded image, before any org is placed.
class Planner {
public:
    Planner(const ProgramImage& image, const std::vector<ImageUnit>& units,
            Gaps gaps = Gaps::Unreached)
        : image_(image), units_(units), size_(static_cast<int>(image.codes.size())), gaps_(gaps) {}

    std::vector<SourceStatement> Build() {
        MarkLineStarts();
        statements_.reserve(static_cast<size_t>(size_));  // a statement has one step or more
        for (const ImageUnit& unit : units_) AddUnit(unit);
        DropGaps();
        JoinNumbers();
        NameLabels();
        return std::move(statements_);
    }

    bool UsesMadeLabels() const { return madeLabels_; }

private:
    int CodeAt(int step) const { return image_.codes.at(static_cast<size_t>(step)); }

    const StepNote* NoteAt(int step) const {
        return static_cast<size_t>(step) < image_.notes.size()
                   ? &image_.notes[static_cast<size_t>(step)]
                   : nullptr;
    }

    bool HasNote(int step) const {
        const StepNote* note = NoteAt(step);
        return note != nullptr && (!note->label.empty() || !note->comment.empty());
    }

    // Every target starts a line, and so does every step on which a listing
    // printed a label or a comment, and every step of an arc or hyper
    // statement that does not repeat the label and comment of the step
    // before it, as the assembler writes them.
    void MarkLineStarts() {
        starts_.assign(static_cast<size_t>(size_), false);
        for (const ImageUnit& unit : units_) {
            if (unit.form == UnitForm::Branch) starts_.at(static_cast<size_t>(unit.target)) = true;
            if (HasNote(unit.first)) starts_[static_cast<size_t>(unit.first)] = true;
            const bool splits =
                unit.form == UnitForm::Arc || unit.form == UnitForm::Hyper ||
                (unit.form == UnitForm::Register && CodeAt(unit.first) == CodeOf(Key::Hyper));
            if (!splits) continue;
            for (int step = unit.first + 1; step <= unit.Last() && NoteAt(step) != nullptr;
                 ++step) {
                // Arc and hyper repeat their label and comment on every step;
                // X<-[] writes neither on its register.
                const StepNote& note = *NoteAt(step);
                const StepNote& before = *NoteAt(step - 1);
                const bool apart =
                    unit.form == UnitForm::Register
                        ? HasNote(step)
                        : note.label != before.label || note.comment != before.comment;
                if (apart) starts_[static_cast<size_t>(step)] = true;
            }
        }
    }

    bool StartsLine(int step) const { return starts_.at(static_cast<size_t>(step)); }

    SourceStatement& Add(int first, int count, std::string text) {
        SourceStatement statement;
        statement.first = first;
        statement.count = count;
        statement.text = std::move(text);
        statements_.push_back(std::move(statement));
        return statements_.back();
    }

    void AddKey(int step) {
        const int code = CodeAt(step);
        // Alone, code 55 can only be Hyper: X<-[] is written with its register.
        SourceStatement& statement = Add(
            step, 1,
            code == CodeOf(Key::Hyper) ? std::string(KeyName[kHyperKey]) : GetKeyName(code, ""));
        statement.key = code;
        statement.endsFlow = code == CodeOf(Key::End) || code == CodeOf(Key::SubReturn);
    }

    void AddArc(int step, int count) {
        if (count == 2 && !StartsLine(step + 1)) {
            Add(step, 2, "arc " + TrigText(CodeAt(step + 1)));
            return;
        }
        Add(step, 1, std::string(KeyName[kArcKey]));
        if (count == 2) AddKey(step + 1);
    }

    void AddUnit(const ImageUnit& unit) {
        const int first = unit.first;
        bool split = false;
        for (int step = first + 1; step <= unit.Last(); ++step) split = split || StartsLine(step);
        switch (unit.form) {
            case UnitForm::Key:
                AddKey(first);
                return;
            case UnitForm::Branch: {
                SourceStatement& branch = Add(first, unit.count, unit.gosub ? "gosub " : "goto ");
                branch.prefixes = unit.prefix >= 0 ? 1 : 0;
                branch.target = unit.target;
                branch.followsCondition = unit.conditional;
                branch.afterCondition = unit.afterCondition;
                branch.endsFlow = !unit.gosub && !unit.conditional;
                return;
            }
            case UnitForm::Register: {
                const int op = CodeAt(first);
                if (op == CodeOf(Key::Hyper) && split) {
                    // Hyper, then the keys: the same codes, with a line for the target.
                    for (int step = first; step <= unit.Last(); ++step) AddKey(step);
                    return;
                }
                std::string text;
                for (size_t i = 0; i < 4; ++i)
                    if (KeyCodeOf(registerOps[i].keyIndex) == op) text = registerOps[i].text;
                if (unit.count == 3) text += '-';
                Add(first, unit.count, text + RegisterText(CodeAt(unit.Last())) + "]");
                return;
            }
            case UnitForm::Arc:
                AddArc(first, unit.count);
                return;
            case UnitForm::Hyper:
                if (unit.count == 1) {
                    AddKey(first);
                } else if (!split) {
                    Add(first, unit.count,
                        unit.count == 2 ? "hyper " + TrigText(CodeAt(first + 1))
                                        : "hyper arc " + TrigText(CodeAt(first + 2)));
                } else {
                    AddKey(first);
                    if (unit.count == 2)
                        AddKey(first + 1);
                    else
                        AddArc(first + 1, 2);
                }
                return;
        }
    }

    // A run of "0" keys that nothing jumps into is memory that an org
    // skipped when it is long, or when the program cannot run into it. The
    // last steps are always keys: the image ends at a written step.
    void DropGaps() {
        std::vector<bool> gap(statements_.size(), false);
        for (size_t i = 0; i < statements_.size();) {
            const auto isZero = [&](size_t k) {
                return k < statements_.size() && statements_[k].key == 0 &&
                       !StartsLine(statements_[k].first);
            };
            if (!isZero(i)) {
                ++i;
                continue;
            }
            size_t end = i;
            while (isZero(end)) ++end;
            const bool atEnd = statements_[end - 1].first == size_ - 1;
            const bool unreached = gaps_ == Gaps::Unreached && i > 0 && statements_[i - 1].endsFlow;
            const bool isLong = gaps_ != Gaps::None && end - i >= static_cast<size_t>(kGapRun);
            if (!atEnd && (isLong || unreached))
                std::fill(gap.begin() + static_cast<std::ptrdiff_t>(i),
                          gap.begin() + static_cast<std::ptrdiff_t>(end), true);
            i = end;
        }
        size_t kept = 0;
        for (size_t i = 0; i < statements_.size(); ++i) {
            if (gap[i]) continue;
            if (kept != i) statements_[kept] = std::move(statements_[i]);
            ++kept;
        }
        statements_.resize(kept);
    }

    // The key of statement `k` when it is a key that may join the number
    // before it: adjacent, and not the start of a line of its own.
    int JoinableKey(size_t k) const {
        if (k >= statements_.size()) return -1;
        const SourceStatement& statement = statements_[k];
        const SourceStatement& before = statements_[k - 1];
        if (statement.first != before.Last() + 1 || StartsLine(statement.first)) return -1;
        return statement.key;
    }

    // Digit keys, the point, a change of sign and an exponent become one
    // number, as pass 1 reads it: mantissa (at most ten digits and one
    // point here), "M", then "E", one or two digits and "M".
    void JoinNumbers() {
        const int point = CodeOf(Key::Point);
        const int chgSign = CodeOf(Key::ChgSign);
        const int enterExp = CodeOf(Key::EnterExp);
        // The numbers are joined in place: statement `joined` is the next
        // one written, never after the one read.
        size_t joined = 0;
        const auto keep = [&](SourceStatement&& statement, size_t from) {
            if (joined != from) statements_[joined] = std::move(statement);
            ++joined;
        };
        for (size_t i = 0; i < statements_.size();) {
            const int firstKey = statements_[i].key;
            if (!IsDigitCode(firstKey) && firstKey != point) {
                keep(std::move(statements_[i]), i);
                ++i;
                continue;
            }
            std::string mantissa(1, firstKey == point ? '.' : static_cast<char>('0' + firstKey));
            int digits = firstKey == point ? 0 : 1;
            bool hasPoint = firstKey == point;
            size_t k = i + 1;
            for (;; ++k) {
                const int key = JoinableKey(k);
                if (IsDigitCode(key) && digits < 10) {
                    mantissa += static_cast<char>('0' + key);
                    ++digits;
                } else if (key == point && !hasPoint) {
                    mantissa += '.';
                    hasPoint = true;
                } else {
                    break;
                }
            }
            std::string word = mantissa;
            if (digits > 0 && JoinableKey(k) == chgSign) {
                word = "-" + word;
                ++k;
            }
            if (digits > 0 && JoinableKey(k) == enterExp && IsDigitCode(JoinableKey(k + 1))) {
                std::string exponent(1, static_cast<char>('0' + JoinableKey(k + 1)));
                k += 2;
                if (IsDigitCode(JoinableKey(k)))
                    exponent += static_cast<char>('0' + JoinableKey(k++));
                if (JoinableKey(k) == chgSign) {
                    exponent = "-" + exponent;
                    ++k;
                }
                word += "e" + exponent;
            }
            if (k > i + 1) {
                SourceStatement& number = statements_[i];
                number.count = statements_[k - 1].Last() - number.first + 1;
                number.text = word;
                number.key = -1;
            }
            keep(std::move(statements_[i]), i);
            i = k;
        }
        statements_.resize(joined);
    }

    std::string MadeLabel(int step, const std::unordered_set<std::string>& taken) const {
        std::string name(1, step < kHalfSteps ? 'p' : 'm');
        name += kBaseDigits[static_cast<size_t>(StepRow(step))];
        name += kBaseDigits[static_cast<size_t>(StepColumn(step))];
        // A label of the listing may have the same name.
        for (char suffix = 'a'; taken.contains(name) && suffix <= 'z'; ++suffix)
            name = name.substr(0, 3) + suffix;
        return name;
    }

    // A listing's labels stay as they were written (lines hold one label
    // each, so a name printed again further on is dropped); every target
    // without one gets a name of its address.
    void NameLabels() {
        std::unordered_map<int, size_t> byStep;
        std::unordered_set<std::string> taken;
        for (size_t i = 0; i < statements_.size(); ++i) {
            SourceStatement& statement = statements_[i];
            byStep.emplace(statement.first, i);
            const StepNote* note = NoteAt(statement.first);
            if (note == nullptr) continue;
            statement.comment = OneLine(note->comment);
            if (!statement.comment.empty() && !statement.comment.starts_with("//"))
                statement.comment = "// " + statement.comment;
            const std::string label = AsciiLower(note->label);
            if (IsLabelName(label) && taken.insert(label).second) statement.label = label;
        }
        for (SourceStatement& statement : statements_) {
            if (statement.target < 0) continue;
            SourceStatement& target = statements_.at(byStep.at(statement.target));
            if (target.label.empty()) {
                target.label = MadeLabel(target.first, taken);
                taken.insert(target.label);
                madeLabels_ = true;
            }
            statement.text += target.label;
        }
    }

    const ProgramImage& image_;
    const std::vector<ImageUnit>& units_;
    const int size_;
    const Gaps gaps_;
    std::vector<bool> starts_;
    std::vector<SourceStatement> statements_;
    bool madeLabels_ = false;
};

std::vector<std::string> Header(const ProgramImage& image, bool madeLabels) {
    std::vector<std::string> header;
    for (const std::string& line : image.header) header.push_back(OneLine(line));
    if (madeLabels) header.emplace_back("// A label such as p1c marks step +1.c, m00 step -0.0.");
    return header;
}

}  // namespace

SourcePlan PlanSource(const ProgramImage& image, const std::vector<ImageUnit>& units, Gaps gaps) {
    Planner planner(image, units, gaps);
    SourcePlan plan;
    plan.statements = planner.Build();
    plan.header = Header(image, planner.UsesMadeLabels());
    return plan;
}

}  // namespace hp9100
