// The editor's lines: a line break (CR LF, lone CR, lone LF, or the Unicode
// line and paragraph separators U+2028 and U+2029, which the editor also
// shows as breaks) ends a line, and a final line break does not start another.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace hp9100 {

// The lines of `text`, without their line breaks.
std::vector<std::string> SplitLines(std::string_view text);

// The length in bytes of the line break that starts at byte `pos` of `text`
// (2 for CR LF, 3 for U+2028 and U+2029), or 0 when none starts there.
std::size_t LineBreakLength(std::string_view text, std::size_t pos);

}  // namespace hp9100
