#include "common/EditorFonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>

namespace hp9100 {

namespace {

// Asked for by name alone, fontconfig would hand back some look-alike for a
// missing family; the list of installed families says whether it is there.
bool IsInstalled(const QString& family) {
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

QFont FamilyOrSystem(const QString& family, QFontDatabase::SystemFont fallback, int pixelHeight) {
    QFont font = IsInstalled(family) ? QFont(family) : QFontDatabase::systemFont(fallback);
    font.setPixelSize(pixelHeight);
    return font;
}

// Judged by what the font does, not by its fixed-pitch flag: fontconfig marks
// some fonts of one width as proportional (Noto Sans Mono has no spacing
// entry), and a flag may claim what the glyphs do not keep.
bool HasOneWidth(const QFont& font) {
    const QFontMetricsF metrics(font);
    const qreal width = metrics.horizontalAdvance(QLatin1Char('0'));
    if (width <= 0) return false;
    for (const QChar ch : QStringLiteral("iWm. -[]>")) {
        if (qAbs(metrics.horizontalAdvance(ch) - width) > width / 100) return false;
    }
    return true;
}

QFont FontAt(const QString& family, int pixelHeight) {
    QFont font(family);
    font.setPixelSize(pixelHeight);
    font.setStyleHint(QFont::Monospace);
    return font;
}

}  // namespace

QFont TahomaFont(int pixelHeight) {
    return FamilyOrSystem(QStringLiteral("Tahoma"), QFontDatabase::GeneralFont, pixelHeight);
}

QFont CourierNewFont(int pixelHeight) {
    return OneWidthFont({QStringLiteral("Courier New")}, pixelHeight);
}

QFont OneWidthFont(const QStringList& families, int pixelHeight) {
    for (const QString& family : families) {
        if (!IsInstalled(family)) continue;
        const QFont font = FontAt(family, pixelHeight);
        if (HasOneWidth(font)) return font;
    }
    QFont system = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    system.setPixelSize(pixelHeight);
    if (HasOneWidth(system)) return system;
    // The families flagged fixed-pitch first: the likeliest to measure so.
    QStringList candidates;
    QStringList others;
    for (const QString& family : QFontDatabase::families()) {
        (QFontDatabase::isFixedPitch(family) ? candidates : others).append(family);
    }
    for (const QString& family : candidates + others) {
        const QFont font = FontAt(family, pixelHeight);
        if (HasOneWidth(font)) return font;
    }
    return system;
}

}  // namespace hp9100
