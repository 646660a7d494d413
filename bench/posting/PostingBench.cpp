// bidtally_bench_posting: what posting game N costs through the real score sheet of the main window, widgets
// included, for N = 10, 1,000, 10,000 and 30,000. The main window is shown on the offscreen platform; each game
// goes through the same steps as a user's: a click on "Enter Score", both scores typed into their boxes, both bag
// counts picked, a click on "Post Score", the "Check your Scores!" question answered No (through the panel's
// prompter seam, so that no message box has to be found and clicked), and the pending layout and paint work
// done. The games before N are posted the same way, untimed; the timed batch is games N to N + 49.
#include "scoresheet/ScoreSheetPanel.h"
#include "shell/MainWindow.h"
#include "ui/Clipboard.h"
#include "ui/MessagePrompter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

constexpr int batch = 50;

// Answers the confirmation "No" (post the game) and counts any other message, which would mean a rejected entry.
class PostingPrompter : public MessagePrompter {
public:
    explicit PostingPrompter(int *messages)
        : m_messages(messages)
    {}
    void information(const QString &, const QString &, Icon) override { ++*m_messages; }
    bool askYesNo(const QString &, const QString &) override { return false; }

private:
    int *m_messages;
};

// One shown main window and the number of games posted on it so far.
struct Sheet {
    std::unique_ptr<MainWindow> window;
    QPushButton *cmdAddGame = nullptr;
    QLineEdit *txtScoreLeft = nullptr;
    QLineEdit *txtScoreRight = nullptr;
    QComboBox *cmbBagsLeft = nullptr;
    QComboBox *cmbBagsRight = nullptr;
    QLabel *lblGamesEntered = nullptr;
    bool exposed = false;
    int messages = 0;
    int games = 0;

    Sheet()
        : window(std::make_unique<MainWindow>())
    {
        window->scoreSheet()->setPrompter(std::make_unique<PostingPrompter>(&messages));
        window->showCentred();
        exposed = QTest::qWaitForWindowExposed(window.get());
        cmdAddGame = window->findChild<QPushButton *>(QStringLiteral("cmdAddGame"));
        txtScoreLeft = window->findChild<QLineEdit *>(QStringLiteral("txtScoreLeft"));
        txtScoreRight = window->findChild<QLineEdit *>(QStringLiteral("txtScoreRight"));
        cmbBagsLeft = window->findChild<QComboBox *>(QStringLiteral("cmbBagsLeft"));
        cmbBagsRight = window->findChild<QComboBox *>(QStringLiteral("cmbBagsRight"));
        lblGamesEntered = window->findChild<QLabel *>(QStringLiteral("lblGamesEntered"));
    }

    bool complete() const
    {
        return exposed && cmdAddGame && txtScoreLeft && txtScoreRight && cmbBagsLeft && cmbBagsRight && lblGamesEntered;
    }

    // Posts the next game; the scores and bags vary from game to game, penalties and lead changes included.
    void post()
    {
        const int n = games + 1;
        QTest::mouseClick(cmdAddGame, Qt::LeftButton); // "Enter Score"
        txtScoreLeft->setText(QString::number((n * 37) % 500 - 120));
        txtScoreRight->setText(QString::number((n * 53) % 500 - 120));
        cmbBagsLeft->setCurrentIndex(cmbBagsLeft->findText(QString::number(n % 10)));
        cmbBagsRight->setCurrentIndex(cmbBagsRight->findText(QString::number((n * 7) % 10)));
        QTest::mouseClick(cmdAddGame, Qt::LeftButton); // "Post Score"
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(); // layout and paint of the changed boxes
        ++games;
    }

    bool counted() const
    {
        const QString expected = QString::number(games) +
                                 (games == 1 ? QStringLiteral(" game entered.") : QStringLiteral(" games entered."));
        return messages == 0 && lblGamesEntered->text() == expected;
    }
};

// The sheets go up from one benchmark to the next (10, 1,000, ...): the games already posted count as setup.
std::unique_ptr<Sheet> sheet;

void postGameN(benchmark::State &state)
{
    const int n = static_cast<int>(state.range(0));
    if (!sheet || sheet->games > n - 1)
        sheet = std::make_unique<Sheet>();
    if (!sheet->complete()) {
        state.SkipWithError("the window was not exposed, or a control of the score sheet was not found by its name");
        return;
    }
    while (sheet->games < n - 1)
        sheet->post();
    for (auto _ : state)
        sheet->post();
    if (!sheet->counted())
        state.SkipWithError("the games line does not show the games posted, or an entry was rejected");
    state.counters["first_game"] = n;
    state.counters["last_game"] = sheet->games;
}

BENCHMARK(postGameN)
    ->ArgName("game")
    ->Arg(10)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(30000)
    ->Iterations(batch)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    sheet.reset();
    return 0;
}
