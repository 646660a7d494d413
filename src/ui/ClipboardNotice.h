#pragma once

#include <QColor>
#include <QMetaType>
#include <QString>

// What a copy to the clipboard reports in the notice line at the foot of the main window.
struct ClipboardNotice {
    QString caption;
    QString toolTip;
    QColor colour;
};

Q_DECLARE_METATYPE(ClipboardNotice)
