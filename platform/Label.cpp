#include "Label.h"

#include "Form.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

#include <algorithm>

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
    repaint(); // what the old text covered, which may lie past the geometry
    m_caption = caption;
    forgetRenderedText();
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
    forgetRenderedText();
    if (m_sizing == Sizing::ToText)
        fitToText();
    repaint();
}

void Label::setAlignment(Alignment alignment)
{
    m_alignment = alignment;
    forgetRenderedText();
    repaint();
}

void Label::setSizing(Sizing sizing)
{
    m_sizing = sizing;
    if (m_sizing == Sizing::ToText)
        fitToText();
}

void Label::setOverflowsRight(bool overflows)
{
    m_overflowsRight = overflows;
    forgetRenderedText();
    repaint();
}

void Label::forgetRenderedText()
{
    m_rendered.clear();
    m_textAdvance.reset();
}

// A right-aligned label keeps its right edge as its text grows, so a counter
// stays lined up with what stands to its right.
void Label::fitToText()
{
    const QFontMetrics metrics(m_font);
    QRect rect(geometry().topLeft(), QSize(metrics.horizontalAdvance(m_caption), metrics.height()));
    if (m_alignment == Alignment::Right)
        rect.moveRight(geometry().right());
    if (rect.size() != geometry().size())
        forgetRenderedText();
    setGeometry(rect);
}

int Label::textFlags() const
{
    // Text wraps inside a label with room for a second line; in a one-line label it
    // stays on its line and is cut at the edge instead of vanishing below it.
    const bool roomForTwoLines = geometry().height() * 2 > QFontMetrics(m_font).lineSpacing() * 3;
    int flags = Qt::AlignTop | (roomForTwoLines ? Qt::TextWordWrap : 0);
    switch (m_alignment) {
    case Alignment::Left:
        flags |= Qt::AlignLeft;
        break;
    case Alignment::Right:
        flags |= Qt::AlignRight;
        break;
    }
    return flags;
}

QSize Label::textSize() const
{
    QSize size = geometry().size();
    if (m_overflowsRight) {
        // Measuring shapes the text, and the form asks at every change and every frame.
        if (!m_textAdvance)
            m_textAdvance = QFontMetrics(m_font).horizontalAdvance(m_caption);
        size.setWidth(std::max(size.width(), *m_textAdvance + 2));
    }
    return size;
}

QRect Label::paintedRect() const
{
    return QRect(geometry().topLeft(), textSize());
}

const QPixmap &Label::renderedText() const
{
    for (const RenderedText &rendered : m_rendered) {
        if (rendered.colour == m_foreColour)
            return rendered.pixmap;
    }
    // The animated labels cycle through at most five colours; anything else is rare.
    constexpr std::size_t MostColoursKept = 8;
    if (m_rendered.size() == MostColoursKept)
        m_rendered.erase(m_rendered.begin());

    const qreal ratio = form().devicePixelRatioF();
    QPixmap pixmap(textSize() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setFont(m_font);
    painter.setPen(QColor(m_foreColour));
    painter.drawText(QRect(QPoint(0, 0), geometry().size()), textFlags() | Qt::TextDontClip, m_caption);
    painter.end();
    m_rendered.push_back({m_foreColour, pixmap});
    return m_rendered.back().pixmap;
}

void Label::paint(QPainter &painter) const
{
    const QRect rect = geometry();
    if (m_backColour)
        painter.fillRect(rect, QColor(*m_backColour));
    if (!m_caption.isEmpty() && !rect.isEmpty())
        painter.drawPixmap(rect.topLeft(), renderedText());
}
