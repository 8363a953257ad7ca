/*
 * Opens the pay table and the version dialog by their menu shortcuts and checks their contents,
 * their layout, how they close and what the game does meanwhile. openFromMenu() runs a callback
 * while the dialog's modal call is still in progress, so the callback has to close the dialog
 * before the test can go on. The game is driven through the shared form: reel timers are fired by
 * hand, and money, lever and timer states are read during and after the dialog. Input for the
 * blocked main window goes through its window handle, so that modality applies to it.
 */
#include "GameFixture.h"

#include "game/PayTableDialog.h"
#include "game/VersionDialog.h"
#include "game/ReelRules.h"
#include "platform/Fonts.h"
#include "platform/LineControl.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>

namespace {

// Input as the window system delivers it, so that a window blocked by a modal dialog
// is passed over as it would be on the desktop.
void keyToWindow(QWidget &window, QKeyCombination keys)
{
    // The QWindow overload takes the path of real input; the QWidget overload would hand the event
    // straight to the widget, past the modal block. The window must have been shown, since
    // windowHandle() is null before its native window exists.
    QTest::keyClick(window.windowHandle(), keys.key(), keys.keyboardModifiers());
}

void clickInWindow(Form &form, QPoint clientPixels)
{
    // The caller gives a point in the client area, such as a control's centre; clientOrigin()
    // shifts it to window coordinates.
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, Qt::NoModifier, clientPixels + form.clientOrigin());
}

enum class Closer { Enter, Space, Click };

void pressOk(Form &dialog, Closer closer)
{
    switch (closer) {
    case Closer::Enter:
        keyToWindow(dialog, Qt::Key_Return);
        break;
    case Closer::Space: {
        // The space bar presses the button that has the focus.
        QWidget *focused = QApplication::focusWidget();
        // With no focused widget the key goes to the dialog, so keyClick() is not given a null
        // pointer.
        QTest::keyClick(focused ? focused : &dialog, Qt::Key_Space);
        break;
    }
    case Closer::Click:
        QTest::mouseClick(dialog.defaultButton(), Qt::LeftButton);
        break;
    }
}

// Closes any dialog that opens over the given one, counting them, so that a dialog
// opened where none should be shows as a failed check rather than as a hang.
class SecondDialogCatcher
{
public:
    // Polls because the test is held inside a second modal call for as long as it lasts; the timer
    // still fires from that call's event loop and can end it. The given form must outlive the
    // catcher, as the lambda holds a reference to it. The timer is a member, so polling ends with
    // the catcher.
    explicit SecondDialogCatcher(const Form &first)
    {
        m_poll.callOnTimeout([this, &first] {
            auto *modal = qobject_cast<Form *>(QApplication::activeModalWidget());
            // The expected dialog is passed over, and so is one no longer visible, so that a
            // closed dialog is not counted twice.
            if (modal && modal != &first && modal->isVisible()) {
                ++m_caught;
                modal->unload();
            }
        });
        m_poll.start(5);
    }

    int caught() const { return m_caught; }

private:
    QTimer m_poll;
    int m_caught = 0;
};

// caption is UTF-8, decoded with fromUtf8() when compared; name serves only to label a failed
// check.
struct DialogCase
{
    const char *name;
    QKeyCombination menuKeys;
    const char *caption;
    QSize clientPixels;
};

const std::array<DialogCase, 2> Dialogs{{
    {"pay table", Qt::CTRL | Qt::Key_P, "点数配分", {485, 268}},
    {"version", Qt::CTRL | Qt::Key_V, "バージョン情報", {299, 300}},
}};

