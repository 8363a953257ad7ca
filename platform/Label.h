#pragma once

#include "Control.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>

#include <optional>
#include <vector>

// A windowless text label. Its background is transparent unless it is given a
// back colour, so a label with no caption still takes the clicks over its rectangle.
class Label : public Control
{
    Q_OBJECT

public:
    enum class Alignment { Left, Right };
    enum class Sizing { Fixed, ToText };

    Label(Form &form, const TwipsRect &place, const QString &caption = {});

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);

    QRgb foreColour() const { return m_foreColour; }
    void setForeColour(QRgb colour);

    std::optional<QRgb> backColour() const { return m_backColour; }
    void setBackColour(std::optional<QRgb> colour);

    QFont font() const { return m_font; }
    void setFont(const QFont &font);

    Alignment alignment() const { return m_alignment; }
    void setAlignment(Alignment alignment);

    Sizing sizing() const { return m_sizing; }
    void setSizing(Sizing sizing);

    // Lets one-line text run on past the right edge instead of being cut there.
    void setOverflowsRight(bool overflows);

    QRect paintedRect() const override;
    void paint(QPainter &painter) const override;

private:
    void fitToText();
    int textFlags() const;
    void forgetRenderedText();
    const QPixmap &renderedText() const;
    QSize textSize() const;

    QString m_caption;
    QRgb m_foreColour;
    std::optional<QRgb> m_backColour;
    QFont m_font;
    Alignment m_alignment = Alignment::Left;
    Sizing m_sizing = Sizing::Fixed;
    bool m_overflowsRight = false;

    // The text laid out and drawn once per colour it is shown in, so that a label
    // that only changes colour, as the animated ones do, never lays out text again.
    struct RenderedText
    {
        QRgb colour;
        QPixmap pixmap;
    };
    mutable std::vector<RenderedText> m_rendered;
    mutable std::optional<int> m_textAdvance;
};
