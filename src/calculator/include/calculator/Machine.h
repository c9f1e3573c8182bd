// The HP 9100B at the level of its keys: registers, memory, the program
// counter and the switches, with the keys pressed in RUN mode, the steps
// they write in PROGRAM mode and the stored steps it executes. The machine
// is a value; nothing in it waits or sleeps: a PAUSE is reported with its
// length and the front end decides.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calculator/Decimal.h"
#include "calculator/Display.h"
#include "calculator/Settings.h"
#include "machine/Keys.h"
#include "machine/Memory.h"

namespace hp9100::calc {

// Where a note of a key pressed by hand is kept, past the last step.
inline constexpr int kKeyboardStep = kProgramSteps;

// Steps are numbered as the assembler numbers them: (+)0.0 is 0, (+)d.d is
// 195, (-)0.0 is 196 and (-)d.d is 391, which is also the order the counter
// runs in.
using Breakpoints = std::bitset<kProgramSteps>;

enum class RunState { Stopped, Running, Pausing };

// Why the machine stopped, or what it asks of the front end.
enum class Halt {
    None,        // nothing happened that stops it
    Stop,        // a STOP step, or the STOP key while running
    End,         // an END step
    Pause,       // a PAUSE step: show the display `pauseSeconds`, then run on
    Breakpoint,  // the next step is a breakpoint
    StepLimit,   // the run used up its steps
    Error,       // an error state; Machine::error() says which
};

// The error states. Each halts a running program and leaves X, Y and Z as
// they were before the key. Where nothing tells what the calculator does (a
// key that is no register or no address where one must follow, code 41) the
// machine halts with an error too, so a program never runs on a guess.
enum class MachineError {
    None,
    Overflow,      // a result of 10^100 or more
    Improper,      // division by zero, the root of a negative number, ...
    NotARegister,  // a register key must follow X->[], Y->[], Y<->[], X<-[]
    NotAnAddress,  // an address must follow GoTo or a met IF
    EmptyReturn,   // RETURN with no call pending
    CallsTooDeep,  // a call beyond the subroutine depth
    Peripheral,    // FMT: a peripheral command, not simulated
    NoKey,         // code 41, which belongs to no key
};

// What one key or step did.
struct Outcome {
    Halt halt = Halt::None;
    int code = -1;              // the key code executed, -1 when none was
    int step = -1;              // the step it came from, -1 for a key pressed by hand
    int pauseMilliseconds = 0;  // with Halt::Pause: how long to show the display
};

// A rule the run relied on, at a step (kKeyboardStep for a key pressed by hand).
struct AssumptionNote {
    Rule rule;
    int step;
};

// One line PRINT/SPACE printed: X, and the FIXED/FLOATING switch and the
// wheel as they stood, so the line reads as the display's X line did.
struct PrintedLine {
    Decimal x;
    DisplayFormat format;
};

class Machine {
public:
    explicit Machine(Settings settings = {});

    // Memory from a program image: codes of steps 0 to n-1 (at most 392);
    // the rest reads as code 0. `written`, when given, tells which steps the
    // program wrote (a blank step of an assembly is not). Registers all hold
    // steps afterwards; X, Y, Z, flag and the counter are left alone.
    void Load(std::span<const int> codes, const std::vector<bool>* written = nullptr);

    // A key pressed, by its code (0-63): in RUN it acts; in PROGRAM it is
    // written at the counter and the counter moves on.
    Outcome Press(int code);
    // The PROGRAM/RUN switch.
    bool programMode() const { return programMode_; }
    // Moves the switch. Moving it ends a number being keyed (X keeps it) and
    // drops an operand half keyed (after GoTo, X->[], ...); PROGRAM also
    // stops a running program. Setting it where it stands changes nothing.
    void SetProgramMode(bool program);
    // The STEP PRGM key, which has no code and is never written as a step:
    // in PROGRAM the counter moves on and nothing is written; in RUN the step
    // at the counter executes and the machine stays stopped.
    Outcome StepProgram();
    // Ends a PAUSE: the program runs on with the next Run().
    void Resume() {
        if (runState_ == RunState::Pausing) runState_ = RunState::Running;
    }
    // Sets a machine that a step limit stopped running again, as CONT would
    // but without the key's time or notes: a front end that runs a program in
    // slices calls it between them. Nothing runs in PROGRAM.
    void Continue() {
        if (runState_ == RunState::Stopped && !programMode_) runState_ = RunState::Running;
    }
    // Executes the step at the counter, running or not.
    Outcome Step();
    // Runs while the machine is running: until it halts, waits for a key,
    // reaches a breakpoint (not checked for the first step) or has executed
    // `limit` steps.
    Outcome Run(std::uint64_t limit, const Breakpoints& breakpoints = {});

