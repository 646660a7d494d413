#include "Module1.h"

#include "BuildInfo.h"
#include "Fonts.h"
#include "StartupSequence.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QString>

namespace {

// The icon in its two sizes. Each file is read as PNG, the format it is in: a reader left to find the format by
// itself asks every image-format plug-in first (PNG is built in and has none), which loads all of them.
QIcon applicationIcon()
{
    QIcon icon;
    for (const QString &path : {QStringLiteral(":/bidtally/icon.png"), QStringLiteral(":/bidtally/icon@2x.png")}) {
        QImageReader reader(path, "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace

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
    QApplication::setWindowIcon(applicationIcon());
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
