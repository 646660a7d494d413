#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

// The score sheet's message boxes: a message with an OK button, and a question answered Yes or No. Tests put a
// prompter of their own in place of the message boxes.
class MessagePrompter {
public:
    enum class Icon { None, Exclamation };

    virtual ~MessagePrompter() = default;

    // Shows the message with the single button OK and returns when it has been answered.
    virtual void information(const QString &title, const QString &text, Icon icon) = 0;
    // Asks the question with the buttons Yes and No and no icon; true when the answer is Yes.
    virtual bool askYesNo(const QString &title, const QString &text) = 0;

    // The same, for callers that go on when the answer comes: `then` runs once the message has been answered,
    // `answered` with the answer to the question. A prompter that waits for the answer (the default, over the
    // two above) calls them before it returns; one that cannot wait (the browser's) calls them later, from the
    // event loop.
    virtual void informThen(const QString &title, const QString &text, Icon icon, std::function<void()> then)
    {
        information(title, text, icon);
        then();
    }
    virtual void askYesNoThen(const QString &title, const QString &text, std::function<void(bool yes)> answered)
    {
        answered(askYesNo(title, text));
    }
};

// Modal message boxes owned by the window of the given widget. Texts are shown as plain text: team names are
// typed by the user and are never rendered as markup. On the desktop a box waits for its answer in a nested
// event loop. The browser has none: there the box is shown, modal, and its answer goes on where the caller asked
// for it, so only informThen() and askYesNoThen() serve there.
class MessageBoxPrompter : public MessagePrompter {
public:
    explicit MessageBoxPrompter(QWidget *owner);

    void information(const QString &title, const QString &text, Icon icon) override;
    bool askYesNo(const QString &title, const QString &text) override;
#ifdef Q_OS_WASM
    void informThen(const QString &title, const QString &text, Icon icon, std::function<void()> then) override;
    void askYesNoThen(const QString &title, const QString &text, std::function<void(bool yes)> answered) override;
#endif

private:
    QWidget *ownerWindow() const;

    QPointer<QWidget> m_owner;
};
