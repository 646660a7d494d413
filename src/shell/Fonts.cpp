#include "Fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

QFont makeFont(const QStringList &families, qreal pointSize, bool bold)
{
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

} // namespace

namespace Fonts {

QFont sansSerif(qreal pointSize, bool bold)
{
    static const QStringList families{QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                                      QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                      QStringLiteral("DejaVu Sans")};
    // MS Sans Serif sets its letters about a twentieth narrower than the Arial-like faces that stand in for
    // it; without it, the stand-in is narrowed to match, so the designed widths still hold the texts.
    static const bool haveOriginal = QFontDatabase::hasFamily(families[0]) || QFontDatabase::hasFamily(families[1]);
    QFont font = makeFont(families, pointSize, bold);
    if (!haveOriginal)
        font.setStretch(95);
    return font;
}

QFont arial(qreal pointSize, bool bold)
{
    static const QStringList families{QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                                      QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")};
    return makeFont(families, pointSize, bold);
}

} // namespace Fonts
