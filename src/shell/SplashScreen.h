#pragma once

#include <QDialog>

class QLabel;

// frmSplash: the logo, the title, the version and the contact lines. At start-up it invites the user "to begin"
// and the start-up sequence closes it; opened from the About dialog it invites "to continue" and closes itself
// at the first click. Every part of it takes the same click.
class SplashScreen : public QDialog {
    Q_OBJECT
public:
    explicit SplashScreen(QWidget *parent = nullptr);

signals:
    // Any part of the splash was clicked (after the flags have been updated).
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void splashClick();
    QLabel *addLabel(const QString &objectName, const QString &text, int left, int top, const QFont &font);
};
