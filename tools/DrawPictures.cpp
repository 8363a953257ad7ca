// Draws the game's pictures and writes them into the folder named on the command line:
//     orvelt_draw_pictures <assets-folder>
// The pictures are committed; run this after changing a drawing and look at the result.

#include <QBitmap>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QTransform>

#include "game/ReelStrip.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <span>
#include <string_view>

namespace {

constexpr QRgb Black = qRgb(0, 0, 0);
constexpr QRgb White = qRgb(255, 255, 255);
constexpr QRgb Red = qRgb(255, 0, 0);
constexpr QRgb Green = qRgb(0, 255, 0);
constexpr QRgb Blue = qRgb(0, 0, 255);
constexpr QRgb Yellow = qRgb(255, 255, 0);
constexpr QRgb Magenta = qRgb(255, 0, 255);
constexpr QRgb Brown = qRgb(128, 64, 0);
constexpr QRgb LightBrown = qRgb(164, 82, 0);
constexpr QRgb DarkGreen = qRgb(0, 128, 0);
constexpr QRgb LightGrey = qRgb(192, 192, 192);
constexpr QRgb DarkGrey = qRgb(128, 128, 128);
constexpr QRgb NearBlack = qRgb(7, 7, 7);
constexpr QRgb BevelLight = qRgb(223, 223, 191);
constexpr QRgb PaleCyan = qRgb(208, 255, 255);
constexpr QRgb Teal = qRgb(0, 128, 128);
constexpr QRgb CaseGrey = qRgb(235, 235, 235);
constexpr QRgb PaleYellow = qRgb(255, 255, 128);
constexpr QRgb MidYellow = qRgb(227, 227, 0);
constexpr QRgb DeepYellow = qRgb(215, 215, 0);
constexpr QRgb TomatoGreen = qRgb(17, 238, 22);

constexpr QRgb ReelGround = DarkGrey;

// ---------------------------------------------------------------------------------------------
// Drawing helpers

// The rectangle that covers the pixels from (left, top) to (right, bottom), both ends included.
QRectF pixels(double left, double top, double right, double bottom)
{
    return QRectF(left, top, right - left + 1, bottom - top + 1);
}

QPainterPath ellipse(const QRectF &bounds)
{
    QPainterPath path;
    path.addEllipse(bounds);
    return path;
}

QPainterPath box(const QRectF &bounds)
{
    QPainterPath path;
    path.addRect(bounds);
    return path;
}

QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

// A picture drawn as pixel art: a shape covers exactly the pixels whose centres it contains and
// nothing is antialiased, so every pixel has one of the named colours.
class Canvas
{
public:
    Canvas(int width, int height, QRgb ground)
        : m_image(width, height, QImage::Format_RGB32)
    {
        m_image.fill(ground);
    }

    const QImage &image() const { return m_image; }
    QRgb at(int x, int y) const { return m_image.pixel(x, y); }

    void fill(const QPainterPath &shape, QRgb colour)
    {
        QPainter painter(&m_image);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(colour));
        painter.drawPath(shape);
    }

    // Fills the shape and draws its border pixels, the ones next to a pixel outside it, in the
    // outline colour: a one-pixel line that follows the shape however it curves.
    void fillOutlined(const QPainterPath &shape, QRgb colour, QRgb outline = Black)
    {
        QImage mask(m_image.size(), QImage::Format_Grayscale8);
        mask.fill(0);
        {
            QPainter painter(&mask);
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::white);
            painter.drawPath(shape);
        }
        const auto inside = [&mask](int x, int y) {
            return x >= 0 && y >= 0 && x < mask.width() && y < mask.height()
                && mask.constScanLine(y)[x] != 0;
        };
        for (int y = 0; y < mask.height(); ++y) {
            for (int x = 0; x < mask.width(); ++x) {
                if (!inside(x, y))
                    continue;
                const bool border = !inside(x - 1, y) || !inside(x + 1, y)
                    || !inside(x, y - 1) || !inside(x, y + 1);
                m_image.setPixel(x, y, border ? outline : colour);
            }
        }
    }

    void fillRect(int left, int top, int right, int bottom, QRgb colour)
    {
        fill(box(pixels(left, top, right, bottom)), colour);
    }

    // A one-pixel line through the pixels of both end points.
    void line(QPointF from, QPointF to, QRgb colour)
    {
        QPainter painter(&m_image);
        painter.setPen(QPen(QColor(colour), 1));
        painter.drawLine(from, to);
    }

    void pixel(int x, int y, QRgb colour) { m_image.setPixel(x, y, colour); }

    // A small bitmap given as rows of text; '#' marks a pixel in the colour.
    void pattern(int left, int top, std::span<const std::string_view> rows, QRgb colour)
    {
        for (int y = 0; y < int(rows.size()); ++y) {
            for (int x = 0; x < int(rows[y].size()); ++x) {
                if (rows[y][x] == '#')
                    m_image.setPixel(left + x, top + y, colour);
            }
        }
    }

