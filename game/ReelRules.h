#pragma once

#include <array>

// The fixed rules of the reels: where a clicked reel comes to rest, and what
// three of a kind pays. Frames are strip indexes; symbols sit on every fourth frame.

constexpr int snapFrame(int frame)
{
    // The nearest symbol frame; a frame half-way between two goes to the next one.
    return 4 * ((frame + 2) / 4) % 32;
}

constexpr std::array<int, 32> SnapTable = [] {
    std::array<int, 32> table{};
    for (int frame = 0; frame < 32; ++frame)
        table[frame] = snapFrame(frame);
    return table;
}();

struct Payout
{
    int symbolFrame;
    int points;
    int money;
};

// In strip order, which is the order the payout tests the symbols in.
constexpr std::array<Payout, 8> PayoutTable{{
    {0, 100, 10},  // seven
    {4, 25, 1},    // book
    {8, 40, 2},    // clock
    {12, 5, 0},    // hammer
    {16, 45, 3},   // bananas
    {20, 50, 5},   // computer
    {24, 35, 2},   // scissors
    {28, 30, 1},   // tomato
}};
