#include "HighScoreBoard.h"

#include "platform/Colour.h"
#include "platform/Fonts.h"
#include "scorefile/ScoreFile.h"
#include "scorefile/SharedScores.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QStringView>

#include <utility>

namespace {
constexpr QSize ClientTwips{6600, 4515};

constexpr int rowTop(int row)
{
    return 480 + 360 * (row - 1);
}

constexpr int TextHeight = 255;

struct FixedText
{
    QStringView caption;
    TwipsRect place;
    Label::Alignment alignment;
    QRgb colour;
};

constexpr Label::Alignment Left = Label::Alignment::Left;
constexpr Label::Alignment Right = Label::Alignment::Right;

// Indexed as the headings: the headers in blue, the rank numbers in red, lined up at their last digit.
constexpr std::array<FixedText, 14> HeadingLayout{{
    {u"Score", {1560, 120, 855, TextHeight}, Left, Colours::Blue},
    {u"1", {120, rowTop(1), 375, TextHeight}, Right, Colours::Red},
    {u"2", {120, rowTop(2), 375, TextHeight}, Right, Colours::Red},
    {u"3", {120, rowTop(3), 375, TextHeight}, Right, Colours::Red},
    {u"4", {120, rowTop(4), 375, TextHeight}, Right, Colours::Red},
    {u"5", {120, rowTop(5), 375, TextHeight}, Right, Colours::Red},
    {u"6", {120, rowTop(6), 375, TextHeight}, Right, Colours::Red},
    {u"7", {120, rowTop(7), 375, TextHeight}, Right, Colours::Red},
    {u"8", {120, rowTop(8), 375, TextHeight}, Right, Colours::Red},
    {u"9", {120, rowTop(9), 375, TextHeight}, Right, Colours::Red},
    {u"10", {120, rowTop(10), 375, TextHeight}, Right, Colours::Red},
    {u"Name", {3960, 120, 615, TextHeight}, Left, Colours::Blue},
    {u"Date", {5640, 120, 615, TextHeight}, Left, Colours::Blue},
    {u"順位", {120, 120, 855, TextHeight}, Left, Colours::Blue},
}};

struct CellColumn
{
    int left;
    int width;
    Label::Alignment alignment;
};

constexpr CellColumn ScoreColumn{840, 2295, Right};
constexpr CellColumn NameColumn{3360, 1695, Right};
constexpr CellColumn DateColumn{5280, 1215, Left};

// Labels are built in place, as they can be neither copied nor moved.
// Aligned right, a name too wide for its cell would lose its start; it keeps the start
// instead and is cut at the right edge.
void showName(Label &cell, const QString &name)
{
    const bool fits = QFontMetrics(cell.font()).horizontalAdvance(name) <= cell.geometry().width();
    cell.setAlignment(fits ? NameColumn.alignment : Label::Alignment::Left);
    cell.setCaption(name);
}

template <std::size_t Count, typename Make>
std::array<Label, Count> makeLabels(Make make)
{
    return [&]<std::size_t... Index>(std::index_sequence<Index...>) {
        return std::array<Label, Count>{make(int(Index))...};
    }(std::make_index_sequence<Count>{});
}

// Row cells keep their size whatever they hold and have no caption until filled.
std::array<Label, ScoreTableRows> makeCells(Form &form, const CellColumn &column)
{
    return makeLabels<ScoreTableRows>([&](int index) {
        return Label(form, {column.left, rowTop(index + 1), column.width, TextHeight});
    });
}

void setUpCells(std::array<Label, ScoreTableRows> &cells, const CellColumn &column)
{
    for (Label &cell : cells) {
        cell.setAlignment(column.alignment);
        cell.setForeColour(Colours::Red);
    }
}
} // namespace

HighScoreBoard::HighScoreBoard()
    : Form(Kind::OwnedDialog, QStringLiteral("High Score"), ClientTwips),
      headings(makeLabels<HeadingLayout.size()>([this](int index) {
          return Label(*this, HeadingLayout[index].place, HeadingLayout[index].caption.toString());
      })),
      scoreCells(makeCells(*this, ScoreColumn)),
      nameCells(makeCells(*this, NameColumn)),
      dateCells(makeCells(*this, DateColumn)),
      okButton(addButton(QStringLiteral("OK"), {5280, 4080, 1215, 375})),
      resetButton(addButton(QStringLiteral("リセット"), {120, 4080, 1215, 375}))
{
    setBackColour(Colours::Yellow);
    for (std::size_t index = 0; index < headings.size(); ++index) {
        headings[index].setFont(Fonts::font(Fonts::Gothic, 12, true));
        headings[index].setAlignment(HeadingLayout[index].alignment);
        headings[index].setForeColour(HeadingLayout[index].colour);
    }
    setUpCells(scoreCells, ScoreColumn);
    setUpCells(nameCells, NameColumn);
    setUpCells(dateCells, DateColumn);
    // The name and date cells keep the window's default font.
    for (Label &cell : scoreCells)
        cell.setFont(Fonts::font(Fonts::PGothic, 9, true));

    // Nothing overlaps, so the order only has to hold every label.
    std::vector<Control *> order;
    for (Label &text : headings)
        order.push_back(&text);
    for (auto *cells : {&scoreCells, &nameCells, &dateCells}) {
        for (Label &cell : *cells)
            order.push_back(&cell);
    }
    setZOrder(std::move(order));

    setDefaultButton(okButton);
    setTabOrder(okButton, resetButton);
    okButton->setFocus();

    connect(okButton, &QPushButton::clicked, this, &Form::unload);
    connect(resetButton, &QPushButton::clicked, this, &HighScoreBoard::reset);
}

void HighScoreBoard::load()
{
    readScoreFile(SharedScores::boardScores);
    fillCells();
}

void HighScoreBoard::fillCells()
{
    for (int row = 0; row < ScoreTableRows; ++row) {
        scoreCells[row].setCaption(QString::number(SharedScores::boardScores.scores[row]));
        showName(nameCells[row], SharedScores::boardScores.names[row]);
        dateCells[row].setCaption(SharedScores::boardScores.dates[row]);
    }
}

// No question asked; the table is read back from the file just written, as the board
// always shows what the file holds.
void HighScoreBoard::reset()
{
    writeScoreFile(ScoreTable::empty());
    readScoreFile(SharedScores::boardScores);
    fillCells();
}
