// What a file is besides its bytes: owner, group, mode, access-control list
// and other extended attributes. A replaced file must keep them all, so the
// writer gives them to the new file and then checks that it has them.
#pragma once

#include <sys/stat.h>

namespace hp9100::detail {

// Gives the file open as `to` the owner, group and mode in `old` and every
// extended attribute of the file at the path `from` (no link) (the access-control list
// among them), removing any it has that `from` lacks. Does what the user
// may; AttributesMatch says whether it all arrived.
void CopyAttributes(const char* from, const struct stat& old, int to);

// True when the file open as `to` has the owner, group and mode in `old` and
// the same extended attributes with the same values as the file at `from`.
bool AttributesMatch(const char* from, const struct stat& old, int to);

}  // namespace hp9100::detail
