#pragma once

#include <QImage>
#include <QPixmap>

// A picture held by a form. Controls refer to a picture rather than copy it,
// so two controls show the same picture exactly when they hold the same object.
class Picture
{
public:
    Picture() = default;
    // Taken by value so that the pixmap can take over the image's pixels, not copy them.
    explicit Picture(QImage image) : m_pixmap(QPixmap::fromImage(std::move(image))) {}

    Picture(const Picture &) = delete;
    Picture &operator=(const Picture &) = delete;

    const QPixmap &pixmap() const { return m_pixmap; }
    QImage toImage() const { return m_pixmap.toImage(); }
    QSize size() const { return m_pixmap.size(); }

private:
    QPixmap m_pixmap;
};
