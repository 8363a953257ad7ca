/*
 * Drives the game from tests through its score file, its counters and key events. restartWith()
 * writes the table before startGame(), endGameWith() plays a last spin, and the free functions
 * compare the board and read the file back.
 */
#include "BoardFixture.h"

#include "scorefile/ScoreFile.h"

#include <QTest>

void pressInWindow(QWidget &window, QKeyCombination keys)
{
    // The window needs its native handle by now: windowHandle() is null before that.
    QTest::keyClick(window.windowHandle(), keys.key(), keys.keyboardModifiers());
}

void expectBoardShows(const HighScoreBoard &board, const ScoreTable &table)
{
    for (int row = 0; row < ScoreTableRows; ++row) {
        SCOPED_TRACE(testing::Message() << "row " << row + 1);
        EXPECT_EQ(board.scoreCells[row].caption(), QString::number(table.scores[row]));
        EXPECT_EQ(board.nameCells[row].caption(), table.names[row]);
        EXPECT_EQ(board.dateCells[row].caption(), table.dates[row]);
    }
}

ScoreTable scoreFileTable()
{
    ScoreTable table;
    readScoreFile(table);
    return table;
}

void BoardGameTest::restartWith(const ScoreTable &table)
{
    form.reset();
    writeScoreFile(table);
    startGame();
}

void BoardGameTest::backToMainWindow()
{
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
}

void BoardGameTest::endGameWith(qint32 points)
{
    // A failed ASSERT_TRUE leaves only this function; the calling test runs on unless it checks
    // for the failure.
    ASSERT_TRUE(form->startAction->isEnabled());
    form->pointsCounter.setCaption(QString::number(points));
    form->moneyCounter.setCaption(QStringLiteral("1"));
    press(Qt::CTRL | Qt::Key_S);
    stopReelOn(form->leftReel, form->leftReelTimer, 0);
    stopReelOn(form->middleReel, form->middleReelTimer, 4);
    stopReelOn(form->rightReel, form->rightReelTimer, 8);
}
