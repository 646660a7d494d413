// bidtally_bench_handcopy: the hand copy's own work, the 0.72 s flash left out.
//   composeHandText   "Hand " + list text + directions, for every hand of every version in turn
//   setClipboardText  one hand text put on the system clipboard
//   copyHandPanel     the whole copy on the shown main window, from the double-click handler to the text on the
//                     clipboard, with the flash timer set to 0 ms: notice, yellow, light grey, compose, clipboard,
//                     and the repaints they cause
// Run it on the offscreen platform (bench/run.sh does); under xcb the clipboard part includes the X server.
#include "catalogue/HandCataloguePanel.h"
#include "catalogue/logic/Catalogue.h"
#include "shell/MainWindow.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <utility>
#include <vector>

namespace {

std::vector<std::pair<QString, int>> everyHand()
{
    std::vector<std::pair<QString, int>> hands;
    for (const QString &version : Catalogue::versionNames()) {
        const int count = static_cast<int>(Catalogue::handList(version).size());
        for (int row = 0; row < count; ++row)
            hands.emplace_back(version, row);
    }
    return hands;
}

void composeHandText(benchmark::State &state)
{
    const auto hands = everyHand();
    std::size_t next = 0;
    for (auto _ : state) {
        const auto &[version, row] = hands[next];
        std::optional<QString> text = Catalogue::handText(version, row);
        benchmark::DoNotOptimize(text);
        next = (next + 1) % hands.size();
    }
    state.counters["hands"] = static_cast<double>(hands.size());
}
BENCHMARK(composeHandText);

void setClipboardText(benchmark::State &state)
{
    const QString text = Catalogue::handText(QStringLiteral("45 Hand"), 44).value_or(QString());
    QClipboard *clipboard = QGuiApplication::clipboard();
    for (auto _ : state)
        clipboard->setText(text, QClipboard::Clipboard);
    if (clipboard->text() != text)
        state.SkipWithError("the clipboard does not hold the hand text");
}
BENCHMARK(setClipboardText);

void copyHandPanel(benchmark::State &state)
{
    MainWindow window;
    window.showCentred();
    auto *versions = window.findChild<QComboBox *>(QStringLiteral("cmbVersion"));
    auto *hands = window.findChild<QListWidget *>(QStringLiteral("lstHands"));
    auto *flashTimer = window.findChild<QTimer *>(QStringLiteral("flashTimer"));
    if (!QTest::qWaitForWindowExposed(&window) || !versions || !hands || !flashTimer) {
        state.SkipWithError("the window was not exposed, or cmbVersion, lstHands or flashTimer is missing");
        return;
    }
    versions->setFocus();
    while (versions->currentText() != QStringLiteral("45 Hand") && versions->currentIndex() + 1 < versions->count())
        QTest::keyClick(versions, Qt::Key_Down);
    HandCataloguePanel *panel = window.handCatalogue();
    const int row = 44;
    hands->setCurrentRow(row);
    hands->scrollToItem(hands->item(row));
    flashTimer->setInterval(0); // the flash itself is not the copy's work
    QCoreApplication::processEvents();

    QClipboard *clipboard = QGuiApplication::clipboard();
    const QString expected = Catalogue::handText(QStringLiteral("45 Hand"), row).value_or(QString());
    for (auto _ : state) {
        state.PauseTiming();
        clipboard->clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        panel->copyHand(row);
        while (panel->isFlashing())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(); // the repaints
    }
    if (clipboard->text() != expected)
        state.SkipWithError("the clipboard does not hold the hand text after the copy");
}
BENCHMARK(copyHandPanel)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
