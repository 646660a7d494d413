#include "catalogue/HandCataloguePanel.h"

#include "catalogue/logic/Catalogue.h"
#include "ui/Announcer.h"
#include "ui/Clipboard.h"
#include "ui/Colours.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>

namespace {

// The designed rectangles, in twips of the frame.
constexpr QRect versionBox = Twips::rect(130, 360, 2360, 315);
constexpr QRect handList = Twips::rect(135, 800, 2355, 3765);

// An empty list shows its focus as a list box does: the focus frame stands where its first row would, as it
// stands on the current row of a filled one.
class HandList : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QListWidget::paintEvent(event);
        if (count() > 0 || !hasFocus())
            return;
        // As tall as a row of one line of text.
        QStyleOptionViewItem row;
        initViewItemOption(&row);
        row.features |= QStyleOptionViewItem::HasDisplay;
        row.text = QStringLiteral(" ");
        const int rowHeight = style()->sizeFromContents(QStyle::CT_ItemViewItem, &row, QSize(), this).height();
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = QRect(0, 0, viewport()->width(), rowHeight);
        option.backgroundColor = palette().color(QPalette::Base);
        QPainter painter(viewport());
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
};

} // namespace

HandCataloguePanel::HandCataloguePanel(QWidget *parent)
    : QGroupBox(tr("Version and Hands List"), parent)
    , m_clipboard(std::make_unique<Clipboard>())
    , m_announcer(new Announcer(this))
{
    setObjectName(QStringLiteral("fraVersion"));

    m_versions = new QComboBox(this);
    m_versions->setObjectName(QStringLiteral("cmbVersion"));
    m_versions->setEditable(false);
    m_versions->setGeometry(versionBox);
    m_versions->setToolTip(tr("This lists the different versions of Vorn Duruvi."));
    m_versions->setAccessibleName(tr("Vorn Duruvi version"));
    Colours::apply(m_versions, Colours::Role::Control);
    m_versions->addItems(Catalogue::versionNames());
    m_versions->setCurrentIndex(-1);

    m_hands = new HandList(this);
    m_hands->setObjectName(QStringLiteral("lstHands"));
    m_hands->setSelectionMode(QAbstractItemView::SingleSelection);
    m_hands->setSortingEnabled(false);
    m_hands->setGeometry(handList);
    m_hands->setToolTip(tr("Double-click on a hand to copy the hand directions to the clipboard."));
    m_hands->setAccessibleName(tr("Hands of the chosen version"));
    Colours::apply(m_hands, Colours::Role::Control);
    m_hands->installEventFilter(this);
    m_hands->viewport()->installEventFilter(this);

    // One shot per flash; a double-click during a flash starts it again. As a child of the panel it goes with
    // the window, so closing the window mid-flash leaves nothing behind to fire.
    m_flashTimer = new QTimer(this);
    m_flashTimer->setObjectName(QStringLiteral("flashTimer"));
    m_flashTimer->setSingleShot(true);
    m_flashTimer->setTimerType(Qt::PreciseTimer);
    m_flashTimer->setInterval(defaultFlash);
    connect(m_flashTimer, &QTimer::timeout, this, &HandCataloguePanel::finishFlash);

    // A user's pick only (mouse or keyboard), not a change made by the program.
    connect(m_versions, &QComboBox::activated, this, [this](int index) { pickVersion(m_versions->itemText(index)); });
    m_announcer->sayPicks(m_versions, [this] { return m_versions->currentText(); });
    connect(m_hands, &QListWidget::itemDoubleClicked, this, &HandCataloguePanel::onItemDoubleClicked);
    // Tabbing into the list puts the focus frame on a hand without selecting it: the framed hand is selected
    // too, so that what is framed, what is selected and what Enter copies are one hand.
    connect(m_hands, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *current) {
        if (current && m_hands->selectedItems().isEmpty())
            current->setSelected(true);
    });
}

HandCataloguePanel::~HandCataloguePanel() = default;

void HandCataloguePanel::setFlashInterval(std::chrono::milliseconds interval)
{
    m_flashTimer->setInterval(interval);
}

void HandCataloguePanel::setClipboard(std::unique_ptr<Clipboard> clipboard)
{
    if (clipboard)
        m_clipboard = std::move(clipboard);
}

QList<QWidget *> HandCataloguePanel::focusChain() const
{
    return {m_versions, m_hands};
}

bool HandCataloguePanel::isFlashing() const
{
    return m_flashTimer->isActive();
}

void HandCataloguePanel::pickVersion(const QString &versionText)
{
    m_hands->clear();
    m_currentVersion = versionText;
    m_hands->addItems(Catalogue::handList(m_currentVersion));
    // A new list starts at its first hand, wherever the old one was scrolled to.
    m_hands->scrollToTop();
}

void HandCataloguePanel::copyHand(int row)
{
    // The hand is fixed now, at the double-click: whatever happens to the list during the flash, this is the
    // hand that reaches the clipboard. A click that hits no hand copies nothing and claims nothing.
    const std::optional<QString> text = Catalogue::handText(m_currentVersion, row);
    if (!text)
        return;
    m_pendingHandInfo = *text;
    // The copy is asked for now, while this is the user's action; its text goes to the clipboard when the flash
    // ends.
    m_clipboard->hold();

    emit noticeRequested(handNotice());
    // The notice shows away from the list, which keeps the focus.
    m_announcer->say(handNotice().caption);
    Colours::apply(m_hands, Colours::Role::Flash);
    m_flashTimer->start();
}

void HandCataloguePanel::onItemDoubleClicked(QListWidgetItem *item)
{
    if (item)
        copyHand(m_hands->row(item));
}

bool HandCataloguePanel::eventFilter(QObject *watched, QEvent *event)
{
    // Only the left button copies a hand, as everywhere else a double-click opens or acts.
    if (watched == m_hands->viewport() && event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
        return true;
    if (watched == m_hands && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // The hand with the focus frame is the one Enter copies, selected or not.
            if (QListWidgetItem *current = m_hands->currentItem())
                copyHand(m_hands->row(current));
            return true;
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

void HandCataloguePanel::finishFlash()
{
    Colours::apply(m_hands, Colours::Role::Control);
    const QPointer<HandCataloguePanel> panel(this);
    const QString text = m_pendingHandInfo;
    // Answered at once but where the clipboard answers later (a browser's), when the panel may have gone.
    m_clipboard->putHeldText(text, [panel, text](bool copied) {
        if (panel)
            panel->handAnswered(text, copied);
    });
}

void HandCataloguePanel::handAnswered(const QString &text, bool copied)
{
    if (copied) {
        m_handInfo = text;
        // Said again now that the hand is on the clipboard: a score report copied during the flash has been
        // replaced, and the notice must not go on claiming it.
        emit noticeRequested(handNotice());
    } else {
        // The notice line is sized for the designed captions: it says it short, the tooltip and the screen
        // reader say it whole.
        const QString failed = tr("The hand could not be copied to the clipboard");
        emit noticeRequested({tr("Hand info could not be copied"),
                              tr("The hand could not be copied to the clipboard.  Double-click the hand to try again."),
                              Colours::darkRed});
        m_announcer->say(failed);
    }
    emit handCopied();
}

ClipboardNotice HandCataloguePanel::handNotice()
{
    return {tr("Hand info is copied to the clipboard"),
            tr("The hand number, name and description have been copied to the clipboard.  You may paste this in "
               "the game room."),
            Colours::darkPurple};
}
