/*
 * Puts the game into a wanted state and checks what the board shows. A table reaches the program
 * through the score file, and a finished game is reached by setting the captions and playing one
 * real spin. The game helpers rely on the form that the fixture holds.
 */
#include "BoardFixture.h"

#include "scorefile/ScoreFile.h"

#include <QTest>

void pressInWindow(QWidget &window, QKeyCombination keys)
{
    QTest::keyClick(window.windowHandle(), keys.key(), keys.keyboardModifiers());
}

void expectBoardShows(const Form4 &board, const ScoreTable &table)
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
    ReadScoreFile(table);
    return table;
}

void BoardGameTest::restartWith(const ScoreTable &table)
{
    // The old window goes first, and the file is written before the start, because starting reads
    // it.
    form.reset();
    WriteScoreFile(table);
    startGame();
}

void BoardGameTest::backToMainWindow()
{
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
}

void BoardGameTest::endGameWith(qint32 points)
{
    ASSERT_TRUE(form->スタート->isEnabled());
    form->label1.setCaption(QString::number(points));
    form->label6.setCaption(QStringLiteral("1"));
    press(Qt::CTRL | Qt::Key_S);
    // Frames 0, 4 and 8 are three different symbols, so nothing is won back and the money ends at
    // 0.
    stopReelOn(form->image4, form->timer2, 0);
    stopReelOn(form->image6, form->timer1, 4);
    stopReelOn(form->image7, form->timer3, 8);
}
