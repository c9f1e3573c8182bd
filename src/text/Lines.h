// The editor's lines: a line break (CR LF, lone CR, lone LF, or the Unicode
// line and paragraph separators U+2028 and U+2029, which the editor also
// shows as breaks) ends a line, and a final line break does not start another.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hp9100 {

// The lines of `text`, without their line breaks.
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace hp9100
