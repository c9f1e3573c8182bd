// One source assembled under many placements of its org statements, at a
// small part of the cost of assembling each: pass 1 reads every line once
// (a branch twice: it reads otherwise right after a condition key), and
// each placement then places those steps and runs pass 2 on numbers. The
// codes are those the assembler gives for the source with the orgs written in.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hp9100 {

// An org statement to `step`, written in before line `line`.
struct OrgPlacement {
    size_t line = 0;
    int step = 0;

    friend auto operator<=>(const OrgPlacement&, const OrgPlacement&) = default;
};

class LayoutTrials {
public:
    explicit LayoutTrials(const std::vector<std::string>& lines);
    ~LayoutTrials();
    LayoutTrials(const LayoutTrials&) = delete;
    LayoutTrials& operator=(const LayoutTrials&) = delete;

    // The key codes, to the last written step, of the lines with the orgs of
    // `orgs` (in line order; a line index past the last line puts the org at
    // the end), as AssembleCodeList gives them; nullopt when that source does
    // not assemble.
    std::optional<std::vector<int>> Codes(const std::vector<OrgPlacement>& orgs) const;

private:
    struct Line;
    struct Room;

    bool failsAlways_ = false;      // the label check fails: no placement helps
    std::vector<Line> texts_;       // what pass 1 makes of each line text
    std::vector<size_t> lineText_;  // the text of each line
    int labelCount_ = 0;
    // Memory for the placements, made once: Codes is not to be called from
    // two threads at a time.
    std::unique_ptr<Room> room_;
};

}  // namespace hp9100
