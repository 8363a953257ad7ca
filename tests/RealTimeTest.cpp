/*
 * Plays the game on real timers. The fixture installs a score file, loads and shows the window,
 * and waits until it is active so that it receives keys. The tests then wait with the event loop
 * running and look at what has moved. The tick counts they ask for are far below the nominal ones,
 * so a slow machine still passes.
 */
#include "GameFixture.h"

#include "game/ReelStrip.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The game on the real clock, as a player meets it.
class RealTime : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.installDeliveredFile();
        form = std::make_unique<MainWindow>();
        ASSERT_TRUE(form->load());
        form->showMain();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // Members are destroyed in reverse order, so the window goes before the folder it was loaded
    // from.
    ScoreFolder folder;
    std::unique_ptr<MainWindow> form;
};

} // namespace

TEST_F(RealTime, TheReelsTurnOnTheirTimersAndStopOnSymbols)
{
    QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
    // A spin costs one of the 15 the player starts with.
    ASSERT_EQ(form->moneyCounter.caption(), QStringLiteral("14"));

    QTest::qWait(300);
    // 300 ms of three 15 ms timers is about sixty ticks; allow for a slow machine.
    const int frameBefore = form->reelFrame();
    QTest::qWait(60);
    EXPECT_NE(form->reelFrame(), frameBefore) << "the reels are not turning";

    for (ImageControl *reel : {&form->leftReel, &form->middleReel, &form->rightReel}) {
        clickControl(*form, *reel);
        const int stoppedOn = form->framePosition(*reel);
        EXPECT_TRUE(isSymbolFrame(stoppedOn)) << "stopped on frame " << stoppedOn;
        // The wait is four periods of a 15 ms reel timer, enough for a reel that is still running
        // to show another frame.
        QTest::qWait(60);
        EXPECT_EQ(form->framePosition(*reel), stoppedOn) << "a stopped reel moved on";
    }
    EXPECT_EQ(form->lever.picture(), &form->leverUpPicture());
    EXPECT_TRUE(form->startAction->isEnabled());
}

TEST_F(RealTime, TheTitleChangesColourOnItsOwn)
{
    QSignalSpy titleTicks(&form->titleColourTimer, &FormTimer::tick);
    QTest::qWait(100);
    EXPECT_GE(titleTicks.count(), 3);
    EXPECT_NE(form->title.foreColour(), form->palette().color(QPalette::ButtonText).rgb());
}

TEST_F(RealTime, ReelsAndColoursRunOnBehindEveryDialog)
{
    // No reel is stopped in this test, so this one spin has to last through all three dialogs.
    QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
    for (const QKeyCombination menuKeys : {Qt::CTRL | Qt::Key_P, Qt::CTRL | Qt::Key_V, Qt::CTRL | Qt::Key_H}) {
        const WhenOpen<Form> open([this](Form &dialog) {
            QSignalSpy titleTicks(&form->titleColourTimer, &FormTimer::tick);
            QSignalSpy moneyTicks(&form->moneyColourTimer, &FormTimer::tick);
            QSignalSpy reelTicks(&form->middleReelTimer, &FormTimer::tick);
            QTest::qWait(400);
            // In 400 ms a 15 ms reel timer can tick about 26 times and the 150 ms money timer
            // twice; ten and one are asked for.
            EXPECT_GE(titleTicks.count(), 10);
            EXPECT_GE(moneyTicks.count(), 1);
            EXPECT_GE(reelTicks.count(), 10);
            dialog.unload();
        });
        pressKeys(*form, menuKeys);
        EXPECT_EQ(open.times(), 1);
        // The next shortcut needs the main window active again after the dialog.
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    EXPECT_TRUE(form->leftReelTimer.isEnabled() && form->middleReelTimer.isEnabled()
                && form->rightReelTimer.isEnabled());
}
