/*
 * Checks the program's pictures pixel by pixel: the bitmaps and the icon come from the resources,
 * the .ico file from the source tree. The tests are table driven: each table names a picture with
 * a size, points, an extent or colours, and a loop compares these with what the helpers at the top
 * read back. Most tests load through picture(), which brings bitmaps to 32-bit pixels with full
 * alpha, so a pixel can be compared directly with a qRgb() constant. The helpers share no state
 * and each test loads its own pictures, so the order of the tests does not matter.
 */
#include <QBitmap>
#include <QFile>
#include <QImage>
#include <QRegion>
#include <QSet>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr QRgb Black = qRgb(0, 0, 0);
constexpr QRgb White = qRgb(255, 255, 255);
constexpr QRgb Red = qRgb(255, 0, 0);
constexpr QRgb Green = qRgb(0, 255, 0);
constexpr QRgb Blue = qRgb(0, 0, 255);
constexpr QRgb Brown = qRgb(128, 64, 0);
constexpr QRgb LightGrey = qRgb(192, 192, 192);
constexpr QRgb DarkGrey = qRgb(128, 128, 128);

QString resource(const char *name)
{
    return QStringLiteral(":/assets/") + QLatin1String(name);
}

// Yields a null image when the resource cannot be loaded, as converting a null image gives another
// null one. Its size is then 0 by 0, so the size checks are where a missing picture shows first.
QImage picture(const char *name)
{
    return QImage(resource(name)).convertToFormat(QImage::Format_ARGB32);
}

// Any alpha other than 255 counts as transparent here, partial alpha too. Brown gives "(128, 64,
// 0)", and qRgba(0, 0, 0, 0) gives "(0, 0, 0, transparent)". The tests compare these names rather
// than the raw values so that a failure prints readable channel numbers.
std::string colourName(QRgb colour)
{
    return "(" + std::to_string(qRed(colour)) + ", " + std::to_string(qGreen(colour)) + ", "
        + std::to_string(qBlue(colour)) + (qAlpha(colour) == 255 ? ")" : ", transparent)");
}

// QImage loads a bitmap of any depth alike, so the depth is read from the file's own header.
int bitmapBitsPerPixel(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // Thirty bytes reach just far enough: 14 of file header, then the first 16 of the info header,
    // whose last two hold the bits per pixel. A shorter file, or one without the "BM" mark, gives
    // -1, which no expected depth equals.
    const QByteArray header = file.read(30);
    if (header.size() < 30 || !header.startsWith("BM"))
        return -1;
    // The depth is stored low byte first, so the bytes 24 and 0 give 24 | 0 << 8 = 24. The casts
    // to quint8 keep a byte of 128 or more from turning negative and setting all the high bits.
    return quint8(header[28]) | quint8(header[29]) << 8;
}

// Finds the smallest rectangle around the pixels that differ from ground. The mask shows the
// ground pixels as white, and a QBitmap leaves white unset, so the region is built from the
// others. An image of nothing but ground gives an empty region and so a null rectangle. The match
// is exact, alpha included. QBitmap is a pixmap, so a QGuiApplication must exist before the call.
QRect extentOf(const QImage &image, QRgb ground)
{
    return QRegion(QBitmap::fromImage(image.createMaskFromColor(ground, Qt::MaskInColor)))
        .boundingRect();
}

// Gathers the full QRgb values, so two pixels that differ in alpha alone count as two colours.
QSet<QRgb> coloursOf(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    }
    return colours;
}

} // namespace

TEST(Pictures, BitmapsHaveTheirSizesInTwentyFourBitColour)
{
    const struct {
        const char *name;
        QSize size;
    } bitmaps[] = {
        {"cabinet.bmp", {328, 216}},
        {"lever_up.bmp", {47, 127}},
        {"lever_down.bmp", {47, 127}},
        {"symbol_00.bmp", {55, 103}},
        {"symbol_04.bmp", {55, 103}},
        {"symbol_08.bmp", {55, 103}},
        {"symbol_12.bmp", {55, 103}},
        {"symbol_16.bmp", {55, 103}},
        {"symbol_20.bmp", {55, 103}},
        {"symbol_24.bmp", {55, 103}},
        {"symbol_28.bmp", {55, 103}},
        {"about.bmp", {289, 273}},
    };
    // The size is taken from the decoded image but the depth from the raw bytes, because picture()
    // turns the pixels into 32 bits whatever the file holds.
    for (const auto &bitmap : bitmaps) {
        SCOPED_TRACE(bitmap.name);
        EXPECT_EQ(picture(bitmap.name).size(), bitmap.size);
        EXPECT_EQ(bitmapBitsPerPixel(resource(bitmap.name)), 24);
    }
}

