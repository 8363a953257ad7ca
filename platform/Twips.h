#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Layouts are kept in twips, as the windows were designed; the screen has 15 to a pixel.
constexpr int TwipsPerPixel = 15;

constexpr int twipsToPixels(int twips)
{
    // Round half away from zero, as the designer's conversion does.
    return twips >= 0 ? (twips + TwipsPerPixel / 2) / TwipsPerPixel
                      : -((-twips + TwipsPerPixel / 2) / TwipsPerPixel);
}

constexpr QPoint twipsToPixels(int left, int top)
{
    return {twipsToPixels(left), twipsToPixels(top)};
}

constexpr QSize twipsToPixels(QSize twips)
{
    return {twipsToPixels(twips.width()), twipsToPixels(twips.height())};
}

// A rectangle given as left, top, width and height in twips.
struct TwipsRect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    constexpr QRect toPixels() const
    {
        return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
    }
};
