#include "shell/AboutDialog.h"

#include "BuildInfo.h"
#include "shell/ContactTexts.h"
#include "shell/SplashScreen.h"
#include "shell/VersionText.h"
#include "ui/Artwork.h"
#include "ui/Colours.h"
#include "ui/Fonts.h"
#include "ui/Labels.h"
#include "ui/LineWidget.h"
#include "ui/Placement.h"
#include "ui/Twips.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

namespace {

// The designed rectangles, in twips of the client area.
constexpr QSize clientArea = Twips::size(5910, 3630);
constexpr QPoint iconBox = Twips::point(240, 240);
constexpr QRect titleLine = Twips::rect(930, 240, 3240, 480);
constexpr QRect versionLine = Twips::rect(4800, 780, 930, 300);
constexpr QRect description = Twips::rect(250, 1125, 5500, 690);
constexpr QRect mailLine = Twips::rect(250, 1800, 5500, 495);
constexpr QRect okButton = Twips::rect(4245, 2625, 1467, 345);
constexpr QRect invitation = Twips::rect(120, 2640, 3855, 495);
constexpr QRect splashButton = Twips::rect(4245, 3120, 1467, 345);
constexpr QRect zoneLine = Twips::rect(120, 3120, 1875, 195);
constexpr QRect yahooLine = Twips::rect(120, 3360, 2490, 195);

} // namespace

AboutDialog::AboutDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(tr("About Bidtally"));
    setFixedSize(clientArea);
    // The texts are designed black on the dialog face: the face comes with them.
    Colours::apply(this, Colours::Role::Dialog);

    // The icon in a sunken 2-pixel border on light grey; the box is the picture's 32 pixels plus the border.
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("picIcon"));
    icon->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Colours::apply(icon, Colours::Role::Splash);
    Artwork::show(icon, QStringLiteral(":/bidtally/about-icon.png"));
    icon->move(iconBox);
    icon->adjustSize();
    icon->setAccessibleName(tr("Bidtally icon"));

    using Labels::Fit;
    // The title and the version text are the running program's, written over their designed captions.
    Labels::add(this, QStringLiteral("lblTitle"), QCoreApplication::applicationName(), titleLine, Fit::ToText,
                Fonts::arial(20.25, true));
    QLabel *version = Labels::add(this, QStringLiteral("lblVersion"), versionText(), versionLine, Fit::ToText,
                                  Fonts::sansSerif(12, true));
    // A right-aligned label that sizes itself keeps its right edge, so a longer text grows to the left.
    version->setAlignment(Qt::AlignRight | Qt::AlignTop);
    version->move(versionLine.right() - version->width() + 1, version->y());
    // A screen reader reads a dialog's loose labels of three words or more as it opens: the version and the
    // address are heard with what they are.
    version->setAccessibleName(tr("%1 %2").arg(QCoreApplication::applicationName(), version->text()));

    Labels::add(this, QStringLiteral("lblDescription"),
                tr("This utility came about because of my desire to have a simple resource to list the hands of the "
                   "different versions of Vorn Duruvi and keep track of game scores."),
                description, Fit::WordWrap);
    QLabel *mail =
        Labels::add(this, QStringLiteral("Label1"),
                    QString(2, QLatin1Char(' ')) + QString::fromUtf8(BuildInfo::authorMail), mailLine, Fit::WordWrap);
    mail->setAccessibleName(tr("The author's e-mail address: %1").arg(QString::fromUtf8(BuildInfo::authorMail)));

    // The etched rule: a grey line with a white one directly beneath it.
    auto *grey1 = new LineWidget(QStringLiteral("Line1"), 225, 2430, 5657, 2430, this, 1, Colours::etchGrey);
    grey1->setProperty("index", 1);
    auto *white0 = new LineWidget(QStringLiteral("Line1"), 240, 2445, 5657, 2445, this, 2, Colours::white);
    white0->setProperty("index", 0);

    auto *ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setGeometry(okButton);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    Labels::add(this, QStringLiteral("Label2"), QString::fromUtf8(BuildInfo::gameSitesInvitation), invitation,
                Fit::WordWrap);

    auto *splash = new QPushButton(tr("Splash Screen"), this);
    splash->setObjectName(QStringLiteral("Command1"));
    splash->setGeometry(splashButton);
    connect(splash, &QPushButton::clicked, this, &AboutDialog::showSplash);

    Labels::add(this, QStringLiteral("Label3"), ContactTexts::zoneName(), zoneLine, Fit::ToText);
    Labels::add(this, QStringLiteral("Label4"), ContactTexts::yahooName(), yahooLine, Fit::ToText);

    setTabOrder(ok, splash);
    ok->setFocus();
    centreOnScreen(this);
}

void AboutDialog::showSplash()
{
#ifdef Q_OS_WASM
    // The browser has no nested event loop: the splash is modal over this dialog as exec() makes it, without
    // waiting, and goes at its click.
    auto *splash = new SplashScreen(SplashScreen::Mode::OnDemand, this);
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->setWindowModality(Qt::ApplicationModal);
    splash->show();
#else
    SplashScreen splash(SplashScreen::Mode::OnDemand, this);
    splash.exec();
#endif
}