private:
    QImage m_image;
};

// The smallest rectangle that holds every pixel not of the ground colour.
QRect inkExtent(const QImage &image, QRgb ground)
{
    return QRegion(QBitmap::fromImage(image.createMaskFromColor(ground, Qt::MaskInColor)))
        .boundingRect();
}

// ---------------------------------------------------------------------------------------------
// Cabinet and lever

QImage drawCabinet()
{
    Canvas canvas(328, 216, LightGrey);
    QPainterPath body;
    body.addRoundedRect(pixels(0, 0, 314, 215), 6, 6);
    canvas.fillOutlined(body, Blue);
    // The lever's mount sits on the body's right edge; its left side is the body's outline.
    canvas.fillOutlined(box(pixels(314, 47, 327, 75)), Blue);

    for (const int left : {39, 138, 237}) {
        constexpr int top = 39;
        const int right = left + 52;
        constexpr int bottom = top + 100;
        canvas.fillRect(left, top, right, bottom, White);
        // A sunken bevel: shadowed along the top and left, lit along the right and bottom.
        canvas.fillRect(left - 2, top - 2, right, top - 2, DarkGrey);
        canvas.fillRect(left - 2, top - 2, left - 2, bottom, DarkGrey);
        canvas.fillRect(left - 1, top - 1, right, top - 1, NearBlack);
        canvas.fillRect(left - 1, top - 1, left - 1, bottom, NearBlack);
        canvas.fillRect(right + 1, top - 2, right + 1, bottom + 1, BevelLight);
        canvas.fillRect(left - 2, bottom + 1, right + 1, bottom + 1, BevelLight);
    }
    return canvas.image();
}

constexpr int LeverWidth = 47;
constexpr int LeverHeight = 127;

QImage drawLeverUp()
{
    Canvas canvas(LeverWidth, LeverHeight, LightGrey);
    // The bend's outer corner, at the stick's right edge and the picture's bottom, follows a
    // circle; its inner corner stays square.
    constexpr double Bend = 9;
    const QPointF outerCorner(38, LeverHeight);
    const QPainterPath corner = box(QRectF(outerCorner - QPointF(Bend, Bend), outerCorner))
        .subtracted(ellipse(QRectF(outerCorner - QPointF(2 * Bend, 2 * Bend), outerCorner)));
    const QPainterPath stick =
        box(pixels(26, 14, 37, 126)).united(box(pixels(0, 115, 37, 126))).subtracted(corner);
    canvas.fill(stick, Brown);
    canvas.fill(ellipse(pixels(17, 0, 46, 29)), Red);
    return canvas.image();
}

QImage drawLeverDown()
{
    Canvas canvas(LeverWidth, LeverHeight, LightGrey);
    canvas.fillRect(0, 115, 27, 126, Brown);
    canvas.fill(ellipse(pixels(17, 97, 46, 126)), Red);
    return canvas.image();
}

// ---------------------------------------------------------------------------------------------
// Window icon

QImage drawIcon()
{
    constexpr QRgb Around = qRgb(1, 2, 3);  // no colour of the drawing; becomes transparent
    Canvas canvas(32, 32, Around);
    QPainterPath body;
    body.addRoundedRect(pixels(3, 5, 24, 25), 3, 3);
    canvas.fillOutlined(body, Blue);
    constexpr std::array<std::string_view, 6> Seven = {
        "####",
        "   #",
        "  # ",
        "  # ",
        " #  ",
        " #  ",
    };
    for (const int left : {6, 12, 18}) {
        canvas.fillRect(left, 10, left + 4, 19, DarkGrey);
        canvas.pattern(left, 12, Seven, Green);
    }
    canvas.fillRect(27, 9, 28, 13, Brown);
    canvas.fillRect(25, 12, 26, 13, Brown);
    canvas.fill(ellipse(pixels(26, 4, 30, 8)), Red);

    // Palette entry 0 is the transparent colour around the machine.
    QImage icon = canvas.image().convertToFormat(QImage::Format_Indexed8,
        {qRgba(0, 0, 0, 0), Black, Blue, DarkGrey, Green, Brown, Red}, Qt::ThresholdDither);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            if (canvas.at(x, y) == Around)
                icon.setPixel(x, y, 0);
        }
    }
    // The ico format keeps a full palette of 256 entries.
    QList<QRgb> palette = icon.colorTable();
    palette.resize(256, qRgb(0, 0, 0));
    icon.setColorTable(palette);
    return icon;
}

