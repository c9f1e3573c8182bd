// One executed step as the trace shows it: its address, its code, the key
// as it acted, and X, Y and Z after it. The command line's --trace and the
// editor's trace pane make their rows here, so they agree.
#pragma once

#include <string>

#include "calculator/Decimal.h"
#include "calculator/Machine.h"

namespace hp9100::calc {

struct TraceRow {
    int step = 0;         // where the step was, 0 to 391
    int code = 0;         // the key code executed
    bool recall = false;  // code 55 acted as X<-[] (a register follows it), else as HYPER
    Decimal x, y, z;      // after the step
};

// The row of the step `outcome` tells of, which `machine` has just executed.
TraceRow TraceRowOf(const Machine& machine, const Outcome& outcome);

// The row as --trace prints it, without a line break:
// "+0.0 27 Shift Up X=3.00000000000e+00 Y=3.00000000000e+00 Z=0.00000000000e+00".
std::string TraceRowText(const TraceRow& row);

}  // namespace hp9100::calc
