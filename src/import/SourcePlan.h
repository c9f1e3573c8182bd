// The statements of a program image, one per source line, before any org
// is placed: the steps each gives, its text, its label and its comment.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "assembler/ProgramImage.h"
#include "import/ImageDecoding.h"

namespace hp9100 {

// One line of the source: a statement and the steps of the image it gives.
struct SourceStatement {
    int first = 0;     // first step
    int count = 1;     // steps, page prefix included
    int prefixes = 0;  // page prefixes among them: pass 2 inserts those
    std::string text;  // for a branch, "goto " or "gosub " without the label
    int target = -1;   // a branch's target step
    int key = -1;      // the code of a statement of one key; -1 otherwise
    // A goto or gosub after a condition key: pass 1 writes its conditional
    // form only when it follows that key directly, so no org comes between.
    bool followsCondition = false;
    // A goto or gosub in its plain form right after a condition key: pass 1
    // must find a blank step between them, which a prefix before the key
    // then takes, so an org goes before it.
    bool afterCondition = false;
    bool endsFlow = false;  // the program never runs on into the next step
    std::string label;
    std::string comment;

    int Last() const { return first + count - 1; }
};

// Which runs of "0" keys become org gaps.
enum class Gaps : std::uint8_t {
    Unreached,  // long runs, and runs the program cannot run into
    Long,       // long runs only
    None,       // none: every step is written
};

struct SourcePlan {
    std::vector<std::string> header;          // comment lines for the top of the source
    std::vector<SourceStatement> statements;  // in step order; steps between them are blank
};

// The statements of `image` as `units` read it: a target starts a line, and
// so does every step a listing printed a label or comment on; runs of digit
// keys become numbers; runs of "0" keys become gaps as `gaps` says; every
// target gets a label.
SourcePlan PlanSource(const ProgramImage& image, const std::vector<ImageUnit>& units, Gaps gaps);

}  // namespace hp9100