class DialogTest : public GameTest
{
protected:
    // Opens a dialog by its menu shortcut and runs `inside` while it is open; returns
    // once the dialog's modal call has returned.
    void openFromMenu(QKeyCombination keys, const std::function<void(Form &dialog)> &inside)
    {
        // Has to exist before the key press, which does not return until `inside` has closed the
        // dialog.
        const WhenOpen<Form> open(inside);
        press(keys);
        EXPECT_EQ(open.times(), 1);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        // The window manager gives the focus back to the main window; offscreen, the test does.
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // Finds the payout by the address of the picture and not by its pixels, so the dialog must
    // show the form's own Picture objects. An unknown picture fails the check, then falls back to
    // the first entry so that the returned reference stays valid.
    const Payout &payoutOf(const Picture *picture) const
    {
        const auto payout = std::ranges::find_if(PayoutTable, [&](const Payout &p) {
            return picture == &form->stripFrame(p.symbolFrame);
        });
        EXPECT_NE(payout, PayoutTable.end()) << "not a symbol frame of the strip";
        return payout != PayoutTable.end() ? *payout : PayoutTable.front();
    }
};

QString withSign(int amount)
{
    return QLatin1Char('+') + QString::number(amount);
}

} // namespace

TEST_F(DialogTest, PayTableShowsTheStripFramesInFallingOrderWithWhatThreeOfAKindPays)
{
    struct Column
    {
        int frame;
        const char *points;
        const char *money;
    };
    // The table as it reads from the left.
    const std::array<Column, PayTableDialog::ColumnCount> expected{{
        {0, "+100", "+10"}, // seven
        {20, "+50", "+5"},  // computer
        {16, "+45", "+3"},  // bananas
        {8, "+40", "+2"},   // clock
        {24, "+35", "+2"},  // scissors
        {28, "+30", "+1"},  // tomato
        {4, "+25", "+1"},   // book
        {12, "+5", "+0"},   // hammer
    }};

    openFromMenu(Qt::CTRL | Qt::Key_P, [&](Form &dialog) {
        auto *table = qobject_cast<PayTableDialog *>(&dialog);
        ASSERT_NE(table, nullptr);
        // Starts at the largest int so that the first column passes; from then on the points must
        // fall strictly, 100, 50, 45 down to 5.
        int previousPoints = std::numeric_limits<int>::max();
        for (int column = 0; column < PayTableDialog::ColumnCount; ++column) {
            SCOPED_TRACE(column);
            const Picture *picture = table->symbolPictures[column]->picture();
            EXPECT_EQ(picture, &form->stripFrame(expected[column].frame));
            EXPECT_EQ(table->symbolPictures[column]->geometry().size(), picture->size());

            // The captions are checked twice, against PayoutTable and against the literals above,
            // so a change to the table or to the dialog alone is noticed.
            const Payout &payout = payoutOf(picture);
            EXPECT_EQ(table->pointsText(column).caption(), withSign(payout.points));
            EXPECT_EQ(table->moneyText(column).caption(), withSign(payout.money));
            EXPECT_EQ(table->pointsText(column).caption(), QString::fromLatin1(expected[column].points));
            EXPECT_EQ(table->moneyText(column).caption(), QString::fromLatin1(expected[column].money));
            EXPECT_LT(payout.points, previousPoints);
            previousPoints = payout.points;
        }
        EXPECT_EQ(table->payoutTexts[0]->caption(), QStringLiteral("絵"));
        EXPECT_EQ(table->payoutTexts[1]->caption(), QStringLiteral("点数"));
        EXPECT_EQ(table->payoutTexts[2]->caption(), QStringLiteral("金額"));
        for (const Label *text : table->payoutTexts) {
            EXPECT_EQ(text->foreColour(), Colours::Red);
            EXPECT_EQ(text->font(), Fonts::font(Fonts::Gothic, 12, true));
            EXPECT_FALSE(text->backColour().has_value());
            EXPECT_EQ(text->sizing(), Label::Sizing::Fixed);
        }
        table->okButton->click();
    });
}

