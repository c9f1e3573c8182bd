// Arbitrary bytes as a state file, read as Load State and --state read it.
// Beyond the sanitizers' checks: a state read is written back and read again
// as the same state, and written alike twice; a machine made from it holds
// that state; a refusal names a line of the text that says something (or
// none, for a text with nothing in it) and a reason; and the file, read from
// disk, gives what the text gives, or is refused unread past the bound.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "ScratchFolder.h"
#include "calculator/StateFile.h"

namespace {

namespace fs = std::filesystem;
using namespace hp9100::calc;

const fs::path& ScratchDir() {
    static const hp9100::fuzz::ScratchFolder folder("state");
    return folder.path;
}

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "fuzz_state_file: %s\n", what);
    std::abort();
}

// Line `number` (1-based) of the text, without its line break and CR.
std::string_view LineOf(std::string_view text, std::size_t number) {
    for (std::size_t n = 1; n < number; ++n) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) return {};
        text.remove_prefix(end + 1);
    }
    std::string_view line = text.substr(0, text.find('\n'));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

void CheckState(const SavedState& state) {
    const std::string text = StateText(state);
    const StateRead again = ParseState(text);
    if (!again.state || !(*again.state == state)) Fail("a state did not survive its text");
    if (StateText(*again.state) != text) Fail("a state's text is not written alike twice");
    if (!(StateOf(MachineOf(state, {})) == state))
        Fail("a machine made from a state holds another");
}

void CheckRefusal(std::string_view input, const StateProblem& problem) {
    if (problem.reason.empty()) Fail("a refusal without a reason");
    if (problem.line == 0) return;
    const std::string_view line = LineOf(input, problem.line);
    if (line.empty() || line.front() == '#') Fail("a refusal at a line that says nothing");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Exactly the input: a read past its end is the sanitizer's to see.
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const StateRead read = ParseState(input);
    if (read.state) {
        CheckState(*read.state);
    } else {
        CheckRefusal(input, read.problem);
    }

    // The same bytes as a file.
    const std::string place = (ScratchDir() / "session.state").string();
    {
        std::ofstream out(place, std::ios::binary | std::ios::trunc);
        out.write(input.data(), static_cast<std::streamsize>(input.size()));
    }
    const StateFileRead file = ReadStateFile(place);
    if (size > kMaxStateFileBytes) {
        if (!file.failure || file.failure->code != hp9100::FailureCode::TooLarge || file.state)
            Fail("a state file past the bound was read");
        return 0;
    }
    if (file.failure) Fail("a state file within the bound could not be read");
    if (file.state.has_value() != read.state.has_value() ||
        (file.state && !(*file.state == *read.state)) ||
        (!file.state &&
         (file.problem.line != read.problem.line || file.problem.reason != read.problem.reason)))
        Fail("the file read otherwise than its text");
    return 0;
}
