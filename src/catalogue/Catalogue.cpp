/*
 * Supplies the fixed list of version names, in the order written here.
 */
#include "Catalogue.h"

namespace Catalogue {
QStringList versionNames()
{
    return {QStringLiteral("12 Hand"), QStringLiteral("15 Hand"), QStringLiteral("22 Hand"), QStringLiteral("45 Hand"),
            QStringLiteral("Tournament (10 Hand)")};
}
} // namespace Catalogue
