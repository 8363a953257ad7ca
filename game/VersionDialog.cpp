/*
 * Shows the about picture with the icon on top and an OK button that unloads the dialog.
 */
#include "VersionDialog.h"

#include <QImage>
#include <QPushButton>

namespace {
constexpr QSize ClientTwips{4485, 4500};

QImage loadAsset(const QString &path)
{
    QImage image(path);
    Q_ASSERT_X(!image.isNull(), "VersionDialog", qPrintable(path));
    return image;
}
} // namespace

VersionDialog::VersionDialog()
    : Form(Kind::Dialog, QStringLiteral("バージョン情報"), ClientTwips),
      okButton(addButton(QStringLiteral("OK"), {3240, 4080, 1215, 375})),
      icon(*this, {3840, 600, 540, 540}, ImageControl::Border::FixedSingle),
      aboutPicture(*this, {0, 0, 4335, 4095}),
      m_icon(loadAsset(QStringLiteral(":/assets/icon.png"))),
      m_about(loadAsset(QStringLiteral(":/assets/about.bmp")))
{
    // Set here and not in the initialiser list, because the pictures are members built after the
    // two controls.
    icon.setPicture(&m_icon);
    aboutPicture.setPicture(&m_about);
    // The icon starts at 3840, inside the 4335-wide about picture, so it must come first.
    setZOrder({&icon, &aboutPicture});

    setDefaultButton(okButton);
    okButton->setFocus();
    connect(okButton, &QPushButton::clicked, this, &Form::unload);
}