TEST_F(DialogTest, PayTableTextsAndPicturesSitInTheirGridCellsAndNothingOverlaps)
{
    openFromMenu(Qt::CTRL | Qt::Key_P, [&](Form &dialog) {
        auto *table = qobject_cast<PayTableDialog *>(&dialog);
        ASSERT_NE(table, nullptr);

        // Every line spans the whole grid; their places divide it into the cells.
        const QRect grid(QPoint(8, 8), QPoint(480, 232));
        std::vector<int> rowEdges;
        std::vector<int> columnEdges;
        for (const LineControl *line : table->rowLines) {
            EXPECT_EQ(line->from().x(), grid.left());
            EXPECT_EQ(line->to().x(), grid.right());
            rowEdges.push_back(line->from().y());
        }
        for (const LineControl *line : table->columnLines) {
            EXPECT_EQ(line->from().y(), grid.top());
            EXPECT_EQ(line->to().y(), grid.bottom());
            columnEdges.push_back(line->from().x());
        }
        // cell() needs the edges in ascending order, whatever the order of the lines in the
        // dialog's arrays.
        std::ranges::sort(rowEdges);
        std::ranges::sort(columnEdges);
        // Four edges bound 3 rows and ten bound 9 columns, the titles and 8 symbols. cell()
        // indexes these vectors without a check, so a wrong count must end the callback here.
        ASSERT_EQ(rowEdges.size(), 4u);
        ASSERT_EQ(columnEdges.size(), 10u);
        EXPECT_EQ(rowEdges.front(), grid.top());
        EXPECT_EQ(rowEdges.back(), grid.bottom());
        EXPECT_EQ(columnEdges.front(), grid.left());
        EXPECT_EQ(columnEdges.back(), grid.right());

        // Strictly between the lines that bound the cell.
        const auto cell = [&](int row, int column) {
            // QRect takes both corners as inside, hence the steps of 1: with edges at 8 on the
            // left and top, the first cell begins at (9, 9).
            return QRect(QPoint(columnEdges[column] + 1, rowEdges[row] + 1),
                         QPoint(columnEdges[column + 1] - 1, rowEdges[row + 1] - 1));
        };
        for (int row = 0; row < PayTableDialog::RowTitleCount; ++row)
            EXPECT_TRUE(cell(row, 0).contains(table->payoutTexts[row]->geometry())) << "row title " << row;
        for (int column = 0; column < PayTableDialog::ColumnCount; ++column) {
            SCOPED_TRACE(column);
            const QRect picture = table->symbolPictures[column]->geometry();
            // Grid column 0 holds the row titles, so symbol column n stands in grid column n + 1.
            EXPECT_TRUE(cell(0, column + 1).contains(picture));
            // The line to the right of symbol column n is edge n + 2. The last column is left out:
            // its picture need not reach the outer line.
            if (column + 1 < PayTableDialog::ColumnCount) {
                EXPECT_EQ(picture.right() + 1, columnEdges[column + 2]) << "the line runs along the picture";
            }
            EXPECT_TRUE(cell(1, column + 1).contains(table->pointsText(column).geometry()));
            EXPECT_TRUE(cell(2, column + 1).contains(table->moneyText(column).geometry()));
        }

        const QRect ok = table->okButton->geometry();
        EXPECT_EQ(ok, QRect(400, 240, 81, 25));
        EXPECT_GT(ok.top(), grid.bottom());

        // The lines meet each other, but nothing else meets anything.
        std::vector<QRect> places{ok};
        std::size_t lines = 0;
        for (const Control *control : table->zOrder()) {
            if (qobject_cast<const LineControl *>(control)) {
                ++lines;
                for (const QRect &text : places)
                    EXPECT_FALSE(text.intersects(control->geometry()));
            } else {
                places.push_back(control->geometry());
            }
        }
        // Four row lines and ten column lines; then the OK button, 19 texts (3 row titles and 2
        // for each of 8 columns) and 8 pictures.
        EXPECT_EQ(lines, 14u);
        EXPECT_EQ(places.size(), 1u + 19u + 8u);
        for (std::size_t i = 0; i < places.size(); ++i) {
            for (std::size_t j = i + 1; j < places.size(); ++j)
                EXPECT_FALSE(places[i].intersects(places[j])) << i << " and " << j;
        }
        table->okButton->click();
    });
}

