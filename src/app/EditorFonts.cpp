#include "EditorFonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace hp9100 {

namespace {

QFont FamilyOrSystem(const QString& family, QFontDatabase::SystemFont fallback, int pixelHeight) {
    // Asked for by name alone, fontconfig would hand back some look-alike for a
    // missing family; the list of installed families says whether it is there.
    QFont font = QFontDatabase::families().contains(family, Qt::CaseInsensitive)
                     ? QFont(family)
                     : QFontDatabase::systemFont(fallback);
    font.setPixelSize(pixelHeight);
    return font;
}

}  // namespace

QFont TahomaFont(int pixelHeight) {
    return FamilyOrSystem(QStringLiteral("Tahoma"), QFontDatabase::GeneralFont, pixelHeight);
}

QFont CourierNewFont(int pixelHeight) {
    QFont font =
        FamilyOrSystem(QStringLiteral("Courier New"), QFontDatabase::FixedFont, pixelHeight);
    font.setFixedPitch(true);
    font.setStyleHint(QFont::Monospace);
    return font;
}

}  // namespace hp9100
