#pragma once

#include "GameFixture.h"
#include "board/HighScoreBoard.h"
#include "scorefile/ScoreTable.h"

#include <QAction>
#include <QApplication>

#include <gtest/gtest.h>

#include <functional>

// Keys as the window system delivers them: to the focused control of the active window.
void pressInWindow(QWidget &window, QKeyCombination keys);

// Each cell of the board against the table: scores as plain decimal text.
void expectBoardShows(const HighScoreBoard &board, const ScoreTable &table);

ScoreTable scoreFileTable();

// The main window over a score file of the test's choosing, with the board and the name
// entry driven from inside their modal loops.
class BoardGameTest : public GameTest
{
protected:
    // Starts the program again over a score file holding this table.
    void restartWith(const ScoreTable &table);
    // Offscreen no window manager gives the focus back when a dialog closes.
    void backToMainWindow();
    // Ends the game with these points: the last unit of money goes on a spin that pays nothing.
    void endGameWith(qint32 points);
};
