#pragma once

#include <QDialog>

// frmSplash: the logo, the title, the version and the contact lines. Every part of it takes the same click.
// At start-up it invites the user "to begin" and stays until the start-up sequence closes it; opened from the
// About dialog it invites "to continue" and closes itself at the first click.
class SplashScreen : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Startup, OnDemand };

    explicit SplashScreen(Mode mode, QWidget *parent = nullptr);

    Mode mode() const { return m_mode; }

signals:
    // Any part of the splash was clicked (or Enter, Space or Escape was pressed on it).
    void clicked();

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void splashClick();

    const Mode m_mode;
};
