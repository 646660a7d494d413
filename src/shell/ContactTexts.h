#pragma once

#include "BuildInfo.h"

#include <QCoreApplication>
#include <QString>

// The maker's nicknames on the two game sites, as the splash and About show them.
namespace ContactTexts {

inline QString zoneName()
{
    return QCoreApplication::translate("ContactTexts", "Zone Name:  %1")
        .arg(QString::fromUtf8(BuildInfo::zoneNickname));
}

inline QString yahooName()
{
    return QCoreApplication::translate("ContactTexts", "Yahoo Name:  %1")
        .arg(QString::fromUtf8(BuildInfo::yahooNickname));
}

} // namespace ContactTexts
