#include "ui/ScrollTogether.h"

#include <QPlainTextEdit>
#include <QScrollBar>

ScrollTogether::ScrollTogether(QObject *parent)
    : QObject(parent)
{}

void ScrollTogether::add(QPlainTextEdit *view)
{
    m_views.append(view);
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, [this, view] { follow(view); });
    // Page Up and Page Down scroll a view without telling its scroll bar's listeners; the view's own scrolling
    // says it all the same.
    connect(view, &QPlainTextEdit::updateRequest, this, [this, view](const QRect &, int dy) {
        if (dy != 0)
            follow(view);
    });
    connect(view, &QObject::destroyed, this, [this, view] { m_views.removeOne(view); });
}

void ScrollTogether::scrollToEnd()
{
    for (QPlainTextEdit *view : m_views)
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
}

void ScrollTogether::follow(QPlainTextEdit *source)
{
    // A bar set to the value it holds says nothing, so the views that follow end the round.
    const int value = source->verticalScrollBar()->value();
    for (QPlainTextEdit *view : m_views) {
        if (view != source)
            view->verticalScrollBar()->setValue(value);
    }
}
