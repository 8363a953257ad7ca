#pragma once

#include <QImage>

#include <array>

// The reel strip: 32 frames in a closed loop. Every fourth frame shows one of the eight symbols;
// the three frames after it show the scroll from that symbol to the next one.
constexpr int ReelFrameCount = 32;
constexpr int SymbolCount = 8;
constexpr int ReelFrameWidth = 55;
constexpr int ReelFrameHeight = 103;

constexpr bool isSymbolFrame(int frame)
{
    return frame % (ReelFrameCount / SymbolCount) == 0;
}

// For each symbol, how many rows it has moved down in the three scroll frames that follow it.
constexpr std::array<std::array<int, 3>, SymbolCount> ScrollOffsets = {{
    {28, 53, 83},
    {25, 54, 79},
    {19, 50, 74},
    {19, 51, 74},
    {23, 57, 86},
    {32, 54, 78},
    {22, 53, 79},
    {24, 51, 84},
}};

// The current symbol moved down by offset rows (1 to 102), a black seam line above it, and
// above that the lower part of the next symbol coming in from the top.
QImage composeScrollFrame(const QImage &current, const QImage &next, int offset);

// Frame 4k is symbol k; after the last symbol the strip scrolls into the first again.
std::array<QImage, ReelFrameCount> composeReelStrip(const std::array<QImage, SymbolCount> &symbols);

// The eight symbol frames from the resources, in strip order.
std::array<QImage, SymbolCount> loadSymbolFrames();
