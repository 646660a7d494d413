#pragma once

#include <QDialog>
#include <QFont>

class QLabel;

// frmAbout: which program and version this is, why it was written and how to reach its author, and a button
// that shows the splash screen again. Fixed size, centred on the screen; OK, Enter, Escape and the close box
// close it. The title and the version text are written at every opening, since each opening builds it afresh.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget *parent = nullptr);

private:
    // Command1: shows the splash screen modally over this dialog until it is clicked.
    void showSplash();

    // A plain-text label at its designed rectangle; a default font means the dialog's own.
    QLabel *addLabel(const QString &objectName, const QString &text, const QRect &rect, bool wordWrap,
                     const QFont &font = QFont());
};
