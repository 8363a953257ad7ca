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
class Form2 : public Form
{
    Q_OBJECT

public:
    // Frame i of the main window's reel strip: the table shows those very pictures.
    using StripFrame = std::function<const Picture &(int frame)>;

    explicit Form2(const StripFrame &stripFrame);

    static constexpr int ColumnCount = 8;
    static constexpr int RowTitleCount = 3;

    // Image1 to Image8, the symbol columns from the left.
    std::array<ImageControl *, ColumnCount> images;
    // Label3(0) to Label3(18): the row titles, then the points of each column from
    // the left, then the money of each.
    std::array<Label *, RowTitleCount + 2 * ColumnCount> label3;
    Label &pointsText(int column) const { return *label3[RowTitleCount + column]; }
    Label &moneyText(int column) const { return *label3[RowTitleCount + ColumnCount + column]; }
    std::array<LineControl *, 4> line1;
    std::array<LineControl *, 10> line2;
    QPushButton *command1;
};
