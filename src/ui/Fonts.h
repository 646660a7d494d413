#pragma once

#include <QFont>
#include <QString>

// The windows were designed with MS Sans Serif and Arial. Neither ships with Linux, so each face is asked for
// with a list of metric-close free families behind it.
namespace Fonts {

// MS Sans Serif at the given size (8.25 pt is the default face of every control).
QFont sansSerif(qreal pointSize = 8.25, bool bold = false);

// Arial at the given size.
QFont arial(qreal pointSize, bool bold = false);

// A sample of the program's own texts, and how many ems wide Arial sets it, regular or bold: the width that the
// designed rectangles were made for. A wider face that stands in for a designed one is narrowed to it.
const QString &widthSample();
qreal arialSampleEms(bool bold);

// Makes MS Sans Serif 8.25 pt the application's font, the default face of every control.
void applyDesignedFont();

} // namespace Fonts