TEST_F(DialogTest, VersionDialogShowsTheAboutPictureWithTheWindowIconInABorderOverItsCorner)
{
    openFromMenu(Qt::CTRL | Qt::Key_V, [&](Form &dialog) {
        auto *version = qobject_cast<VersionDialog *>(&dialog);
        ASSERT_NE(version, nullptr);
        const ImageControl &icon = version->icon;
        const ImageControl &about = version->aboutPicture;

        EXPECT_EQ(about.geometry(), QRect(0, 0, 289, 273));
        ASSERT_NE(about.picture(), nullptr);
        EXPECT_EQ(about.picture()->size(), QSize(289, 273));

        ASSERT_NE(icon.picture(), nullptr);
        // Both images are brought to one format so that the comparison is about pixels and not
        // about storage.
        const QImage iconImage = icon.picture()->toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(iconImage.size(), QSize(32, 32));
        EXPECT_EQ(form->windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32),
                  iconImage)
            << "the same icon as the main window";
        EXPECT_EQ(icon.geometry(), QRect(256, 40, 36, 36));
        // The front control comes first: the icon is drawn over the about picture.
        EXPECT_EQ(version->zOrder(), (std::vector<Control *>{&version->icon, &version->aboutPicture}));
        // The icon box ends at 256 + 36 - 1 = 291, the picture at 288.
        EXPECT_GT(icon.geometry().right(), about.geometry().right()) << "reaches past the picture";
        EXPECT_EQ(version->okButton->geometry(), QRect(216, 272, 81, 25));

        // The border is drawn round the icon; inside it the icon shows, and where the
        // icon is transparent the about picture shows through.
        const QImage shown = version->grab().toImage();
        const QRect box = icon.geometry();
        for (const QPoint corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()})
            EXPECT_EQ(shown.pixel(corner), qRgb(0, 0, 0));
        const QImage aboutImage = about.picture()->toImage();
        for (int y = 0; y < iconImage.height(); ++y) {
            for (int x = 0; x < iconImage.width(); ++x) {
                // The 1 skips the border. The about picture stands at (0, 0), so the same point
                // indexes both images, and the icon's last column, 256 + 1 + 31 = 288, is still
                // the picture's last.
                const QPoint at = box.topLeft() + QPoint(1 + x, 1 + y);
                const QRgb own = iconImage.pixel(x, y);
                // Anything short of full opacity is expected to show the picture unmixed, so this
                // holds for an icon whose pixels are either opaque or fully transparent.
                const QRgb expected = qAlpha(own) == 255 ? own : aboutImage.pixel(at);
                ASSERT_EQ(shown.pixel(at), expected) << x << "," << y;
            }
        }
        version->okButton->click();
    });
}

TEST_F(DialogTest, EachDialogClosesByItsOkButtonAloneAndOpensAgainShowingTheSame)
{
    form->move(60, 40); // off the middle of the screen, so that centring on the screen would show
    for (const DialogCase &kind : Dialogs) {
        SCOPED_TRACE(kind.name);
        // Kept across the three openings of one kind: the first fills it, the other two are
        // compared with it.
        QImage firstLook;
        for (const Closer closer : {Closer::Enter, Closer::Space, Closer::Click}) {
            SCOPED_TRACE(int(closer));
            // Becomes null by itself when the dialog is destroyed, which is how the check after
            // openFromMenu() sees that no dialog is kept for the next opening.
            QPointer<Form> opened;
            openFromMenu(kind.menuKeys, [&](Form &dialog) {
                opened = &dialog;
                EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(kind.caption));
                EXPECT_EQ(dialog.size(), kind.clientPixels);
                EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
                const Qt::WindowFlags controlBox = Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                                                   | Qt::WindowMinimizeButtonHint
                                                   | Qt::WindowMaximizeButtonHint;
                EXPECT_FALSE(dialog.windowFlags() & controlBox);
                // Placed before the window manager frames it, a dialog may be off by its frame.
                const QPoint offCentre = dialog.frameGeometry().center() - form->frameGeometry().center();
                const QSize frame = dialog.frameGeometry().size() - dialog.size();
                // The extra pixel is for the rounding of the centres; without a frame it is the
                // whole allowance.
                EXPECT_LE(std::abs(offCentre.x()), frame.width() + 1);
                EXPECT_LE(std::abs(offCentre.y()), frame.height() + 1);
                EXPECT_EQ(QApplication::focusWidget(), dialog.defaultButton());

                keyToWindow(dialog, Qt::Key_Escape);
                EXPECT_TRUE(dialog.isVisible()) << "Escape closed it";
                dialog.close();
                EXPECT_TRUE(dialog.isVisible()) << "the window manager's close closed it";

                const QImage look = dialog.grab().toImage();
                if (firstLook.isNull())
                    firstLook = look;
                else
                    EXPECT_EQ(look, firstLook) << "it looks different opened again";

                pressOk(dialog, closer);
                EXPECT_FALSE(dialog.isVisible());
            });
            EXPECT_TRUE(opened.isNull()) << "the dialog outlived its opening";
        }
    }
}

