#include "ui/Labels.h"

#include <QLabel>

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

} // namespace Labels
