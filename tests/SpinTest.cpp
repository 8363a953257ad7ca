/*
 * Plays spins on the main window with key presses, clicks and hand-fired timers, then compares
 * captions, reel frames and enabled states with what the rules call for. A spin starts from the
 * menu key, the lever or Enter, and each reel is then put on a chosen frame and stopped; the third
 * stop settles the payout and decides whether the game goes on. The reels draw their frames from
 * one shared counter, so the order in which timers fire decides what each reel shows. Tests that
 * play down to zero money first fill the static score table in SharedScores with high scores.
 */
#include "GameFixture.h"

#include "game/ReelRules.h"
#include "scorefile/SharedScores.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

#include <set>

namespace {

// What a spin start, a stop or New game changes, gathered for comparison.
struct MachineState
{
    QString money;
    QString points;
    bool spinCommands[3];
    bool newGame;
    bool timers[3];
    bool markers[3];
    // Compared by address: two states match when the lever shows the same picture object.
    const Picture *lever;
    int reelFrame;

    friend bool operator==(const MachineState &, const MachineState &) = default;
};

// The braces fill the fields by position, so their order must follow the struct. The timers are
// listed middle, left, right, but the markers left, middle, right.
MachineState stateOf(const MainWindow &form)
{
    return {form.moneyCounter.caption(),
            form.pointsCounter.caption(),
            {form.startButton->isEnabled(), form.lever.isEnabled(), form.startAction->isEnabled()},
            form.newGameAction->isEnabled(),
            {form.middleReelTimer.isEnabled(), form.leftReelTimer.isEnabled(),
             form.rightReelTimer.isEnabled()},
            {form.leftStopMarker.isVisible(), form.middleStopMarker.isVisible(),
             form.rightStopMarker.isVisible()},
            form.lever.picture(),
            form.reelFrame()};
}

class SpinTest : public GameTest
{
protected:
    enum class Trigger { Menu, Lever, Enter };

    // Does not check that a spin began, so tests can also call it where starting must have no
    // effect.
    void start(Trigger trigger)
    {
        switch (trigger) {
        case Trigger::Menu:
            press(Qt::CTRL | Qt::Key_S);
            break;
        case Trigger::Lever:
            click(form->lever);
            break;
        case Trigger::Enter:
            press(Qt::Key_Return);
            break;
        }
    }

    // The frame is the one showing when the reel is clicked, not the one it rests on: stopped on
    // 5, it snaps to 4.
    void stopLeft(int frame) { stopReelOn(form->leftReel, form->leftReelTimer, frame); }
    void stopMiddle(int frame) { stopReelOn(form->middleReel, form->middleReelTimer, frame); }
    void stopRight(int frame) { stopReelOn(form->rightReel, form->rightReelTimer, frame); }

    // A whole spin, the reels stopped left to right on these frames.
    void spin(int left, int middle, int right)
    {
        // The form must be idle with money left, as a start has no effect during a spin or at game
        // over.
        start(Trigger::Menu);
        stopLeft(left);
        stopMiddle(middle);
        stopRight(right);
    }

    // The game counts on from this caption: after "1", the next start leaves "0".
    void setMoney(const char *money) { form->moneyCounter.setCaption(QString::fromLatin1(money)); }
};

} // namespace

TEST_F(SpinTest, TheFirstReelTickShowsFrameZeroAndTheCounterWrapsAfterThirtyOne)
{
    start(Trigger::Menu);
    form->middleReelTimer.fire();
    EXPECT_EQ(frameOf(form->middleReel), 0);
    EXPECT_EQ(form->reelFrame(), 1);

    // The counter holds the next frame to show, so the loop ends with the reel on 30 and the
    // counter at 31. The tick after it shows 31 and wraps the counter to 0.
    while (form->reelFrame() != 31)
        form->middleReelTimer.fire();
    form->middleReelTimer.fire();
    EXPECT_EQ(frameOf(form->middleReel), 31);
    EXPECT_EQ(form->reelFrame(), 0);
    form->middleReelTimer.fire();
    EXPECT_EQ(frameOf(form->middleReel), 0);
}

