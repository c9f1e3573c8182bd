// The card files written beside a source: the card file (".mcf") with the
// key code of every step and the two cards' names and write-protect marks,
// and the marked cards (".ocf") with the key codes in rows of 28 steps under
// a name, a title and a date.
//
// `progList` holds the decimal key code of every step, step 0 first.
#pragma once

#include <string>
#include <vector>

#include "assembler/CodeCell.h"
#include "export/CardMessages.h"
#include "export/CardNamesData.h"

namespace hp9100 {

// Steps in one row of the marked cards.
inline constexpr int kStepsPerCardRow = 28;

// The key code of every step of an assembled program, in step order.
std::vector<std::string> ProgramKeyCodes(const CodeList& codeList);

// The lines of the card file: card A and card B names (empty while they show
// the placeholder), their write-protect flags, then every key code.
std::vector<std::string> CardFileLines(const CardNamesData& data,
                                       const std::vector<std::string>& progList);

// The lines of the marked cards: name and title (empty while they show the
// placeholder), day, month and year of the date, then one row line for each
// 28 steps, the last row filled with "0" entries.
std::vector<std::string> MarkedCardFileLines(const CardNamesData& data,
                                             const std::vector<std::string>& progList);

// Stores the card file at `path`; true when it was written.
bool WriteCardFile(const std::string& path, const CardNamesData& data,
                   const std::vector<std::string>& progList);

// Stores the marked cards at `path`; true when they were written.
bool WriteMarkedCardFile(const std::string& path, const CardNamesData& data,
                         const std::vector<std::string>& progList);

// Writes the files the two write flags ask for beside `sFile`, both or
// neither; the first failure (the card file's before the marked cards') is
// reported. A file asked for that is `sFile` itself (or a link to it) is
// reported as refused before anything is written. True when at least one
// file was written and none failed.
bool SaveFiles(const std::string& sFile, const CardNamesData& data,
               const std::vector<std::string>& progList, CardMessages& messages);

}  // namespace hp9100
