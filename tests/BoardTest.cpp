/*
 * Checks the high-score board against the score file, the table in SharedScores::boardScores and
 * the cells on screen, which have to agree after a load or a reset. Some tests build a
 * HighScoreBoard and call load() themselves; the others open it from the running game by its
 * shortcut, and their callback closes it again through OK. The score file has to be in place
 * before either way of opening. SharedScores::startScores belongs to the game, and the board must
 * leave it as it is.
 */
#include "BoardFixture.h"

#include "platform/Colour.h"
#include "platform/Fonts.h"
#include "scorefile/ScoreFile.h"
#include "scorefile/SharedScores.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Thirty fields on one CRLF-ended line, stored by column and not by row: ten bare scores, then ten
// quoted names, then ten quoted dates. An empty text is still written as a pair of quotes, so the
// field count stays at thirty.
const QByteArray EmptyFileBytes = "0,0,0,0,0,0,0,0,0,0,"
                                  "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
                                  "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";

// Gives rows that all differ, with falling scores: row 1 holds 900 and "player 1", row 10 holds 0
// and "player 10". Row 10 therefore differs from an empty row by its texts alone.
ScoreTable sampleTable()
{
    ScoreTable table;
    for (int row = 1; row <= ScoreTableRows; ++row)
        table.setRow(row, {1000 - 100 * row, u"player %1"_s.arg(row), u"2026/01/%1"_s.arg(row)});
    return table;
}

class BoardTest : public BoardGameTest
{
protected:
    // Opens the board by its menu shortcut; `inside` runs while it is open and closes it.
    void openFromMenu(std::function<void(HighScoreBoard &board)> inside)
    {
        // The watcher must be in place before the key press, because the checks right after
        // press() expect the callback to have run once and the modal window to be gone.
        const WhenOpen<HighScoreBoard> opened(std::move(inside));
        press(Qt::CTRL | Qt::Key_H);
        EXPECT_EQ(opened.times(), 1);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        backToMainWindow();
    }
};

} // namespace

TEST_F(BoardTest, LoadShowsTheFileAsItStandsAtEachOpeningWithExtremeScoresWhole)
{
    // Row 1's name is 山田太郎 in CP932 bytes. The comma and the trailing space in row 2 are inside
    // quotes and must survive, and dates are plain text, so "x" is taken as it stands.
    folder.writeScoreFile("2147483647,500,0,0,0,0,0,0,0,-2147483648,"
                          "\"\x8E\x52\x93\x63\x91\xBE\x98\x59\",\"a, b \",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"last\","
                          "\"2026/12/21\",\"1/2/26\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"x\"\r\n");
    ScoreTable expected;
    expected.setRow(1, {2147483647, u"山田太郎"_s, u"2026/12/21"_s});
    expected.setRow(2, {500, u"a, b "_s, u"1/2/26"_s});
    // 2147483648 does not fit a 32-bit int, so the lowest score is written as -2147483647 - 1 to
    // stay an int throughout.
    expected.setRow(10, {-2147483647 - 1, u"last"_s, u"x"_s});

    {
        HighScoreBoard board;
        board.load();
        EXPECT_EQ(SharedScores::boardScores, expected);
        expectBoardShows(board, expected);
        EXPECT_EQ(board.scoreCells[0].caption(), u"2147483647"_s);
        EXPECT_EQ(board.scoreCells[9].caption(), u"-2147483648"_s);
        for (const Label *cell : {&board.scoreCells[0], &board.scoreCells[9]}) {
            EXPECT_LE(QFontMetrics(cell->font()).horizontalAdvance(cell->caption()), cell->geometry().width())
                << "every digit fits its cell";
        }
    }
    EXPECT_EQ(SharedScores::startScores, ScoreTable::empty()) << "the board leaves the game's table alone";

    folder.writeScoreFile(EmptyFileBytes);
    HighScoreBoard again;
    again.load();
    expectBoardShows(again, ScoreTable::empty());
}

