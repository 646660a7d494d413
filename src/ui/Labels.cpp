#include "ui/Labels.h"

#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

namespace Labels {

QLabel *add(QWidget *parent, const QString &objectName, const QString &text, const QRect &rect, Fit fit,
            const std::optional<QFont> &font)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    if (font)
        label->setFont(*font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    switch (fit) {
    case Fit::ToText:
        label->move(rect.topLeft());
        label->adjustSize();
        break;
    case Fit::WordWrap:
        label->setWordWrap(true);
        label->setGeometry(rect);
        break;
    case Fit::Fixed:
        label->setGeometry(rect);
        break;
    }
    return label;
}

void placeFixed(QLabel *label, const QRect &design, int minLeft, int maxRight)
{
    // The designed rectangle where the text fits it. Wider text (the free fonts run wider than the designed
    // face, and a long tally writes longer numbers) takes room to the right, then to the left down to minLeft;
    // only text that fits nowhere in the frame is set a little smaller.
    QFont font = label->parentWidget()->font();
    const QString text = label->text();
    const int room = maxRight - minLeft;
    QSize size;
    for (;;) {
        const QFontMetrics metrics(font);
        if (label->wordWrap()) {
            auto heightAt = [&](int w) {
                return metrics.boundingRect(QRect(0, 0, w, 10000), Qt::TextWordWrap, text).height();
            };
            int width = design.width();
            while (width < room && heightAt(width) > design.height())
                ++width;
            size = QSize(width, std::max(design.height(), heightAt(width)));
            if (heightAt(width) <= design.height() || font.pointSizeF() <= 6.0)
                break;
        } else {
            const QSize needed = metrics.size(Qt::TextSingleLine, text);
            size = QSize(std::max(needed.width(), design.width()), std::max(design.height(), needed.height()));
            if (needed.width() <= room || font.pointSizeF() <= 6.0)
                break;
        }
        font.setPointSizeF(font.pointSizeF() - 0.25);
    }
    if (font == label->parentWidget()->font())
        label->setFont(QFont());
    else
        label->setFont(font);
    const int left = std::max(minLeft, std::min(design.left(), maxRight - size.width()));
    label->setGeometry(QRect(QPoint(left, design.top()), size));
}

} // namespace Labels
