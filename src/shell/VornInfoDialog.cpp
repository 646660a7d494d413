#include "shell/VornInfoDialog.h"

#include "BuildInfo.h"
#include "shell/Logo.h"
#include "ui/AccessibleText.h"
#include "ui/Announcer.h"
#include "ui/Clipboard.h"
#include "ui/Colours.h"
#include "ui/Fonts.h"
#include "ui/Labels.h"
#include "ui/Placement.h"
#include "ui/Twips.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include <functional>
#include <utility>

namespace {

// The designed rectangles, in twips of the client area.
constexpr QSize clientArea = Twips::size(6210, 3195);
constexpr QRect heading = Twips::rect(517, 200, 5265, 285);
constexpr QRect address = Twips::rect(345, 600, 5610, 240);
// Two lines high as designed, but wide enough for the longer second caption to wrap onto two lines as well: it
// reaches to the right edge of the picture below it.
constexpr QRect hint = Twips::rect(3960, 915, 2175, 450);
constexpr QRect tournaments = Twips::rect(240, 1080, 3315, 240);
constexpr QRect players = Twips::rect(240, 1440, 2340, 240);
constexpr QRect picture = Twips::rect(4200, 1440, 1935, 1695);
constexpr QRect nickname = Twips::rect(240, 1800, 3255, 240);
constexpr QRect history = Twips::rect(240, 2160, 3585, 600);
constexpr QRect rules = Twips::rect(240, 2760, 3315, 240);

// The address label: a click on it, or Enter or Space while it has the focus, runs its action. It draws a
// focus frame while it has the focus, so keyboard users can see where they are.
QAccessibleInterface *addressAccessibleFactory(const QString &, QObject *object);

class AddressLabel : public QLabel {
public:
    AddressLabel(const QString &text, QWidget *parent, std::function<void()> action)
        : QLabel(text, parent)
        , m_action(std::move(action))
    {
        AccessibleText::useInterface(this, addressAccessibleFactory, QAccessible::Button);
    }

    void trigger() { m_action(); }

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

// To assistive technology the address is a button whose press copies it, as a click does.
class AddressAccessible : public QAccessibleWidget {
public:
    explicit AddressAccessible(AddressLabel *label)
        : QAccessibleWidget(label, QAccessible::Button)
    {}

    QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }

    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction())
            static_cast<AddressLabel *>(widget())->trigger();
        else
            QAccessibleWidget::doAction(actionName);
    }

    QStringList keyBindingsForAction(const QString &actionName) const override
    {
        if (actionName == pressAction())
            return {QStringLiteral("Return"), QStringLiteral("space")};
        return QAccessibleWidget::keyBindingsForAction(actionName);
    }
};

QAccessibleInterface *addressAccessibleFactory(const QString &, QObject *object)
{
    if (auto *label = dynamic_cast<AddressLabel *>(object))
        return new AddressAccessible(label);
    return nullptr;
}

} // namespace

VornInfoDialog::VornInfoDialog(QWidget *parent)
    // A window of its own rather than a transient dialog, so that it has its own task-bar button; it is still
    // modal over the main window while it is open.
    : QDialog(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_clipboard(std::make_unique<Clipboard>())
{
    setObjectName(QStringLiteral("frmVornInfo"));
    setWindowTitle(tr("Vorn Duruvi Additional Info"));
    setFixedSize(clientArea);
    // The texts are designed in dark red, blue and black on the dialog face: the face comes with them.
    Colours::apply(this, Colours::Role::Dialog);

    using Labels::Fit;
    const QFont list = Fonts::sansSerif(9.75);

    QLabel *title = Labels::add(this, QStringLiteral("Label1"), tr("Check out this site for Vorn Duruvi information"),
                                heading, Fit::ToText, Fonts::arial(12, true));
    Colours::setText(title, Colours::darkRed);

    m_address = new AddressLabel(QString::fromUtf8(BuildInfo::vornInfoAddress), this, [this] { copyAddress(); });
    m_address->setObjectName(QStringLiteral("Label2"));
    m_address->setTextFormat(Qt::PlainText);
    m_address->setTextInteractionFlags(Qt::NoTextInteraction);
    m_address->setOpenExternalLinks(false);
    m_address->setFont(list);
    Colours::setText(m_address, Colours::addressBlue);
    m_address->setAutoFillBackground(true);
    m_address->setMargin(1); // room for the focus frame around the text
    m_address->move(address.topLeft());
    m_address->adjustSize();
    m_address->setFocusPolicy(Qt::StrongFocus);
    m_address->setCursor(Qt::PointingHandCursor);
    m_address->setAccessibleName(tr("Copy the web address %1 to the clipboard").arg(m_address->text()));
    m_address->setAccessibleDescription(
        tr("Press Enter or Space, or click, to copy the address; then paste it into a web browser."));

    m_hint = Labels::add(this, QStringLiteral("Label8"), tr("Click the website above to copy it to the clipboard."),
                         hint, Fit::WordWrap);
    Colours::setText(m_hint, Colours::darkRed);
    m_announcer = new Announcer(this);

    Labels::add(this, QStringLiteral("Label3"), tr("Sign up for Vorn Duruvi Tournaments"), tournaments, Fit::ToText,
                list);
    QLabel *findPlayers =
        Labels::add(this, QStringLiteral("Label4"), tr("Find other IGZ Vorn players"), players, Fit::ToText, list);
    findPlayers->setAutoFillBackground(true);

    addLogo(this, QStringLiteral("Picture1"), picture);

    Labels::add(this, QStringLiteral("Label5"), tr("Add your nickname to the players list"), nickname, Fit::ToText,
                list);
    Labels::add(this, QStringLiteral("Label6"),
                tr("Check the Vorn Duruvi History page to see what's happening with Vorn."), history, Fit::WordWrap,
                list);
    Labels::add(this, QStringLiteral("Label7"), tr("General rules and scoring information"), rules, Fit::ToText, list);

    m_address->setFocus();
    centreOnScreen(this);
}

VornInfoDialog::~VornInfoDialog() = default;

void VornInfoDialog::setClipboard(std::unique_ptr<Clipboard> clipboard)
{
    if (clipboard)
        m_clipboard = std::move(clipboard);
}

void VornInfoDialog::copyAddress()
{
    // A copy the clipboard refused is not claimed: the hint keeps inviting a click.
    if (!m_clipboard->putText(m_address->text()))
        return;
    m_hint->setText(tr("Now paste it into the browser address area and hit [Enter]."));
    Colours::setText(m_hint, Colours::darkPurple);
    m_announcer->say(m_hint->text());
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
