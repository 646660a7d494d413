#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// The windows are designed in twips: 1/1440 inch, 15 to a device-independent pixel at 96 dpi.
namespace Twips {

inline constexpr int perPixel = 15;

constexpr int px(int twips)
{
    // Round half away from zero, so a control at -15 twips sits one pixel out, as designed.
    return twips >= 0 ? (twips + perPixel / 2) / perPixel : -((-twips + perPixel / 2) / perPixel);
}

constexpr QSize size(int width, int height)
{
    return {px(width), px(height)};
}

constexpr QPoint point(int left, int top)
{
    return {px(left), px(top)};
}

constexpr QRect rect(int left, int top, int width, int height)
{
    return {px(left), px(top), px(width), px(height)};
}

} // namespace Twips