void appendLittleEndian(QByteArray &bytes, quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.append(char((value >> (8 * i)) & 0xff));
}

// Qt's own ico writer would store 32-bit colour; the program file's icon keeps the 256 colours
// and the transparency mask, so the file is put together here.
QByteArray icoFile(const QImage &icon)
{
    const int size = icon.width();
    const int maskStride = ((size + 31) / 32) * 4;
    const int bitmapSize = 40 + 256 * 4 + size * size + maskStride * size;
    QByteArray bytes;
    appendLittleEndian(bytes, 0, 2);        // reserved
    appendLittleEndian(bytes, 1, 2);        // an icon
    appendLittleEndian(bytes, 1, 2);        // one image
    appendLittleEndian(bytes, size, 1);
    appendLittleEndian(bytes, size, 1);
    appendLittleEndian(bytes, 0, 1);        // 256 colours
    appendLittleEndian(bytes, 0, 1);
    appendLittleEndian(bytes, 1, 2);        // planes
    appendLittleEndian(bytes, 8, 2);        // bits per pixel
    appendLittleEndian(bytes, bitmapSize, 4);
    appendLittleEndian(bytes, 6 + 16, 4);   // where the bitmap starts

    appendLittleEndian(bytes, 40, 4);
    appendLittleEndian(bytes, size, 4);
    appendLittleEndian(bytes, 2 * size, 4); // colour bitmap and mask together
    appendLittleEndian(bytes, 1, 2);
    appendLittleEndian(bytes, 8, 2);
    appendLittleEndian(bytes, 0, 4);        // uncompressed
    appendLittleEndian(bytes, size * size + maskStride * size, 4);
    appendLittleEndian(bytes, 0, 4);
    appendLittleEndian(bytes, 0, 4);
    appendLittleEndian(bytes, 256, 4);
    appendLittleEndian(bytes, 0, 4);
    for (const QRgb colour : icon.colorTable())
        appendLittleEndian(bytes, colour & 0xffffff, 4);

    // Both bitmaps run from the bottom row up.
    for (int y = size - 1; y >= 0; --y)
        bytes.append(reinterpret_cast<const char *>(icon.constScanLine(y)), size);
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(maskStride, '\0');
        for (int x = 0; x < size; ++x) {
            if (qAlpha(icon.pixel(x, y)) == 0)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        }
        bytes.append(row);
    }
    return bytes;
}

// ---------------------------------------------------------------------------------------------
// Symbols of the reel strip

Canvas emptyFrame()
{
    return Canvas(ReelFrameWidth, ReelFrameHeight, ReelGround);
}

QImage drawSeven()
{
    Canvas canvas = emptyFrame();
    QPainterPath seven;
    seven.moveTo(8, 24);
    seven.lineTo(44, 24);
    seven.lineTo(44, 33);
    seven.cubicTo(37, 44, 32, 58, 31, 77);
    seven.lineTo(18, 77);
    seven.cubicTo(19, 60, 24, 46, 31, 35);
    seven.lineTo(16, 35);
    seven.lineTo(16, 41);
    seven.lineTo(8, 41);
    seven.closeSubpath();
    canvas.fill(seven, Green);
    return canvas.image();
}

constexpr std::array<std::string_view, 7> LetterA = {
    " ## ", "#  #", "#  #", "####", "#  #", "#  #", "#  #"};
constexpr std::array<std::string_view, 7> LetterP = {
    "### ", "#  #", "#  #", "### ", "#   ", "#   ", "#   "};
constexpr std::array<std::string_view, 7> LetterL = {
    "#   ", "#   ", "#   ", "#   ", "#   ", "#   ", "####"};
