#include "loading/ProgramLoad.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <vector>

#include "import/ImageDecoding.h"
#include "machine/Keys.h"
#include "machine/Memory.h"
#include "machine/StepAddress.h"

namespace hp9100::calc {

void LoadAssembly(Machine& machine, const CodeList& codeList) {
    std::vector<int> codes;
    std::vector<bool> written;
    codes.reserve(codeList.size());
    written.reserve(codeList.size());
    for (const CodeCell& cell : codeList) {
        const int code = KeyCodeValue(cell);
        if (code < 0) throw std::invalid_argument("an assembled step without a key code");
        codes.push_back(code);
        written.push_back(!cell.IsBlank());
    }
    machine.Load(codes, &written);
}

void LoadImage(Machine& machine, const ProgramImage& image) { machine.Load(image.codes); }

namespace {

// Where the image of memory ends: after the last step written, or after
// the blank steps that a branch among them reaches or reads its address
// from, which the source must give back too.
int ImageEnd(const Machine& machine, const std::vector<int>& memory) {
    int written = kProgramSteps;
    // Memory never written after the program is blank: the import would
    // only give it back as zeros, and the assembly leaves it blank anyway.
    while (written > 0 && !machine.WrittenAt(written - 1) && memory.at(written - 1) == 0) --written;
    int end = written;
    for (int step = 0; step < written; ++step) {
        const int code = memory[static_cast<size_t>(step)];
        if (code != CodeOf(Key::GoTo) && !IsConditionCode(code)) continue;
        int at = step + 1;
        if (at < kProgramSteps && memory[static_cast<size_t>(at)] == CodeOf(Key::SubReturn)) ++at;
        if (const std::optional<BranchAddress> address = ReadBranchAddress(memory, at))
            end = std::max({end, address->end, address->target + 1});
    }
    return end;
}

}  // namespace

ProgramImage MemoryImage(const Machine& machine) {
    std::vector<int> memory;
    for (int step = 0; step < kProgramSteps; ++step) memory.push_back(machine.CodeAt(step));
    ProgramImage image;
    const int end = ImageEnd(machine, memory);
    if (end == 0) return image;
    image.codes.assign(memory.begin(), memory.begin() + end);
    image.header.push_back("// From the calculator's memory, steps +0.0 to " + StepText(end - 1) +
                           ".");
    for (int first = 0; first < end; first += kCharacters) {
        const int page = PageOfStep(first);
        const int r = StepRow(first);
        if (!machine.HoldsNumber(page, r)) continue;
        image.header.push_back("// Register " + RegisterName(page * kRegisters + r) +
                               " held the number " + ValueText(machine.Register(page, r)) +
                               "; its characters are the steps " + StepText(first) + " to " +
                               StepText(first + kCharacters - 1) + ".");
    }
    return image;
}

}  // namespace hp9100::calc
