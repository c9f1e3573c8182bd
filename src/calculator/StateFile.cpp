#include "calculator/StateFile.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "machine/StepAddress.h"
#include "text/FileIO.h"
#include "text/TextHelpers.h"

namespace hp9100::calc {
namespace {

constexpr std::string_view kCodes = "codes";

// The name of a register's line: "R+0" ... "R-f".
std::string RegisterLine(std::size_t index) { return "R" + RegisterName(static_cast<int>(index)); }

std::string CodesText(const std::array<int, kCharacters>& codes) {
    std::string text(kCodes);
    for (const int code : codes) text += ' ' + OctalCodeText(code);
    return text;
}

// The lines of a text that say something: not blank, not a comment.
struct Line {
    std::size_t number;
    std::string_view text;
};

std::vector<Line> MeaningfulLines(std::string_view text) {
    std::vector<Line> lines;
    std::size_t number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        lines.push_back({number, line});
    }
    return lines;
}

// A value as a message shows it: quoted, and cut where it is long.
std::string Shown(std::string_view value) {
    constexpr std::size_t kShown = 40;
    std::string shown = "\"";
    for (const char ch : value.substr(0, kShown)) shown += ch >= 32 && ch < 127 ? ch : '?';
    if (value.size() > kShown) shown += "...";
    return shown + "\"";
}

// Reads the lines in the order StateText writes them.
class StateReader {
public:
    explicit StateReader(std::string_view text) : lines_(MeaningfulLines(text)) {}

    StateRead Read() {
        SavedState state;
        if (lines_.empty()) return Refused(0, "the file is empty, not a state file");
        if (lines_.front().text != kStateFileHeader)
            return Refused(lines_.front().number, "not a state file: the first line is not \"" +
                                                      std::string(kStateFileHeader) + "\"");
        next_ = 1;
        for (std::size_t i = 0; i < state.registers.size(); ++i)
            if (!ReadRegister(i, state.registers[i])) return Failed();
        if (!ReadNumber("X", state.x) || !ReadNumber("Y", state.y) || !ReadNumber("Z", state.z))
            return Failed();
        std::string_view value;
        if (!Take("flag", value)) return Failed();
        if (value != "0" && value != "1") return Wrong("flag= is 0 or 1");
        state.flag = value == "1";
        if (!Take("counter", value)) return Failed();
        state.counter = ParseStepAddress(value);
        if (state.counter < 0 || value.empty() || (value.front() != '+' && value.front() != '-'))
            return Wrong("counter= is a step, +0.0 to -d.d");
        if (!Take("display", value)) return Failed();
        if (value != "fixed" && value != "floating") return Wrong("display= is fixed or floating");
        state.fixed = value == "fixed";
        if (!Take("wheel", value)) return Failed();
        if (value.size() != 1 || value[0] < '0' || value[0] > '9')
            return Wrong("wheel= is a digit, 0 to 9");
        state.wheel = value[0] - '0';
        if (!Take("angle", value)) return Failed();
        if (value != "degrees" && value != "radians") return Wrong("angle= is degrees or radians");
        state.angleUnit = value == "radians" ? AngleUnit::Radians : AngleUnit::Degrees;
        if (!Take("mode", value)) return Failed();
        if (value != "run" && value != "program") return Wrong("mode= is run or program");
        state.programMode = value == "program";
        if (next_ < lines_.size())
            return Refused(lines_[next_].number, "nothing follows mode=, the last line");
        return {state, {}};
    }

private:
    StateRead Refused(std::size_t line, std::string reason) {
        return {std::nullopt, {line, std::move(reason)}};
    }
    StateRead Failed() { return {std::nullopt, problem_}; }
    StateRead Wrong(const std::string& what) {
        return Refused(lines_[next_ - 1].number, what + ", not " + Shown(value_));
    }

    // The value of the next line, which must be NAME=VALUE.
    bool Take(std::string_view name, std::string_view& value) {
        const std::string expected = std::string(name) + "=";
        if (next_ == lines_.size()) {
            problem_ = {lines_.back().number,
                        "the file ends before the line " + expected + ", after this one"};
            return false;
        }
        const Line& line = lines_[next_++];
        if (line.text.substr(0, expected.size()) != expected) {
            const std::size_t equals = line.text.find('=');
            problem_ = {line.number, "the line " + expected + " belongs here, not " +
                                         Shown(line.text.substr(0, equals + 1))};
            return false;
        }
        value = value_ = line.text.substr(expected.size());
        return true;
    }

    bool Problem(const std::string& what) {
        problem_ = {lines_[next_ - 1].number, what + ", not " + Shown(value_)};
        return false;
    }

    bool ParseNumber(std::string_view name, std::string_view text, Decimal& out) {
        const DecimalResult number = ParseDecimal(text);
        if (number.error == DecimalError::Overflow)
            return Problem(std::string(name) + "= is beyond the calculator's range (below 1e100)");
        if (!number.ok()) return Problem(std::string(name) + "= is a number");
        out = number.value;
        return true;
    }

    bool ReadNumber(std::string_view name, Decimal& out) {
        std::string_view value;
        return Take(name, value) && ParseNumber(name, value, out);
    }

