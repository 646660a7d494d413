#pragma once

#include <QDialog>

// frmAbout (being built).
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget *parent = nullptr);
};
