// The listing: one line per step with address, label, octal code, key name
// and comment; its seven-character digest; the two files beside the source.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "assembler/CodeCell.h"
#include "text/AtomicWrite.h"

namespace hp9100 {

// Where the columns of a listing line start (0-based): the step address,
// the label, the two octal digits of the key code, the key name (for a
// branch "GoTo" and, after it, the target), and the comment, once the line
// has been filled to 40 characters. A digest line is the address, a blank
// and the octal code.
inline constexpr size_t kListingLabelColumn = 7;
inline constexpr size_t kListingCodeColumn = 15;
inline constexpr size_t kListingKeyColumn = 19;
inline constexpr size_t kListingTargetColumn = 24;
inline constexpr size_t kListingCommentColumn = 40;
inline constexpr size_t kDigestLineLength = 7;

// The key name for a code; for code 55 a source word beginning "hy" means "Hyper".
std::string GetKeyName(int code, std::string_view sourceText);

// Drops the blank steps after the last written one and appends one listing
// line per remaining step to `listList`.
void BuildListing(CodeList& codeList, std::vector<std::string>& listList);

// Address and octal code of every listing line: "+0.0 26".
std::vector<std::string> DigestLines(const std::vector<std::string>& listList);

// `path` with the extension of its file name (from the last ".") replaced by
// `extension` (which starts with "."); appended when the name has none. A dot
// that begins the name starts no extension: ".hidden" gives ".hidden.lst".
std::string ReplaceExtension(const std::string& path, std::string_view extension);

// Writes the ".lst" and ".txt" files beside an existing source file, both or
// neither (WriteFileSet); does nothing for an empty or missing path. A
// listing file that is the source itself (a source saved as "prog.lst", or a
// link to it) is refused and left untouched, and the other still written.
// Returns the files that were not written and why; the editor tells only of
// the refused ones, the command line of all.
std::vector<Failure> WriteListingFiles(const std::string& sFileName,
                                       const std::vector<std::string>& listList);

}  // namespace hp9100
