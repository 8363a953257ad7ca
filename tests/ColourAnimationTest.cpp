/*
 * Fires the two colour timers of the main window by hand and follows the label colours. The index
 * names the colour the next tick will apply: a tick sets that colour, then moves the index on,
 * back to 0 after the last.
 */
#include "GameFixture.h"

TEST_F(GameTest, TheTitleStepsThroughItsFiveColours)
{
    const std::vector<std::tuple<int, QRgb, int>> ticks = {
        // tick, colour after it, index after it
        {1, Colours::Yellow, 1}, {2, Colours::White, 2}, {3, Colours::Red, 3},
        {4, Colours::Green, 4},  {5, Colours::Blue, 0},  {6, Colours::Yellow, 1},
    };
    for (const auto &[tick, colour, index] : ticks) {
        form->titleColourTimer.fire();
        EXPECT_EQ(form->title.foreColour(), colour) << "tick " << tick;
        EXPECT_EQ(form->titleColourIndex(), index) << "tick " << tick;
    }
}

TEST_F(GameTest, TheMoneyCaptionStepsThroughItsThreeColours)
{
    EXPECT_EQ(form->moneyCaption.foreColour(), Colours::Black);
    const std::vector<std::tuple<int, QRgb, int>> ticks = {
        {1, Colours::Red, 1}, {2, Colours::Yellow, 2}, {3, Colours::Cyan, 0}, {4, Colours::Red, 1}};
    for (const auto &[tick, colour, index] : ticks) {
        form->moneyColourTimer.fire();
        EXPECT_EQ(form->moneyCaption.foreColour(), colour) << "tick " << tick;
        EXPECT_EQ(form->moneyColourIndex(), index) << "tick " << tick;
    }
}

TEST_F(GameTest, NewGameInMidCycleLeavesTheColoursRunningOn)
{
    press(Qt::CTRL | Qt::Key_S);
    form->titleColourTimer.fire();
    form->titleColourTimer.fire();
    form->moneyColourTimer.fire();
    press(Qt::CTRL | Qt::Key_N);
    ASSERT_FALSE(form->newGameAction->isEnabled());
    // The title has had two ticks and the money caption one, so the cycles go on with Red and
    // Yellow; cycles begun anew would give Yellow and Red.
    form->titleColourTimer.fire();
    form->moneyColourTimer.fire();
    EXPECT_EQ(form->title.foreColour(), Colours::Red);
    EXPECT_EQ(form->moneyCaption.foreColour(), Colours::Yellow);
}
