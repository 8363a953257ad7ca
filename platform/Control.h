#pragma once

#include "Twips.h"

#include <QObject>
#include <QRect>

class Form;
class QPainter;

// A windowless control: the form draws it and routes the clicks and the pointer to
// it by its place in the form's z-order. A hidden control is neither drawn nor hit;
// a disabled one is hit (it keeps the click from what lies below) but raises nothing.
class Control : public QObject
{
    Q_OBJECT

public:
    Control(Form &form, const TwipsRect &place);

    QRect geometry() const { return m_geometry; }
    // Where it draws: its geometry, unless it draws past it.
    virtual QRect paintedRect() const { return m_geometry; }

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }

    Qt::CursorShape cursor() const { return m_cursor; }
    void setCursor(Qt::CursorShape cursor);

    virtual bool takesMouse() const { return true; }
    virtual void paint(QPainter &painter) const = 0;

signals:
    void clicked();

protected:
    Form &form() const { return m_form; }
    void setGeometry(const QRect &geometry);
    void repaint() const;

private:
    Form &m_form;
    QRect m_geometry;
    bool m_visible = true;
    bool m_enabled = true;
    Qt::CursorShape m_cursor = Qt::ArrowCursor;
};
