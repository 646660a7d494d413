#include "ui/MessagePrompter.h"

#include <QMessageBox>

#ifdef Q_OS_WASM
#include "ui/Clipboard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QShortcut>
#endif

namespace {

#ifdef Q_OS_WASM
// Ctrl+C copies a box's title, text and buttons, as message boxes do on Windows (Qt does it there only), so that
// a player can pass on what the page said.
void copyOnRequest(QMessageBox *box)
{
    auto *copy = new QShortcut(QKeySequence::Copy, box);
    QObject::connect(copy, &QShortcut::activated, box, [box] {
        const QString rule = QStringLiteral("---------------------------\n");
        QString text = rule + box->windowTitle() + u'\n' + rule + box->text() + u'\n' + rule;
        for (const QAbstractButton *button : box->buttons())
            text += button->text() + QStringLiteral("   ");
        Clipboard().putText(text + u'\n' + rule);
    });
}
#endif

void makeInformation(QMessageBox &box, MessagePrompter::Icon icon)
{
    box.setIcon(icon == MessagePrompter::Icon::Exclamation ? QMessageBox::Warning : QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
}

void makeQuestion(QMessageBox &box)
{
    box.setIcon(QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setTextFormat(Qt::PlainText);
    // Yes keeps the entry open for another look: it is the default (Enter), and backing out of the question
    // with Escape or the close box means the same. Only a deliberate No posts a game that cannot be undone.
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Yes);
}

} // namespace

MessageBoxPrompter::MessageBoxPrompter(QWidget *owner)
    : m_owner(owner)
{}

QWidget *MessageBoxPrompter::ownerWindow() const
{
    return m_owner ? m_owner->window() : nullptr;
}

void MessageBoxPrompter::information(const QString &title, const QString &text, Icon icon)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::NoButton, ownerWindow());
    makeInformation(box, icon);
    box.exec();
}

bool MessageBoxPrompter::askYesNo(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::NoButton, ownerWindow());
    makeQuestion(box);
    return box.exec() == QMessageBox::Yes;
}

#ifdef Q_OS_WASM
namespace {

// The box, modal as exec() makes it but without its nested event loop, which the browser does not have:
// `finished` runs once, when the box has been answered, told whether that was with No (not with the close box,
// which answers with the escape button), and the box goes.
QMessageBox *makeBox(QWidget *owner, const QString &title, const QString &text,
                     std::function<void(bool answeredNo)> finished)
{
    auto *box = new QMessageBox(QMessageBox::NoIcon, title, text, QMessageBox::NoButton, owner);
    box->setWindowModality(Qt::ApplicationModal);
    copyOnRequest(box);
    QObject::connect(
        box, &QDialog::finished, box,
        [box, owner = QPointer<QWidget>(owner), finished = std::move(finished)] {
            const QAbstractButton *no = box->button(QMessageBox::No);
            finished(no && box->clickedButton() == no);
            // The hidden box keeps the keyboard until it is gone, a turn of the event loop later, and a page that
            // is busy may take the player's next keys first: they would answer it again. The window that is to
            // have them takes the keyboard at once: another box the answer brought up, or else the window under
            // this one, as when exec() returns.
            QWidget *next = QApplication::activeModalWidget();
            if (!next)
                next = owner;
            if (next && next->isVisible()) {
                next->activateWindow();
                QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            }
            box->deleteLater();
        },
        Qt::SingleShotConnection);
    return box;
}

} // namespace

void MessageBoxPrompter::informThen(const QString &title, const QString &text, Icon icon, std::function<void()> then)
{
    QMessageBox *box = makeBox(ownerWindow(), title, text, [then = std::move(then)](bool) { then(); });
    makeInformation(*box, icon);
    box->show();
}

void MessageBoxPrompter::askYesNoThen(const QString &title, const QString &text, std::function<void(bool yes)> answered)
{
    QMessageBox *box = makeBox(ownerWindow(), title, text,
                               [answered = std::move(answered)](bool answeredNo) { answered(!answeredNo); });
    makeQuestion(*box);
    box->show();
}
#endif
