/*
 * Checks how the reel's pictures are made: composeScrollFrame joins two symbols with a black seam,
 * and composeReelStrip uses such frames to fill the steps between symbols. The first tests use
 * marked frames whose pixels tell their origin, so each row can be traced back to its source; the
 * later ones use the real symbols. Rows are compared whole, as vectors of pixels.
 */
#include "game/ReelStrip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A frame whose every pixel tells where it came from: the marker, the row and the column.
QImage markedFrame(int marker)
{
    // The row and column fit into a colour channel, as both stay below 256. The marker must not be
    // 0, or the pixel at row 0, column 0 would be as black as the seam.
    QImage frame(ReelFrameWidth, ReelFrameHeight, QImage::Format_RGB32);
    for (int y = 0; y < ReelFrameHeight; ++y) {
        for (int x = 0; x < ReelFrameWidth; ++x)
            frame.setPixel(x, y, qRgb(marker, y, x));
    }
    return frame;
}

// Reads the scan line as 32-bit pixels, so the image must have a format of 32 bits per pixel;
// callers check or create RGB32.
std::vector<QRgb> row(const QImage &image, int y)
{
    const auto *pixels = reinterpret_cast<const QRgb *>(image.constScanLine(y));
    return std::vector<QRgb>(pixels, pixels + image.width());
}

const std::vector<QRgb> SeamRow(ReelFrameWidth, qRgb(0, 0, 0));

bool isSeam(const QImage &image, int y)
{
    return row(image, y) == SeamRow;
}

} // namespace

TEST(ScrollFrame, ShowsCurrentBelowTheSeamAndTheNextAboveIt)
{
    const QImage current = markedFrame(1);
    const QImage next = markedFrame(2);
    for (const int offset : {1, 2, 28, 51, 101, 102}) {
        SCOPED_TRACE("offset " + std::to_string(offset));
        const QImage frame = composeScrollFrame(current, next, offset);
        ASSERT_EQ(frame.size(), QSize(ReelFrameWidth, ReelFrameHeight));
        EXPECT_EQ(frame.format(), QImage::Format_RGB32);
        for (int y = 0; y < ReelFrameHeight; ++y) {
            // With offset 28, rows 28 to 102 show the current symbol's rows 0 to 74, row 27 is the
            // seam, and rows 0 to 26 show the next symbol's rows 75 to 101. The next symbol's
            // bottom row 102 would fall on the seam, so it is hidden.
            if (y >= offset) {
                ASSERT_EQ(row(frame, y), row(current, y - offset)) << "row " << y;
            } else if (y == offset - 1) {
                ASSERT_TRUE(isSeam(frame, y)) << "row " << y;
            } else {
                ASSERT_EQ(row(frame, y), row(next, y + ReelFrameHeight - offset)) << "row " << y;
            }
        }
    }
}

TEST(ScrollFrame, TakesTheEndRowsOfBothSymbolsAtTheExtremeOffsets)
{
    const QImage current = markedFrame(1);
    const QImage next = markedFrame(2);

    // Moved one row: the seam is the top row, and the current symbol's bottom row is cut off.
    const QImage first = composeScrollFrame(current, next, 1);
    EXPECT_TRUE(isSeam(first, 0));
    EXPECT_EQ(row(first, 1), row(current, 0));
    EXPECT_EQ(row(first, 102), row(current, 101));

    // Moved 102 rows: only the current symbol's top row is left, under the seam, and the next
    // symbol shows all but its top and bottom rows.
    const QImage last = composeScrollFrame(current, next, 102);
    EXPECT_EQ(row(last, 102), row(current, 0));
    EXPECT_TRUE(isSeam(last, 101));
    EXPECT_EQ(row(last, 0), row(next, 1));
    EXPECT_EQ(row(last, 100), row(next, 101));
}

TEST(ReelStrip, EveryFourthFrameIsASymbolAndTheOthersScrollToTheNextOne)
{
    const std::array<QImage, SymbolCount> symbols = loadSymbolFrames();
    for (const QImage &symbol : symbols) {
        ASSERT_EQ(symbol.size(), QSize(ReelFrameWidth, ReelFrameHeight));
        ASSERT_EQ(symbol.format(), QImage::Format_RGB32);
    }
    const std::array<QImage, ReelFrameCount> strip = composeReelStrip(symbols);

    for (int frame = 0; frame < ReelFrameCount; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        // Four frames belong to each symbol: frame 5 is symbol 1 at step 1, the first of its three
        // scroll frames.
        const int symbol = frame / 4;
        const int step = frame % 4;
        EXPECT_EQ(isSymbolFrame(frame), step == 0);
        if (step == 0) {
            EXPECT_EQ(strip[frame], symbols[symbol]);
            continue;
        }
        const QImage &current = symbols[symbol];
        // The remainder closes the ring: after the last symbol the strip scrolls on to the first.
        const QImage &next = symbols[(symbol + 1) % SymbolCount];
        // Step 0 shows the symbol itself and has no offset, so the three offsets are indexed from
        // step - 1.
        const int offset = ScrollOffsets[symbol][step - 1];
        // The picture holds exactly one black row across the full width: the seam.
        for (int y = 0; y < ReelFrameHeight; ++y)
            EXPECT_EQ(isSeam(strip[frame], y), y == offset - 1) << "row " << y;
        EXPECT_EQ(row(strip[frame], offset), row(current, 0));
        EXPECT_EQ(row(strip[frame], 102), row(current, 102 - offset));
        EXPECT_EQ(row(strip[frame], 0), row(next, 103 - offset));
        // The row just above the seam. It exists only for offsets of 2 or more, so a smaller value
        // in ScrollOffsets would read before the image.
        EXPECT_EQ(row(strip[frame], offset - 2), row(next, 101));
    }
}

TEST(ReelStrip, FrameOneShowsTheSevenMovedDownUnderTheSeamAndGroundAbove)
{
    const std::array<QImage, SymbolCount> symbols = loadSymbolFrames();
    const QImage frame = composeReelStrip(symbols)[1];
    const std::vector<QRgb> ground(ReelFrameWidth, qRgb(128, 128, 128));
    // The offset here is 28, so these rows are the next symbol's rows 75 to 101, which must lie
    // below its drawing and show bare ground.
    for (int y = 0; y < 27; ++y)
        EXPECT_EQ(row(frame, y), ground) << "row " << y;
    EXPECT_TRUE(isSeam(frame, 27));
    for (int y = 28; y < ReelFrameHeight; ++y)
        EXPECT_EQ(row(frame, y), row(symbols[0], y - 28)) << "row " << y;
}

TEST(ReelStrip, NoTwoFramesHaveTheSamePixels)
{
    const std::array<QImage, ReelFrameCount> strip = composeReelStrip(loadSymbolFrames());
    // Starting the inner loop at one + 1 compares each pair once and never a frame with itself.
    for (int one = 0; one < ReelFrameCount; ++one) {
        for (int other = one + 1; other < ReelFrameCount; ++other)
            EXPECT_NE(strip[one], strip[other]) << "frames " << one << " and " << other;
    }
}
