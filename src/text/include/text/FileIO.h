// Whole-file reads with a bound, and (through AtomicWrite.h) whole-file
// writes. Paths are UTF-8 text.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "text/AtomicWrite.h"
#include "text/Result.h"

namespace hp9100 {

// The largest source file either front end reads. A longer one is refused
// before it is read whole, so a huge file, /dev/zero or an endless pipe
// cannot fill the memory. A full program of 392 steps with a comment on
// every line is some 30 KiB, so 1 MiB leaves room for any source a person
// writes; up to it, the editor opens a file of any shape within a second
// (bench/bench_editor_open). Everything else names this constant, never its
// value.
inline constexpr std::size_t kMaxSourceBytes = std::size_t{1} << 20;

// True when `path` names an existing regular file.
bool FileExists(const std::string& path);

// What may be read: the editor and the containers read regular files only,
// so a pipe without a writer never blocks them; the command line reads pipes
// and devices too (a source given as /dev/stdin).
enum class FileKinds { RegularOnly, AnyReadable };

// The bytes of the file at `path`, at most `limit` of them. A regular file is
// measured before it is read; a pipe or device is read up to one byte past
// the limit and then refused. A failure names `path`: Missing, IsFolder,
// NotRegular, TooLarge (with `limit`), CannotOpen or CannotRead (with errno).
Result<std::string> ReadFileBounded(const std::string& path, std::size_t limit, FileKinds kinds);

// Appends what the open file `fd` holds from where it stands to `bytes`, up to
// its end or to one byte past `limit` in all, so that a file larger than the
// limit shows as `bytes` longer than it; 0, or the errno of the failed read.
int ReadUpTo(int fd, std::size_t limit, std::string& bytes);

// Every line followed by CR LF.
std::string JoinCrLf(const std::vector<std::string>& lines);

}  // namespace hp9100