// Many points come in pairs on the two sides of an edge, which pins the edge to one pixel: at
// column 320 row 47 must be black and row 46 still ground. The window corners fix each window at
// 53 by 101 pixels, as 91 - 39 + 1 = 53 and 139 - 39 + 1 = 101. When a picture is redrawn, both
// points of a pair have to move together.
TEST(Pictures, CabinetAndLeversShowTheirColoursAtKeyPlaces)
{
    const struct {
        const char *name;
        int x;
        int y;
        QRgb colour;
        const char *what;
    } places[] = {
        {"cabinet.bmp", 320, 10, LightGrey, "ground right of the body"},
        {"cabinet.bmp", 0, 0, LightGrey, "rounded top left corner"},
        {"cabinet.bmp", 314, 215, LightGrey, "rounded bottom right corner"},
        {"cabinet.bmp", 20, 20, Blue, "body"},
        {"cabinet.bmp", 157, 180, Blue, "body below the windows"},
        {"cabinet.bmp", 0, 100, Black, "body's left outline"},
        {"cabinet.bmp", 100, 0, Black, "body's top outline"},
        {"cabinet.bmp", 100, 215, Black, "body's bottom outline"},
        {"cabinet.bmp", 314, 20, Black, "body's right outline"},
        {"cabinet.bmp", 320, 60, Blue, "lever mount"},
        {"cabinet.bmp", 327, 60, Black, "lever mount's right outline"},
        {"cabinet.bmp", 320, 47, Black, "lever mount's top outline"},
        {"cabinet.bmp", 320, 75, Black, "lever mount's bottom outline"},
        {"cabinet.bmp", 320, 46, LightGrey, "ground above the mount"},
        {"cabinet.bmp", 320, 76, LightGrey, "ground below the mount"},
        {"cabinet.bmp", 39, 39, White, "left window, top left"},
        {"cabinet.bmp", 91, 139, White, "left window, bottom right"},
        {"cabinet.bmp", 138, 39, White, "middle window, top left"},
        {"cabinet.bmp", 190, 139, White, "middle window, bottom right"},
        {"cabinet.bmp", 237, 39, White, "right window, top left"},
        {"cabinet.bmp", 289, 139, White, "right window, bottom right"},
        {"cabinet.bmp", 37, 80, DarkGrey, "left bevel, outer line"},
        {"cabinet.bmp", 38, 80, qRgb(7, 7, 7), "left bevel, inner line"},
        {"cabinet.bmp", 160, 37, DarkGrey, "top bevel, outer line"},
        {"cabinet.bmp", 160, 38, qRgb(7, 7, 7), "top bevel, inner line"},
        {"cabinet.bmp", 290, 80, qRgb(223, 223, 191), "right bevel"},
        {"cabinet.bmp", 260, 140, qRgb(223, 223, 191), "bottom bevel"},
        {"cabinet.bmp", 36, 80, Blue, "body left of the left window's bevel"},
        {"cabinet.bmp", 93, 80, Blue, "body right of the left window's bevel"},

        {"lever_up.bmp", 31, 14, Red, "knob's centre"},
        {"lever_up.bmp", 17, 14, Red, "knob's left edge"},
        {"lever_up.bmp", 46, 14, Red, "knob's right edge"},
        {"lever_up.bmp", 31, 0, Red, "knob's top"},
        {"lever_up.bmp", 0, 0, LightGrey, "ground"},
        {"lever_up.bmp", 26, 60, Brown, "stick's left edge"},
        {"lever_up.bmp", 37, 60, Brown, "stick's right edge"},
        {"lever_up.bmp", 25, 60, LightGrey, "ground left of the stick"},
        {"lever_up.bmp", 38, 60, LightGrey, "ground right of the stick"},
        {"lever_up.bmp", 0, 115, Brown, "arm's top left"},
        {"lever_up.bmp", 0, 126, Brown, "arm's bottom left"},
        {"lever_up.bmp", 0, 114, LightGrey, "ground above the arm"},
        {"lever_up.bmp", 26, 115, Brown, "inner corner of the bend"},
        {"lever_up.bmp", 37, 126, LightGrey, "rounded outer corner of the bend"},

        {"lever_down.bmp", 31, 111, Red, "knob's centre"},
        {"lever_down.bmp", 17, 111, Red, "knob's left edge"},
        {"lever_down.bmp", 46, 111, Red, "knob's right edge"},
        {"lever_down.bmp", 31, 126, Red, "knob's bottom"},
        {"lever_down.bmp", 0, 115, Brown, "arm's top left"},
        {"lever_down.bmp", 16, 126, Brown, "arm's bottom, left of the knob"},
        {"lever_down.bmp", 0, 114, LightGrey, "ground above the arm"},
    };
    for (const auto &place : places) {
        // Several places belong to the same picture, so the trace needs the description as well as
        // the file name to tell which one failed.
        SCOPED_TRACE(std::string(place.name) + ": " + place.what);
        EXPECT_EQ(colourName(picture(place.name).pixel(place.x, place.y)), colourName(place.colour));
    }
}

