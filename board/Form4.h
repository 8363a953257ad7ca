#pragma once

#include "platform/Form.h"
#include "platform/Label.h"
#include "scorefile/ScoreTable.h"

#include <array>

class QPushButton;

// The high-score board: rank, score, name and date of each of the ten rows, as the
// score file holds them when the board opens, and a reset that empties the table.
class Form4 : public Form
{
    Q_OBJECT

public:
    Form4();

    // Reads the score file; run before the board is shown.
    void load();

    // Label1(0) to Label1(13): "Score", the rank numbers 1 to 10, "Name", "Date", "順位".
    std::array<Label, 14> label1;
    // The cells of rows 1 to 10: Label2 to Label11, Label12 to Label21, Label22 to Label31.
    std::array<Label, ScoreTableRows> scoreCells;
    std::array<Label, ScoreTableRows> nameCells;
    std::array<Label, ScoreTableRows> dateCells;

    QPushButton *command1; // OK
    QPushButton *command2; // リセット

private:
    void FillBoardCells();
    void reset();
};
