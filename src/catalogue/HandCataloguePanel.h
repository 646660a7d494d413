#pragma once

#include "shell/ClipboardNotice.h"

#include <QGroupBox>
#include <QString>

class QComboBox;
class QListWidget;
class QListWidgetItem;
class QTimer;

// fraVersion: the version selector cmbVersion and the hand list lstHands. Picking a version lists its hands;
// a double-click on a hand (or Enter on the selected hand) flashes the list and, when the flash is over, puts the
// hand text on the clipboard. The notice for the main window's clipboard line goes out through noticeRequested.
class HandCataloguePanel : public QGroupBox {
    Q_OBJECT
public:
    // How long the list shows yellow after a hand copy, in milliseconds.
    static constexpr int flashMilliseconds = 720;

    explicit HandCataloguePanel(QWidget *parent = nullptr);

    // The name of the version whose hands are listed, as picked; empty until the first pick.
    QString currentVersion() const { return strCurrentVersion; }
    // The hand text last put on the clipboard; empty until the first copy is done.
    QString handInfo() const { return strHandInfo; }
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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onItemDoubleClicked(QListWidgetItem *item);
    void finishFlash();
    static ClipboardNotice handNotice();
    void setListBackground(const QColor &colour);

    QComboBox *m_cmbVersion = nullptr;
    QListWidget *m_lstHands = nullptr;
    QTimer *m_flashTimer = nullptr;

    QString strCurrentVersion;
    QString strHandInfo;
    // The hand text chosen by the latest double-click, copied when its flash ends.
    QString m_pendingHandInfo;
};
