#include "MainWindow.h"

#include "AboutDialog.h"
#include "BuildInfo.h"
#include "Colours.h"
#include "Fonts.h"
#include "LineWidget.h"
#include "Placement.h"
#include "Twips.h"
#include "VornInfoDialog.h"
#include "catalogue/HandCataloguePanel.h"
#include "scoresheet/ScoreSheetPanel.h"

#include <QBoxLayout>
#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

namespace {

QLabel *addPanel(QBoxLayout *row, const QString &objectName, const QString &text, int minimumTwips,
                 Qt::Alignment alignment, int stretch)
{
    auto *panel = new QLabel(text);
    panel->setObjectName(objectName);
    panel->setTextFormat(Qt::PlainText);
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

    // Client area without the status bar: 6870 x 4875 twips; the status bar takes the last 270.
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("clientArea"));
    client->setFixedSize(Twips::size(6870, 4875));
    setCentralWidget(client);

    new LineWidget(QStringLiteral("Line2"), 0, 0, 6960, 0, client);

    m_handCatalogue = new HandCataloguePanel(client);
    m_handCatalogue->setGeometry(Twips::rect(80, 120, 2620, 4695));
    m_scoreSheet = new ScoreSheetPanel(client);
    m_scoreSheet->setGeometry(Twips::rect(2780, 120, 4000, 4350));

    m_lblClipboard = new QLabel(tr("Clipboard"), client);
    m_lblClipboard->setObjectName(QStringLiteral("lblClipboard"));
    m_lblClipboard->setTextFormat(Qt::PlainText);
    m_lblClipboard->setGeometry(Twips::rect(2830, 4590, 3900, 240));
    m_lblClipboard->setAlignment(Qt::AlignCenter);
    m_lblClipboard->setFont(Fonts::arial(9.75, true));
    Colours::setText(m_lblClipboard, Colours::darkBlue);
    m_lblClipboard->hide();

    connect(m_handCatalogue, &HandCataloguePanel::noticeRequested, this, &MainWindow::showNotice);
    connect(m_scoreSheet, &ScoreSheetPanel::noticeRequested, this, &MainWindow::showNotice);

    buildMenus();
    buildStatusBar();
    setFocusOrder();

    // Fixed size: the client area, the menu bar above it and the status bar below.
    setFixedSize(Twips::px(6870), menuBar()->sizeHint().height() + Twips::px(5145));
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
    bar->setFixedHeight(Twips::px(270));
    // The four panels sit in a row of their own, packed closer than the bar's own spacing would put them.
    auto *panels = new QWidget(bar);
    panels->setObjectName(QStringLiteral("sbPanels"));
    auto *row = new QHBoxLayout(panels);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    bar->addWidget(panels, 1);

    QLabel *hint = addPanel(row, QStringLiteral("sbPanelHint"), tr("Hold mouse over any item for tool tip."), 1700,
                            Qt::AlignLeft, 1);
    hint->setToolTip(tr("Send me a comment at ") + QString::fromUtf8(BuildInfo::strAuthorMail));
    QLabel *company = addPanel(row, QStringLiteral("sbPanelCompany"), QString::fromUtf8(BuildInfo::strCompanyName),
                               1900, Qt::AlignLeft, 0);
    company->setToolTip(tr("Visit us at ") + QString::fromUtf8(BuildInfo::strCompanyWebAddress));
    m_datePanel = addPanel(row, QStringLiteral("sbPanelDate"), QString(), 850, Qt::AlignHCenter, 0);
    m_datePanel->setAccessibleName(tr("Date"));
    m_timePanel = addPanel(row, QStringLiteral("sbPanelTime"), QString(), 950, Qt::AlignHCenter, 0);
    m_timePanel->setAccessibleName(tr("Time"));

    // The clock panels change once a minute: one timer shot at each minute's turn, no polling.
    m_clockTimer = new QTimer(this);
    m_clockTimer->setSingleShot(true);
    connect(m_clockTimer, &QTimer::timeout, this, &MainWindow::updateClock);
    updateClock();
}

void MainWindow::updateClock()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale;
    m_datePanel->setText(locale.toString(now.date(), QLocale::ShortFormat));
    // Hours and minutes in the locale's own order and separators.
    m_timePanel->setText(locale.toString(now.time(), withoutSeconds(locale.timeFormat(QLocale::ShortFormat))));
    const qint64 msIntoMinute = now.time().second() * 1000 + now.time().msec();
    m_clockTimer->start(static_cast<int>(60000 - msIntoMinute + 50));
}

void MainWindow::setFocusOrder()
{
    static const char *const order[] = {
        "txtScoreLeft",      "cmbBagsLeft",        "txtScoreRight",     "cmbBagsRight",     "cmdAddGame",
        "cmbVersion",        "lstHands",           "txtTeamVara",       "txtTeamVorn",      "txtTotalScoreLeft",
        "txtTotalBagsLeft",  "txtTotalScoreRight", "txtTotalBagsRight", "txtScoreListLeft", "txtBagsListLeft",
        "txtScoreListRight", "txtBagsListRight",   "txtWinningTeam"};
    QWidget *previous = nullptr;
    for (const char *name : order) {
        auto *widget = findChild<QWidget *>(QLatin1String(name));
        if (!widget)
            continue;
        if (previous)
            setTabOrder(previous, widget);
        previous = widget;
    }
    if (auto *button = findChild<QWidget *>(QStringLiteral("cmdAddGame")))
        button->setFocus();
}

void MainWindow::showCentred()
{
    // Placed before it is mapped, so that it does not appear elsewhere first and then jump.
    centreOnScreen(this);
    show();
    activateWindow();
}

void MainWindow::showNotice(const ClipboardNotice &notice)
{
    m_lblClipboard->show();
    m_lblClipboard->setText(notice.caption);
    m_lblClipboard->setToolTip(notice.toolTip);
    Colours::setText(m_lblClipboard, notice.colour);
}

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
