/*
 * Grabs a shown window and compares pixels beside its pictures, in its menu bar and in its text
 * box. The probe form owns both the controls and the pictures they point to. The colour expected
 * around a picture is read from that picture's own top-left pixel, so no face colour is written
 * into the test.
 */
#include "platform/Form.h"
#include "platform/ImageControl.h"
#include "platform/Picture.h"

#include <QLineEdit>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <array>

namespace {

// A window holding the three pictures drawn on the classic face, each with bare window
// around it, a menu bar and a text box.
class FaceProbe : public Form
{
public:
    FaceProbe()
        : Form(Kind::Main, QStringLiteral("probe"), {12000, 6000}),
          cabinet(*this, {150, 150, 4920, 3240}),
          lever(*this, {5400, 150, 705, 1905}),
          about(*this, {6450, 150, 4335, 4095})
    {
        // The controls receive addresses of members declared after them, so this is done in the
        // body, when those pictures are constructed.
        cabinet.setPicture(&m_cabinet);
        lever.setPicture(&m_lever);
        about.setPicture(&m_about);
        setZOrder({&cabinet, &lever, &about});
        addMenuBar()->addMenu(QStringLiteral("ゲーム(&G)"));
        box = addTextBox({150, 4500, 3000, 540}, 15);
    }

    ImageControl cabinet;
    ImageControl lever;
    ImageControl about;
    QLineEdit *box;

private:
    Picture m_cabinet{QImage(QStringLiteral(":/assets/cabinet.bmp"))};
    Picture m_lever{QImage(QStringLiteral(":/assets/lever_up.bmp"))};
    Picture m_about{QImage(QStringLiteral(":/assets/about.bmp"))};
};

} // namespace

TEST(FaceColour, ThePicturesMergeWithTheWindowAndItsMenuBarWhileTheTextBoxStaysWhite)
{
    FaceProbe form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QImage shown = form.grab().toImage();
    const QPoint client = form.clientOrigin();

    for (const ImageControl *picture : std::array{&form.cabinet, &form.lever, &form.about}) {
        // The grab covers the whole form, menu bar included, so client positions are shifted by
        // the client origin.
        const QRect place = picture->geometry().translated(client);
        const QRgb ground = picture->picture()->toImage().pixel(0, 0);
        SCOPED_TRACE(place.x());
        // Where the picture's ground meets the window around it, nothing tells them apart.
        EXPECT_EQ(shown.pixel(place.topRight() + QPoint(2, 0)), ground);
        EXPECT_EQ(shown.pixel(place.bottomLeft() + QPoint(0, 2)), ground);
    }
    const QRgb ground = form.cabinet.picture()->toImage().pixel(0, 0);
    // Half the client origin's height falls inside the bar, and the far right is clear of its
    // single menu title.
    EXPECT_EQ(shown.pixel(form.width() - 2, client.y() / 2), ground) << "the menu bar";
    EXPECT_EQ(form.box->grab().toImage().pixel(form.box->rect().center()), qRgb(255, 255, 255));
}
