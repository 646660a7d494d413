#pragma once

#include <QDialog>

// frmAbout: which program and version this is, why it was written and how to reach its author, and a button
// that shows the splash screen again. Fixed size, centred on the screen; OK, Enter, Escape and the close box
// close it. The title and the version text are written at every opening, since each opening builds it afresh.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget *parent = nullptr);

private:
    // The splash button: shows the splash screen modally over this dialog until it is clicked.
    void showSplash();
};
