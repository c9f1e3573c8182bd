// Reading a source file the way the editor loads it: the bytes are decoded
// to UTF-8 text and split into the editor's lines.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/CommandLine.h"

namespace hp9100::cli {

struct SourceLines {
    std::vector<std::string> lines;  // the editor's lines, without line breaks
    std::string error;               // why the file could not be read; empty on success
};

// The editor's lines of the source file at `path`, or the reason it cannot be
// read. Pipes and devices are read too, up to the source size limit.
SourceLines ReadSourceLines(const std::string& path);

// The editor's lines of the source file `file`, or nothing after the message
// "hp9100-asm: FILE: REASON" on standard error, with `status` raised to 2.
std::optional<std::vector<std::string>> ReadSourceOrReport(const std::string& file,
                                                           Console& console, int& status);

}  // namespace hp9100::cli
