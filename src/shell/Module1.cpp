#include "Module1.h"

#include "BuildInfo.h"
#include "Fonts.h"
#include "StartupSequence.h"

#include <QApplication>
#include <QIcon>
#include <QString>

namespace Module1 {

bool blnSplashClicked = false;
bool blnSplashFromAbout = false;

void setUpApplication()
{
    QCoreApplication::setApplicationName(QString::fromUtf8(BuildInfo::applicationName));
    QCoreApplication::setApplicationVersion(QString::fromUtf8(BuildInfo::versionString));
    QCoreApplication::setOrganizationName(QString::fromUtf8(BuildInfo::strCompanyName));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Bidtally"));
    QApplication::setFont(Fonts::sansSerif());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/bidtally/icon.png")));
}

QString versionText()
{
    return QStringLiteral("Version %1.%2").arg(BuildInfo::versionMajor).arg(BuildInfo::versionMinor);
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    setUpApplication();
    StartupSequence startup;
    startup.start();
    return QApplication::exec();
}

} // namespace Module1
