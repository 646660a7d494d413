#pragma once

#include "BuildInfo.h"

#include <QString>

// "Version " + major + "." + minor of the project's version, as the splash and About show it ("Version 1.1" for
// 1.1.0).
inline QString versionText()
{
    return QStringLiteral("Version %1.%2").arg(BuildInfo::versionMajor).arg(BuildInfo::versionMinor);
}
