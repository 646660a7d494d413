#include "ui/LineWidget.h"

#include "ui/AccessibleText.h"
#include "ui/Twips.h"

#include <QAccessibleWidget>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// To assistive technology a drawn line is a separator with no name of its own, not an anonymous filler.
class LineAccessible : public QAccessibleWidget {
public:
    explicit LineAccessible(QWidget *line)
        : QAccessibleWidget(line, QAccessible::Separator)
    {}

    QString text(QAccessible::Text) const override { return {}; }
};

QAccessibleInterface *lineAccessibleFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("LineWidget") && object && object->isWidgetType())
        return new LineAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

LineWidget::LineWidget(const QString &objectName, int x1, int y1, int x2, int y2, QWidget *parent, int widthPx,
                       QColor colour)
    : QWidget(parent)
    , m_widthPx(widthPx)
    , m_colour(colour)
    , m_horizontal(Twips::px(y1) == Twips::px(y2))
{
    AccessibleText::useInterface(this, lineAccessibleFactory, QAccessible::Separator);
    setObjectName(objectName);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    const int left = Twips::px(std::min(x1, x2));
    const int top = Twips::px(std::min(y1, y2));
    const int right = Twips::px(std::max(x1, x2));
    const int bottom = Twips::px(std::max(y1, y2));
    if (m_horizontal)
        setGeometry(left, top, right - left + 1, widthPx);
    else
        setGeometry(left, top, widthPx, bottom - top + 1);
}

QColor LineWidget::colour() const
{
    return m_colour.isValid() ? m_colour : palette().color(QPalette::WindowText);
}

void LineWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // At a scale such as 1.25 or 1.5 the line's edges fall inside device pixels, and a pixel row it shares with
    // a neighbour can go to the neighbour: the line is drawn on whole device pixels instead, starting at the
    // first one that is its own, and never thinner than one.
    const QTransform toDevice = painter.deviceTransform();
    const QRectF device = toDevice.mapRect(QRectF(rect()));
    const auto span = [](qreal from, qreal to) {
        const qreal first = std::ceil(from - 0.01);
        return std::pair<qreal, qreal>(first, std::max(first + 1, std::floor(to + 0.01)));
    };
    const auto [left, right] = span(device.left(), device.right());
    const auto [top, bottom] = span(device.top(), device.bottom());
    const QRectF aligned = toDevice.inverted().mapRect(QRectF(QPointF(left, top), QPointF(right, bottom)));
    painter.fillRect(aligned, colour());
}
