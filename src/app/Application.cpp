#include "app/Application.h"

#include "BuildInfo.h"
#include "app/QuitOnRequest.h"
#include "app/QuitOnSignal.h"
#include "app/StartupSequence.h"
#include "ui/Artwork.h"
#include "ui/Colours.h"
#include "ui/Fonts.h"

#include <QApplication>
#include <QIcon>
#include <QString>

namespace Application {

void setUp()
{
    QCoreApplication::setApplicationName(QString::fromUtf8(BuildInfo::applicationName));
    QCoreApplication::setApplicationVersion(QString::fromUtf8(BuildInfo::versionString));
    QCoreApplication::setOrganizationName(QString::fromUtf8(BuildInfo::strCompanyName));
    QGuiApplication::setDesktopFileName(QString::fromUtf8(BuildInfo::applicationId));
    Fonts::applyDesignedFont();
    Colours::keepToolTipsReadable();
    // The icon in its two sizes; the window system takes the one that suits it.
    QIcon icon;
    icon.addPixmap(Artwork::pixmap(QStringLiteral(":/bidtally/icon.png"), 1.0));
    icon.addPixmap(Artwork::pixmap(QStringLiteral(":/bidtally/icon@2x.png"), 1.0));
    QApplication::setWindowIcon(icon);
}

int run(int argc, char *argv[])
{
    QApplication app(argc, argv);
    setUp();
    // Logging out, kill and Ctrl+C end the event loop as File, Exit does, so the clipboard's text is handed
    // over to a clipboard manager on the way out.
    QuitOnSignal quitOnSignal;
    // On Windows, the installer and uninstaller ask the same way before they replace or remove the program.
    QuitOnRequest quitOnRequest;
    QObject::connect(&quitOnRequest, &QuitOnRequest::requested, &app, &QCoreApplication::quit);
    StartupSequence startup;
    startup.start();
    return QApplication::exec();
}

} // namespace Application