TEST_F(BoardTest, TextsCellsAndButtonsStandAtTheirPlacesOnYellowAndNothingOverlaps)
{
    HighScoreBoard board;
    board.load();
    EXPECT_EQ(board.windowTitle(), u"High Score"_s);
    EXPECT_EQ(board.size(), QSize(440, 301));
    EXPECT_EQ(board.kind(), Form::Kind::OwnedDialog);

    // headings is not in reading order: index 0 is the score header, 1 to 10 are the row numbers,
    // 11 to 13 the other headers, and 13 stands leftmost at x 8.
    const QStringList captions{u"Score"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s,
                               u"8"_s, u"9"_s, u"10"_s, u"Name"_s, u"Date"_s, u"順位"_s};
    for (int index = 0; index < int(board.headings.size()); ++index) {
        SCOPED_TRACE(index);
        const Label &text = board.headings[index];
        const bool header = index == 0 || index > ScoreTableRows;
        EXPECT_EQ(text.caption(), captions[index]);
        EXPECT_EQ(text.font(), Fonts::font(Fonts::Gothic, 12, true));
        EXPECT_EQ(text.foreColour(), header ? Colours::Blue : Colours::Red);
        EXPECT_EQ(text.alignment(), header ? Label::Alignment::Left : Label::Alignment::Right);
    }
    EXPECT_EQ(board.headings[13].geometry(), QRect(8, 8, 57, 17));
    EXPECT_EQ(board.headings[0].geometry(), QRect(104, 8, 57, 17));
    EXPECT_EQ(board.headings[11].geometry(), QRect(264, 8, 41, 17));
    EXPECT_EQ(board.headings[12].geometry(), QRect(376, 8, 41, 17));
    EXPECT_EQ(board.headings[1].geometry(), QRect(8, 32, 25, 17));
    EXPECT_EQ(board.headings[10].geometry(), QRect(8, 248, 25, 17));

    for (int row = 0; row < ScoreTableRows; ++row) {
        SCOPED_TRACE(row + 1);
        // Rows are 24 pixels apart and 17 high: row 0 starts at 32 and row 9 at 32 + 216 = 248,
        // level with the row number in headings[10].
        const int top = 32 + 24 * row;
        EXPECT_EQ(board.scoreCells[row].geometry(), QRect(56, top, 153, 17));
        EXPECT_EQ(board.nameCells[row].geometry(), QRect(224, top, 113, 17));
        EXPECT_EQ(board.dateCells[row].geometry(), QRect(352, top, 81, 17));
        EXPECT_EQ(board.scoreCells[row].font(), Fonts::font(Fonts::PGothic, 9, true));
        EXPECT_EQ(board.nameCells[row].font(), Fonts::windowDefault());
        EXPECT_EQ(board.dateCells[row].font(), Fonts::windowDefault());
        EXPECT_EQ(board.scoreCells[row].alignment(), Label::Alignment::Right);
        EXPECT_EQ(board.nameCells[row].alignment(), Label::Alignment::Right);
        EXPECT_EQ(board.dateCells[row].alignment(), Label::Alignment::Left);
        for (const Label *cell : {&board.scoreCells[row], &board.nameCells[row], &board.dateCells[row]}) {
            EXPECT_EQ(cell->foreColour(), Colours::Red);
            EXPECT_EQ(cell->sizing(), Label::Sizing::Fixed);
        }
    }

    EXPECT_EQ(board.okButton->text(), u"OK"_s);
    EXPECT_EQ(board.okButton->geometry(), QRect(352, 272, 81, 25));
    EXPECT_EQ(board.resetButton->text(), u"リセット"_s);
    EXPECT_EQ(board.resetButton->geometry(), QRect(8, 272, 81, 25));
    EXPECT_EQ(board.defaultButton(), board.okButton);

    std::vector<QRect> places{board.okButton->geometry(), board.resetButton->geometry()};
    for (const Control *control : board.zOrder()) {
        const auto *label = qobject_cast<const Label *>(control);
        ASSERT_NE(label, nullptr);
        EXPECT_FALSE(label->backColour().has_value()) << "every label stands on the yellow";
        places.push_back(control->geometry());
    }
    // Two buttons, 14 headings and 3 cells in each of 10 rows make 46 places.
    EXPECT_EQ(places.size(), 2u + 14u + 30u);
    for (std::size_t i = 0; i < places.size(); ++i) {
        for (std::size_t j = i + 1; j < places.size(); ++j)
            EXPECT_FALSE(places[i].intersects(places[j])) << i << " and " << j;
    }
    // No place checked above starts left of x 8, so this pixel shows the form's own background.
    EXPECT_EQ(board.grab().toImage().pixel(2, 2), Colours::Yellow);
}

