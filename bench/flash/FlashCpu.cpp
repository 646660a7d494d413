// bidtally_bench_flash: the CPU time that Bidtally's main window uses during a hand flash, as a share of the
// flash's wall time. The real main window is shown; each flash starts with a real double-click on a hand of
// lstHands and ends when the hand text reaches the clipboard, and the repaints that follow it are counted too.
// CPU time is the process's (every thread's) utime + stime, read from CLOCK_PROCESS_CPUTIME_ID (nanoseconds)
// and, as a cross-check, from /proc/self/stat (clock ticks).
//
// Usage: bidtally_bench_flash [--flashes N] [--row R]   (prints one JSON object)
// Meant for a real X server (xcb); it runs offscreen as well.
#include "shell/MainWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

namespace {

double processCpuMs()
{
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    return static_cast<double>(cpu.tv_sec) * 1e3 + static_cast<double>(cpu.tv_nsec) / 1e6;
}

double statCpuMs()
{
    std::ifstream in("/proc/self/stat");
    std::string line;
    std::getline(in, line);
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    long long ticks = 0;
    for (int n = 3; n <= 15 && fields >> field; ++n) {
        if (n == 14 || n == 15)
            ticks += std::stoll(field);
    }
    return static_cast<double>(ticks) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Lets the event loop run for ms milliseconds without spending CPU time.
void idle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void fail(const char *what)
{
    std::fprintf(stderr, "bidtally_bench_flash: %s\n", what);
    std::exit(1);
}

} // namespace

int main(int argc, char *argv[])
{
    int flashes = 10;
    int row = 44; // the longest list's last hand: "45. Winner takes it ALL"
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--flashes") == 0)
            flashes = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--row") == 0)
            row = std::atoi(argv[i + 1]);
    }

    QApplication app(argc, argv);
    MainWindow window;
    window.showCentred();
    if (!QTest::qWaitForWindowExposed(&window))
        fail("the main window was never exposed");
    auto *versions = window.findChild<QComboBox *>(QStringLiteral("cmbVersion"));
    auto *hands = window.findChild<QListWidget *>(QStringLiteral("lstHands"));
    if (!versions || !hands)
        fail("cmbVersion or lstHands is missing");

    // Pick "45 Hand" from the keyboard, as a user would.
    versions->setFocus();
    while (versions->currentText() != QStringLiteral("45 Hand") && versions->currentIndex() + 1 < versions->count())
        QTest::keyClick(versions, Qt::Key_Down);
    if (hands->count() <= row)
        fail("the hand list has too few rows");
    QListWidgetItem *item = hands->item(row);
    hands->scrollToItem(item);
    idle(1000); // every first paint and late initialisation is over

    QClipboard *clipboard = QGuiApplication::clipboard();
    std::string json = "{\"row\": " + std::to_string(row) + ", \"flashes\": [";
    for (int n = 0; n < flashes; ++n) {
        clipboard->clear();
        idle(200);
        const QPoint centre = hands->visualItemRect(item).center();

        QEventLoop untilCopied;
        QTimer giveUp;
        giveUp.setSingleShot(true);
        QObject::connect(&giveUp, &QTimer::timeout, &untilCopied, [&untilCopied] { untilCopied.exit(1); });
        const auto copied = QObject::connect(clipboard, &QClipboard::dataChanged, &untilCopied, [&] {
            if (clipboard->text().startsWith(QStringLiteral("Hand ")))
                untilCopied.quit();
        });

        QElapsedTimer wall;
        const double cpuStart = processCpuMs();
        const double statStart = statCpuMs();
        wall.start();
        QTest::mouseClick(hands->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(hands->viewport(), Qt::LeftButton, {}, centre);
        giveUp.start(5000);
        const int timedOut = untilCopied.exec();
        QCoreApplication::sendPostedEvents(); // the repaint in grey that the end of the flash asked for
        QCoreApplication::processEvents();
        const double wallMs = static_cast<double>(wall.nsecsElapsed()) / 1e6;
        const double cpuMs = processCpuMs() - cpuStart;
        const double statMs = statCpuMs() - statStart;
        QObject::disconnect(copied);
        if (timedOut)
            fail("a double-click put no hand text on the clipboard within 5 s");

        char entry[160];
        std::snprintf(entry, sizeof entry, "%s{\"wall_ms\": %.3f, \"cpu_ms\": %.3f, \"stat_cpu_ms\": %.1f}",
                      n ? ", " : "", wallMs, cpuMs, statMs);
        json += entry;
    }
    QString text = clipboard->text();
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
    json += "], \"text\": \"" + text.toStdString() + "\"}";
    std::printf("%s\n", json.c_str());
    return 0;
}
