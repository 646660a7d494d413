#include "ui/Artwork.h"

#include <QEvent>
#include <QFile>
#include <QImageReader>
#include <QLabel>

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

// Gives a label the raster for its screen's scale, as the label is shown and whenever its window's screen
// changes: Qt tells every widget of a window that moved to another screen, or whose screen's scale changed.
class ScreenFollower : public QObject {
public:
    ScreenFollower(QLabel *label, const QString &path)
        : QObject(label)
        , m_label(label)
        , m_path(path)
    {
        label->installEventFilter(this);
        update();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::ScreenChangeInternal:
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        case QEvent::DevicePixelRatioChange:
#endif
            update();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void update()
    {
        const qreal ratio = m_label->devicePixelRatio();
        if (ratio == m_ratio)
            return;
        m_ratio = ratio;
        m_label->setPixmap(pixmap(m_path, ratio));
    }

    QLabel *m_label;
    QString m_path;
    qreal m_ratio = 0;
};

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

void show(QLabel *label, const QString &path)
{
    new ScreenFollower(label, path);
}

} // namespace Artwork
