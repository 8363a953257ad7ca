/*
 * Checks the main window through the GameTest fixture: its state at start, its layout and stacking
 * order, its menus, and that clicks and keys which have no use at rest change nothing. The tests
 * send synthetic keys and clicks, then read the window's controls, actions and timers. Those that
 * end the program run a real message loop in programEndsWithin and compare the score file's bytes
 * before and after.
 */
#include "GameFixture.h"

#include "scorefile/SharedScores.h"

#include <QAction>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Runs the application's message loop, as the program does, until the program is
// told to end; gives up after a second.
bool programEndsWithin(const std::function<void()> &action)
{
    QTimer giveUp;
    giveUp.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&giveUp, &QTimer::timeout, [&] {
        timedOut = true;
        QCoreApplication::exit(1);
    });
    giveUp.start(1000);
    // The zero timer delays the action until exec() is running, since a request to quit made
    // before the loop starts would be lost. The result is true only for exit code 0 without a
    // timeout; the timer above leaves with code 1 and sets the flag.
    QTimer::singleShot(0, action);
    const int code = QCoreApplication::exec();
    return !timedOut && code == 0;
}

} // namespace

TEST_F(GameTest, StartUpLeavesTheMachineAtRest)
{
    expectAtRest();
    for (const QAction *item :
         {form->exitAction, form->highScoresAction, form->payTableAction, form->versionAction})
        EXPECT_TRUE(item->isEnabled());
    for (const FormTimer *reelTimer : {&form->middleReelTimer, &form->leftReelTimer, &form->rightReelTimer})
        EXPECT_EQ(reelTimer->interval(), 15);
    EXPECT_TRUE(form->moneyColourTimer.isEnabled());
    EXPECT_EQ(form->moneyColourTimer.interval(), 150);
    EXPECT_TRUE(form->titleColourTimer.isEnabled());
    EXPECT_EQ(form->titleColourTimer.effectiveInterval(), FormTimer::ShortestPeriodMs);
    EXPECT_EQ(form->reelFrame(), 0);
    EXPECT_EQ(form->moneyColourIndex(), 0);
    EXPECT_EQ(form->titleColourIndex(), 0);
    EXPECT_EQ(form->title.caption(), QStringLiteral("Orvelt ver1.00"));
    EXPECT_EQ(form->moneyCaption.caption(), QStringLiteral("Your money↓"));
    EXPECT_EQ(form->pointsUnit.caption(), QStringLiteral("点"));
}

TEST_F(GameTest, StartUpReadsTheScoreFileIntoStartScores)
{
    // The file holds ten scores, then ten names, then ten dates, so row 1 is made of items 1, 11
    // and 21 (90, a, 1) and row 10 of items 10, 20 and 30 (5, j, 10).
    folder.writeScoreFile(QByteArrayLiteral(
        "90,80,70,60,50,40,30,20,10,5,\"a\",\"b\",\"c\",\"d\",\"e\",\"f\",\"g\",\"h\",\"i\",\"j\","
        "\"1\",\"2\",\"3\",\"4\",\"5\",\"6\",\"7\",\"8\",\"9\",\"10\"\r\n"));
    // The window the fixture made is dropped first, and the game is started again now that the new
    // file is in place.
    form.reset();
    startGame();
    EXPECT_EQ(SharedScores::startScores.row(1), (ScoreEntry{90, QStringLiteral("a"), QStringLiteral("1")}));
    EXPECT_EQ(SharedScores::startScores.row(10), (ScoreEntry{5, QStringLiteral("j"), QStringLiteral("10")}));
}

TEST_F(GameTest, WindowHasItsCaptionFixedSizeAndNoMaximiseButton)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral(" Orvelt"));
    EXPECT_EQ(form->clientSize(), QSize(387, 284));
    // Equal minimum and maximum sizes are what keep the player from resizing the window.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(form->windowIcon().isNull());
}

TEST_F(GameTest, ControlsStandAtTheirLayoutPlacesInTheirOrder)
{
    // The two counters are left out here because only their right edges are fixed; those are
    // checked further down.
    const std::vector<std::pair<const Control *, QRect>> expected = {
        {&form->title, {8, -8, 329, 41}},
        {&form->moneyCaption, {136, 40, 185, 25}},
        {&form->lever, {336, 4, 47, 127}},
        {&form->pointsUnit, {288, 232, 33, 33}},
        {&form->rightStopMarker, {232, 96, 73, 113}},
        {&form->middleStopMarker, {136, 88, 73, 129}},
        {&form->leftStopMarker, {32, 96, 81, 121}},
        {&form->rightReel, {244, 103, 55, 103}},
        {&form->middleReel, {145, 103, 55, 103}},
        {&form->leftReel, {47, 103, 55, 103}},
        {&form->cabinet, {8, 64, 328, 216}},
    };
    for (const auto &[control, pixels] : expected)
        EXPECT_EQ(control->geometry(), pixels);

    const std::vector<Control *> order = {
        &form->title,          &form->moneyCaption,    &form->moneyCounter,     &form->lever,
        &form->pointsCounter,  &form->pointsUnit,      &form->rightStopMarker,  &form->middleStopMarker,
        &form->leftStopMarker, &form->rightReel,       &form->middleReel,       &form->leftReel,
        &form->cabinet};
    // The list runs from front to back. The stop markers come before the reels they cover, and the
    // cabinet comes last because its rectangle encloses them all and would hide them otherwise.
    EXPECT_EQ(form->zOrder(), order);

    // The counters keep their right edges: the money under its caption, the points
    // against their unit.
    EXPECT_EQ(form->moneyCounter.geometry().right() + 1, 4665 / 15);
    // QRect::right() is left + width - 1, so one is added to get the edge. The unit starts at 288,
    // so the points counter's last pixel column is 287.
    EXPECT_EQ(form->pointsCounter.geometry().right() + 1, form->pointsUnit.geometry().left());
    EXPECT_EQ(form->cabinet.picture()->size(), QSize(328, 216));
    EXPECT_EQ(form->lever.picture()->size(), QSize(47, 127));
}

