#pragma once

#include "Control.h"

// A windowless straight line, one pixel wide, in the default line colour.
class LineControl : public Control
{
    Q_OBJECT

public:
    // From (x1, y1) to (x2, y2), in twips.
    LineControl(Form &form, int x1, int y1, int x2, int y2);

    QPoint from() const { return m_from; }
    QPoint to() const { return m_to; }

    // A line is only drawn: clicks and the pointer pass through it.
    bool takesMouse() const override { return false; }

    void paint(QPainter &painter) const override;

private:
    QPoint m_from;
    QPoint m_to;
};
