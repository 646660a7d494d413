#pragma once

#include <QList>
#include <QObject>

class QPlainTextEdit;

// Text views that scroll as one, so that the lines of one row stay side by side: however one of them scrolls (its
// scroll bar, the wheel, the arrow or page keys, the program), the others scroll to the same place.
class ScrollTogether : public QObject {
    Q_OBJECT
public:
    explicit ScrollTogether(QObject *parent = nullptr);

    // Adds a view to the group; a view that goes away leaves it.
    void add(QPlainTextEdit *view);
    // Scrolls every view to its end: the newest line in view.
    void scrollToEnd();

private:
    void follow(QPlainTextEdit *source);

    QList<QPlainTextEdit *> m_views;
};
