// Two machines compared field by field, for the history (which must know
// whether anything changed the machine between two recorded runs) and for
// the tests that step it forward and back.
#include <algorithm>

#include "MachineSteps.h"
#include "calculator/Machine.h"

namespace hp9100::calc {

using namespace internal;

namespace {

bool SameNumbers(const std::array<Decimal, kRegisterCount>& a,
                 const std::array<Decimal, kRegisterCount>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), SameNumber);
}

}  // namespace

// A field added to the machine must be compared here, or the history takes
// a change of it for none and replays a step from the wrong state. The size
// of the machine tells that its fields changed (where it is known).
#if defined(__x86_64__) && defined(__GLIBCXX__)
static_assert(sizeof(Machine) == 2128, "compare the machine's new field in SameStateButRecords");
#endif

bool Machine::SameStateButRecords(const Machine& o) const {
    const Entry& e = entry_;
    const Entry& oe = o.entry_;
    const bool sameEntry = e.state == oe.state && e.text == oe.text && e.length == oe.length &&
                           e.significant == oe.significant && e.fraction == oe.fraction &&
                           e.pointSeen == oe.pointSeen && e.negative == oe.negative &&
                           e.exponentNegative == oe.exponentNegative &&
                           e.exponentDigits == oe.exponentDigits && e.mantissa == oe.mantissa &&
                           e.exponent == oe.exponent;
    const Pending& p = pending_;
    const Pending& op = o.pending_;
    const bool samePending = p.kind == op.kind && p.op == op.op && p.page == op.page &&
                             p.row == op.row && p.sub == op.sub && p.origin == op.origin;
    return settings_ == o.settings_ && SameNumber(x_, o.x_) && SameNumber(y_, o.y_) &&
           SameNumber(z_, o.z_) && flag_ == o.flag_ && arc_ == o.arc_ && hyper_ == o.hyper_ &&
           sameEntry && samePending && counter_ == o.counter_ && returnStack_ == o.returnStack_ &&
           returnDepth_ == o.returnDepth_ && programMode_ == o.programMode_ && fixed_ == o.fixed_ &&
           wheel_ == o.wheel_ && angleUnit_ == o.angleUnit_ && runState_ == o.runState_ &&
           error_ == o.error_ && running_ == o.running_ && memory_ == o.memory_ &&
           holdsNumber_ == o.holdsNumber_ && SameNumbers(numbers_, o.numbers_) &&
           written_ == o.written_ && noted_ == o.noted_ && printCount_ == o.printCount_ &&
           stepsExecuted_ == o.stepsExecuted_ && calculatorMs_ == o.calculatorMs_;
}

bool Machine::SameState(const Machine& o) const {
    return SameStateButRecords(o) &&
           std::equal(notes_.begin(), notes_.end(), o.notes_.begin(), o.notes_.end(), SameNote) &&
           std::equal(printLog_.begin(), printLog_.end(), o.printLog_.begin(), o.printLog_.end(),
                      SamePrinted);
}

}  // namespace hp9100::calc
