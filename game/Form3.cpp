/*
 * Builds the version dialog from two bundled pictures and an OK button that unloads it. The
 * pictures are members, loaded before the constructor body passes their addresses to the image
 * controls.
 */
#include "Form3.h"

#include <QImage>
#include <QPushButton>

namespace {
constexpr QSize ClientTwips{4485, 4500};

QImage loadAsset(const QString &path)
{
    QImage image(path);
    Q_ASSERT_X(!image.isNull(), "Form3", qPrintable(path));
    return image;
}
} // namespace

Form3::Form3()
    : Form(Kind::Dialog, QStringLiteral("バージョン情報"), ClientTwips),
      command1(addButton(QStringLiteral("OK"), {3240, 4080, 1215, 375})),
      image1(*this, {3840, 600, 540, 540}, ImageControl::Border::FixedSingle),
      image2(*this, {0, 0, 4335, 4095}),
      m_icon(loadAsset(QStringLiteral(":/assets/icon.png"))),
      m_about(loadAsset(QStringLiteral(":/assets/about.bmp")))
{
    image1.setPicture(&m_icon);
    image2.setPicture(&m_about);
    // image2 reaches to 4335 and image1 starts at 3840, so they overlap and image1 must come first
    // to be seen.
    setZOrder({&image1, &image2});

    setDefaultButton(command1);
    command1->setFocus();
    connect(command1, &QPushButton::clicked, this, &Form::unload);
}
