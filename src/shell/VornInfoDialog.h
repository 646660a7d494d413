#pragma once

#include <QDialog>

#include <memory>

class Announcer;
class Clipboard;
class QKeyEvent;
class QLabel;

// frmVornInfo: the address of a web page about Vorn Duruvi, in blue, and what the page offers. A click on the
// address (or Enter or Space while it has the focus) puts it on the clipboard and the hint below it then tells
// the user to paste it into a browser; no browser is started. The dialog has no button: it closes through its
// title bar only, so Enter and Escape leave it open.
class VornInfoDialog : public QDialog {
    Q_OBJECT
public:
    explicit VornInfoDialog(QWidget *parent = nullptr);
    ~VornInfoDialog() override;

    // Replaces the system clipboard (for tests).
    void setClipboard(std::unique_ptr<Clipboard> clipboard);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // A click on the address (or Enter or Space on it): the address to the clipboard, the hint to its second state.
    void copyAddress();

    std::unique_ptr<Clipboard> m_clipboard;
    QLabel *m_address = nullptr;
    QLabel *m_hint = nullptr;
    // The hint's change, said to assistive technology: the focus stays on the address.
    Announcer *m_announcer = nullptr;
};
