#pragma once

#include <QColor>
#include <QtGlobal>

// Colours are written as the designer stores them, 0x00BBGGRR: blue in the high byte.
constexpr QRgb bgrColour(quint32 bgr)
{
    return qRgb(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

namespace Colours {
constexpr QRgb Black = bgrColour(0x00000000);
constexpr QRgb White = bgrColour(0x00FFFFFF);
constexpr QRgb Red = bgrColour(0x000000FF);
constexpr QRgb Green = bgrColour(0x0000FF00);
constexpr QRgb Blue = bgrColour(0x00FF0000);
constexpr QRgb Yellow = bgrColour(0x0000FFFF);
constexpr QRgb Cyan = bgrColour(0x00FFFF00);
// The classic dialog face that the pictures are drawn on.
constexpr QRgb ButtonFace = bgrColour(0x00C0C0C0);
} // namespace Colours