TEST_F(GameTest, AtRestAClickOnAReelReachesItsMarkerAndDoesNothing)
{
    const std::vector<std::pair<const ImageControl *, const Label *>> reels = {
        {&form->leftReel, &form->leftStopMarker},
        {&form->middleReel, &form->middleStopMarker},
        {&form->rightReel, &form->rightStopMarker}};
    for (const auto &[reel, marker] : reels) {
        const QPoint centre = reel->geometry().center();
        // The marker lies over its reel and takes the click. The left reel's centre is (74, 154),
        // inside the left marker, which spans 32 to 112 across and 96 to 216 down.
        EXPECT_EQ(form->controlAt(centre), marker);
        QTest::mouseMove(form.get(), centre + form->clientOrigin());
        EXPECT_EQ(form->cursor().shape(), Qt::ArrowCursor);
        click(*reel);
        // Pictures are compared by address: the reel must still show the very frame object the
        // form keeps for frame 0.
        EXPECT_EQ(reel->picture(), &form->stripFrame(0));
        EXPECT_FALSE(form->leftReelTimer.isEnabled() || form->middleReelTimer.isEnabled()
                     || form->rightReelTimer.isEnabled());
        EXPECT_TRUE(marker->isVisible());
    }
    EXPECT_EQ(money(), QStringLiteral("15"));
    EXPECT_EQ(points(), QStringLiteral("0"));
}

TEST_F(GameTest, ClicksOnTheCabinetTitleAndCountersDoNothing)
{
    // The list's type is spelled out because the controls have different classes, from which no
    // common pointer type would be deduced.
    for (const Control *control : std::initializer_list<const Control *>{
             &form->cabinet, &form->title, &form->moneyCaption, &form->moneyCounter, &form->pointsCounter,
             &form->pointsUnit})
        click(*control);
    // At x 380 and y 270 the point is right of the cabinet, which ends at 335, and below the
    // lever, which ends at 130, yet still inside the 387 by 284 client area.
    clickAt(*form, {380, 270}); // the bare background
    EXPECT_EQ(money(), QStringLiteral("15"));
    EXPECT_TRUE(form->startAction->isEnabled());
    EXPECT_EQ(form->lever.picture(), &form->leverUpPicture());
}

TEST_F(GameTest, CtrlNDoesNothingAtRest)
{
    // Were New game run, reading the missing file would end the program.
    folder.removeScoreFile();
    press(Qt::CTRL | Qt::Key_N);
    EXPECT_EQ(money(), QStringLiteral("15"));
    EXPECT_FALSE(form->newGameAction->isEnabled());
}

TEST_F(GameTest, ExitEndsTheProgramAndWritesNothing)
{
    const QByteArray before = folder.scoreFileBytes();
    EXPECT_TRUE(programEndsWithin([this] { press(Qt::CTRL | Qt::Key_X); }));
    EXPECT_EQ(folder.scoreFileBytes(), before);
}

TEST_F(GameTest, ExitDuringASpinEndsTheProgramAndWritesNothing)
{
    const QByteArray before = folder.scoreFileBytes();
    press(Qt::CTRL | Qt::Key_S);
    // Without a spin really under way this would only repeat the test of leaving at rest, so the
    // test stops here if the reel timer is off.
    ASSERT_TRUE(form->middleReelTimer.isEnabled());
    EXPECT_TRUE(programEndsWithin([this] { form->exitAction->trigger(); }));
    EXPECT_EQ(folder.scoreFileBytes(), before);
}

TEST_F(GameTest, ClosingTheWindowEndsTheProgramAndWritesNothing)
{
    const QByteArray before = folder.scoreFileBytes();
    EXPECT_TRUE(programEndsWithin([this] { form->close(); }));
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(folder.scoreFileBytes(), before);
}

TEST_F(GameTest, MenusCarryTheirAccessKeysAndShortcuts)
{
    // The letter after & is the access key that opens the item from its menu. It stands in
    // brackets because the Japanese caption has no such letter of its own. The Ctrl shortcut uses
    // the same letter but works without opening the menu.
    const std::vector<std::tuple<const QAction *, const char *, QKeySequence>> items = {
        {form->startAction, "スタート(&S)", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {form->newGameAction, "はじめから(&N)", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {form->exitAction, "終了(&X)", QKeySequence(Qt::CTRL | Qt::Key_X)},
        {form->highScoresAction, "ハイスコア(&H)", QKeySequence(Qt::CTRL | Qt::Key_H)},
        {form->payTableAction, "点数配分(&P)", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {form->versionAction, "バージョン情報(&V)", QKeySequence(Qt::CTRL | Qt::Key_V)},
    };
    for (const auto &[item, caption, shortcut] : items) {
        EXPECT_EQ(item->text(), QString::fromUtf8(caption));
        EXPECT_EQ(item->shortcut(), shortcut);
    }
    EXPECT_EQ(form->gameMenu->text(), QStringLiteral("ゲーム(&G)"));
    EXPECT_EQ(form->helpMenu->text(), QStringLiteral("ヘルプ(&H)"));
}
