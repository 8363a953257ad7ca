/*
 * Lays out the pay table at fixed places and fills it from the payout rules. The payouts are
 * sorted at compile time, and the constructor pairs each with the layout entry of the same index.
 * It makes the captions, pictures and grid lines, then hands them over in one stacking order, and
 * adds the button that unloads the dialog.
 */
#include "PayTableDialog.h"

#include "game/ReelRules.h"
#include "platform/Colour.h"
#include "platform/Fonts.h"
#include "platform/ImageControl.h"
#include "platform/Label.h"
#include "platform/LineControl.h"

#include <QPushButton>
#include <QStringView>

#include <algorithm>

namespace {
constexpr QSize ClientTwips{7275, 4020};

// The symbols from the left: the payouts in falling order of points.
constexpr std::array<Payout, PayTableDialog::ColumnCount> Columns = [] {
    // Sorts a copy, because PayoutTable itself must stay in strip order. The points all differ, so
    // the result is fixed: 100, 50, 45, 40, 35, 30, 25, 5, which puts frame 0 first, then frame
    // 20, and frame 12 last.
    std::array<Payout, PayTableDialog::ColumnCount> columns = PayoutTable;
    std::ranges::sort(columns, std::ranges::greater{}, &Payout::points);
    return columns;
}();

// The places of one column, in twips. An entry belongs to the payout of the same index in Columns,
// so the first has the widest points cell, for "+100".
struct ColumnPlaces
{
    int imageLeft;
    TwipsRect points;
    TwipsRect money;
};

constexpr int ImageTop = 240;
// At 15 twips to the pixel the picture is 55 by 103 pixels, the size of a strip frame.
constexpr int ImageWidth = 825;
constexpr int ImageHeight = 1545;

// Each text sits roughly centred in its cell, so the places follow no single rule.
constexpr std::array<ColumnPlaces, PayTableDialog::ColumnCount> ColumnLayout{{
    {480, {600, 2160, 615, 255}, {720, 2880, 495, 255}},
    {1320, {1560, 2160, 495, 255}, {1680, 2880, 255, 255}},
    {2160, {2400, 2160, 495, 255}, {2520, 2880, 255, 255}},
    {3000, {3240, 2160, 495, 255}, {3360, 2880, 255, 255}},
    {3840, {4080, 2160, 495, 255}, {4200, 2880, 255, 255}},
    {4680, {4920, 2160, 495, 255}, {5040, 2880, 255, 255}},
    {5520, {5760, 2160, 495, 255}, {5880, 2880, 255, 255}},
    {6360, {6720, 2160, 255, 255}, {6720, 2880, 375, 255}},
}};

struct RowTitle
{
    QStringView caption;
    TwipsRect place;
};

// One character wide, so the two-character titles stand one character above the other.
constexpr std::array<RowTitle, PayTableDialog::RowTitleCount> RowTitles{{
    {u"絵", {165, 840, 255, 255}},
    {u"点数", {165, 2040, 255, 495}},
    {u"金額", {165, 2820, 255, 495}},
}};

constexpr int GridLeft = 120;
constexpr int GridTop = 120;
constexpr int GridRight = 7200;
constexpr int GridBottom = 3480;
// Each row line runs across at its height, each column line down at its x.
constexpr std::array<int, 4> RowLineY{1860, 2640, 3480, 120};
// The line at 465 parts the row titles from the symbols; 120 and 7200 are the outer sides. A
// picture starts 15 twips right of its line: the first runs from 480 to 1305, where the next line
// stands.
constexpr std::array<int, 10> ColumnLineX{465, 120, 7200, 1305, 2145, 2985, 3825, 4665, 5505, 6345};

// Zero gets a plus as well: the hammer's money reads "+0".
QString withSign(int amount)
{
    return QLatin1Char('+') + QString::number(amount);
}
} // namespace

PayTableDialog::PayTableDialog(const StripFrame &stripFrame)
    : Form(Kind::Dialog, QStringLiteral("点数配分"), ClientTwips)
{
    const auto makeText = [this](const TwipsRect &place, const QString &caption) {
        auto *label = new Label(*this, place, caption);
        label->setFont(Fonts::font(Fonts::Gothic, 12, true));
        label->setForeColour(Colours::Red);
        return label;
    };

    for (int title = 0; title < RowTitleCount; ++title)
        payoutTexts[title] = makeText(RowTitles[title].place, RowTitles[title].caption.toString());
    for (int column = 0; column < ColumnCount; ++column) {
        const Payout &payout = Columns[column];
        const ColumnPlaces &places = ColumnLayout[column];
        const TwipsRect picturePlace{places.imageLeft, ImageTop, ImageWidth, ImageHeight};
        symbolPictures[column] = new ImageControl(*this, picturePlace);
        symbolPictures[column]->setPicture(&stripFrame(payout.symbolFrame));
        // Points fill indexes 3 to 10 and money 11 to 18, the order pointsText and moneyText count
        // on. Column 1, the computer, puts "+50" at 4 and "+5" at 12.
        payoutTexts[RowTitleCount + column] = makeText(places.points, withSign(payout.points));
        payoutTexts[RowTitleCount + ColumnCount + column] = makeText(places.money, withSign(payout.money));
    }
    for (std::size_t i = 0; i < rowLines.size(); ++i)
        rowLines[i] = new LineControl(*this, GridLeft, RowLineY[i], GridRight, RowLineY[i]);
    for (std::size_t i = 0; i < columnLines.size(); ++i)
        columnLines[i] = new LineControl(*this, ColumnLineX[i], GridTop, ColumnLineX[i], GridBottom);

    // Nothing overlaps, so the order only has to hold every control.
    std::vector<Control *> order(payoutTexts.begin(), payoutTexts.end());
    order.insert(order.end(), symbolPictures.begin(), symbolPictures.end());
    order.insert(order.end(), rowLines.begin(), rowLines.end());
    order.insert(order.end(), columnLines.begin(), columnLines.end());
    setZOrder(std::move(order));

    okButton = addButton(QStringLiteral("OK"), {6000, 3600, 1215, 375});
    setDefaultButton(okButton);
    okButton->setFocus();
    connect(okButton, &QPushButton::clicked, this, &Form::unload);
}
