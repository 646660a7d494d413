#include "AboutDialog.h"

#include "BuildInfo.h"
#include "Colours.h"
#include "Fonts.h"
#include "LineWidget.h"
#include "Module1.h"
#include "Placement.h"
#include "SplashScreen.h"
#include "Twips.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace {

const QColor etchGrey(128, 128, 128);
const QColor etchWhite(255, 255, 255);
const QColor black(0, 0, 0);

} // namespace

AboutDialog::AboutDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(tr("About Bidtally"));
    setFixedSize(Twips::size(5910, 3630));

    // The icon in a sunken 2-pixel border on light grey; the box is the picture's 32 pixels plus the border.
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("picIcon"));
    icon->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Colours::setFill(icon, Colours::pictureGrey);
    icon->setPixmap(QPixmap(QStringLiteral(":/bidtally/about-icon.png")));
    icon->move(Twips::point(240, 240));
    icon->adjustSize();
    icon->setAccessibleName(tr("Bidtally icon"));

    QLabel *title = addLabel(QStringLiteral("lblTitle"), tr("Application Title"), Twips::rect(930, 240, 3240, 480),
                             false, Fonts::arial(20.25, true));
    Colours::setText(title, black);

    const QRect versionRect = Twips::rect(4800, 780, 930, 300);
    QLabel *version =
        addLabel(QStringLiteral("lblVersion"), tr("Version"), versionRect, false, Fonts::sansSerif(12, true));
    version->setAlignment(Qt::AlignRight | Qt::AlignTop);

    QLabel *description = addLabel(QStringLiteral("lblDescription"),
                                   tr("This utility came about because of my desire to have a simple resource to list "
                                      "the hands of the different versions of Vorn Duruvi and keep track of game "
                                      "scores."),
                                   Twips::rect(250, 1125, 5500, 690), true);
    Colours::setText(description, black);

    addLabel(QStringLiteral("Label1"), QString(2, QLatin1Char(' ')) + QString::fromUtf8(BuildInfo::strAuthorMail),
             Twips::rect(250, 1800, 5500, 495), true);

    // The etched rule: a grey line with a white one directly beneath it.
    auto *grey1 = new LineWidget(QStringLiteral("Line1"), 225, 2430, 5657, 2430, this, 1, etchGrey);
    grey1->setProperty("index", 1);
    auto *white0 = new LineWidget(QStringLiteral("Line1"), 240, 2445, 5657, 2445, this, 2, etchWhite);
    white0->setProperty("index", 0);

    auto *ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setGeometry(Twips::rect(4245, 2625, 1467, 345));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    addLabel(QStringLiteral("Label2"), QString::fromUtf8(BuildInfo::strGameSitesInvitation),
             Twips::rect(120, 2640, 3855, 495), true);

    auto *splash = new QPushButton(tr("Splash Screen"), this);
    splash->setObjectName(QStringLiteral("Command1"));
    splash->setGeometry(Twips::rect(4245, 3120, 1467, 345));
    connect(splash, &QPushButton::clicked, this, &AboutDialog::showSplash);

    addLabel(QStringLiteral("Label3"), tr("Zone Name:  ") + QString::fromUtf8(BuildInfo::strZoneNickname),
             Twips::rect(120, 3120, 1875, 195), false);
    addLabel(QStringLiteral("Label4"), tr("Yahoo Name:  ") + QString::fromUtf8(BuildInfo::strYahooNickname),
             Twips::rect(120, 3360, 2490, 195), false);

    setTabOrder(ok, splash);
    ok->setFocus();

    // Load step: the version text and the application title.
    version->setText(Module1::versionText());
    // A right-aligned label that sizes itself keeps its right edge, so a longer text grows to the left.
    const int versionRight = versionRect.right();
    version->adjustSize();
    version->move(versionRight - version->width() + 1, version->y());
    title->setText(QCoreApplication::applicationName());
    title->adjustSize();

    centreOnScreen(this);
}

QLabel *AboutDialog::addLabel(const QString &objectName, const QString &text, const QRect &rect, bool wordWrap,
                              const QFont &font)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(objectName);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(rect);
    label->setWordWrap(wordWrap);
    // Labels that do not wrap size themselves to their text; wrapped ones keep their designed room.
    if (!wordWrap)
        label->adjustSize();
    return label;
}

void AboutDialog::showSplash()
{
    Module1::blnSplashFromAbout = true;
    SplashScreen splash(this);
    splash.exec();
}