TEST_F(SpinTest, ThreeReelsServedInTurnShowConsecutiveFramesAndEachPassesAllThirtyTwo)
{
    start(Trigger::Menu);
    std::set<int> seenByLeft;
    for (int cycle = 0; cycle < 32; ++cycle) {
        // Read before the ticks, since each one moves the counter on. With k at 30 the reels show
        // 30, 31 and 0.
        const int k = form->reelFrame();
        form->middleReelTimer.fire();
        form->leftReelTimer.fire();
        form->rightReelTimer.fire();
        EXPECT_EQ(frameOf(form->middleReel), k);
        EXPECT_EQ(frameOf(form->leftReel), (k + 1) % 32);
        EXPECT_EQ(frameOf(form->rightReel), (k + 2) % 32);
        seenByLeft.insert(frameOf(form->leftReel));
    }
    // The left reel moves three frames a cycle, and 3 shares no factor with 32, so 32 cycles bring
    // it to each frame once.
    EXPECT_EQ(seenByLeft.size(), 32u);
}

TEST_F(SpinTest, TwoReelsShareTheFramesAndTheLastReelShowsEveryFrame)
{
    start(Trigger::Menu);
    click(form->rightReel); // the right reel stops before its first tick: it keeps the seven
    EXPECT_EQ(frameOf(form->rightReel), 0);
    EXPECT_FALSE(form->rightReelTimer.isEnabled());

    // With two reels running, each cycle takes two frames, so the middle reel stays on even frames
    // and the left on odd ones. Sixteen cycles use all 32 frames.
    for (int cycle = 0; cycle < 16; ++cycle) {
        form->middleReelTimer.fire();
        form->leftReelTimer.fire();
        EXPECT_EQ(frameOf(form->middleReel) % 2, 0);
        EXPECT_EQ(frameOf(form->leftReel) % 2, 1);
    }
    form->rightReelTimer.fire(); // a stopped timer ticks no more
    EXPECT_EQ(frameOf(form->rightReel), 0);

    click(form->middleReel);
    // Forty ticks are more than one round of 32, so the wrap is passed wherever the counter
    // stands.
    for (int tick = 0; tick < 40; ++tick) {
        const int expected = form->reelFrame();
        form->leftReelTimer.fire();
        EXPECT_EQ(frameOf(form->leftReel), expected);
    }
}

TEST_F(SpinTest, EachWayOfStartingLeavesTheSameState)
{
    start(Trigger::Menu);
    const MachineState byMenu = stateOf(*form);
    EXPECT_EQ(byMenu.money, QStringLiteral("14"));
    EXPECT_EQ(byMenu.lever, &form->leverDownPicture());
    EXPECT_EQ(byMenu.reelFrame, 0);

    for (const Trigger trigger : {Trigger::Lever, Trigger::Enter}) {
        // New game does not rewind the frame counter. The states can match because no reel ticks
        // in this test, which leaves the counter at 0.
        press(Qt::CTRL | Qt::Key_N);
        start(trigger);
        EXPECT_EQ(stateOf(*form), byMenu);
    }
}

TEST_F(SpinTest, NoWayOfStartingWorksDuringASpinOrAtGameOver)
{
    start(Trigger::Menu);
    for (int stopped = 0; stopped < 3; ++stopped) {
        // Taken afresh on each pass, because the stop at the end of the last pass changed the
        // timers and markers.
        const MachineState during = stateOf(*form);
        for (const Trigger trigger : {Trigger::Menu, Trigger::Lever, Trigger::Enter}) {
            start(trigger);
            EXPECT_EQ(stateOf(*form), during);
        }
        if (stopped == 0)
            stopLeft(5);
        if (stopped == 1)
            stopMiddle(9);
    }

    // Frames 5, 9 and 13 snap to 4, 8 and 12, so this spin ends without a prize.
    stopRight(13);
    setMoney("1");
    SharedScores::startScores.scores.fill(1000); // the score takes no place: nothing opens
    spin(0, 4, 8); // loses the last unit
    ASSERT_EQ(money(), QStringLiteral("0"));
    const MachineState over = stateOf(*form);
    EXPECT_FALSE(over.spinCommands[0] || over.spinCommands[1] || over.spinCommands[2]);
    for (const Trigger trigger : {Trigger::Menu, Trigger::Lever, Trigger::Enter}) {
        start(trigger);
        EXPECT_EQ(stateOf(*form), over);
    }
}

