#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

// The program's designed colours, and the one way its windows and controls take them. Wherever the design
// fixes a colour, the colour drawn on it is fixed too: a designed light background always carries dark text,
// and a designed text colour always stands on a designed background, so that every text stays readable under
// any system palette, light or dark.
namespace Colours {

inline const QColor black{0, 0, 0};
inline const QColor white{255, 255, 255};
inline const QColor dialogGrey{240, 240, 240};  // the classic dialog face behind the dialogs' designed texts
inline const QColor controlGrey{224, 224, 224}; // lists, selectors, totals
inline const QColor pictureGrey{192, 192, 192}; // the splash and the picture boxes
inline const QColor etchGrey{128, 128, 128};    // the grey half of an etched rule
inline const QColor flashYellow{255, 255, 0};   // the hand list while a hand is copied
inline const QColor darkPurple{64, 0, 64};      // the splash's invitation, the hand notice, the copied hint
inline const QColor darkBlue{0, 0, 128};        // the score notice
inline const QColor darkRed{64, 0, 0};          // the information dialog's heading and hint
inline const QColor addressBlue{0, 0, 255};     // the information dialog's address
inline const QColor leftTeam{0, 192, 192};
inline const QColor rightTeam{255, 128, 0};
inline const QColor tipYellow{255, 255, 225}; // tool tips, as Windows' classic info window

// What a widget shows, each with its background and the text drawn on it.
enum class Role {
    Splash,    // the splash window and its frame: picture grey, black text
    Dialog,    // About and the information dialog: the classic dialog face, black text
    Control,   // hand list, version selector, running lists, totals: control grey, black text
    Flash,     // the hand list during a hand copy: yellow, black text
    LeftTeam,  // the left team's name box and colour square
    RightTeam, // the right team's name box and colour square
    Notice,    // the clipboard notice line: a dialog-face strip under its designed text colour
};

// The background and the text colour of a role.
QColor background(Role role);
QColor text(Role role);

// A complete palette for a background and the text on it, every colour group and every role a widget may paint
// with (window, base, button, their texts, the bevel shades), made from base for the rest (highlights, links).
QPalette pairPalette(const QPalette &base, const QColor &background, const QColor &text);

// Gives widget the role's palette; windows, labels and pictures also fill their background with it.
void apply(QWidget *widget, Role role);

// The designed text colour of a label or frame on a background that apply() fixed.
void setText(QWidget *widget, const QColor &colour);

// Every tool tip from now on black on tip yellow in a black frame, whatever the style and the system would draw
// it with: a themed style takes both from its theme, which under Wine gives grey on white.
void keepToolTipsReadable();

} // namespace Colours
