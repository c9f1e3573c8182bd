#include "calculator/TraceRow.h"

#include "MachineSteps.h"
#include "machine/Keys.h"
#include "machine/Memory.h"
#include "text/TextHelpers.h"

namespace hp9100::calc {
namespace {

// Code 55 is X<-[] when a register follows it, or a page key and then a
// register, as the machine reads it.
bool RecallAt(const Machine& machine, int step) {
    using internal::NextStep;
    const int next = machine.CodeAt(NextStep(step));
    if (RegisterIndexOf(next) >= 0) return true;
    if (!IsPageCode(next)) return false;
    return RegisterIndexOf(machine.CodeAt(NextStep(NextStep(step)))) >= 0;
}

}  // namespace

TraceRow TraceRowOf(const Machine& machine, const Outcome& outcome) {
    return {outcome.step, outcome.code, RecallAt(machine, outcome.step),
            machine.x(),  machine.y(),  machine.z()};
}

std::string TraceRowText(const TraceRow& row) {
    std::string text = StepText(row.step);
    text += ' ';
    text += OctalCodeText(row.code);
    text += ' ';
    text += KeyNameOfCode(row.code, row.recall);
    text += " X=" + ValueText(row.x);
    text += " Y=" + ValueText(row.y);
    text += " Z=" + ValueText(row.z);
    return text;
}

}  // namespace hp9100::calc
