// A program as the calculator holds it: the key code of every step from
// step 0 on, and what a listing adds to each step. The way back from a card
// file or a listing to source starts here.
#pragma once

#include <string>
#include <vector>

namespace hp9100 {

// What a printed listing says about one step beyond its code.
struct StepNote {
    std::string label;    // the label printed on the step; empty when none
    std::string comment;  // the comment printed on the step, from its "//"; empty when none
    bool hyper = false;   // code 55 printed as "Hyper" rather than "X<-[]"
};

struct ProgramImage {
    std::vector<int> codes;           // key codes of steps 0 to n-1
    std::vector<StepNote> notes;      // empty, or one per step (from a listing)
    std::vector<std::string> header;  // comment lines for the top of the source
};

}  // namespace hp9100
