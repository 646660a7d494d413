#pragma once

#include <QDialog>

// frmVornInfo (being built).
class VornInfoDialog : public QDialog {
    Q_OBJECT
public:
    explicit VornInfoDialog(QWidget *parent = nullptr);
};
