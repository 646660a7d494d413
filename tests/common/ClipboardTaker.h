#pragma once

// Another owner of the system clipboard that takes it over as soon as anyone else writes to it, as a clipboard
// manager that insists on its own content does: the program's text is replaced (or the clipboard emptied) before
// the program can read it back. It acts on the platform's real clipboard, whose change signal comes at once.

#include <QClipboard>
#include <QGuiApplication>
#include <QMetaType>
#include <QObject>
#include <QString>

class ClipboardTaker : public QObject {
public:
    enum class Takes {
        OwnText,  // puts its own text in place of the program's
        Nothing,  // empties the clipboard
        SameText, // takes over the program's own text, as a manager that keeps a copy does
    };

    explicit ClipboardTaker(Takes takes, QString ownText = QStringLiteral("another program's text"))
        : m_takes(takes)
        , m_ownText(std::move(ownText))
    {
        connect(QGuiApplication::clipboard(), &QClipboard::changed, this, &ClipboardTaker::take);
    }

    int taken = 0;

private:
    void take(QClipboard::Mode mode)
    {
        if (mode != QClipboard::Clipboard || m_busy)
            return;
        m_busy = true; // its own write changes the clipboard too
        QClipboard *clipboard = QGuiApplication::clipboard();
        switch (m_takes) {
        case Takes::OwnText:
            clipboard->setText(m_ownText, QClipboard::Clipboard);
            break;
        case Takes::Nothing:
            clipboard->clear(QClipboard::Clipboard);
            break;
        case Takes::SameText:
            clipboard->setText(clipboard->text(QClipboard::Clipboard), QClipboard::Clipboard);
            break;
        }
        ++taken;
        m_busy = false;
    }

    Takes m_takes;
    QString m_ownText;
    bool m_busy = false;
};

Q_DECLARE_METATYPE(ClipboardTaker::Takes)
