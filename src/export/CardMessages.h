// How the card-file operations speak to the user. The card-names dialog
// shows each message in an error box; the command line prints it; tests
// record it.
#pragma once

#include <string>

namespace hp9100 {

class CardMessages {
public:
    virtual ~CardMessages() = default;
    // An error box with an OK button: the operation could not do what was asked.
    virtual void ShowError(const std::string& text) = 0;
};

}  // namespace hp9100
