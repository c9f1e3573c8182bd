// Reading a source file as both front ends do: at most kMaxSourceBytes,
// decoded by the one source decoder.
#pragma once

#include <string>

#include "text/FileIO.h"
#include "text/SourceDecoding.h"

namespace hp9100 {

struct SourceRead {
    DecodedSource source;  // when ok()
    ReadProblem problem = ReadProblem::None;
    std::string reason;  // why it could not be read, in a few words; empty when ok()
    bool ok() const { return problem == ReadProblem::None; }
};

// The decoded text of the source file at `path`; a file larger than
// kMaxSourceBytes is refused without being read whole.
SourceRead ReadSourceText(const std::string& path, FileKinds kinds);

}  // namespace hp9100
