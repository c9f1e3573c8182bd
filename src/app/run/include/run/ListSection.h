// The lists below the calculator panel's keys, the notes of the run and the
// paper tape, are laid out alike: a title row with the list's buttons over
// the list itself, which scrolls within itself and takes no focus (a key
// typed into the panel presses a calculator key).
#pragma once

#include <QString>
#include <vector>

class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace hp9100 {

// Lays `section` out as a list: `title` and `buttons` in a row over `list`,
// read-only and at least `lines` lines high; `section` takes them all as its own.
void LayOutListSection(QWidget* section, const QString& title,
                       const std::vector<QPushButton*>& buttons, QPlainTextEdit* list, int lines);

}  // namespace hp9100
