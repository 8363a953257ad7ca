#pragma once

#include "platform/Form.h"
#include "platform/Label.h"
#include "scorefile/ScoreTable.h"

#include <array>

class QPushButton;

// The high-score board: rank, score, name and date of each of the ten rows, as the
// score file holds them when the board opens, and a reset that empties the table.
class HighScoreBoard : public Form
{
    Q_OBJECT

public:
    HighScoreBoard();

    // Reads the score file; run before the board is shown.
    void load();

    // "Score", the rank numbers 1 to 10, "Name", "Date", "順位".
    std::array<Label, 14> headings;
    // The cells of rows 1 to 10.
    std::array<Label, ScoreTableRows> scoreCells;
    std::array<Label, ScoreTableRows> nameCells;
    std::array<Label, ScoreTableRows> dateCells;

    QPushButton *okButton;
    QPushButton *resetButton;

private:
    void fillCells();
    void reset();
};
