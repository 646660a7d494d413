#include "ui/Fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QStringList>

namespace {

// The families of the wanted list that are installed, in the list's order.
QStringList installedOf(const QStringList &wanted)
{
    const QStringList present = QFontDatabase::families();
    QStringList found;
    for (const QString &family : wanted) {
        if (present.contains(family, Qt::CaseInsensitive))
            found << family;
    }
    return found;
}

// A font's family list is cut down once to its first installed family. A missing family at the head of the
// list sends the font system to a fallback search over every installed face for each size and weight loaded;
// so does any second family, which makes the font system gather the fallbacks for missing letters at once
// instead of at the first letter that needs one. When none is installed, the whole list stays and the font
// system falls back as usual.
QStringList familiesFor(const QStringList &wanted)
{
    const QStringList found = installedOf(wanted);
    return found.isEmpty() ? wanted : QStringList{found.constFirst()};
}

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
    static const QStringList originals{QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif")};
    static const QStringList families =
        familiesFor(originals + QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                            QStringLiteral("DejaVu Sans")});
    // MS Sans Serif sets its letters about a twentieth narrower than the Arial-like faces that stand in for
    // it; without it, the stand-in is narrowed to match, so the designed widths still hold the texts.
    static const bool haveOriginal = !installedOf(originals).isEmpty();
    QFont font = makeFont(families, pointSize, bold);
    if (!haveOriginal)
        font.setStretch(95);
    return font;
}

QFont arial(qreal pointSize, bool bold)
{
    static const QStringList families = familiesFor({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                                                     QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")});
    return makeFont(families, pointSize, bold);
}

void applyDesignedFont()
{
    QApplication::setFont(sansSerif());
}

} // namespace Fonts
