#include "shell/SplashScreen.h"

#include "BuildInfo.h"
#include "shell/ContactTexts.h"
#include "shell/Logo.h"
#include "shell/VersionText.h"
#include "ui/Colours.h"
#include "ui/Fonts.h"
#include "ui/Labels.h"
#include "ui/Placement.h"
#include "ui/Twips.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

namespace {

// The designed rectangles, in twips; everything but the frame lies inside the frame.
constexpr QRect clientArea = Twips::rect(0, 0, 7455, 2835);
constexpr QRect mainFrame = Twips::rect(45, -15, 7380, 2790);
constexpr QRect logoBox = Twips::rect(120, 240, 1815, 1785);
constexpr QRect productName = Twips::rect(2280, 360, 1560, 480);
constexpr QRect versionLine = Twips::rect(2280, 840, 930, 300);
constexpr QRect purposeLine = Twips::rect(2280, 1320, 3840, 195);
constexpr QRect invitation = Twips::rect(3480, 1920, 3165, 240);
constexpr QRect yahooLine = Twips::rect(120, 2160, 2490, 195);
constexpr QRect zoneLine = Twips::rect(120, 2400, 1875, 195);
constexpr QRect creditLine = Twips::rect(2640, 2520, 4575, 195);

} // namespace

SplashScreen::SplashScreen(Mode mode, QWidget *parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
    , m_mode(mode)
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QCoreApplication::applicationName());
    setFixedSize(clientArea.size());
    Colours::apply(this, Colours::Role::Splash);

    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("fraMainFrame"));
    frame->setGeometry(mainFrame);
    Colours::apply(frame, Colours::Role::Splash);

    addLogo(frame, QStringLiteral("picLogo"), logoBox);

    using Labels::Fit;
    const QFont plain = Fonts::sansSerif();
    // The title and the version text are the running program's, written over their designed captions.
    Labels::add(frame, QStringLiteral("lblProductName"), QCoreApplication::applicationName(), productName, Fit::ToText,
                Fonts::arial(20.25, true));
    Labels::add(frame, QStringLiteral("lblVersion"), versionText(), versionLine, Fit::ToText,
                Fonts::sansSerif(12, true));
    Labels::add(frame, QStringLiteral("Label1"), tr("Lists the Vorn Duruvi versions, and tallies game scores"),
                purposeLine, Fit::ToText, plain);
    QLabel *clickAnywhere = Labels::add(frame, QStringLiteral("lblClickAnywhere"),
                                        mode == Mode::OnDemand ? tr("Click anywhere on here to continue.")
                                                               : tr("Click anywhere on here to begin!"),
                                        invitation, Fit::ToText, Fonts::arial(9.75, true));
    Colours::setText(clickAnywhere, Colours::darkPurple);
    Labels::add(frame, QStringLiteral("Label3"), ContactTexts::yahooName(), yahooLine, Fit::ToText, plain);
    Labels::add(frame, QStringLiteral("lblSplashQuen"), ContactTexts::zoneName(), zoneLine, Fit::ToText, plain);
    Labels::add(frame, QStringLiteral("Label2"),
                tr("Created by %1%2%3")
                    .arg(QString::fromUtf8(BuildInfo::companyName), QString(17, QLatin1Char(' ')),
                         QString::fromUtf8(BuildInfo::companyWebAddress)),
                creditLine, Fit::ToText, plain);

    // One click behaviour for the window and every part of it.
    frame->installEventFilter(this);
    for (QWidget *child : frame->findChildren<QWidget *>())
        child->installEventFilter(this);

    setFocusPolicy(Qt::StrongFocus);
    centreOnScreen(this);
}

void SplashScreen::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A splash is no window a window manager hands the keyboard to by itself: ask for it, so that Enter,
    // Space or Escape work as a click does.
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
}

bool SplashScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        splashClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void SplashScreen::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        splashClick();
    else
        QDialog::mousePressEvent(event);
}

void SplashScreen::keyPressEvent(QKeyEvent *event)
{
    // Keyboard users get the same effect as a click with Enter, Space or Escape.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Escape:
        splashClick();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void SplashScreen::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    // The thin raised border of a dialog: the splash has no title bar or frame from the window system.
    QPainter painter(this);
    qDrawWinPanel(&painter, rect(), palette(), false);
}

void SplashScreen::splashClick()
{
    emit clicked();
    if (m_mode == Mode::OnDemand)
        accept();
}
