#pragma once

#include <QStringList>

// The five versions of Vorn Duruvi and their hands (being built).
namespace Catalogue {
QStringList versionNames();
}
