#pragma once

#include "ui/ClipboardNotice.h"

#include <QGroupBox>
#include <QList>
#include <QString>

#include <chrono>
#include <memory>

class Announcer;
class Clipboard;
class QComboBox;
class QListWidget;
class QListWidgetItem;
class QTimer;

// fraVersion: the version selector cmbVersion and the hand list lstHands. Picking a version lists its hands;
// a double-click on a hand (or Enter on the current hand) flashes the list and, when the flash is over, puts the
// hand text on the clipboard. The notice for the main window's clipboard line goes out through noticeRequested.
class HandCataloguePanel : public QGroupBox {
    Q_OBJECT
public:
    // How long the list shows yellow after a hand copy.
    static constexpr std::chrono::milliseconds defaultFlash{720};

    explicit HandCataloguePanel(QWidget *parent = nullptr);
    ~HandCataloguePanel() override;

    // Replaces the flash length (tests use a short one).
    void setFlashInterval(std::chrono::milliseconds interval);
    // Replaces the system clipboard (for tests).
    void setClipboard(std::unique_ptr<Clipboard> clipboard);

    // The panel's controls in their focus order.
    QList<QWidget *> focusChain() const;

    // The name of the version whose hands are listed, as picked; empty until the first pick.
    QString currentVersion() const { return m_currentVersion; }
    // The hand text the clipboard last took; empty until it first takes one. A refused copy leaves it as it was.
    QString handInfo() const { return m_handInfo; }
    // Whether a flash is running, with a hand copy due at its end.
    bool isFlashing() const;

public slots:
    // Lists the hands of the version named versionText (none when it is no version) and stores the name.
    void pickVersion(const QString &versionText);
    // Copies the hand at row of the listed version, as a double-click on it does. A row that is no hand of
    // the stored version does nothing.
    void copyHand(int row);

signals:
    void noticeRequested(const ClipboardNotice &notice);
    // The hand copy of a flash has ended, with the clipboard written (or refused).
    void handCopied();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onItemDoubleClicked(QListWidgetItem *item);
    void finishFlash();
    // What the clipboard answered for the hand text of a flash.
    void handAnswered(const QString &text, bool copied);
    static ClipboardNotice handNotice();

    std::unique_ptr<Clipboard> m_clipboard;
    // What a copy or a pick shows away from the focus, said to assistive technology.
    Announcer *m_announcer = nullptr;
    QComboBox *m_versions = nullptr;
    QListWidget *m_hands = nullptr;
    QTimer *m_flashTimer = nullptr;

    QString m_currentVersion;
    QString m_handInfo;
    // The hand text chosen by the latest double-click, copied when its flash ends.
    QString m_pendingHandInfo;
};
