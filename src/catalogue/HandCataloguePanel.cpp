#include "HandCataloguePanel.h"

#include "Catalogue.h"
#include "shell/Colours.h"
#include "shell/Twips.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QTimer>

namespace {

const QColor yellow(255, 255, 0);

} // namespace

HandCataloguePanel::HandCataloguePanel(QWidget *parent)
    : QGroupBox(tr("Version and Hands List"), parent)
{
    setObjectName(QStringLiteral("fraVersion"));

    m_cmbVersion = new QComboBox(this);
    m_cmbVersion->setObjectName(QStringLiteral("cmbVersion"));
    m_cmbVersion->setEditable(false);
    m_cmbVersion->setGeometry(Twips::rect(130, 360, 2360, 315));
    m_cmbVersion->setToolTip(tr("This lists the different versions of Vorn Duruvi."));
    m_cmbVersion->setAccessibleName(tr("Vorn Duruvi version"));
    Colours::setBackground(m_cmbVersion, Colours::controlGrey);
    m_cmbVersion->addItems(Catalogue::versionNames());
    m_cmbVersion->setCurrentIndex(-1);

    m_lstHands = new QListWidget(this);
    m_lstHands->setObjectName(QStringLiteral("lstHands"));
    m_lstHands->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lstHands->setSortingEnabled(false);
    m_lstHands->setGeometry(Twips::rect(135, 800, 2355, 3765));
    m_lstHands->setToolTip(tr("Double-click on a hand to copy the hand directions to the clipboard."));
    m_lstHands->setAccessibleName(tr("Hands of the chosen version"));
    Colours::setBackground(m_lstHands, Colours::controlGrey);
    m_lstHands->installEventFilter(this);
    m_lstHands->viewport()->installEventFilter(this);

    // One shot per flash; a double-click during a flash starts it again. As a child of the panel it goes with
    // the window, so closing the window mid-flash leaves nothing behind to fire.
    m_flashTimer = new QTimer(this);
    m_flashTimer->setObjectName(QStringLiteral("flashTimer"));
    m_flashTimer->setSingleShot(true);
    m_flashTimer->setTimerType(Qt::PreciseTimer);
    m_flashTimer->setInterval(flashMilliseconds);
    connect(m_flashTimer, &QTimer::timeout, this, &HandCataloguePanel::finishFlash);

    // A user's pick only (mouse or keyboard), not a change made by the program.
    connect(m_cmbVersion, &QComboBox::activated, this,
            [this](int index) { pickVersion(m_cmbVersion->itemText(index)); });
    connect(m_lstHands, &QListWidget::itemDoubleClicked, this, &HandCataloguePanel::onItemDoubleClicked);
}

bool HandCataloguePanel::isFlashing() const
{
    return m_flashTimer->isActive();
}

void HandCataloguePanel::pickVersion(const QString &versionText)
{
    m_lstHands->clear();
    strCurrentVersion = versionText;
    m_lstHands->addItems(Catalogue::handList(strCurrentVersion));
}

void HandCataloguePanel::copyHand(int row)
{
    // The hand is fixed now, at the double-click: whatever happens to the list during the flash, this is the
    // hand that reaches the clipboard. A click that hits no hand copies nothing and claims nothing.
    const std::optional<QString> text = Catalogue::handText(strCurrentVersion, row);
    if (!text)
        return;
    m_pendingHandInfo = *text;

    emit noticeRequested(handNotice());
    setListBackground(yellow);
    m_flashTimer->start();
}

void HandCataloguePanel::onItemDoubleClicked(QListWidgetItem *item)
{
    if (item)
        copyHand(m_lstHands->row(item));
}

bool HandCataloguePanel::eventFilter(QObject *watched, QEvent *event)
{
    // Only the left button copies a hand, as everywhere else a double-click opens or acts.
    if (watched == m_lstHands->viewport() && event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
        return true;
    if (watched == m_lstHands && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            const QList<QListWidgetItem *> selected = m_lstHands->selectedItems();
            if (!selected.isEmpty())
                copyHand(m_lstHands->row(selected.first()));
            return true;
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

void HandCataloguePanel::finishFlash()
{
    setListBackground(Colours::controlGrey);
    strHandInfo = m_pendingHandInfo;
    QGuiApplication::clipboard()->setText(strHandInfo, QClipboard::Clipboard);
    // Said again now that the hand is on the clipboard: a score report copied during the flash has been
    // replaced, and the notice must not go on claiming it.
    emit noticeRequested(handNotice());
}

ClipboardNotice HandCataloguePanel::handNotice()
{
    return {tr("Hand info is copied to the clipboard"),
            tr("The hand number, name and description have been copied to the clipboard.  You may paste this in "
               "the game room."),
            Colours::darkPurple};
}

void HandCataloguePanel::setListBackground(const QColor &colour)
{
    Colours::setBackground(m_lstHands, colour);
}