// The raised lever's knob reaches from its centre at row 14 up to row 0. The same 14 rows above
// the lowered knob's centre at row 111 lead to row 97, so rows 0 to 96 have to be bare ground.
// ASSERT_EQ ends the test at the first wrong pixel, which avoids thousands of messages when the
// whole picture is off.
TEST(Pictures, LeverDownShowsNothingAboveTheKnob)
{
    const QImage lever = picture("lever_down.bmp");
    for (int y = 0; y < 97; ++y) {
        for (int x = 0; x < lever.width(); ++x)
            ASSERT_EQ(colourName(lever.pixel(x, y)), colourName(LightGrey)) << x << ", " << y;
    }
}

TEST(Pictures, IconIsAnIndexedSlotMachineWithTransparencyAroundIt)
{
    // Loaded without picture(), because the conversion to ARGB32 would hide the indexed format and
    // the colour table that are checked next.
    const QImage icon(resource("icon.png"));
    // Has to be an ASSERT: the points and windows below are only inside the image if it is 32 by
    // 32.
    ASSERT_EQ(icon.size(), QSize(32, 32));
    EXPECT_EQ(icon.format(), QImage::Format_Indexed8);
    EXPECT_LE(icon.colorCount(), 256);

    const struct {
        int x;
        int y;
        QRgb colour;
        const char *what;
    } places[] = {
        {0, 0, qRgba(0, 0, 0, 0), "corner"},
        {31, 31, qRgba(0, 0, 0, 0), "corner"},
        {2, 15, qRgba(0, 0, 0, 0), "left of the body"},
        {28, 20, qRgba(0, 0, 0, 0), "below the lever"},
        {3, 15, Black, "body's left outline"},
        {14, 25, Black, "body's bottom outline"},
        {14, 22, Blue, "body below the windows"},
        {6, 18, DarkGrey, "left window"},
        {22, 18, DarkGrey, "right window"},
        {27, 11, Brown, "lever"},
        {28, 6, Red, "knob"},
    };
    for (const auto &place : places) {
        SCOPED_TRACE(place.what);
        const QRgb pixel = icon.pixel(place.x, place.y);
        // For a place that must be transparent only the alpha counts, since the colour stored
        // under it is never seen. For the other places colourName() also rejects partial
        // transparency, as such a pixel's name ends in "transparent)".
        if (qAlpha(place.colour) == 0) {
            EXPECT_EQ(qAlpha(pixel), 0);
        } else {
            EXPECT_EQ(colourName(pixel), colourName(place.colour));
        }
    }
    // Each of the three windows shows a green seven.
    for (const int left : {6, 12, 18}) {
        // Each window is 5 columns by 10 rows, so the three cover columns 6 to 10, 12 to 16 and 18
        // to 22, all in rows 10 to 19. One green pixel in a window is enough to pass.
        const QImage window = icon.copy(left, 10, 5, 10).convertToFormat(QImage::Format_ARGB32);
        EXPECT_TRUE(coloursOf(window).contains(Green)) << "window at " << left;
    }
}

