// Replacing a file whole. The new bytes go to an unnamed temporary file in
// the same folder, reach the disk, and only then take the file's name: a
// crash or a kill leaves the old file or the new one, never a mix of the
// two, and no stray temporary file. There is no writing in place: where the
// folder takes no new file, the write fails and says so.
#pragma once

#include <string>
#include <string_view>

namespace hp9100 {

enum class WriteProblem {
    None,
    IsSource,              // the output would replace the file it was made from
    IsFolder,              // a folder has the name
    NotRegular,            // a device or pipe has the name; only files are replaced
    FileNotWritable,       // the file is there and the user may not write it
    FolderTakesNoNewFile,  // the folder lets no new file be made in it
    Unstorable,            // the content holds what the file's format cannot store
    TooLarge,              // the content is larger than the file's format allows
    System,                // any other failure; `error` holds its errno
};

struct WriteResult {
    WriteProblem problem = WriteProblem::None;
    int error = 0;
    bool ok() const { return problem == WriteProblem::None; }
};

// An output that was not written: which file, and why.
struct FailedOutput {
    std::string path;
    WriteResult result;
};

// Why a write failed, in a few words for a message ("it is the source file
// itself", "the folder does not allow new files; save under another name").
std::string WriteProblemText(const WriteResult& result);

// The line a message gives an output that was refused because it is the
// source: "prog.lst is the source file itself; it was left as it was".
std::string SourceRefusalText(const std::string& path);

// True when `a` and `b` name one existing file: the same path, or one file
// reached through a symbolic or a hard link.
bool IsSameFile(const std::string& a, const std::string& b);

// Makes `bytes` the whole content of `path`, or leaves the file as it was.
// A link is followed to the file it names (a link to a missing file creates
// that file); a replaced file keeps its mode, and its owner where the user
// may set it; a file the user may not write is left alone.
WriteResult ReplaceFile(const std::string& path, std::string_view bytes);

// ReplaceFile, except that an output which names the same file as `source`
// (the file it was made from) is refused and left untouched.
WriteResult ReplaceOutputFile(const std::string& path, std::string_view bytes,
                              const std::string& source);

namespace detail {
// How the temporary file is made: unnamed where the file system allows it,
// else named. Tests choose the named way to see it cleaned up.
enum class TemporaryKind { UnnamedIfPossible, Named };
WriteResult ReplaceFileWith(const std::string& path, std::string_view bytes, TemporaryKind kind);
}  // namespace detail

}  // namespace hp9100
