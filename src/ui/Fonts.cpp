#include "ui/Fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cmath>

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

// Whether family draws at pointSize as asked. An outline face draws at any size. A bitmap face (Windows' own
// MS Sans Serif is one) draws only at the sizes it has: asked for another, the font system takes it at its
// nearest size, larger or smaller than the one the windows were laid out for, and nothing narrows it to fit.
bool drawsAt(const QString &family, qreal pointSize)
{
    if (QFontDatabase::isSmoothlyScalable(family))
        return true;
    const QList<int> sizes = QFontDatabase::pointSizes(family);
    return std::any_of(sizes.cbegin(), sizes.cend(),
                       [pointSize](int size) { return std::abs(size - pointSize) < 0.5; });
}

// A font's family list is cut down to its first installed family that draws at the size. A missing family at
// the head of the list sends the font system to a fallback search over every installed face for each size and
// weight loaded; so does any second family, which makes the font system gather the fallbacks for missing
// letters at once instead of at the first letter that needs one. When none is installed (or none of those
// installed draws at the size), the list stays without those that do not draw at the size, and the font system
// falls back as usual.
QStringList familiesFor(const QStringList &wanted, qreal pointSize)
{
    static QHash<QString, QStringList> chosen;
    const QString key = wanted.join(u',') + u'/' + QString::number(pointSize);
    if (const auto found = chosen.constFind(key); found != chosen.cend())
        return *found;
    const QStringList installed = installedOf(wanted);
    const auto usable = std::find_if(installed.cbegin(), installed.cend(),
                                     [pointSize](const QString &family) { return drawsAt(family, pointSize); });
    QStringList families;
    if (usable != installed.cend()) {
        families << *usable;
    } else {
        for (const QString &family : wanted) {
            if (!installed.contains(family))
                families << family;
        }
    }
    if (families.isEmpty())
        families = wanted;
    chosen.insert(key, families);
    return families;
}

// The stretch that sets the sample in font, at its own size, as wide as Arial would, times designStretch: a
// wider face that stands in for the designed one (DejaVu Sans where no Arial-like face is installed) is
// narrowed until it fits. Small sizes round each letter's advance, so the width is measured at the size used.
int matchingStretch(const QFont &font, int designStretch)
{
    // The designed faces and those made to their widths need no measuring: the usual case costs start-up nothing.
    static const QStringList designedWidths{QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                                            QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                                            QStringLiteral("Arimo")};
    if (designedWidths.contains(font.families().value(0), Qt::CaseInsensitive))
        return designStretch;
    static QHash<QString, int> known;
    const QString key = QStringLiteral("%1/%2/%3/%4")
                            .arg(font.families().join(u','))
                            .arg(font.bold())
                            .arg(font.pointSizeF())
                            .arg(designStretch);
    if (const auto found = known.constFind(key); found != known.cend())
        return *found;
    QFont probe = font;
    const auto width = [&probe](int stretch) {
        probe.setStretch(stretch);
        return QFontMetricsF(probe).horizontalAdvance(Fonts::widthSample());
    };
    probe.setStretch(QFont::Unstretched);
    const qreal emPixels = QFontMetricsF(probe).height() > 0 ? QFontInfo(probe).pixelSize() : 0;
    const qreal wanted = Fonts::arialSampleEms(font.bold()) * emPixels * designStretch / 100.0;
    int stretch = designStretch;
    // Only a face that runs wider is narrowed; within a few per cent it is taken as it is.
    if (emPixels > 0 && width(designStretch) > wanted * 1.03) {
        while (stretch > 60 && width(stretch) > wanted)
            --stretch;
    }
    known.insert(key, stretch);
    return stretch;
}

// Every property of the font set, so that no theme or parent font can change it by inheritance.
QFont makeFont(const QStringList &families, qreal pointSize, bool bold, int designStretch)
{
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    font.setStyleHint(QFont::SansSerif);
    font.setStretch(matchingStretch(font, designStretch));
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

// Puts the designed application font back whenever something else (a platform theme applying its settings
// after start-up, a desktop's font change) replaces it: the windows are laid out for it.
class DesignedFontKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == qApp && event->type() == QEvent::ApplicationFontChange && !m_restoring) {
            const QFont designed = Fonts::sansSerif();
            if (QApplication::font() != designed) {
                m_restoring = true;
                QApplication::setFont(designed);
                m_restoring = false;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_restoring = false;
};

} // namespace

namespace Fonts {

const QString &widthSample()
{
    static const QString sample =
        QStringLiteral("Hold mouse over any item for tool tip. Version and Hands List Enter Score 1,234 "
                       "Lists the Vorn Duruvi versions, and tallies game scores");
    return sample;
}

qreal arialSampleEms(bool bold)
{
    // As Arial (and the metric-compatible Liberation Sans and Arimo) sets it.
    return bold ? 64.41 : 59.94;
}

QFont sansSerif(qreal pointSize, bool bold)
{
    // Microsoft Sans Serif is the outline face made to MS Sans Serif's widths, on every Windows beside the
    // bitmap MS Sans Serif.
    static const QStringList originals{QStringLiteral("Microsoft Sans Serif"), QStringLiteral("MS Sans Serif")};
    static const QStringList wanted = originals + QStringList{QStringLiteral("Liberation Sans"),
                                                              QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")};
    const QStringList families = familiesFor(wanted, pointSize);
    // MS Sans Serif sets its letters about a twentieth narrower than the Arial-like faces that stand in for
    // it; without it, the stand-in is narrowed to match, so the designed widths still hold the texts.
    const bool original = families.size() == 1 && originals.contains(families.constFirst(), Qt::CaseInsensitive);
    return makeFont(families, pointSize, bold, original ? 100 : 95);
}

QFont arial(qreal pointSize, bool bold)
{
    static const QStringList wanted{QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                    QStringLiteral("DejaVu Sans")};
    return makeFont(familiesFor(wanted, pointSize), pointSize, bold, 100);
}

void applyDesignedFont()
{
#ifdef Q_OS_WIN
    // Windows' font engine draws each glyph itself through the screen's scale, hinting the outline for a size
    // between whole pixels where the scale is fractional (125 %, 150 %): a glyph then comes out other than the
    // size it was laid out at, and at some sizes with a stray bar across it (the zeros of the running lists,
    // struck through at 150 %). At such a scale the glyphs are filled from their outlines instead, laid out and
    // drawn at the one size: Qt does so where its glyph cache is told to take no glyph, which it reads as the
    // first text is drawn.
    const qreal scale = qApp->devicePixelRatio();
    if (scale != std::floor(scale) && !qEnvironmentVariableIsSet("QT_MAX_CACHED_GLYPH_SIZE"))
        qputenv("QT_MAX_CACHED_GLYPH_SIZE", "1");
#endif
    static auto *keeper = [] {
        auto *filter = new DesignedFontKeeper(qApp);
        qApp->installEventFilter(filter);
        return filter;
    }();
    Q_UNUSED(keeper)
    QApplication::setFont(sansSerif());
}

} // namespace Fonts
