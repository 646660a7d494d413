#include "shell/MainWindow.h"

#include "BuildInfo.h"
#include "catalogue/HandCataloguePanel.h"
#include "scoresheet/ScoreSheetPanel.h"
#include "shell/AboutDialog.h"
#include "shell/VornInfoDialog.h"
#include "ui/Colours.h"
#include "ui/Fonts.h"
#include "ui/Labels.h"
#include "ui/LineWidget.h"
#include "ui/Placement.h"
#include "ui/Twips.h"

#include <QBoxLayout>
#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

namespace {

// The designed rectangles, in twips of the client area.
constexpr QSize clientArea = Twips::size(6870, 4875); // without the status bar, which takes the last 270
constexpr QRect versionFrame = Twips::rect(80, 120, 2620, 4695);
constexpr QRect scoresFrame = Twips::rect(2780, 120, 4000, 4350);
constexpr QRect noticeLine = Twips::rect(2830, 4590, 3900, 240);
constexpr int statusBarHeight = Twips::px(270);
constexpr int windowHeight = Twips::px(5145); // the client area with the status bar; the menu bar comes on top

QLabel *addPanel(QWidget *panels, QBoxLayout *row, const QString &objectName, const QString &text, int minimumTwips,
                 Qt::Alignment alignment, int stretch)
{
    QLabel *panel = Labels::add(panels, objectName, text, QRect(), Labels::Fit::Fixed);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setAlignment(alignment | Qt::AlignVCenter);
    panel->setMinimumWidth(Twips::px(minimumTwips));
    panel->setContentsMargins(2, 0, 2, 0);
    row->addWidget(panel, stretch);
    return panel;
}

// The time format without its seconds: each run of "s" goes, with the ":" or "." just before it.
QString withoutSeconds(QString format)
{
    for (qsizetype at = format.indexOf(u's'); at >= 0; at = format.indexOf(u's', at)) {
        qsizetype end = at;
        while (end < format.size() && format.at(end) == u's')
            ++end;
        if (at > 0 && (format.at(at - 1) == u':' || format.at(at - 1) == u'.'))
            --at;
        format.remove(at, end - at);
    }
    return format;
}

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QCoreApplication::applicationName());
    setAttribute(Qt::WA_DeleteOnClose);

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("clientArea"));
    client->setFixedSize(clientArea);
    setCentralWidget(client);

    new LineWidget(QStringLiteral("Line2"), 0, 0, 6960, 0, client);

    m_handCatalogue = new HandCataloguePanel(client);
    m_handCatalogue->setGeometry(versionFrame);
    m_scoreSheet = new ScoreSheetPanel(client);
    m_scoreSheet->setGeometry(scoresFrame);

    m_copyNotice = Labels::add(client, QStringLiteral("lblClipboard"), tr("Clipboard"), noticeLine, Labels::Fit::Fixed,
                               Fonts::arial(9.75, true));
    m_copyNotice->setAlignment(Qt::AlignCenter);
    // The notice's colours are designed for a light face: it brings its face along on a dark desktop.
    Colours::apply(m_copyNotice, Colours::Role::Notice);
    Colours::setText(m_copyNotice, Colours::darkBlue);
    m_copyNotice->hide();

    connect(m_handCatalogue, &HandCataloguePanel::noticeRequested, this, &MainWindow::showNotice);
    connect(m_scoreSheet, &ScoreSheetPanel::noticeRequested, this, &MainWindow::showNotice);

    buildMenus();
    buildStatusBar();
    setFocusOrder();

    // Fixed size: the client area, the menu bar above it and the status bar below.
    setFixedSize(clientArea.width(), menuBar()->sizeHint().height() + windowHeight);
}

