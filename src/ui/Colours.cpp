#include "ui/Colours.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleFactory>
#include <QToolTip>
#include <QWidget>

namespace {

// Gives each tool tip the designed pair as it is polished, before it is sized and drawn. The tip is drawn by the
// classic Windows style, which fills a tip with its palette: a themed style takes its face and its text colour
// from the theme instead (Qt's Windows Vista style does), whatever the palette says.
class ToolTipColours : public QObject {
public:
    explicit ToolTipColours(QObject *parent)
        : QObject(parent)
        , m_style(QStyleFactory::create(QStringLiteral("Windows")))
    {
        if (m_style)
            m_style->setParent(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish && watched->inherits("QTipLabel")) {
            auto *tip = static_cast<QWidget *>(watched);
            if (m_style && tip->style() != m_style)
                tip->setStyle(m_style);
            tip->setPalette(Colours::pairPalette(tip->palette(), Colours::tipYellow, Colours::black));
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QStyle *m_style;
};

} // namespace

namespace Colours {

QColor background(Role role)
{
    switch (role) {
    case Role::Splash:
        return pictureGrey;
    case Role::Dialog:
    case Role::Notice:
        return dialogGrey;
    case Role::Control:
        return controlGrey;
    case Role::Flash:
        return flashYellow;
    case Role::LeftTeam:
        return leftTeam;
    case Role::RightTeam:
        return rightTeam;
    }
    return dialogGrey;
}

QColor text(Role)
{
    // Every designed background is light: black reads on each of them at 9:1 or better.
    return black;
}

QPalette pairPalette(const QPalette &base, const QColor &background, const QColor &text)
{
    QPalette palette = base;
    // A disabled text still reads, at half the way from the text to the background.
    const QColor disabledText =
        QColor::fromRgbF((text.redF() + background.redF()) / 2, (text.greenF() + background.greenF()) / 2,
                         (text.blueF() + background.blueF()) / 2);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor &ink = group == QPalette::Disabled ? disabledText : text;
        for (const QPalette::ColorRole role :
             {QPalette::Window, QPalette::Base, QPalette::AlternateBase, QPalette::Button, QPalette::ToolTipBase})
            palette.setColor(group, role, background);
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                               QPalette::ToolTipText, QPalette::PlaceholderText})
            palette.setColor(group, role, ink);
        // The bevels of frames and borders, as the classic styles shade a face.
        palette.setColor(group, QPalette::Light, background.lighter(150));
        palette.setColor(group, QPalette::Midlight, background.lighter(125));
        palette.setColor(group, QPalette::Mid, background.darker(150));
        palette.setColor(group, QPalette::Dark, background.darker(200));
        palette.setColor(group, QPalette::Shadow, black);
        palette.setColor(group, QPalette::BrightText, white);
    }
    return palette;
}

void apply(QWidget *widget, Role role)
{
    widget->setPalette(pairPalette(widget->palette(), background(role), text(role)));
    // Boxes and lists paint their own base; everything else fills behind its contents.
    const bool paintsOwnBase = qobject_cast<QLineEdit *>(widget) || qobject_cast<QAbstractScrollArea *>(widget);
    if (!paintsOwnBase && role != Role::Control)
        widget->setAutoFillBackground(true);
}

void setText(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::WindowText, colour);
    widget->setPalette(palette);
}

void keepToolTipsReadable()
{
    static auto *filter = [] {
        auto *colours = new ToolTipColours(qApp);
        qApp->installEventFilter(colours);
        return colours;
    }();
    Q_UNUSED(filter)
    QToolTip::setPalette(pairPalette(QToolTip::palette(), tipYellow, black));
}

} // namespace Colours