TEST(Pictures, IcoFileHoldsTheSameIconInTwoHundredFiftySixColours)
{
    // Read from the source folder, not the resources, so the build has to define ORVELT_SOURCE_DIR
    // as a string literal and the sources must be present when the test runs.
    QFile file(QStringLiteral(ORVELT_SOURCE_DIR "/assets/orvelt.ico"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The directory entry of the one image, then that image's bitmap header.
    ASSERT_GT(bytes.size(), 6 + 16 + 40);
    // The six bytes of the file header end with the number of images, low byte first, so byte 4 is
    // 1 for a single image.
    EXPECT_EQ(quint8(bytes[4]), 1);
    // The depth is stated twice and both places must say 8 bits, which is 256 colours. Here it is
    // read from bytes 6 and 7 of the directory entry, which starts after the 6-byte file header.
    EXPECT_EQ(quint8(bytes[6 + 6]) | quint8(bytes[6 + 7]) << 8, 8);
    // Offset 22 is 6 + 16, the end of the single directory entry. This relies on the image data
    // following it directly; its bitmap header keeps the depth in bytes 14 and 15.
    EXPECT_EQ(quint8(bytes[22 + 14]) | quint8(bytes[22 + 15]) << 8, 8);

    // Both images go to the same format so that their pixels compare directly. If the ICO data
    // cannot be decoded the image is null, and the size check below ends the test before a pixel
    // is read.
    const QImage fromIco = QImage::fromData(bytes, "ICO").convertToFormat(QImage::Format_ARGB32);
    const QImage fromPng = QImage(resource("icon.png")).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(fromIco.size(), fromPng.size());
    for (int y = 0; y < fromPng.height(); ++y) {
        for (int x = 0; x < fromPng.width(); ++x) {
            const QRgb expected = fromPng.pixel(x, y);
            const QRgb actual = fromIco.pixel(x, y);
            // A pixel that is transparent in the PNG may have a different hidden colour in the
            // ICO, so there only the alpha is compared.
            if (qAlpha(expected) == 0) {
                EXPECT_EQ(qAlpha(actual), 0) << x << ", " << y;
            } else {
                EXPECT_EQ(colourName(actual), colourName(expected)) << x << ", " << y;
            }
        }
    }
}

namespace {

// One row for each symbol picture, shared by the two SymbolPictures tests: the first uses the
// extent, the second the colours.
const struct SymbolCase {
    const char *name;
    // QRect built from two points counts both corners as inside: (8, 24) to (43, 76) is 36 by 53
    // pixels.
    QRect extent;
    std::vector<QRgb> colours;  // each must appear
} Symbols[] = {
    {"symbol_00.bmp", QRect(QPoint(8, 24), QPoint(43, 76)), {Green}},
    {"symbol_04.bmp", QRect(QPoint(3, 28), QPoint(52, 67)), {White, Black, Red, Brown, qRgb(0, 128, 0)}},
    {"symbol_08.bmp", QRect(QPoint(2, 25), QPoint(52, 75)), {qRgb(208, 255, 255), Black}},
    {"symbol_12.bmp", QRect(QPoint(3, 23), QPoint(52, 89)), {Black, White, Brown, qRgb(164, 82, 0)}},
    {"symbol_16.bmp", QRect(QPoint(1, 19), QPoint(48, 75)),
     {qRgb(255, 255, 0), qRgb(227, 227, 0), qRgb(215, 215, 0)}},
    {"symbol_20.bmp", QRect(QPoint(8, 28), QPoint(46, 75)),
     {Black, White, qRgb(0, 128, 128), Blue, qRgb(235, 235, 235), Red, Green}},
    {"symbol_24.bmp", QRect(QPoint(5, 1), QPoint(48, 101)),
     {LightGrey, Black, White, qRgb(255, 255, 128)}},
    {"symbol_28.bmp", QRect(QPoint(4, 27), QPoint(47, 67)), {Red, qRgb(17, 238, 22), White}},
};

} // namespace

TEST(SymbolPictures, EachSymbolFillsExactlyItsExtentOnTheGround)
{
    for (const SymbolCase &symbol : Symbols) {
        SCOPED_TRACE(symbol.name);
        const QImage image = picture(symbol.name);
        EXPECT_EQ(extentOf(image, DarkGrey), symbol.extent);
        // The tallest extent in the table, symbol_24's, runs from row 1 to row 101, so the first
        // and last rows must be plain ground in all the pictures.
        for (const int row : {0, 102}) {
            for (int x = 0; x < image.width(); ++x)
                ASSERT_EQ(image.pixel(x, row), DarkGrey) << "row " << row << ", column " << x;
        }
    }
}

TEST(SymbolPictures, EachSymbolIsDrawnInTheColoursOfItsSubject)
{
    for (const SymbolCase &symbol : Symbols) {
        SCOPED_TRACE(symbol.name);
        // The listed colours only have to be present; a picture may hold others. Just the seven is
        // held to an exact set, after the loop.
        const QSet<QRgb> colours = coloursOf(picture(symbol.name));
        for (const QRgb colour : symbol.colours)
            EXPECT_TRUE(colours.contains(colour)) << "lacks " << colourName(colour);
    }
    // The seven is one flat colour: antialiasing would add blends of green and grey.
    EXPECT_EQ(coloursOf(picture("symbol_00.bmp")), QSet<QRgb>({DarkGrey, Green}));
}

namespace {

// The rows that each part of the about picture may ink, both ends included.
constexpr std::pair<int, int> AboutBands[] = {
    {4, 30}, {48, 63}, {79, 142}, {162, 198}, {213, 224}, {254, 268}};

// Ink is any pixel that is not exactly LightGrey, so even a faint blend counts. The scan stops at
// the first one found.
bool rowHasInk(const QImage &image, int y)
{
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixel(x, y) != LightGrey)
            return true;
    }
    return false;
}

} // namespace