constexpr std::array<std::string_view, 7> LetterE = {
    "####", "#   ", "#   ", "### ", "#   ", "#   ", "####"};

// Two lobes for the dip at the top, a stalk and a leaf; placed by the book's page.
void drawApple(Canvas &canvas, QPoint page)
{
    const QPainterPath apple = ellipse(pixels(5, 12, 13, 22))
        .united(ellipse(pixels(11, 12, 19, 22)))
        .united(ellipse(pixels(7, 15, 17, 23)));
    canvas.fill(apple.translated(page), Red);
    canvas.pixel(page.x() + 12, page.y() + 12, White);
    canvas.pixel(page.x() + 7, page.y() + 15, White);
    canvas.pixel(page.x() + 7, page.y() + 16, White);
    canvas.line(page + QPointF(12, 11), page + QPointF(13, 8), Brown);
    canvas.fill(polygon({{14, 10}, {16, 7.5}, {19.5, 7}, {17, 10}}).translated(page), DarkGreen);
}

QImage drawBook()
{
    // The pages are drawn lying flat, then tilted by lifting each column by a fifth of its
    // distance from the left edge, so that vertical lines stay crisp. The apple and the letters
    // are lifted whole, which keeps them upright: one pixel a letter.
    constexpr int Left = 3;
    constexpr int Top = 35;
    const auto lift = [](int x) { return int(std::lround(x * 0.2)); };

    Canvas flat(50, 34, ReelGround);
    QPainterPath pages;
    pages.moveTo(0, 3);
    pages.lineTo(20, 3);
    pages.quadTo(24, 3, 25, 6);
    pages.quadTo(26, 3, 30, 3);
    pages.lineTo(50, 3);
    pages.lineTo(50, 30);
    pages.lineTo(30, 30);
    pages.quadTo(26, 30, 25, 33);
    pages.quadTo(24, 30, 20, 30);
    pages.lineTo(0, 30);
    pages.closeSubpath();
    flat.fillOutlined(pages.translated(0, 3), White);
    flat.fillOutlined(pages, White);
    flat.line(QPointF(25, 6), QPointF(25, 33), Black);

    Canvas canvas = emptyFrame();
    for (int x = 0; x < flat.image().width(); ++x) {
        for (int y = 0; y < flat.image().height(); ++y) {
            if (flat.at(x, y) != ReelGround)
                canvas.pixel(Left + x, Top + y - lift(x), flat.at(x, y));
        }
    }

    drawApple(canvas, QPoint(Left, Top - lift(12)));
    using Letter = std::span<const std::string_view>;
    const auto word = [&](int x, int y, std::initializer_list<Letter> letters) {
        for (const auto &letter : letters) {
            canvas.pattern(Left + x, Top + y - lift(x), letter, Black);
            x += 5;
        }
    };
    word(30, 9, {LetterA, LetterP, LetterP});
    word(32, 19, {LetterL, LetterE});
    return canvas.image();
}

constexpr std::array<std::string_view, 5> Digit1 = {" # ", "## ", " # ", " # ", "###"};
constexpr std::array<std::string_view, 5> Digit2 = {"###", "  #", "###", "#  ", "###"};
constexpr std::array<std::string_view, 5> Digit3 = {"###", "  #", "###", "  #", "###"};
constexpr std::array<std::string_view, 5> Digit6 = {"###", "#  ", "###", "# #", "###"};
constexpr std::array<std::string_view, 5> Digit9 = {"###", "# #", "###", "  #", "###"};

// A hand from the clock's centre towards the hour mark; angles run clockwise from twelve.
QPainterPath clockHand(QPointF centre, double hour, double length, double baseWidth,
                       double tipWidth)
{
    const double angle = hour * std::numbers::pi / 6;
    const QPointF along(std::sin(angle), -std::cos(angle));
    const QPointF across(-along.y(), along.x());
    const QPointF tip = centre + along * length;
    return polygon({centre + across * (baseWidth / 2), tip + across * (tipWidth / 2),
        tip - across * (tipWidth / 2), centre - across * (baseWidth / 2)});
}

