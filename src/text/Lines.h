// The editor's lines: a line break (CR LF, lone CR or lone LF) ends a line,
// and a final line break does not start another one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hp9100 {

// The lines of `text`, without their line breaks.
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace hp9100
