/*
 * Exercises what a form does for its controls, and the timer class, without starting the game. The
 * fixture shows a fresh probe window for each case and waits until it is active; signal spies then
 * count the clicks that simulated input produces. The text box cases compare limits in whole
 * characters with lengths in UTF-16 units. The timer cases need no window: some fire ticks by
 * hand, others wait in real time.
 */
#include "GameFixture.h"

#include "platform/Form.h"
#include "platform/FormTimer.h"
#include "platform/Label.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A small window with two overlapping labels over a third: enough to show how
// clicks and the pointer find their control.
class ProbeForm : public Form
{
public:
    ProbeForm()
        : Form(Kind::Main, QStringLiteral("probe"), {3000, 3000}),
          top(*this, {0, 0, 1500, 1500}),
          middle(*this, {750, 750, 1500, 1500}, QStringLiteral("middle")),
          bottom(*this, {0, 0, 3000, 3000})
    {
        top.setCursor(Qt::UpArrowCursor);
        // The list runs from front to back, so a point on both top and bottom belongs to top.
        setZOrder({&top, &middle, &bottom});
        button = addButton(QStringLiteral("OK"), {1500, 2400, 900, 375});
        box = addTextBox({0, 2400, 1400, 375}, 15);
        setDefaultButton(button);
    }

    Label top;
    Label middle;
    Label bottom;
    QPushButton *button;
    QLineEdit *box;
};

class FormServices : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form.show();
        // Keys and focus go to the active window. A failure here makes GoogleTest skip the test
        // body.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    int clicksOn(const Label &label, QPoint point)
    {
        // A new spy for each call counts this click alone, not the ones before it.
        QSignalSpy spy(&label, &Control::clicked);
        clickAt(form, point);
        return int(spy.count());
    }

    ProbeForm form;
};

} // namespace

TEST_F(FormServices, TheTopmostVisibleControlTakesTheClickEvenWithoutCaption)
{
    EXPECT_EQ(clicksOn(form.top, {60, 60}), 1);
    EXPECT_EQ(clicksOn(form.bottom, {60, 60}), 0);
    // This point has to miss top although top is 1500 wide, because control places are given in
    // finer units than the pixels clicked.
    EXPECT_EQ(clicksOn(form.middle, {120, 120}), 1);
}

TEST_F(FormServices, AHiddenControlTakesNoClickAndADisabledOneRaisesNone)
{
    form.top.setVisible(false);
    EXPECT_EQ(clicksOn(form.bottom, {30, 30}), 1);

    form.top.setVisible(true);
    form.top.setEnabled(false);
    EXPECT_EQ(clicksOn(form.top, {30, 30}), 0);
    EXPECT_EQ(clicksOn(form.bottom, {30, 30}), 0) << "a disabled control still covers what lies below";
}