QImage drawClock()
{
    Canvas canvas = emptyFrame();
    const QPointF centre(27.5, 50.5);
    canvas.fill(ellipse(pixels(2, 25, 52, 75)), Black);
    canvas.fill(ellipse(pixels(4, 27, 50, 73)), PaleCyan);

    canvas.pattern(24, 29, Digit1, Black);
    canvas.pattern(28, 29, Digit2, Black);
    canvas.pattern(45, 48, Digit3, Black);
    canvas.pattern(26, 68, Digit6, Black);
    canvas.pattern(8, 48, Digit9, Black);
    for (const int hour : {1, 2, 4, 5, 7, 8, 10, 11}) {
        const double angle = hour * std::numbers::pi / 6;
        const QPointF mark = centre + QPointF(std::sin(angle), -std::cos(angle)) * 19.5;
        canvas.fill(ellipse(QRectF(mark - QPointF(1.2, 1.2), QSizeF(2.4, 2.4))), Black);
    }

    canvas.fill(clockHand(centre, 8, 17, 3, 1.2), Black);
    canvas.fill(clockHand(centre, 10, 12, 3.5, 1.5), Black);
    canvas.fill(ellipse(QRectF(centre - QPointF(2.5, 2.5), QSizeF(5, 5))), Black);
    return canvas.image();
}

QImage drawHammer()
{
    Canvas canvas = emptyFrame();
    // Drawn upright around the middle of the head, then turned so that the head slants down to
    // the right and the handle leads down to the left.
    QTransform turn;
    turn.translate(32, 34.5);
    turn.rotate(26);

    constexpr double HandleLength = 61;
    QPainterPath handle = polygon({{-3, 0}, {3, 0}, {4, HandleLength - 4}, {-4, HandleLength - 4}});
    handle = handle.united(ellipse(QRectF(-4, HandleLength - 8, 8, 8)));
    canvas.fill(turn.map(handle), Brown);
    canvas.line(turn.map(QPointF(-1.5, 9)), turn.map(QPointF(-1.5, 40)), LightBrown);
    canvas.line(turn.map(QPointF(1.5, 18)), turn.map(QPointF(2, 50)), LightBrown);
    canvas.line(turn.map(QPointF(-2.5, 45)), turn.map(QPointF(-2.5, 52)), LightBrown);

    // A claw on the left, the striking face on the right.
    const QPainterPath head = polygon({{-19, -1}, {-16, -5}, {-6, -7}, {14, -6}, {14, -8}, {20, -8},
        {20, 7}, {14, 7}, {14, 5}, {-6, 6}, {-13, 3}, {-19, 3}});
    canvas.fill(turn.map(head), Black);
    canvas.line(turn.map(QPointF(-14, -4)), turn.map(QPointF(11, -4)), White);
    canvas.line(turn.map(QPointF(16.5, -6)), turn.map(QPointF(16.5, -2)), White);
    canvas.line(turn.map(QPointF(-17, -1)), turn.map(QPointF(-15, -3)), White);
    return canvas.image();
}

// One banana along a curved centre line from its stalk end to its tip, thin at the stalk,
// thickest past the middle and pointed at the tip. Its outer, convex side lies in shadow.
void drawBanana(Canvas &canvas, QPointF stalk, QPointF bend, QPointF tip, double width)
{
    constexpr int Steps = 48;
    QPolygonF lit;
    QPolygonF shaded;
    QPolygonF middle;
    for (int i = 0; i <= Steps; ++i) {
        const double t = double(i) / Steps;
        const QPointF point =
            stalk * ((1 - t) * (1 - t)) + bend * (2 * t * (1 - t)) + tip * (t * t);
        const QPointF tangent = (bend - stalk) * (2 * (1 - t)) + (tip - bend) * (2 * t);
        QPointF normal = QPointF(-tangent.y(), tangent.x()) / std::hypot(tangent.x(), tangent.y());
        // The control point lies on the convex side.
        if (QPointF::dotProduct(normal, bend - point) < 0)
            normal = -normal;
        const double swell = std::pow(std::sin(std::numbers::pi * std::pow(t, 1.3)), 0.8);
        const double half = 1.5 + (width / 2 - 1.5) * swell;
        shaded << point + normal * half;
        middle << point + normal * (half * 0.2);
        lit << point - normal * half;
    }
    const auto between = [](const QPolygonF &one, const QPolygonF &other) {
        QPainterPath path;
        path.addPolygon(one + QPolygonF(other.rbegin(), other.rend()));
        path.closeSubpath();
        return path;
    };
    const QPainterPath shape = between(lit, shaded);
    canvas.fillOutlined(shape, Yellow, DeepYellow);
    canvas.fillOutlined(between(middle, shaded).intersected(shape), MidYellow, DeepYellow);
    canvas.fill(ellipse(QRectF(tip - QPointF(1.5, 1.5), QSizeF(3, 3))), DeepYellow);
}