void MainWindow::buildMenus()
{
    QMenu *file = menuBar()->addMenu(tr("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    QAction *exit = file->addAction(tr("E&xit"));
    exit->setObjectName(QStringLiteral("mnuFileExit"));
    connect(exit, &QAction::triggered, this, &QWidget::close);

    QMenu *help = menuBar()->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    QAction *info = help->addAction(tr("&More Vorn Duruvi Info..."));
    info->setObjectName(QStringLiteral("mnuVornInfo"));
    connect(info, &QAction::triggered, this, &MainWindow::openVornInfo);
    QAction *about = help->addAction(tr("&About "));
    about->setObjectName(QStringLiteral("mnuHelpAbout"));
    connect(about, &QAction::triggered, this, &MainWindow::openAbout);
}

void MainWindow::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("sbStatusBar"));
    bar->setSizeGripEnabled(false);
    bar->setFixedHeight(statusBarHeight);
    // The four panels sit in a row of their own, packed closer than the bar's own spacing would put them.
    auto *panels = new QWidget(bar);
    panels->setObjectName(QStringLiteral("sbPanels"));
    auto *row = new QHBoxLayout(panels);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    bar->addWidget(panels, 1);

    QLabel *hint = addPanel(panels, row, QStringLiteral("sbPanelHint"), tr("Hold mouse over any item for tool tip."),
                            1700, Qt::AlignLeft, 1);
    hint->setToolTip(tr("Send me a comment at %1").arg(QString::fromUtf8(BuildInfo::authorMail)));
    QLabel *company = addPanel(panels, row, QStringLiteral("sbPanelCompany"), QString::fromUtf8(BuildInfo::companyName),
                               1900, Qt::AlignLeft, 0);
    company->setToolTip(tr("Visit us at %1").arg(QString::fromUtf8(BuildInfo::companyWebAddress)));
    m_datePanel = addPanel(panels, row, QStringLiteral("sbPanelDate"), QString(), 850, Qt::AlignHCenter, 0);
    m_datePanel->setAccessibleName(tr("Date"));
    m_timePanel = addPanel(panels, row, QStringLiteral("sbPanelTime"), QString(), 950, Qt::AlignHCenter, 0);
    m_timePanel->setAccessibleName(tr("Time"));

    // The clock panels are read once a second on a coarse timer, so that they show the right minute within a
    // second of any change of the wall clock (a resume from suspend, a time correction); the texts change only
    // when the minute or the day does.
    m_clockTimer = new QTimer(this);
    m_clockTimer->setObjectName(QStringLiteral("clockTimer"));
    m_clockTimer->setTimerType(Qt::VeryCoarseTimer);
    m_clockTimer->setInterval(1000);
    connect(m_clockTimer, &QTimer::timeout, this, &MainWindow::updateClock);
    m_clockTimer->start();
    updateClock();
}

void MainWindow::setClock(std::function<QDateTime()> now)
{
    m_now = std::move(now);
    updateClock();
}

void MainWindow::updateClock()
{
    const QDateTime now = m_now();
    const QLocale locale;
    const QString date = locale.toString(now.date(), QLocale::ShortFormat);
    // Hours and minutes in the locale's own order and separators.
    const QString time = locale.toString(now.time(), withoutSeconds(locale.timeFormat(QLocale::ShortFormat)));
    if (m_datePanel->text() != date)
        m_datePanel->setText(date);
    if (m_timePanel->text() != time)
        m_timePanel->setText(time);
}

void MainWindow::setFocusOrder()
{
    // The game entry and its button, the hand catalogue, then the rest of the score sheet.
    const QList<QWidget *> order =
        m_scoreSheet->entryFocusChain() + m_handCatalogue->focusChain() + m_scoreSheet->tallyFocusChain();
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
    // The first control of the order that is shown: the entry is hidden until a game is entered.
    for (QWidget *widget : order) {
        if (!widget->isHidden()) {
            widget->setFocus();
            break;
        }
    }
}

void MainWindow::showCentred()
{
    // Placed before it is mapped, so that it does not appear elsewhere first and then jump.
    centreOnScreen(this);
#ifdef Q_OS_WASM
    // The browser's window system shows every main window full screen; this one keeps its designed size. It
    // draws the frame itself, which is known once the window is there (and before it is first drawn).
    setVisible(true);
    centreOnScreen(this);
#else
    show();
#endif
    activateWindow();
}

void MainWindow::showNotice(const ClipboardNotice &notice)
{
    m_copyNotice->show();
    m_copyNotice->setText(notice.caption);
    m_copyNotice->setToolTip(notice.toolTip);
    Colours::setText(m_copyNotice, notice.colour);
}

#ifdef Q_OS_WASM
namespace {

// The browser has no nested event loop: these two dialogs are modal over the main window as exec() makes them,
// without waiting. Shown as they are: the browser's window system would show a window that is not a dialog full
// screen; and placed again once the frame it draws is known.
void showModal(QDialog *dialog)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setVisible(true);
    centreOnScreen(dialog);
}

} // namespace

void MainWindow::openVornInfo()
{
    showModal(new VornInfoDialog(this));
}

void MainWindow::openAbout()
{
    showModal(new AboutDialog(this));
}
#else
void MainWindow::openVornInfo()
{
    VornInfoDialog dialog(this);
    dialog.exec();
}

void MainWindow::openAbout()
{
    AboutDialog dialog(this);
    dialog.exec();
}
#endif
