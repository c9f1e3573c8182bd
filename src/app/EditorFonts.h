// The fonts the editor's windows ask for, with the fallbacks a machine
// without the Windows fonts needs.
#pragma once

#include <QFont>

namespace hp9100 {

// "Tahoma" at the given character height in pixels, or the system's general
// (sans-serif) font at that height when Tahoma is not installed.
QFont TahomaFont(int pixelHeight);

// "Courier New" at the given height, or the system's fixed-pitch font: the
// listing's columns line up only in a font whose characters are all one width.
QFont CourierNewFont(int pixelHeight);

}  // namespace hp9100
