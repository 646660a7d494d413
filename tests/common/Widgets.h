#pragma once

// Small helpers the widget tests share: finding a child by its object name, and a real double-click on a row.

#include <QListWidget>
#include <QObject>
#include <QString>
#include <QTest>

// The child of parent with this object name; a missing one ends the test run, naming it.
template <typename T> T *child(const QObject *parent, const char *name)
{
    T *widget = parent->findChild<T *>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no %s named %s under %s", T::staticMetaObject.className(), name, qPrintable(parent->objectName()));
    return widget;
}

// A list view acts on a double-click only after a press on the same row: click, double-click, release, at the
// row's centre (scrolled into view first).
inline void doubleClickRow(QListWidget *list, int row)
{
    QListWidgetItem *item = list->item(row);
    if (!item)
        qFatal("no row %d in %s", row, qPrintable(list->objectName()));
    list->scrollToItem(item);
    const QPoint at = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
}
