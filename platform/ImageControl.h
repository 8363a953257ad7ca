#pragma once

#include "Control.h"

class Picture;

// A windowless picture control: shows a picture held elsewhere at its natural size.
class ImageControl : public Control
{
    Q_OBJECT

public:
    enum class Border { None, FixedSingle };

    ImageControl(Form &form, const TwipsRect &place, Border border = Border::None);

    const Picture *picture() const { return m_picture; }
    void setPicture(const Picture *picture);

    void paint(QPainter &painter) const override;

private:
    const Picture *m_picture = nullptr;
    Border m_border;
};