    // The state.
    const Decimal& x() const { return x_; }
    const Decimal& y() const { return y_; }
    const Decimal& z() const { return z_; }
    bool flag() const { return flag_; }
    bool arc() const { return arc_; }
    bool hyper() const { return hyper_; }
    int counter() const { return counter_; }
    RunState runState() const { return runState_; }
    MachineError error() const { return error_; }
    int returnDepth() const { return returnDepth_; }
    // The return address of pending call `level` (0 is the oldest).
    int returnAddress(int level) const { return returnStack_.at(static_cast<size_t>(level)); }
    // True while a number is being keyed into X.
    bool entering() const { return entry_.state != EntryState::None; }
    // The number as keyed so far, e.g. "-12.5", "1.5 E-03"; empty when none is.
    std::string entryText() const;
    // True while the machine waits for the rest of an operand (a register or an address).
    bool collectingOperand() const { return pending_.kind != PendingKind::None; }
    // True while the operand being collected is the address of a subroutine
    // call: SUB has been read, the address has not been read whole.
    bool collectingCall() const { return pending_.kind == PendingKind::Address && pending_.sub; }
    // Forgets an operand half read, as a fresh start does: the keys that
    // follow act alone.
    void DropOperand() { pending_ = {}; }

    // Register r (0-15) of page 0 (+) or 1 (-): its number, decoding the
    // characters when it holds steps.
    Decimal Register(int page, int r) const;
    // True when register r of the page holds a number rather than steps.
    bool HoldsNumber(int page, int r) const;
    // The code in memory at a step.
    int CodeAt(int step) const;
    // Writes one code into memory, as PROGRAM mode would; the register then holds steps.
    void SetCode(int step, int code);
    // True when a program step or a number was written at the step, false
    // for memory never written (blank steps of an assembly included).
    bool WrittenAt(int step) const;
    // Stores a number into a register, as X->[] does.
    void SetRegister(int page, int r, const Decimal& value);
    // Puts a number into X (ending an entry in progress), Y or Z.
    void SetX(const Decimal& value);
    void SetY(const Decimal& value) { y_ = value; }
    void SetZ(const Decimal& value) { z_ = value; }
    void SetFlag(bool flag) { flag_ = flag; }
    void SetCounter(int step);

    // The switches.
    bool fixed() const { return fixed_; }
    int wheel() const { return wheel_; }
    AngleUnit angleUnit() const { return angleUnit_; }
    void SetFixed(bool fixed) { fixed_ = fixed; }
    void SetWheel(int digits);
    void SetAngleUnit(AngleUnit unit) { angleUnit_ = unit; }

    const Settings& settings() const { return settings_; }
    void SetSettings(const Settings& settings) { settings_ = settings; }

    // Every rule relied on, in the order first relied on: once for the
    // program's steps, with the first step that relied on it, and once for
    // the keys pressed by hand. A user wants to know that a result rests on
    // a rule and where it first did, not a note for each of a loop's steps.
    const std::vector<AssumptionNote>& notes() const { return notes_; }
    // Forgets the notes: the next reliance on each rule is noted again.
    void ClearNotes() {
        notes_.clear();
        noted_ = {};
    }
    // The lines PRINT/SPACE printed, in order; the first 10,000 of them.
    const std::vector<PrintedLine>& printLog() const { return printLog_; }
    // How many times PRINT/SPACE ran, the ones beyond the log included.
    std::uint64_t printCount() const { return printCount_; }
    // Starts a new print log, as tearing off the paper does.
    void ClearPrintLog() {
        printLog_.clear();
        printCount_ = 0;
    }
    // Steps executed since the machine was made, and the time the calculator
    // itself would have taken for every key and step, in milliseconds (the
    // display time of each PAUSE included).
    std::uint64_t stepsExecuted() const { return stepsExecuted_; }
    std::uint64_t calculatorMilliseconds() const { return calculatorMs_; }

    // True when the two machines are alike in every field: X, Y and Z with
    // the digits keyed, the entry, what is pending, the flag, the counter,
    // the returns, memory, the switches, the settings, the notes, the print
    // log and the time (MachineCompare.cpp).
    bool SameState(const Machine& other) const;

private:
    // The history keeps copies of the machine without its notes and print
    // log, which only grow, and puts them back (MachineHistory.cpp).
    friend class MachineHistory;
    // SameState but the notes and the print log.
    bool SameStateButRecords(const Machine& other) const;

    enum class EntryState : std::uint8_t { None, Mantissa, Exponent };
    struct Entry {
        EntryState state = EntryState::None;
        std::array<char, 24> text{};  // the mantissa as keyed, without its sign
        std::uint8_t length = 0;
        std::uint8_t significant = 0;  // digits from the first one that is not 0, at most 12
        std::uint8_t fraction = 0;     // digits kept after the point
        bool pointSeen = false;
        bool negative = false;
        bool exponentNegative = false;
        std::uint8_t exponentDigits = 0;  // exponent digits keyed (the last two count)
        std::int64_t mantissa = 0;        // the significant digits as an integer
        int exponent = 0;                 // the last two exponent digits
    };
    enum class PendingKind : std::uint8_t {
        None,
        Register,      // after X->[], Y->[], Y<->[]: a page key or a register
        Code55,        // after code 55: a register (X<-[]) or anything else (HYPER)
        Address,       // after GoTo or a met IF: SUB, a page key, then two address digits
        MetCondition,  // after a met IF: an address, or any other key drops the condition
        SkipFmt,       // the step after a skipped FMT
    };
    struct Pending {
        PendingKind kind = PendingKind::None;
        std::uint8_t op = 0;      // the register key's code, for Register
        std::int8_t page = -1;    // page key given, -1 when none
        std::int8_t row = -1;     // first address digit, -1 until given
        bool sub = false;         // SUB came first: a call
        std::int16_t origin = 0;  // the step that began it: an address without a page stays on it
    };

