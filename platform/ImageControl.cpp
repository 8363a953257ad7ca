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
        painter.save();
        painter.setClipRect(rect.adjusted(inset, inset, -inset, -inset), Qt::IntersectClip);
        painter.drawPixmap(rect.topLeft() + QPoint(inset, inset), m_picture->pixmap());
        painter.restore();
    }
    if (m_border == Border::FixedSingle) {
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }
}