QImage drawBananas()
{
    Canvas canvas = emptyFrame();
    drawBanana(canvas, {13, 29}, {-7, 68}, {32, 73.6}, 13);
    drawBanana(canvas, {14, 29}, {12, 64}, {46, 58}, 13);
    drawBanana(canvas, {15, 28}, {24, 48}, {48, 37}, 12);
    canvas.fillOutlined(polygon({{10, 19}, {16, 19}, {17, 31}, {11, 31}}), MidYellow, DeepYellow);
    return canvas.image();
}

QImage drawComputer()
{
    Canvas canvas = emptyFrame();
    canvas.fillOutlined(box(pixels(8, 28, 46, 56)), White);
    canvas.fillRect(12, 32, 42, 51, Teal);
    // A little figure standing on the screen, and the marks of the programs along its foot.
    constexpr std::array<std::string_view, 9> Figure = {
        " ### ", " ### ", " ### ", "  #  ", "#####", "  #  ", "  #  ", " # # ", "#   #"};
    canvas.pattern(17, 36, Figure, Blue);
    int x = 14;
    for (const QRgb mark : {Red, Yellow, Green, Magenta, White}) {
        canvas.fillRect(x, 48, x + 2, 49, mark);
        x += 5;
    }

    canvas.fillRect(23, 57, 31, 58, LightGrey);
    canvas.fillRect(17, 59, 37, 60, LightGrey);

    canvas.fillOutlined(box(pixels(8, 61, 46, 75)), CaseGrey);
    canvas.fillRect(12, 65, 27, 65, Black);
    canvas.fillRect(12, 70, 27, 70, Black);
    canvas.fillRect(31, 66, 32, 67, Red);
    canvas.fillRect(34, 66, 35, 67, Green);
    canvas.fillOutlined(ellipse(pixels(38, 64, 43, 69)), LightGrey);
    return canvas.image();
}

QImage drawScissors()
{
    Canvas canvas = emptyFrame();
    // The scissors are symmetric about the line between columns 26 and 27.
    const auto mirrored = [](const QPainterPath &path) {
        return QTransform(-1, 0, 0, 1, 54, 0).map(path);
    };

    QPainterPath handle =
        ellipse(pixels(5, 72, 25, 101)).subtracted(ellipse(pixels(10, 78, 20, 95)));
    handle = handle.united(polygon({{23, 56}, {28, 56}, {21, 76}, {13, 76}}));
    canvas.fillOutlined(handle, PaleYellow);
    canvas.fillOutlined(mirrored(handle), PaleYellow);
    for (const double left : {7.0, 29.0}) {
        canvas.line(QPointF(left + 1, 82), QPointF(left + 2, 79), White);
        canvas.line(QPointF(left + 3, 78), QPointF(left + 5, 76), White);
    }

    QPainterPath blade;
    blade.moveTo(26, 1);
    blade.lineTo(27, 1);
    blade.lineTo(27, 60);
    blade.lineTo(21, 60);
    blade.cubicTo(19, 44, 21, 20, 26, 1);
    canvas.fillOutlined(blade, LightGrey);
    canvas.fillOutlined(mirrored(blade), LightGrey);
    canvas.line(QPointF(23, 22), QPointF(22, 50), White);
    canvas.line(QPointF(29, 12), QPointF(29, 30), White);

    canvas.fill(ellipse(pixels(24, 55, 29, 60)), Black);
    canvas.pixel(26, 56, White);
    return canvas.image();
}

QImage drawTomato()
{
    Canvas canvas = emptyFrame();
    const QPainterPath body = ellipse(pixels(4, 30, 47, 67))
        .united(ellipse(pixels(6, 29, 28, 60)))
        .united(ellipse(pixels(24, 29, 45, 60)));
    canvas.fill(body, Red);

    canvas.fill(ellipse(pixels(10, 37, 14, 41)), White);
    canvas.fill(ellipse(pixels(8, 43, 10, 47)), White);
    canvas.fill(ellipse(pixels(37, 50, 39, 52)), White);

    // Seven pointed sepals spread over the top, the lower ones drooping down the sides.
    canvas.fill(polygon({{12, 36}, {21, 36}, {17, 42}, {24, 38}, {27, 44}, {29, 38}, {35, 42},
                    {32, 36}, {41, 36}, {32, 34}, {35, 30}, {27, 33}, {19, 30}, {21, 34}}),
        TomatoGreen);
    canvas.fill(polygon({{25, 27}, {28, 27}, {28, 35}, {25, 35}}), TomatoGreen);
    return canvas.image();
}

