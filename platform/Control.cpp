/*
 * Passes a windowless control's changes on to its form, which does the drawing and picks the
 * pointer's shape.
 */
#include "Control.h"

#include "Form.h"

Control::Control(Form &form, const TwipsRect &place)
    : QObject(&form), m_form(form), m_geometry(place.toPixels())
{
}

void Control::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    repaint();
    m_form.refreshCursor();
}

void Control::setCursor(Qt::CursorShape cursor)
{
    m_cursor = cursor;
    m_form.refreshCursor();
}

void Control::setGeometry(const QRect &geometry)
{
    if (m_geometry == geometry)
        return;
    // Marks the old place before the move and the new one after it; without this first call the
    // old image would stay on screen.
    repaint();
    m_geometry = geometry;
    repaint();
}

void Control::repaint() const
{
    m_form.updateClient(paintedRect());
}
