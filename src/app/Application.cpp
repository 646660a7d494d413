#include "app/Application.h"

#include "BuildInfo.h"
#include "app/PageClickTimes.h"
#include "app/PageFit.h"
#include "app/PhoneKeyboard.h"
#include "app/QuitOnRequest.h"
#include "app/QuitOnSignal.h"
#include "app/StartupSequence.h"
#include "app/TouchTitleBars.h"
#include "shell/MainWindow.h"
#include "ui/Artwork.h"
#include "ui/Colours.h"
#include "ui/Fonts.h"

#include <QApplication>
#include <QIcon>
#include <QString>

#ifdef Q_OS_WASM
#include <QDir>
#include <QDirIterator>
#include <QEvent>
#include <QFontDatabase>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <emscripten.h>
#endif

#ifdef Q_OS_WASM
namespace {

// The browser lends a page no fonts: the page brings the faces that the designed rectangles were made for. They are
// picked out by their suffix, in the order QDir lists them: QDir's own listing with a name filter (its pattern made
// into a regular expression, the entries sorted) took some 15 ms of the page's start, this 2 ms.
void addPageFonts()
{
    QStringList faces;
    for (QDirIterator entries(QStringLiteral(":/bidtally/fonts"), QDir::Files); entries.hasNext();) {
        const QString face = entries.next();
        if (face.endsWith(QLatin1String(".ttf"), Qt::CaseInsensitive))
            faces << face;
    }
    faces.sort(Qt::CaseInsensitive);
    for (const QString &face : faces)
        QFontDatabase::addApplicationFont(face);
}

// When a window goes, the browser's window system gives the keyboard to no other window: it goes to the one in
// front, the modal one where there is one, as a desktop's window manager gives it.
class KeyboardToFront : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide && watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow())
            QTimer::singleShot(0, this, &KeyboardToFront::giveToFront);
        return false;
    }

private:
    static void giveToFront()
    {
        const QWindow *focus = QGuiApplication::focusWindow();
        if (focus && focus->isVisible())
            return;
        QWidget *front = QApplication::activeModalWidget();
        if (!front) {
            for (QWidget *window : QApplication::topLevelWidgets()) {
                if (window->isVisible() && window->windowType() == Qt::Window)
                    front = window;
            }
        }
        if (front)
            front->activateWindow();
    }
};

// Qt's clipboard in the browser says in the console whether each of its writes went through: nothing for a player,
// who sees what a copy did on the notice line. (Its write only follows the program's own, which the program checks,
// and can come too late after the user's action for the browser.)
QtMessageHandler formerMessageHandler = nullptr;

void withoutClipboardChatter(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg &&
        (message == QLatin1String("copy succeeeded") || message.startsWith(QLatin1String("clipboard error "))))
        return;
    if (formerMessageHandler)
        formerMessageHandler(type, context, message);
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
    QCoreApplication::setOrganizationName(QString::fromUtf8(BuildInfo::companyName));
    QGuiApplication::setDesktopFileName(QString::fromUtf8(BuildInfo::applicationId));
#ifdef Q_OS_WASM
    addPageFonts();
#endif
    Fonts::applyDesignedFont();
    Colours::keepToolTipsReadable();
#ifndef Q_OS_WASM
    setWindowIcon();
#endif
}

void setWindowIcon()
{
    // The icon in its two sizes; the window system takes the one that suits it.
    QIcon icon;
    icon.addPixmap(Artwork::pixmap(QStringLiteral(":/bidtally/icon.png"), 1.0));
    icon.addPixmap(Artwork::pixmap(QStringLiteral(":/bidtally/icon@2x.png"), 1.0));
    QApplication::setWindowIcon(icon);
}

int run(int argc, char *argv[])
{
#ifdef Q_OS_WASM
    // The phone's keyboard is brought up by the program's own PhoneKeyboard, for the boxes that take typing, not by
    // Qt's, which would take the browser's focus from it.
    qputenv("QT_IM_MODULE", "none");
    formerMessageHandler = qInstallMessageHandler(withoutClipboardChatter);
#endif
    QApplication app(argc, argv);
    setUp();
    // Logging out, kill and Ctrl+C end the event loop as File, Exit does, so the clipboard's text is handed
    // over to a clipboard manager on the way out.
    QuitOnSignal quitOnSignal;
    // On Windows, the installer and uninstaller ask the same way before they replace or remove the program.
    QuitOnRequest quitOnRequest;
    QObject::connect(&quitOnRequest, &QuitOnRequest::requested, &app, &QCoreApplication::quit);
#ifdef Q_OS_WASM
    // In the browser the event loop does not return: the page is told when the last window has gone.
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app, [] { tellPageEnded(); });
    KeyboardToFront keyboardToFront;
    app.installEventFilter(&keyboardToFront);
    PhoneKeyboard phoneKeyboard;
    TouchTitleBars touchTitleBars;
    PageClickTimes pageClickTimes;
#endif
    StartupSequence startup;
#ifdef Q_OS_WASM
    // The page shows the splash and the main window whole, however small its screen: fitted to the splash and the
    // room the main window's design takes as the splash is shown, and to the main window as built. (The page has no
    // nested event loop, so the program cannot wait there for the browser to draw the splash first.)
    PageFit pageFit;
    QObject::connect(&startup, &StartupSequence::splashShown, &pageFit,
                     [&pageFit] { pageFit.fit(QApplication::topLevelWidgets(), MainWindow::designedOuterSize()); });
    // The browser's window system draws the icon in the title bars it draws, and the splash has none: the icon is
    // read once the splash is drawn, before the main window is built.
    QObject::connect(&startup, &StartupSequence::splashPresented, &app, [] { setWindowIcon(); });
    QObject::connect(&startup, &StartupSequence::mainWindowBuilt, &pageFit,
                     [&pageFit] { pageFit.fit(QApplication::topLevelWidgets()); });
#endif
    startup.start();
    return QApplication::exec();
}

} // namespace Application
