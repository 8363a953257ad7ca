#include "LineControl.h"

#include <QPainter>

#include <algorithm>

namespace {
TwipsRect bounds(int x1, int y1, int x2, int y2)
{
    // One pixel more than the span, so the end point is inside as well.
    return {std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + TwipsPerPixel,
            std::abs(y2 - y1) + TwipsPerPixel};
}
} // namespace

LineControl::LineControl(Form &form, int x1, int y1, int x2, int y2)
    : Control(form, bounds(x1, y1, x2, y2)), m_from(twipsToPixels(x1, y1)), m_to(twipsToPixels(x2, y2))
{
}

void LineControl::paint(QPainter &painter) const
{
    painter.setPen(QPen(Qt::black, 0));
    painter.drawLine(m_from, m_to);
}