struct Symbol
{
    int frame;
    QRect extent;
    QImage (*draw)();
};

constexpr std::array<Symbol, 8> Symbols = {{
    {0, QRect(QPoint(8, 24), QPoint(43, 76)), drawSeven},
    {4, QRect(QPoint(3, 28), QPoint(52, 67)), drawBook},
    {8, QRect(QPoint(2, 25), QPoint(52, 75)), drawClock},
    {12, QRect(QPoint(3, 23), QPoint(52, 89)), drawHammer},
    {16, QRect(QPoint(1, 19), QPoint(48, 75)), drawBananas},
    {20, QRect(QPoint(8, 28), QPoint(46, 75)), drawComputer},
    {24, QRect(QPoint(5, 1), QPoint(48, 101)), drawScissors},
    {28, QRect(QPoint(4, 27), QPoint(47, 67)), drawTomato},
}};

// ---------------------------------------------------------------------------------------------
// About picture

constexpr int AboutWidth = 289;
constexpr int AboutHeight = 273;
constexpr int AboutMargin = 8;
constexpr QRgb AboutGround = LightGrey;
constexpr QRgb AboutInk = Blue;
// The version dialog lays its icon over this corner of the picture.
constexpr QRect IconCorner(QPoint(256, 40), QPoint(288, 76));

struct TextPart
{
    int top;        // the rows the part's ink may use, both ends included
    int bottom;
    const char *family;
    int pixelSize;
    bool centred;
    QStringList lines;
};

QFont aboutFont(const TextPart &part)
{
    QFont font(QString::fromLatin1(part.family));
    font.setPixelSize(part.pixelSize);
    font.setStyleStrategy(QFont::NoAntialias);
    // A stand-in font would change every line's length and height.
    if (QFontInfo(font).family() != font.family())
        qFatal("the font %s is not installed", part.family);
    return font;
}

// The pixels a line of text inks, relative to the start of its baseline.
QRect inkOf(const QFont &font, const QString &text)
{
    const QFontMetrics metrics(font);
    QImage scratch(metrics.horizontalAdvance(text) + 2 * metrics.height(), 3 * metrics.height(),
        QImage::Format_RGB32);
    scratch.fill(AboutGround);
    const QPoint origin(metrics.height(), 2 * metrics.height());
    {
        QPainter painter(&scratch);
        painter.setFont(font);
        painter.setPen(QColor(AboutInk));
        painter.drawText(origin, text);
    }
    return inkExtent(scratch, AboutGround).translated(-origin);
}

// Puts the first line's ink at the top of the part's band and the last line's at its bottom,
// with the lines between spread evenly; a single line sits in the middle of its band.
void drawTextPart(QImage &image, const TextPart &part)
{
    const QFont font = aboutFont(part);
    QList<QRect> inks;
    for (const QString &line : part.lines)
        inks << inkOf(font, line);

    const int count = int(part.lines.size());
    QList<int> baselines;
    if (count == 1) {
        const int spare = part.bottom - part.top + 1 - inks[0].height();
        if (spare < 0)
            qFatal("about picture: \"%s\" is too tall for its rows", qPrintable(part.lines[0]));
        baselines << part.top + spare / 2 - inks[0].top();
    } else {
        const int first = part.top - inks.first().top();
        const int last = part.bottom - inks.last().bottom();
        for (int i = 0; i < count; ++i)
            baselines << first + int(std::lround(double(last - first) * i / (count - 1)));
        for (int i = 1; i < count; ++i) {
            if (baselines[i] + inks[i].top() <= baselines[i - 1] + inks[i - 1].bottom())
                qFatal("about picture: the lines from \"%s\" do not fit their rows",
                       qPrintable(part.lines[0]));
        }
    }

    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(QColor(AboutInk));
    for (int i = 0; i < count; ++i) {
        // Left-aligned lines start at the pen position, so a leading space indents.
        const int x = part.centred ? (AboutWidth - inks[i].width()) / 2 - inks[i].left()
                                   : AboutMargin;
        painter.drawText(QPoint(x, baselines[i]), part.lines[i]);
    }
}