    // The run loop and the notes (Machine.cpp).
    Outcome Execute(int code, int step);
    // A key pressed in PROGRAM (MachineProgramMode.cpp).
    Outcome KeyIntoProgram(int code);
    Outcome Fail(MachineError error, int step);
    void Note(Rule rule, int step);
    // Index 0 of a rule's notes is the program's steps, 1 the keyboard.
    static constexpr size_t NoteSource(int step) { return step == kKeyboardStep ? 1 : 0; }
    bool Noted(Rule rule, int step) const {
        return noted_[static_cast<size_t>(rule)].test(NoteSource(step));
    }
    void StoreRegister(int index, const Decimal& value);

    // Number entry (MachineEntry.cpp).
    // The keys that may key a number: the digits, the point, ENTER EXP and CHG SIGN.
    static constexpr bool IsEntryCode(int code) {
        return code <= CodeOf(Key::Nine) || code == CodeOf(Key::Point) ||
               code == CodeOf(Key::EnterExp) || code == CodeOf(Key::ChgSign);
    }
    // An entry key (IsEntryCode): a digit, the point, CHG SIGN or ENTER EXP;
    // false for CHG SIGN outside an entry, which negates X instead.
    bool EnterKey(int code, int step, Outcome& outcome);
    void EndEntry() { entry_.state = EntryState::None; }
    bool AppendEntryText(char ch);
    bool SetEntryValue(int step);

    // Operands: collecting them, and the branches, conditions and register
    // operations they complete (MachineOperands.cpp).
    Outcome CollectOperand(int code, int step);
    Outcome CollectRegister(int code, int step);
    Outcome CollectCode55(int code, int step);
    Outcome CollectAddress(int code, int step);
    Outcome Condition(bool met, int step);
    Outcome Branch(int target, bool sub, int step);
    Outcome RegisterOp(int op, int page, int r, int step);
    Outcome Recall(int page, int r, int step);

    // The keys, in the groups of the keyboard; each group returns nothing
    // for a key that is not its own (MachineKeys.cpp).
    Outcome ExecuteKey(int code, int step);
    std::optional<Outcome> StackKey(Key key, int step);
    std::optional<Outcome> ArithmeticKey(Key key, int step);
    std::optional<Outcome> StorageKey(Key key, int step);
    std::optional<Outcome> BranchKey(Key key, int step);
    std::optional<Outcome> RunKey(Key key, int step);
    Outcome Function(Key key, int step);
    Outcome PolarRect(Key key, int step);
    Outcome Accumulate(Key key, int step);
    template <class Result, class F>
    bool Compute(int step, F&& compute, Result& out);
    template <class F>
    Outcome Unary(F&& compute, int step);
    Outcome Binary(DecimalResult (*op)(const Decimal&, const Decimal&, Rounding), int step);
    Outcome Trig(Key key, int step);

    Settings settings_;
    Decimal x_, y_, z_;
    bool flag_ = false;
    bool arc_ = false;
    bool hyper_ = false;
    Entry entry_;
    Pending pending_;
    int counter_ = 0;
    std::array<int, kMaxSubroutineDepth> returnStack_{};
    int returnDepth_ = 0;
    bool programMode_ = false;
    bool fixed_ = false;
    int wheel_ = 2;
    AngleUnit angleUnit_ = AngleUnit::Degrees;
    RunState runState_ = RunState::Stopped;
    MachineError error_ = MachineError::None;
    bool running_ = false;  // the key being executed is a stored step

    // Memory: 2 pages x 16 registers x 14 characters; step s is character
    // s mod 14 of register (s mod 196) div 14 on page s div 196, so the
    // steps are the first 14 registers of each page in a row.
    std::array<std::uint8_t, kMemoryCharacters> memory_{};
    // Per register (page * 16 + r): holds a number, and the number.
    std::bitset<kRegisterCount> holdsNumber_;
    std::array<Decimal, kRegisterCount> numbers_{};
    Breakpoints written_;

    std::vector<AssumptionNote> notes_;
    std::array<std::bitset<2>, kRuleCount> noted_{};
    std::vector<PrintedLine> printLog_;
    std::uint64_t printCount_ = 0;
    std::uint64_t stepsExecuted_ = 0;
    std::uint64_t calculatorMs_ = 0;
};

// The address text of a step, "+0.0" to "-d.d".
std::string StepText(int step);
// The key's name for a code; code 55 as "X<-[]" or "Hyper" as `recall` says.
std::string_view KeyNameOfCode(int code, bool recall = false);

}  // namespace hp9100::calc
