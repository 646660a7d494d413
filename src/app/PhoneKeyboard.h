#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// In a browser on a touch screen: a tap on a box that takes typing brings up the phone's keyboard, a number
// keyboard for the boxes that take only numbers, and what is typed on it goes into the box as typed keys would.
// The keyboard goes when the focus leaves such boxes. Elsewhere it does nothing.
class PhoneKeyboard : public QObject {
    Q_OBJECT
public:
    explicit PhoneKeyboard(QObject *parent = nullptr);
    ~PhoneKeyboard() override;

    // What the keyboard has made of the box's text: the whole text and its selection (in UTF-16 code units).
    void typed(const QString &text, int start, int end);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void focusChanged(QWidget *old, QWidget *now);
    void open(QWidget *box);
    void close();

    QPointer<QWidget> m_box;
};