TEST_F(SpinTest, AStoppedReelSnapsToTheNearestSymbol)
{
    // Each pass must be a whole spin, or the next start would do nothing. The money lasts because
    // frames 0 and 1 both make three sevens: 15 units grow to 33, the 28 losing spins leave 5, and
    // frames 30 and 31 win again.
    for (int frame = 0; frame < 32; ++frame) {
        start(Trigger::Menu);
        stopLeft(frame);
        EXPECT_EQ(frameOf(form->leftReel), SnapTable[frame]) << "clicked on frame " << frame;
        stopMiddle(0);
        stopRight(0);
    }
    // The nearest symbol, half-way going forward, and the last two frames to the seven.
    const std::array<int, 32> expected = {0,  0,  4,  4,  4,  4,  8,  8,  8,  8,  12, 12, 12, 12, 16, 16,
                                          16, 16, 20, 20, 20, 20, 24, 24, 24, 24, 28, 28, 28, 28, 0,  0};
    // The loop above takes its expected values from SnapTable, so the table itself is pinned here.
    // Frame 6, half-way between 4 and 8, goes to 8.
    EXPECT_EQ(SnapTable, expected);
}

TEST_F(SpinTest, ThreeOfAKindPaysItsSymbolAtTheThirdStopOnly)
{
    for (const Payout &payout : PayoutTable) {
        // After the first pass this puts points back to 0 and money to 15, so that every symbol is
        // checked from the same start.
        if (form->newGameAction->isEnabled())
            press(Qt::CTRL | Qt::Key_N);
        start(Trigger::Menu);
        // Scroll frames either side of the symbol that snap onto it.
        const int before = (payout.symbolFrame + 31) % 32;
        // Needs no wrap, unlike the frame before: the last symbol is at 28, while the one before
        // frame 0 is 31.
        const int after = payout.symbolFrame + 1;
        stopLeft(before);
        EXPECT_EQ(points(), QStringLiteral("0"));
        // The right reel stops second and the middle last, so the payout has to follow the number
        // of stops, not a particular reel.
        stopRight(payout.symbolFrame);
        EXPECT_EQ(points(), QStringLiteral("0"));
        EXPECT_EQ(money(), QStringLiteral("14"));
        stopMiddle(after);
        EXPECT_EQ(points(), QString::number(payout.points)) << "symbol " << payout.symbolFrame;
        // The start has already taken one unit from the 15.
        EXPECT_EQ(money(), QString::number(14 + payout.money)) << "symbol " << payout.symbolFrame;
    }
}

TEST_F(SpinTest, TheSecondStopPaysNothingEvenWhenTheRunningReelShowsTheSameSymbol)
{
    start(Trigger::Menu);
    stopLeft(8);
    putReelOn(form->rightReelTimer, 8); // the right reel, still running, shows the clock too
    stopMiddle(8);
    // Confirms the setup: had the right reel moved off 8, the checks for no payout would pass
    // without testing this case.
    EXPECT_EQ(frameOf(form->rightReel), 8);
    EXPECT_EQ(points(), QStringLiteral("0"));
    EXPECT_EQ(money(), QStringLiteral("14"));
}

TEST_F(SpinTest, TwoOfAKindPaysNothing)
{
    spin(0, 0, 4);
    EXPECT_EQ(points(), QStringLiteral("0"));
    EXPECT_EQ(money(), QStringLiteral("14"));
}

TEST_F(SpinTest, TheThirdStopEndsTheSpinAndFreesTheSpinCommands)
{
    start(Trigger::Menu);
    stopLeft(0);
    stopMiddle(4);
    EXPECT_EQ(form->lever.picture(), &form->leverDownPicture());
    EXPECT_FALSE(form->startAction->isEnabled());
    stopRight(8);
    EXPECT_EQ(form->lever.picture(), &form->leverUpPicture());
    EXPECT_TRUE(form->startAction->isEnabled());
    EXPECT_TRUE(form->lever.isEnabled());
    EXPECT_TRUE(form->startButton->isEnabled());
    EXPECT_TRUE(form->newGameAction->isEnabled());
}

