// How the card-file operations speak to the user. The card-names dialog
// shows each message in an error box; the command line prints it; tests
// record it.
#pragma once

#include <filesystem>
#include <string>

#include "text/QuotedName.h"
#include "text/Result.h"

namespace hp9100 {

class CardMessages {
public:
    virtual ~CardMessages() = default;
    // An error box with an OK button: the operation could not do what was asked.
    virtual void ShowError(const std::string& text) = 0;
    // A card file that was not written because it would have replaced the
    // source it is named after (a source saved as "prog.mcf"). `text` is the
    // box's first line, naming the kind of file; `path` is the file refused.
    virtual void ShowRefusedOutput(const std::string& text, const std::string& path) {
        ShowError(text + "\n" + QuotedName(std::filesystem::path(path).filename().string()) +
                  " is the source file itself; it was left as it was");
    }
    // A card file (or names file) that could not be written: `text` is the
    // box's first line, the second names the file and the reason.
    virtual void ShowWriteError(const std::string& text, const Failure& failure) {
        ShowError(text + "\n" +
                  QuotedName(std::filesystem::path(failure.path).filename().string()) + ": " +
                  FailureReason(failure));
    }
};

}  // namespace hp9100
