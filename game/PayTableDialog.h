#pragma once

#include "platform/Form.h"

#include <array>
#include <functional>

class ImageControl;
class Label;
class LineControl;
class Picture;
class QPushButton;

// The pay table: the eight symbols in falling order of points, each with the points
// and the money that three of a kind of it pays, in a grid of lines.
class PayTableDialog : public Form
{
    Q_OBJECT

public:
    // Frame i of the main window's reel strip: the table shows those very pictures.
    using StripFrame = std::function<const Picture &(int frame)>;

    explicit PayTableDialog(const StripFrame &stripFrame);

    static constexpr int ColumnCount = 8;
    static constexpr int RowTitleCount = 3;

    // The symbol columns from the left.
    std::array<ImageControl *, ColumnCount> symbolPictures;
    // The row titles, then the points of each column from the left, then the money of each.
    std::array<Label *, RowTitleCount + 2 * ColumnCount> payoutTexts;
    Label &pointsText(int column) const { return *payoutTexts[RowTitleCount + column]; }
    Label &moneyText(int column) const { return *payoutTexts[RowTitleCount + ColumnCount + column]; }
    std::array<LineControl *, 4> rowLines;
    std::array<LineControl *, 10> columnLines;
    QPushButton *okButton;
};