TEST_F(SpinTest, ThreeHammersPayFivePointsAndLeaveTheMoney)
{
    // All three frames snap to 12, the hammer, which pays points but no money.
    spin(12, 11, 13);
    EXPECT_EQ(points(), QStringLiteral("5"));
    EXPECT_EQ(money(), QStringLiteral("14"));
}

TEST_F(SpinTest, TheLastUnitWonBackByThreeSevensKeepsTheGameGoing)
{
    setMoney("1");
    // Frames 31, 0 and 1 all snap to the seven. The start takes the money to 0 and the prize
    // brings it to 10, so the check for game over has to come after the payout.
    spin(31, 0, 1);
    EXPECT_EQ(money(), QStringLiteral("10"));
    EXPECT_EQ(points(), QStringLiteral("100"));
    EXPECT_TRUE(form->startAction->isEnabled());
}

TEST_F(SpinTest, TheLastUnitLostOnThreeHammersEndsTheGameWithTheFivePoints)
{
    form->pointsCounter.setCaption(QStringLiteral("40"));
    setMoney("1");
    SharedScores::startScores.scores.fill(1000); // the score takes no place: nothing opens
    spin(12, 12, 12);
    EXPECT_EQ(money(), QStringLiteral("0"));
    // The 40 points from before plus the 5 of this last spin: the payout is added before the score
    // is handed over.
    EXPECT_EQ(SharedScores::pendingScore, 45);
    EXPECT_FALSE(form->startAction->isEnabled());
    EXPECT_FALSE(form->lever.isEnabled());
    EXPECT_FALSE(form->startButton->isEnabled());
    EXPECT_TRUE(form->newGameAction->isEnabled());
    EXPECT_EQ(form->lever.picture(), &form->leverUpPicture());

    press(Qt::Key_Return); // Enter at game over does nothing
    EXPECT_EQ(money(), QStringLiteral("0"));
}

TEST_F(SpinTest, NewGameDuringASpinPutsEverythingBackWithoutPaying)
{
    start(Trigger::Menu);
    stopLeft(0);
    // Leaves one reel stopped and another moved on, so New game has a half-played spin to undo.
    putReelOn(form->middleReelTimer, 1);
    const int reelFrame = form->reelFrame();
    press(Qt::CTRL | Qt::Key_N);
    expectAtRest();
    EXPECT_EQ(form->reelFrame(), reelFrame);

    // The item does nothing until the next spin: were it run, the missing file would end the game.
    folder.removeScoreFile();
    press(Qt::CTRL | Qt::Key_N);
    EXPECT_EQ(money(), QStringLiteral("15"));
}

TEST_F(SpinTest, NewGameAfterGameOverRereadsTheScoreFileAndPlaysAgain)
{
    setMoney("1");
    // Besides keeping anything from opening, the 1000s make the reread visible: the table can
    // equal the empty one below only if New game replaced them.
    SharedScores::startScores.scores.fill(1000);
    spin(0, 4, 8);
    ASSERT_FALSE(form->startAction->isEnabled());
    press(Qt::CTRL | Qt::Key_N);
    EXPECT_EQ(SharedScores::startScores, ScoreTable::empty());
    expectAtRest();
    start(Trigger::Enter);
    EXPECT_EQ(money(), QStringLiteral("14"));
}

TEST_F(SpinTest, OverARunningReelThePointerIsTheUpArrow)
{
    start(Trigger::Menu);
    // The reel's geometry is relative to the client area, while mouseMove takes window
    // coordinates.
    const QPoint centre = form->middleReel.geometry().center() + form->clientOrigin();
    QTest::mouseMove(form.get(), centre);
    EXPECT_EQ(form->cursor().shape(), Qt::UpArrowCursor);
    click(form->middleReel);
    // One pixel aside, still over the reel, so that the pointer really moves and the shape is
    // chosen again.
    QTest::mouseMove(form.get(), centre + QPoint(1, 0));
    EXPECT_EQ(form->cursor().shape(), Qt::ArrowCursor);
}
