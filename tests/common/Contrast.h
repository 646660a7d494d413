#pragma once

// The contrast of every text a window shows, as WCAG 2 measures it, from the colours the widgets paint with: a
// text box, list or editable drop-down draws its text on its base; a button or fixed drop-down on its button
// face; a label or frame title on whatever is behind it, its own fill or the nearest filled parent's.

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPalette>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace Contrast {

inline double luminance(const QColor &colour)
{
    const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

inline double ratio(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What is painted behind a transparent widget: its own fill, or the nearest filled parent's, or its window's.
inline QColor backgroundBehind(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (w->autoFillBackground() || w->isWindow())
            return w->palette().color(QPalette::Active, w->backgroundRole());
    }
    return widget->palette().color(QPalette::Active, QPalette::Window);
}

struct Text {
    QString where;
    QColor text;
    QColor background;
    double ratio = 0;
};

// Every text-bearing widget of window that is shown, with its colours.
inline QList<Text> texts(QWidget *window)
{
    QList<Text> found;
    const auto add = [&found](const QWidget *w, QPalette::ColorRole text, const QColor &background) {
        const QColor ink = w->palette().color(QPalette::Active, text);
        found.append({w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName(),
                      ink, background, ratio(ink, background)});
    };
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    for (QWidget *w : widgets) {
        if (!w->isVisibleTo(window) && w != window)
            continue;
        const QPalette &palette = w->palette();
        if (auto *combo = qobject_cast<QComboBox *>(w)) {
            if (combo->isEditable())
                add(w, QPalette::Text, palette.color(QPalette::Active, QPalette::Base));
            else
                add(w, QPalette::ButtonText, palette.color(QPalette::Active, QPalette::Button));
        } else if (qobject_cast<QLineEdit *>(w) && !qobject_cast<QComboBox *>(w->parentWidget())) {
            add(w, QPalette::Text, palette.color(QPalette::Active, QPalette::Base));
        } else if (qobject_cast<QAbstractScrollArea *>(w)) {
            add(w, QPalette::Text, palette.color(QPalette::Active, QPalette::Base));
        } else if (qobject_cast<QAbstractButton *>(w)) {
            add(w, QPalette::ButtonText, palette.color(QPalette::Active, QPalette::Button));
        } else if (auto *box = qobject_cast<QGroupBox *>(w); box && !box->title().isEmpty()) {
            add(w, QPalette::WindowText, backgroundBehind(box));
        } else if (auto *label = qobject_cast<QLabel *>(w); label && !label->text().isEmpty()) {
            add(w, label->foregroundRole(), backgroundBehind(label));
        }
    }
    return found;
}

} // namespace Contrast
