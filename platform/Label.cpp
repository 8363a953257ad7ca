#include "Label.h"

#include "Form.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

Label::Label(Form &form, const TwipsRect &place, const QString &caption)
    : Control(form, place),
      m_caption(caption),
      m_foreColour(form.palette().color(QPalette::ButtonText).rgb()),
      m_font(form.defaultFont())
{
}

void Label::setCaption(const QString &caption)
{
    if (m_caption == caption)
        return;
    m_caption = caption;
    if (m_sizing == Sizing::ToText)
        fitToText();
    repaint();
}

void Label::setForeColour(QRgb colour)
{
    if (m_foreColour == colour)
        return;
    m_foreColour = colour;
    if (!m_caption.isEmpty())
        repaint();
}

void Label::setBackColour(std::optional<QRgb> colour)
{
    m_backColour = colour;
    repaint();
}

void Label::setFont(const QFont &font)
{
    m_font = font;
    if (m_sizing == Sizing::ToText)
        fitToText();
    repaint();
}

void Label::setAlignment(Alignment alignment)
{
    m_alignment = alignment;
    repaint();
}

void Label::setSizing(Sizing sizing)
{
    m_sizing = sizing;
    if (m_sizing == Sizing::ToText)
        fitToText();
}

// A right-aligned label keeps its right edge as its text grows, so a counter
// stays lined up with what stands to its right.
void Label::fitToText()
{
    const QFontMetrics metrics(m_font);
    QRect rect(geometry().topLeft(), QSize(metrics.horizontalAdvance(m_caption), metrics.height()));
    if (m_alignment == Alignment::Right)
        rect.moveRight(geometry().right());
    setGeometry(rect);
}

int Label::textFlags() const
{
    int flags = Qt::AlignTop | Qt::TextWordWrap;
    switch (m_alignment) {
    case Alignment::Left:
        flags |= Qt::AlignLeft;
        break;
    case Alignment::Right:
        flags |= Qt::AlignRight;
        break;
    case Alignment::Centre:
        flags |= Qt::AlignHCenter;
        break;
    }
    return flags;
}

void Label::paint(QPainter &painter) const
{
    const QRect rect = geometry();
    if (m_backColour)
        painter.fillRect(rect, QColor(*m_backColour));
    if (m_caption.isEmpty())
        return;
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.setFont(m_font);
    painter.setPen(QColor(m_foreColour));
    painter.drawText(rect, textFlags(), m_caption);
    painter.restore();
}
