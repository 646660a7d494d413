/*
 * Builds the logo as a child label of the caller's widget, which then owns it, so callers may
 * ignore the returned pointer.
 */
#include "shell/Logo.h"

#include "ui/Artwork.h"

#include <QCoreApplication>
#include <QLabel>

QLabel *addLogo(QWidget *parent, const QString &objectName, const QRect &rect)
{
    auto *logo = new QLabel(parent);
    logo->setObjectName(objectName);
    logo->setGeometry(rect);
    // QLabel centres its contents vertically by default; this pins them to the top left corner.
    logo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Artwork::show(logo, QStringLiteral(":/bidtally/logo.gif"));
    logo->setAccessibleName(
        QCoreApplication::translate("Logo", "Bidtally logo: the king of spades in front of face-down cards"));
    return logo;
}
