#include "ui/Announcer.h"

#include "ui/AccessibleText.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QEvent>

#include <utility>

namespace {

QAccessibleInterface *notificationFactory(const QString &, QObject *object)
{
    if (auto *announcer = qobject_cast<Announcer *>(object))
        return new QAccessibleWidget(announcer, QAccessible::Notification);
    return nullptr;
}

// Whether the pick a combo reports was made in its list: a pick there closes the list first and then reports
// itself. The next key or wheel turn on the box itself, or the list's next opening, starts afresh, so a list closed
// without a pick (Escape, a click elsewhere) does not hide a later pick with the keys.
class ListPicks : public QObject {
public:
    explicit ListPicks(QComboBox *combo)
        : QObject(combo)
    {
        combo->installEventFilter(this);
        combo->view()->window()->installEventFilter(this); // the popup frame around the list, made now if not yet
    }

    bool madeInList() const { return m_listClosed; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Hide:
            if (watched != parent())
                m_listClosed = true;
            break;
        case QEvent::Show:
        case QEvent::KeyPress:
        case QEvent::Wheel:
            m_listClosed = false;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_listClosed = false;
};

} // namespace

Announcer::Announcer(QWidget *parent)
    : QWidget(parent)
{
    AccessibleText::useInterface(this, notificationFactory, QAccessible::Notification);

    setObjectName(QStringLiteral("announcer"));
    setGeometry(0, 0, 0, 0);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void Announcer::say(const QString &text)
{
    // A screen reader speaks a notification when it begins to show: hidden first, it shows again with the text.
    hide();
    setAccessibleName(text);
    show();
    emit said(text);
}

void Announcer::sayPicks(QComboBox *combo, std::function<QString()> text)
{
    const auto *picks = new ListPicks(combo);
    connect(combo, &QComboBox::activated, this, [this, picks, text = std::move(text)] {
        if (!picks->madeInList())
            say(text());
    });
}
