/*
 * Draws a picture it does not own, unscaled, at the control's top left, inside an optional
 * one-pixel black frame.
 */
#include "ImageControl.h"

#include "Picture.h"

#include <QPainter>

ImageControl::ImageControl(Form &form, const TwipsRect &place, Border border)
    : Control(form, place), m_border(border)
{
}

void ImageControl::setPicture(const Picture *picture)
{
    if (m_picture == picture)
        return;
    m_picture = picture;
    repaint();
}

void ImageControl::paint(QPainter &painter) const
{
    const QRect rect = geometry();
    const int inset = m_border == Border::FixedSingle ? 1 : 0;
    if (m_picture) {
        // With a border, a 100 by 50 control leaves 98 by 48 pixels for the picture.
        const QRect inside = rect.adjusted(inset, inset, -inset, -inset);
        const QPoint at = inside.topLeft();
        // A picture that fits, as the reels' frames do, needs no clip of its own; setting
        // one costs more than the copy.
        if (inside.contains(QRect(at, m_picture->size()))) {
            painter.drawPixmap(at, m_picture->pixmap());
        } else {
            painter.save();
            painter.setClipRect(inside, Qt::IntersectClip);
            painter.drawPixmap(at, m_picture->pixmap());
            painter.restore();
        }
    }
    if (m_border == Border::FixedSingle) {
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        // A one-pixel pen makes drawRect cover one pixel more than the rectangle's width and
        // height, so both shrink by one to keep the frame inside the control.
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }
}