TEST_F(BoardTest, ALongNameOrDateShowsItsStartCutAtTheEdgeOfItsCell)
{
    ScoreTable table;
    table.setRow(1, {10, u"あいうえおかきくけこさしすせそ"_s, u"2026/12/21 long date"_s});
    table.setRow(2, {5, u"Hanako"_s, {}});
    writeScoreFile(table);
    HighScoreBoard board;
    board.load();
    const QImage shown = board.grab().toImage();

    const QRect cell = board.nameCells[0].geometry();
    // Counts the pixels that are not exactly Yellow, so faint edges of smoothed glyphs count too
    // and 0 means the area is untouched.
    const auto redIn = [&](const QRect &area) {
        int red = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                red += shown.pixel(x, y) != Colours::Yellow;
        }
        return red;
    };
    EXPECT_GT(redIn(cell), 0);
    // The yellow either side of the cell and below it, up to the next row.
    EXPECT_EQ(redIn(QRect(QPoint(board.scoreCells[0].geometry().right() + 1, cell.top()),
                          QPoint(cell.left() - 1, cell.bottom()))), 0);
    // The name cell ends at 224 + 113 - 1 = 336 and the date cell begins at 352, so this strip is
    // x 337 to 351.
    EXPECT_EQ(redIn(QRect(QPoint(cell.right() + 1, cell.top()),
                          QPoint(board.dateCells[0].geometry().left() - 1, cell.bottom()))), 0);
    const QRect date = board.dateCells[0].geometry();
    EXPECT_EQ(redIn(QRect(QPoint(date.right() + 1, date.top()), QPoint(board.width() - 1, date.bottom()))), 0);
    EXPECT_EQ(redIn(QRect(QPoint(cell.left(), cell.bottom() + 1),
                          QPoint(date.right(), board.nameCells[1].geometry().top() - 1))), 0);
    EXPECT_EQ(board.nameCells[0].caption(), table.names[0]) << "the caption keeps the whole name";
    // Alignment follows the text: the name too long for its cell turns to Left, while the short
    // one in row 2 keeps Right.
    EXPECT_EQ(board.nameCells[0].alignment(), Label::Alignment::Left) << "the name shows its start";
    EXPECT_EQ(board.nameCells[1].alignment(), Label::Alignment::Right);
}

TEST_F(BoardTest, ResetEmptiesTheFileAndTheCellsAtOnceAndTheBoardStaysOpen)
{
    restartWith(sampleTable());
    openFromMenu([&](HighScoreBoard &board) {
        expectBoardShows(board, sampleTable());
        // The first round resets a filled table, the second an already empty one; both must leave
        // the same file, shared table and cells.
        for (int press = 0; press < 2; ++press) {
            QTest::mouseClick(board.resetButton, Qt::LeftButton);
            EXPECT_EQ(folder.scoreFileBytes(), EmptyFileBytes);
            EXPECT_EQ(SharedScores::boardScores, ScoreTable::empty());
            expectBoardShows(board, ScoreTable::empty());
            EXPECT_EQ(board.headings[1].caption(), u"1"_s);
            EXPECT_EQ(board.headings[0].caption(), u"Score"_s);
            EXPECT_TRUE(board.isVisible());
        }
        board.okButton->click();
    });
    EXPECT_EQ(SharedScores::startScores, sampleTable()) << "the game keeps the table it began with";

    // startScores still holds the sample rows here, so an empty board shows that opening it does
    // not draw on the game's table.
    openFromMenu([&](HighScoreBoard &board) {
        expectBoardShows(board, ScoreTable::empty());
        board.okButton->click();
    });
}

TEST_F(BoardTest, EnterClosesTheBoardOpenedDuringASpinWithoutAResetAndTheSpinGoesOn)
{
    restartWith(sampleTable());
    const QByteArray before = folder.scoreFileBytes();
    press(Qt::CTRL | Qt::Key_S);
    form->middleReelTimer.fire();

    openFromMenu([&](HighScoreBoard &board) {
        EXPECT_EQ(QApplication::focusWidget(), board.okButton);
        pressInWindow(board, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), board.resetButton) << "Reset comes after OK";
        pressInWindow(board, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), board.okButton);

        pressInWindow(board, Qt::Key_Escape);
        board.close();
        EXPECT_TRUE(board.isVisible()) << "only OK closes the board";

        const int frame = frameOf(form->middleReel);
        form->middleReelTimer.fire();
        EXPECT_NE(frameOf(form->middleReel), frame) << "the reels turn behind the board";

        // Return has to act on OK; had it reached Reset, the file bytes compared below would have
        // changed.
        pressInWindow(board, Qt::Key_Return);
        EXPECT_FALSE(board.isVisible());
    });
    EXPECT_EQ(folder.scoreFileBytes(), before);

    // Frames 0, 4 and 8 are three different symbols, so nothing is paid and the money stays at 14,
    // the 15 at the start less 1 for the spin.
    stopReelOn(form->leftReel, form->leftReelTimer, 0);
    stopReelOn(form->middleReel, form->middleReelTimer, 4);
    stopReelOn(form->rightReel, form->rightReelTimer, 8);
    EXPECT_TRUE(form->startAction->isEnabled());
    EXPECT_EQ(money(), u"14"_s);
}
