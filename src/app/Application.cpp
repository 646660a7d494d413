#include "app/Application.h"

#include "BuildInfo.h"
#include "app/QuitOnSignal.h"
#include "app/StartupSequence.h"
#include "ui/Artwork.h"
#include "ui/Fonts.h"

#include <QApplication>
#include <QIcon>
#include <QString>

#ifdef Q_OS_WASM
#include <QDir>
#include <QFontDatabase>
#include <emscripten.h>
#endif

#ifdef Q_OS_WASM
namespace {

// The browser lends a page no fonts: the page brings the faces that the designed rectangles were made for.
void addPageFonts()
{
    const QDir fonts(QStringLiteral(":/bidtally/fonts"));
    for (const QString &name : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files))
        QFontDatabase::addApplicationFont(fonts.filePath(name));
}

// The program's end, told to the page around it, which says so in its place.
// clang-format off
EM_JS(void, tellPageEnded, (), { window.dispatchEvent(new Event('bidtallyended')); });
// clang-format on

} // namespace
#endif

namespace Application {

void setUp()
{
    QCoreApplication::setApplicationName(QString::fromUtf8(BuildInfo::applicationName));
    QCoreApplication::setApplicationVersion(QString::fromUtf8(BuildInfo::versionString));
    QCoreApplication::setOrganizationName(QString::fromUtf8(BuildInfo::strCompanyName));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Bidtally"));
#ifdef Q_OS_WASM
    addPageFonts();
#endif
    Fonts::applyDesignedFont();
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
#ifdef Q_OS_WASM
    // In the browser the event loop does not return: the page is told when the last window has gone.
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app, [] { tellPageEnded(); });
#endif
    StartupSequence startup;
    startup.start();
    return QApplication::exec();
}

} // namespace Application
