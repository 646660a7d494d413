#pragma once

#include <QPixmap>
#include <QString>

class QLabel;

// The program's pictures for a given device pixel ratio: on a screen that scales by more than 1 the "@2x"
// raster beside the picture is taken (at its own ratio, so it is drawn at the same size, only sharper); the
// 1x raster otherwise, or where no @2x raster exists.
namespace Artwork {

QPixmap pixmap(const QString &path, qreal devicePixelRatio);

// Shows the picture in label at the scale of the screen the label's window is on, and again whenever the
// window moves to a screen of another scale (or its screen's scale changes).
void show(QLabel *label, const QString &path);

} // namespace Artwork
