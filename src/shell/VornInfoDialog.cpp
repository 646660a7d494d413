#include "VornInfoDialog.h"

#include "BuildInfo.h"
#include "Colours.h"
#include "Fonts.h"
#include "Placement.h"
#include "Twips.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include <functional>
#include <utility>

namespace {

const QColor addressBlue(0, 0, 255);

// The address label: a click on it, or Enter or Space while it has the focus, runs its action. It draws a
// focus frame while it has the focus, so keyboard users can see where they are.
class AddressLabel : public QLabel {
public:
    AddressLabel(const QString &text, QWidget *parent, std::function<void()> action)
        : QLabel(text, parent)
        , m_action(std::move(action))
    {}

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            m_pressed = true;
        event->accept();
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A click is a press and a release of the left button, both on the address.
        const bool click =
            m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
        if (event->button() == Qt::LeftButton)
            m_pressed = false;
        event->accept();
        if (click)
            m_action();
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            event->accept();
            if (!event->isAutoRepeat())
                m_action();
            return;
        default:
            QLabel::keyPressEvent(event);
        }
    }

    void paintEvent(QPaintEvent *event) override
    {
        QLabel::paintEvent(event);
        if (!hasFocus())
            return;
        QStylePainter painter(this);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        // Styles such as Fusion draw the frame only after keyboard navigation; the address is focused at
        // opening, so the frame shows from the start.
        option.state |= QStyle::State_KeyboardFocusChange;
        option.backgroundColor = palette().color(QPalette::Window);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
    }

private:
    std::function<void()> m_action;
    bool m_pressed = false;
};

} // namespace

VornInfoDialog::VornInfoDialog(QWidget *parent)
    // A window of its own rather than a transient dialog, so that it has its own task-bar button; it is still
    // modal over the main window while it is open.
    : QDialog(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmVornInfo"));
    setWindowTitle(tr("Vorn Duruvi Additional Info"));
    setFixedSize(Twips::size(6210, 3195));

    const QFont list = Fonts::sansSerif(9.75);

    addLabel(QStringLiteral("Label1"), tr("Check out this site for Vorn Duruvi information"), 517, 200,
             Fonts::arial(12, true), Colours::darkRed);

    m_address = new AddressLabel(QString::fromUtf8(BuildInfo::strVornInfoAddress), this, [this] { copyAddress(); });
    m_address->setObjectName(QStringLiteral("Label2"));
    m_address->setTextFormat(Qt::PlainText);
    m_address->setTextInteractionFlags(Qt::NoTextInteraction);
    m_address->setOpenExternalLinks(false);
    m_address->setFont(list);
    Colours::setText(m_address, addressBlue);
    m_address->setAutoFillBackground(true);
    m_address->setMargin(1); // room for the focus frame around the text
    m_address->move(Twips::point(345, 600));
    m_address->adjustSize();
    m_address->setFocusPolicy(Qt::StrongFocus);
    m_address->setCursor(Qt::PointingHandCursor);
    m_address->setAccessibleName(tr("Copy the web address %1 to the clipboard").arg(m_address->text()));
    m_address->setAccessibleDescription(
        tr("Press Enter or Space, or click, to copy the address; then paste it into a web browser."));

    m_hint = new QLabel(tr("Click the website above to copy it to the clipboard."), this);
    m_hint->setObjectName(QStringLiteral("Label8"));
    m_hint->setTextFormat(Qt::PlainText);
    m_hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_hint->setWordWrap(true);
    // Two lines high as designed, but wide enough for the longer second caption to wrap onto two lines as well:
    // it reaches to the right edge of the picture below it.
    m_hint->setGeometry(Twips::rect(3960, 915, 2175, 450));
    Colours::setText(m_hint, Colours::darkRed);

    addLabel(QStringLiteral("Label3"), tr("Sign up for Vorn Duruvi Tournaments"), 240, 1080, list);
    QLabel *players = addLabel(QStringLiteral("Label4"), tr("Find other IGZ Vorn players"), 240, 1440, list);
    players->setAutoFillBackground(true);

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setGeometry(Twips::rect(4200, 1440, 1935, 1695));
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture->setPixmap(QPixmap(QStringLiteral(":/bidtally/logo.gif")));
    picture->setAccessibleName(tr("Bidtally logo: the king of spades in front of face-down cards"));

    addLabel(QStringLiteral("Label5"), tr("Add your nickname to the players list"), 240, 1800, list);

    auto *history = new QLabel(tr("Check the Vorn Duruvi History page to see what's happening with Vorn."), this);
    history->setObjectName(QStringLiteral("Label6"));
    history->setTextFormat(Qt::PlainText);
    history->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    history->setWordWrap(true);
    history->setFont(list);
    history->setGeometry(Twips::rect(240, 2160, 3585, 600));

    addLabel(QStringLiteral("Label7"), tr("General rules and scoring information"), 240, 2760, list);

    m_address->setFocus();
    centreOnScreen(this);
}

QLabel *VornInfoDialog::addLabel(const QString &objectName, const QString &text, int left, int top, const QFont &font,
                                 const QColor &colour)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    if (colour.isValid())
        Colours::setText(label, colour);
    label->move(Twips::point(left, top));
    label->adjustSize();
    return label;
}

void VornInfoDialog::copyAddress()
{
    QGuiApplication::clipboard()->setText(m_address->text());
    m_hint->setText(tr("Now paste it into the browser address area and hit [Enter]."));
    Colours::setText(m_hint, Colours::darkPurple);
}

void VornInfoDialog::keyPressEvent(QKeyEvent *event)
{
    // No default and no cancel button: Enter and Escape do nothing here.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}