    bool ReadRegister(std::size_t index, SavedRegister& out) {
        const std::string name = RegisterLine(index);
        std::string_view value;
        if (!Take(name, value)) return false;
        if (value.substr(0, kCodes.size()) != kCodes) {
            out.holdsNumber = true;
            return ParseNumber(name, value, out.number);
        }
        if (static_cast<int>(index % kRegisters) >= kProgramRegisters)
            return Problem(name + "= is a number: registers e and f hold no steps");
        // "codes", then fourteen codes of two octal digits, one blank before each.
        value.remove_prefix(kCodes.size());
        std::vector<std::string_view> codes;
        while (!value.empty() && value.front() == ' ') {
            value.remove_prefix(1);
            const std::size_t blank = value.find(' ');
            codes.push_back(value.substr(0, blank));
            value = blank == std::string_view::npos ? std::string_view() : value.substr(blank);
        }
        const auto Refuse = [&](const std::string& what) {
            problem_ = {lines_[next_ - 1].number, name + "= " + what};
            return false;
        };
        if (!value.empty() || std::find(codes.begin(), codes.end(), "") != codes.end())
            return Refuse("holds its codes after \"codes\", one blank before each");
        if (codes.size() != out.codes.size())
            return Refuse("holds " + std::to_string(codes.size()) +
                          " codes, not the fourteen of a register");
        for (std::size_t c = 0; c < codes.size(); ++c) {
            const std::string_view code = codes[c];
            if (code.size() != 2 || code[0] < '0' || code[0] > '7' || code[1] < '0' ||
                code[1] > '7') {
                return Refuse("holds codes of two octal digits, 00 to 77: code " +
                              std::to_string(c + 1) + " is " + Shown(code));
            }
            out.codes[c] = (code[0] - '0') * 8 + (code[1] - '0');
        }
        out.holdsNumber = false;
        return true;
    }

    std::vector<Line> lines_;
    std::size_t next_ = 0;
    std::string_view value_;
    StateProblem problem_;
};

}  // namespace

SavedState StateOf(const Machine& machine) {
    SavedState state;
    for (std::size_t i = 0; i < state.registers.size(); ++i) {
        const int page = static_cast<int>(i) / kRegisters;
        const int r = static_cast<int>(i) % kRegisters;
        SavedRegister& saved = state.registers[i];
        saved.holdsNumber = machine.HoldsNumber(page, r);
        if (saved.holdsNumber) {
            saved.number = machine.Register(page, r);
            continue;
        }
        for (int c = 0; c < kCharacters; ++c)
            saved.codes[static_cast<std::size_t>(c)] =
                machine.CodeAt(page * kHalfSteps + r * kCharacters + c);
    }
    state.x = machine.x();
    state.y = machine.y();
    state.z = machine.z();
    state.flag = machine.flag();
    state.counter = machine.counter();
    state.fixed = machine.fixed();
    state.wheel = machine.wheel();
    state.angleUnit = machine.angleUnit();
    state.programMode = machine.programMode();
    return state;
}

Machine MachineOf(const SavedState& state, const Settings& settings) {
    Machine machine(settings);
    for (std::size_t i = 0; i < state.registers.size(); ++i) {
        const int page = static_cast<int>(i) / kRegisters;
        const int r = static_cast<int>(i) % kRegisters;
        const SavedRegister& saved = state.registers[i];
        if (saved.holdsNumber) {
            machine.SetRegister(page, r, saved.number);
            continue;
        }
        // Fourteen "0" keys are blank memory: the file cannot tell them from
        // steps never written, and blank memory is what a calculator holds
        // until a program is keyed or read in.
        bool blank = true;
        for (const int code : saved.codes) blank = blank && code == 0;
        if (blank) continue;
        for (int c = 0; c < kCharacters; ++c)
            machine.SetCode(page * kHalfSteps + r * kCharacters + c,
                            saved.codes[static_cast<std::size_t>(c)]);
    }
    machine.SetX(state.x);
    machine.SetY(state.y);
    machine.SetZ(state.z);
    machine.SetFlag(state.flag);
    machine.SetCounter(state.counter);
    machine.SetFixed(state.fixed);
    machine.SetWheel(state.wheel);
    machine.SetAngleUnit(state.angleUnit);
    machine.SetProgramMode(state.programMode);
    return machine;
}

std::string StateText(const SavedState& state) {
    std::string text(kStateFileHeader);
    text += '\n';
    for (std::size_t i = 0; i < state.registers.size(); ++i) {
        const SavedRegister& saved = state.registers[i];
        text += RegisterLine(i) + '=' +
                (saved.holdsNumber ? ValueText(saved.number) : CodesText(saved.codes)) + '\n';
    }
    text += "X=" + ValueText(state.x) + '\n';
    text += "Y=" + ValueText(state.y) + '\n';
    text += "Z=" + ValueText(state.z) + '\n';
    text += std::string("flag=") + (state.flag ? "1" : "0") + '\n';
    text += "counter=" + StepText(state.counter) + '\n';
    text += std::string("display=") + (state.fixed ? "fixed" : "floating") + '\n';
    text += "wheel=" + std::to_string(state.wheel) + '\n';
    text += std::string("angle=") +
            (state.angleUnit == AngleUnit::Radians ? "radians" : "degrees") + '\n';
    text += std::string("mode=") + (state.programMode ? "program" : "run") + '\n';
    return text;
}

StateRead ParseState(std::string_view text) { return StateReader(text).Read(); }

StateFileRead ReadStateFile(const std::string& path) {
    // A regular file only: a pipe without a writer would keep the editor
    // waiting, and the command line reads a state file as the editor does.
    const Result<std::string> bytes =
        ReadFileBounded(path, kMaxStateFileBytes, FileKinds::RegularOnly);
    if (!bytes) return {std::nullopt, bytes.failure(), {}};
    StateRead read = ParseState(bytes.value());
    return {std::move(read.state), std::nullopt, std::move(read.problem)};
}

bool IsStateText(std::string_view bytes) { return ParseState(bytes).state.has_value(); }

Result<void> WriteStateFile(const std::string& path, const SavedState& state,
                            const std::string& source) {
    const std::string text = StateText(state);
    return source.empty() ? ReplaceFile(path, text) : ReplaceOutputFile(path, text, source);
}

}  // namespace hp9100::calc
