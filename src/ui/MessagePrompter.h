#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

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
};

// Modal message boxes owned by the window of the given widget. Texts are shown as plain text: team names are
// typed by the user and are never rendered as markup.
class MessageBoxPrompter : public MessagePrompter {
public:
    explicit MessageBoxPrompter(QWidget *owner);

    void information(const QString &title, const QString &text, Icon icon) override;
    bool askYesNo(const QString &title, const QString &text) override;

private:
    QWidget *ownerWindow() const;

    QPointer<QWidget> m_owner;
};
