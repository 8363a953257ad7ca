/*
 * Makes the looping reel strip out of the symbol pictures. loadSymbolFrames reads them, and
 * composeReelStrip puts each on its own frame and has composeScrollFrame fill the frames up to the
 * next symbol. Rows are copied one to one without scaling, so each picture must have exactly the
 * reel frame's size.
 */
#include "ReelStrip.h"

#include <QString>

#include <algorithm>

QImage composeScrollFrame(const QImage &current, const QImage &next, int offset)
{
    Q_ASSERT(offset >= 1 && offset < ReelFrameHeight);
    Q_ASSERT(current.size() == QSize(ReelFrameWidth, ReelFrameHeight));
    Q_ASSERT(next.size() == QSize(ReelFrameWidth, ReelFrameHeight));
    // One QRgb per pixel is what the casts in copyRow rely on, so both pictures are brought to
    // RGB32 first.
    const QImage lower = current.convertToFormat(QImage::Format_RGB32);
    const QImage upper = next.convertToFormat(QImage::Format_RGB32);

    QImage frame(ReelFrameWidth, ReelFrameHeight, QImage::Format_RGB32);
    const auto copyRow = [&frame](const QImage &from, int fromRow, int toRow) {
        const auto *source = reinterpret_cast<const QRgb *>(from.constScanLine(fromRow));
        std::copy_n(source, ReelFrameWidth, reinterpret_cast<QRgb *>(frame.scanLine(toRow)));
    };
    // With offset 28, rows 28 to 102 take the current symbol's rows 0 to 74, row 27 is the seam,
    // and rows 0 to 26 take the next symbol's rows 75 to 101. With offset 1 the seam is row 0 and
    // nothing of the next symbol shows.
    for (int row = offset; row < ReelFrameHeight; ++row)
        copyRow(lower, row - offset, row);
    auto *seam = reinterpret_cast<QRgb *>(frame.scanLine(offset - 1));
    std::fill_n(seam, ReelFrameWidth, qRgb(0, 0, 0));
    // The next symbol's bottom row (102) would sit under the seam, so it is the one left out.
    for (int row = 0; row < offset - 1; ++row)
        copyRow(upper, row + ReelFrameHeight - offset, row);
    return frame;
}

std::array<QImage, ReelFrameCount> composeReelStrip(const std::array<QImage, SymbolCount> &symbols)
{
    constexpr int framesPerSymbol = ReelFrameCount / SymbolCount;
    std::array<QImage, ReelFrameCount> strip;
    for (int symbol = 0; symbol < SymbolCount; ++symbol) {
        const QImage &current = symbols[symbol];
        // The remainder closes the loop: symbol 7 scrolls into symbol 0.
        const QImage &next = symbols[(symbol + 1) % SymbolCount];
        strip[symbol * framesPerSymbol] = current;
        for (int step = 1; step < framesPerSymbol; ++step) {
            strip[symbol * framesPerSymbol + step] =
                composeScrollFrame(current, next, ScrollOffsets[symbol][step - 1]);
        }
    }
    return strip;
}

std::array<QImage, SymbolCount> loadSymbolFrames()
{
    std::array<QImage, SymbolCount> symbols;
    for (int symbol = 0; symbol < SymbolCount; ++symbol) {
        // The files are numbered by frame, not by symbol: symbol 1 is read from symbol_04.bmp.
        const int frame = symbol * (ReelFrameCount / SymbolCount);
        const QString path =
            QStringLiteral(":/assets/symbol_%1.bmp").arg(frame, 2, 10, QLatin1Char('0'));
        const QImage picture(path);
        if (picture.isNull())
            qFatal("The picture %s is not among the resources", qPrintable(path));
        symbols[symbol] = picture.convertToFormat(QImage::Format_RGB32);
    }
    return symbols;
}
