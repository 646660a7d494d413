#include "scoresheet/TextBox.h"

#include "ui/Caret.h"

#include <QLineEdit>
#include <QPainter>

namespace {

// A one-line box that shows its focus whether it takes typing or not: a read-only box (a total, the square of
// the leading team) draws the caret that Qt leaves out, where an editable one would draw it.
class SheetTextBox : public QLineEdit {
public:
    explicit SheetTextBox(QWidget *parent)
        : QLineEdit(parent)
        , m_caret(new Caret(this, this))
    {}

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QLineEdit::paintEvent(event);
        if (!isReadOnly())
            return;
        // Qt's rectangle around the cursor stands centred on the caret, one pixel taller than the line.
        const QRectF around = cursorRect();
        QPainter painter(this);
        m_caret->draw(painter, QPoint(qRound(around.center().x()), qRound(around.top())), qRound(around.height()) - 1);
    }

private:
    Caret *m_caret;
};

} // namespace

QLineEdit *sheetTextBox(QWidget *parent, const QString &objectName, const QRect &rect, const QString &toolTip)
{
    auto *box = new SheetTextBox(parent);
    box->setObjectName(objectName);
    box->setGeometry(rect);
    box->setAlignment(Qt::AlignCenter);
    // The cursor starts out nowhere: the first focus would move it to the start, and a screen reader hearing of
    // that move before the focus takes the box as focused already and says nothing of it.
    box->setCursorPosition(0);
    if (!toolTip.isEmpty())
        box->setToolTip(toolTip);
    return box;
}
