#include "SplashScreen.h"

#include "BuildInfo.h"
#include "Colours.h"
#include "Fonts.h"
#include "Module1.h"
#include "Placement.h"
#include "Twips.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <qdrawutil.h>

namespace {} // namespace

SplashScreen::SplashScreen(QWidget *parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QCoreApplication::applicationName());
    setFixedSize(Twips::size(7455, 2835));
    Colours::setFill(this, Colours::pictureGrey);

    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("fraMainFrame"));
    frame->setGeometry(Twips::rect(45, -15, 7380, 2790));

    auto *logo = new QLabel(frame);
    logo->setObjectName(QStringLiteral("picLogo"));
    logo->setGeometry(Twips::rect(120, 240, 1815, 1785));
    logo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    logo->setPixmap(QPixmap(QStringLiteral(":/bidtally/logo.gif")));
    logo->setAccessibleName(tr("Bidtally logo: the king of spades in front of face-down cards"));

    const QFont plain = Fonts::sansSerif();
    QLabel *productName =
        addLabel(QStringLiteral("lblProductName"), tr("Product"), 2280, 360, Fonts::arial(20.25, true));
    QLabel *version = addLabel(QStringLiteral("lblVersion"), tr("Version"), 2280, 840, Fonts::sansSerif(12, true));
    addLabel(QStringLiteral("Label1"), tr("Lists the Vorn Duruvi versions, and tallies game scores"), 2280, 1320,
             plain);
    QLabel *clickAnywhere = addLabel(QStringLiteral("lblClickAnywhere"), tr("Click anywhere on here to begin!"), 3480,
                                     1920, Fonts::arial(9.75, true));
    Colours::setText(clickAnywhere, Colours::darkPurple);
    addLabel(QStringLiteral("Label3"), tr("Yahoo Name:  ") + QString::fromUtf8(BuildInfo::strYahooNickname), 120, 2160,
             plain);
    addLabel(QStringLiteral("lblSplashQuen"), tr("Zone Name:  ") + QString::fromUtf8(BuildInfo::strZoneNickname), 120,
             2400, plain);
    addLabel(QStringLiteral("Label2"),
             tr("Created by ") + QString::fromUtf8(BuildInfo::strCompanyName) + QString(17, QLatin1Char(' ')) +
                 QString::fromUtf8(BuildInfo::strCompanyWebAddress),
             2640, 2520, plain);

    // Load step.
    version->setText(Module1::versionText());
    version->adjustSize();
    productName->setText(QCoreApplication::applicationName());
    productName->adjustSize();
    if (Module1::blnSplashFromAbout) {
        clickAnywhere->setText(tr("Click anywhere on here to continue."));
        clickAnywhere->adjustSize();
    }

    // One click behaviour for the window and every part of it.
    frame->installEventFilter(this);
    for (QWidget *child : frame->findChildren<QWidget *>())
        child->installEventFilter(this);

    centreOnScreen(this);
}

QLabel *SplashScreen::addLabel(const QString &objectName, const QString &text, int left, int top, const QFont &font)
{
    auto *frame = findChild<QGroupBox *>(QStringLiteral("fraMainFrame"));
    auto *label = new QLabel(text, frame);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->move(Twips::point(left, top));
    label->adjustSize();
    return label;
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
    Module1::blnSplashClicked = true;
    emit clicked();
    if (Module1::blnSplashFromAbout)
        accept();
}