// The row checks below take LightGrey as the ground, which holds only as long as this exact set of
// two colours does.
TEST(AboutPicture, IsBlueTextOnGreyInExactlyTwoColours)
{
    const QImage about = picture("about.bmp");
    EXPECT_EQ(about.size(), QSize(289, 273));
    EXPECT_EQ(coloursOf(about), QSet<QRgb>({Blue, LightGrey}));
}

// Works from both sides: each band must hold enough ink, and each row outside the bands must hold
// none. The first half alone would miss a part that spills over its band, the second alone would
// accept an empty picture.
TEST(AboutPicture, EachPartInksOnlyItsOwnRows)
{
    const QImage about = picture("about.bmp");
    for (const auto &[top, bottom] : AboutBands) {
        // Counts rows with ink, not pixels. The band 4 to 30 has 27 rows, and 27 / 2 rounds down,
        // so at least 13 of them must hold ink.
        int inked = 0;
        for (int y = top; y <= bottom; ++y)
            inked += rowHasInk(about, y) ? 1 : 0;
        // Text fills most of its band; a part that slipped out would leave it nearly empty.
        EXPECT_GE(inked, (bottom - top + 1) / 2) << "rows " << top << " to " << bottom;
    }
    for (int y = 0; y < about.height(); ++y) {
        // Both ends belong to a band: row 30 lies in the first one, while rows 31 to 47 lie in
        // none and must be bare.
        const bool inBand = std::any_of(std::begin(AboutBands), std::end(AboutBands),
            [y](const auto &band) { return y >= band.first && y <= band.second; });
        if (!inBand) {
            EXPECT_FALSE(rowHasInk(about, y)) << "row " << y;
        }
    }
}

TEST(AboutPicture, LeavesTheCornerUnderTheIconBlank)
{
    const QImage about = picture("about.bmp");
    // The corner is 33 by 37 pixels and ends at column 288, the last of the picture's 289. A null
    // extent means that no pixel of the cut-out differs from the ground.
    EXPECT_TRUE(extentOf(about.copy(QRect(QPoint(256, 40), QPoint(288, 76))), LightGrey).isNull());
}