QImage drawAbout()
{
    const std::array<TextPart, 6> parts = {{
        {4, 30, "IPAPGothic", 36, true, {QStringLiteral("Orvelt  Ver 1.00")}},
        {48, 63, "IPAPGothic", 16, false, {QStringLiteral("（フリーソフト　Orvelt 開発者一同）")}},
        {79, 142, "IPAGothic", 12, false, {
            QStringLiteral("【ご利用にあたって】"),
            QStringLiteral("　このソフトウェアはフリーソフトです。"),
            QStringLiteral("個人で楽しむ範囲であれば、どなたでも自由に"),
            QStringLiteral("お使いいただけます。内容を改変せず、無償で"),
            QStringLiteral("あれば、再配布も自由に行えます。"),
        }},
        {162, 198, "IPAGothic", 12, false, {
            QStringLiteral("　このソフトウェアを使用したことにより生じた"),
            QStringLiteral("いかなる損害についても、Orvelt 開発者一同は"),
            QStringLiteral("一切の責任を負いかねます。ご了承ください。"),
        }},
        {213, 224, "IPAGothic", 12, false, {
            QStringLiteral("ご意見・ご感想は Orvelt 開発者一同までどうぞ。"),
        }},
        {254, 268, "IPAPGothic", 15, true, {
            QStringLiteral("Copyright (C) 2026　Orvelt 開発者一同"),
        }},
    }};

    QImage image(AboutWidth, AboutHeight, QImage::Format_RGB32);
    image.fill(AboutGround);
    for (const TextPart &part : parts)
        drawTextPart(image, part);
    return image;
}

// ---------------------------------------------------------------------------------------------
// Checks and output

void checkAbout(const QImage &about)
{
    for (int y = 0; y < about.height(); ++y) {
        for (int x = 0; x < about.width(); ++x) {
            const QRgb colour = about.pixel(x, y);
            if (colour != AboutGround && colour != AboutInk)
                qFatal("about picture: pixel %d,%d has a third colour", x, y);
            if (colour == AboutInk && IconCorner.contains(x, y))
                qFatal("about picture: text under the icon at %d,%d", x, y);
            if (colour == AboutInk && x >= AboutWidth - 2)
                qFatal("about picture: text runs off the right edge in row %d", y);
        }
    }
}

void save(const QImage &image, const QDir &folder, const QString &name)
{
    const QString path = folder.filePath(name);
    if (!image.save(path))
        qFatal("cannot write %s", qPrintable(path));
}

void save(const QByteArray &bytes, const QDir &folder, const QString &name)
{
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(file.fileName()));
}

} // namespace

int main(int argc, char *argv[])
{
    // Nothing is shown, so no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: orvelt_draw_pictures <assets-folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists())
        qFatal("no folder %s", argv[1]);

    // A symbol whose ink does not fill exactly its rectangle would shift on the reels and in the
    // pay table, so nothing is written until all of them fit.
    std::array<QImage, Symbols.size()> symbols;
    bool fits = true;
    for (std::size_t i = 0; i < Symbols.size(); ++i) {
        symbols[i] = Symbols[i].draw();
        const QRect extent = inkExtent(symbols[i], ReelGround);
        if (extent != Symbols[i].extent) {
            std::fprintf(stderr, "symbol %d covers columns %d to %d and rows %d to %d\n",
                         Symbols[i].frame, extent.left(), extent.right(), extent.top(),
                         extent.bottom());
            fits = false;
        }
    }
    const QImage about = drawAbout();
    checkAbout(about);
    if (!fits)
        return 1;

    save(drawCabinet(), folder, QStringLiteral("cabinet.bmp"));
    save(drawLeverUp(), folder, QStringLiteral("lever_up.bmp"));
    save(drawLeverDown(), folder, QStringLiteral("lever_down.bmp"));
    const QImage icon = drawIcon();
    save(icon, folder, QStringLiteral("icon.png"));
    save(icoFile(icon), folder, QStringLiteral("orvelt.ico"));
    for (std::size_t i = 0; i < Symbols.size(); ++i) {
        save(symbols[i], folder,
             QStringLiteral("symbol_%1.bmp").arg(Symbols[i].frame, 2, 10, QLatin1Char('0')));
    }
    save(about, folder, QStringLiteral("about.bmp"));
    return 0;
}
