#include "ui/Artwork.h"

#include <QFile>
#include <QImageReader>

namespace Artwork {

namespace {

QString at2x(const QString &path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? path + QLatin1String("@2x") : path.left(dot) + QLatin1String("@2x") + path.mid(dot);
}

QPixmap read(const QString &path)
{
    // Read in the format the file name says: a reader left to find the format by itself asks every image
    // plug-in first, which loads all of them.
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    QImageReader reader(path, dot < 0 ? QByteArray() : path.mid(dot + 1).toLatin1());
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

} // namespace

QPixmap pixmap(const QString &path, qreal devicePixelRatio)
{
    if (devicePixelRatio > 1.0) {
        const QString sharper = at2x(path);
        if (QFile::exists(sharper)) {
            QPixmap picture = read(sharper);
            if (!picture.isNull()) {
                picture.setDevicePixelRatio(2.0);
                return picture;
            }
        }
    }
    return read(path);
}

} // namespace Artwork