TEST_F(FormServices, ThePointerIsThatOfTheTopmostVisibleControl)
{
    QTest::mouseMove(&form, QPoint(30, 30));
    EXPECT_EQ(form.cursor().shape(), Qt::UpArrowCursor);
    // The mouse is not moved again, so hiding the label must itself change the pointer to that of
    // the control now uncovered.
    form.top.setVisible(false);
    EXPECT_EQ(form.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(FormServices, EnterPressesTheDefaultButtonOnlyWhileItIsEnabled)
{
    QSignalSpy clicks(form.button, &QPushButton::clicked);
    form.box->setFocus();
    QTest::keyClick(form.box, Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 1);
    form.button->setEnabled(false);
    // The count is a running total: staying at 1 means this second Enter pressed nothing.
    QTest::keyClick(&form, Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(FormServices, AButtonHoldingTheFocusTakesEnterItself)
{
    QPushButton *other = form.addButton(QStringLiteral("Other"), {0, 1800, 900, 375});
    other->show(); // added after the form was shown
    QSignalSpy defaultClicks(form.button, &QPushButton::clicked);
    QSignalSpy otherClicks(other, &QPushButton::clicked);
    other->setFocus();
    QTest::keyClick(other, Qt::Key_Return);
    EXPECT_EQ(otherClicks.count(), 1);
    EXPECT_EQ(defaultClicks.count(), 0);
}

TEST_F(FormServices, TypingStopsAtTheTextBoxLimit)
{
    form.box->setFocus();
    // Twenty letters meet the limit of 15 set in the form, so p to t are refused.
    QTest::keyClicks(form.box, QStringLiteral("abcdefghijklmnopqrst"));
    EXPECT_EQ(form.box->text(), QStringLiteral("abcdefghijklmno"));
}

// Typed as a keyboard types them: one key a character, whatever its length in UTF-16.
void typeCharacters(QLineEdit &box, const QString &text)
{
    // Going through UCS-4 keeps a surrogate pair together in one key event.
    for (const char32_t character : text.toUcs4())
        QTest::sendKeyEvent(QTest::Click, &box, Qt::Key_unknown, QString::fromUcs4(&character, 1), Qt::NoModifier);
}

// Characters from outside the Basic Multilingual Plane take two UTF-16 units each.
TEST_F(FormServices, TheTextBoxLimitCountsWholeCharactersAndNeverKeepsHalfOfOne)
{
    const QString wide = u"𠮷"_s;
    const QString emoji = u"😀"_s;
    form.box->setFocus();

    // Nine characters are 18 UTF-16 units, so a limit counted in units would already have cut this
    // text.
    typeCharacters(*form.box, wide.repeated(9));
    EXPECT_EQ(form.box->text(), wide.repeated(9));
    // Six places are left for eight characters. Three pairs fill them, and the fourth pair is
    // refused.
    typeCharacters(*form.box, (emoji + u"a"_s).repeated(4));
    EXPECT_EQ(form.box->text(), wide.repeated(9) + (emoji + u"a"_s).repeated(3));

    // An input method hands over what it has composed all at once.
    form.box->setText(wide.repeated(14));
    // With 14 characters in the box, one of the three emoji fits and the other two are dropped.
    QInputMethodEvent composed;
    composed.setCommitString(emoji.repeated(3));
    QApplication::sendEvent(form.box, &composed);
    EXPECT_EQ(form.box->text(), wide.repeated(14) + emoji);

    // Two characters leave room for 13 of the 20 pasted emoji, which go in between a and b. The
    // cursor counts UTF-16 units, so it ends at 1 + 26 = 27.
    form.box->setText(u"ab"_s);
    form.box->setCursorPosition(1);
    QApplication::clipboard()->setText(emoji.repeated(20));
    form.box->paste();
    EXPECT_EQ(form.box->text(), u"a"_s + emoji.repeated(13) + u"b"_s);
    EXPECT_EQ(form.box->cursorPosition(), 1 + 2 * 13);
}

TEST(FormTimer, RunsNoFasterThanTheShortestPeriod)
{
    // The requested interval is reported unchanged; the lower bound shows in the effective one.
    const FormTimer fast(2, false, nullptr);
    EXPECT_EQ(fast.interval(), 2);
    EXPECT_EQ(fast.effectiveInterval(), FormTimer::ShortestPeriodMs);
    const FormTimer slow(150, false, nullptr);
    EXPECT_EQ(slow.effectiveInterval(), 150);
}

TEST(FormTimer, ADisabledTimerDeliversNoTick)
{
    FormTimer timer(15, false, nullptr);
    QSignalSpy ticks(&timer, &FormTimer::tick);
    EXPECT_FALSE(timer.fire());
    timer.setEnabled(true);
    EXPECT_TRUE(timer.fire());
    timer.setEnabled(false);
    // Four intervals pass with the timer off, so the one tick counted is that of the successful
    // fire() above.
    QTest::qWait(60);
    EXPECT_EQ(ticks.count(), 1);
}

TEST(FormTimer, TheFirstTickComesOneIntervalAfterEnablingAndReenablingChangesNothing)
{
    FormTimer timer(100, false, nullptr);
    QElapsedTimer clock;
    qint64 firstTick = -1;
    QObject::connect(&timer, &FormTimer::tick, &timer, [&] {
        if (firstTick < 0)
            firstTick = clock.elapsed();
    });
    clock.start();
    timer.setEnabled(true);
    QTest::qWait(60);
    timer.setEnabled(true); // would restart the wait if it counted
    // The wait ends about 140 ms after the first enabling. A restart at 60 ms would put the tick
    // near 160 ms and leave firstTick at -1.
    QTest::qWait(80);
    ASSERT_GE(firstTick, 0);
    EXPECT_GE(firstTick, 95);
    EXPECT_LT(firstTick, 135);
}