TEST_F(DialogTest, TheMainWindowTakesNoInputWhileADialogIsOpen)
{
    for (const DialogCase &kind : Dialogs) {
        SCOPED_TRACE(kind.name);
        openFromMenu(kind.menuKeys, [&](Form &dialog) {
            const SecondDialogCatcher catcher(dialog);
            const std::array<QKeyCombination, 6> mainWindowKeys{
                Qt::CTRL | Qt::Key_S, QKeyCombination(Qt::Key_Return), Qt::CTRL | Qt::Key_P,
                Qt::CTRL | Qt::Key_V, Qt::CTRL | Qt::Key_H, Qt::ALT | Qt::Key_G};
            for (const QKeyCombination keys : mainWindowKeys)
                keyToWindow(*form, keys);
            clickInWindow(*form, form->lever.geometry().center());
            // Sent without clientOrigin(), because the menu bar lies outside the client area.
            QTest::mouseClick(form->windowHandle(), Qt::LeftButton, Qt::NoModifier, {30, 8}); // the game menu
            if (QWidget *popup = QApplication::activePopupWidget()) {
                ADD_FAILURE() << "a menu opened";
                popup->close();
            }

            EXPECT_EQ(catcher.caught(), 0);
            // A spin begun by one of these inputs would run the middle reel, pull the lever down
            // and take the money from 15 to 14.
            EXPECT_FALSE(form->middleReelTimer.isEnabled());
            EXPECT_EQ(form->lever.picture(), &form->leverUpPicture());
            EXPECT_EQ(money(), QStringLiteral("15"));
            EXPECT_TRUE(dialog.isVisible());
            pressOk(dialog, Closer::Enter);
        });
    }
    // The same key by the same path now starts a spin, which shows that the inputs above were
    // blocked by the dialog and not lost for another reason.
    keyToWindow(*form, Qt::CTRL | Qt::Key_S);
    EXPECT_TRUE(form->middleReelTimer.isEnabled())
        << "the main window takes input again once the dialog is closed";
}

TEST_F(DialogTest, APayTableOpenedDuringASpinLeavesTheReelsTurningAndTheSpinGoesOnAfterOk)
{
    press(Qt::CTRL | Qt::Key_S);
    ASSERT_EQ(money(), QStringLiteral("14"));
    for (int tick = 0; tick < 5; ++tick)
        form->leftReelTimer.fire();

    openFromMenu(Qt::CTRL | Qt::Key_P, [&](Form &dialog) {
        for (const FormTimer *timer : {&form->middleReelTimer, &form->leftReelTimer, &form->rightReelTimer})
            EXPECT_TRUE(timer->isEnabled());
        const int frameBefore = frameOf(form->middleReel);
        form->middleReelTimer.fire();
        EXPECT_NE(frameOf(form->middleReel), frameBefore) << "the middle reel turns behind the dialog";
        pressOk(dialog, Closer::Enter);
    });

    for (const FormTimer *timer : {&form->middleReelTimer, &form->leftReelTimer, &form->rightReelTimer})
        EXPECT_TRUE(timer->isEnabled());
    EXPECT_EQ(money(), QStringLiteral("14"));
    EXPECT_EQ(form->lever.picture(), &form->leverDownPicture());
    // Three sevens pay 10 money and 100 points, so the money goes from 14 to 24.
    stopReelOn(form->leftReel, form->leftReelTimer, 0);
    stopReelOn(form->middleReel, form->middleReelTimer, 0);
    stopReelOn(form->rightReel, form->rightReelTimer, 0);
    EXPECT_EQ(money(), QStringLiteral("24"));
    EXPECT_EQ(points(), QStringLiteral("100"));
    EXPECT_TRUE(form->startAction->isEnabled());
}
