#include "VornInfoDialog.h"

VornInfoDialog::VornInfoDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmVornInfo"));
    setWindowTitle(tr("Vorn Duruvi Additional Info"));
}
