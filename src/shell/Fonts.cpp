#include "Fonts.h"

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
    return makeFont(families, pointSize, bold);
}

QFont arial(qreal pointSize, bool bold)
{
    static const QStringList families{QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                                      QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")};
    return makeFont(families, pointSize, bold);
}

} // namespace Fonts
