// bidtally_bench_startsteps: where the start-up time goes. Runs Bidtally's own start-up steps up to the splash on
// screen (and the main window built behind it) and prints the time of each, counted from the exec when it is
// started by bidtally_startwatch (which passes its spawn time in STARTWATCH_SPAWN_NS), otherwise from main().
// With --floor it runs the floor's steps instead; with --detail it first warms, one at a time, the facilities
// that the splash uses (fonts, the logo's image format), so that each one's first-use cost shows on its own
// line. Each line also gives the resident memory (VmRSS) after the step. The program ends after the last step.
#include "app/Application.h"
#include "shell/MainWindow.h"
#include "shell/SplashScreen.h"
#include "shell/VersionText.h"
#include "ui/Fonts.h"

#include <QApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QPixmap>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>

namespace {

double nowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double originMs = 0;
double lastMs = 0;

long long rssKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stoll(line.substr(6));
    }
    return -1;
}

// One line a step: its end, counted from the origin, its own time, and the resident memory after it.
void mark(const char *step)
{
    const double now = nowMs();
    std::printf("%-50s %8.2f ms  (+%.2f)  rss %lld KiB\n", step, now - originMs, now - lastMs, rssKiB());
    lastMs = nowMs(); // the next step's own time leaves out the reading of /proc
}

} // namespace

int main(int argc, char *argv[])
{
    const double entered = nowMs();
    const char *spawn = std::getenv("STARTWATCH_SPAWN_NS");
    originMs = spawn ? static_cast<double>(std::strtoll(spawn, nullptr, 10)) / 1e6 : entered;
    lastMs = originMs;
    const bool floor = argc > 1 && std::strcmp(argv[1], "--floor") == 0;
    const bool detail = argc > 1 && std::strcmp(argv[1], "--detail") == 0;
    mark("main() entered");

    QApplication app(argc, argv);
    mark("QApplication constructed");
    if (floor) {
        QWidget window;
        window.show();
        mark("floor window shown (map requested)");
        window.repaint();
        mark("floor window painted");
        return 0;
    }

    // Application::setUp, piece by piece, then the real one (whose pieces are then warm).
    const QFont font = Fonts::sansSerif();
    QApplication::setFont(font);
    mark("application font set");
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/bidtally/icon.png")));
    mark("window icon set");
    Application::setUp();
    mark("Application::setUp (warm)");

    if (detail) {
        (void)QFontMetrics(Fonts::sansSerif()).horizontalAdvance(versionText());
        mark("first text measured (font database, fontconfig)");
        (void)QFontMetrics(Fonts::arial(20.25, true)).horizontalAdvance(QCoreApplication::applicationName());
        (void)QFontMetrics(Fonts::sansSerif(12, true)).horizontalAdvance(versionText());
        (void)QFontMetrics(Fonts::arial(9.75, true)).horizontalAdvance(QStringLiteral("Click"));
        mark("the splash's other three fonts measured");
        (void)QPixmap(QStringLiteral(":/bidtally/logo.gif"));
        mark("logo GIF read (image format plug-ins)");
    }
    auto *splash = new SplashScreen(SplashScreen::Mode::Startup);
    mark("SplashScreen constructed");
    splash->show();
    mark("splash shown (map requested)");
    splash->repaint();
    mark("splash painted");
    auto *mainWindow = new MainWindow;
    mark("MainWindow constructed (hidden)");
    delete mainWindow;
    delete splash;
    return 0;
}
