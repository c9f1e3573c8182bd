// Whole-file reads and atomic whole-file writes. Paths are UTF-8 text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hp9100 {

// True when `path` names an existing regular file.
bool FileExists(const std::string& path);

// The bytes of the file, or nothing when it cannot be read.
std::optional<std::string> ReadFileBytes(const std::string& path);

// Writes `bytes` to a temporary file beside `path` and renames it over
// `path`, so a failed write never leaves a damaged file in its place.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

// Every line followed by CR LF.
std::string JoinCrLf(const std::vector<std::string>& lines);

}  // namespace hp9100
