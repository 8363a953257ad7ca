/*
 * Checks the main window as the player first meets it: the state after loading, the layout and
 * stacking of its controls, the menus, and the ways to end the program. At rest most input must
 * change nothing, so several tests click or press and then look for the same values as before. The
 * tests for leaving run the real message loop and compare the score file byte for byte before and
 * after.
 */
#include "GameFixture.h"

#include "scorefile/Module1.h"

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
    // Local to the call, so the timer and its connection are gone before the flag they refer to
    // could be used again.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&giveUp, &QTimer::timeout, [&] {
        timedOut = true;
        QCoreApplication::exit(1);
    });
    giveUp.start(1000);
    // The action is queued and runs once the loop has started. Called directly, its request to end
    // would come before there was a loop to end, and would be lost.
    QTimer::singleShot(0, action);
    const int code = QCoreApplication::exec();
    // Code 0 alone counts as a normal end: the timeout leaves with 1, and so might a failing
    // program.
    return !timedOut && code == 0;
}

} // namespace

TEST_F(GameTest, StartUpLeavesTheMachineAtRest)
{
    expectAtRest();
    for (const QAction *item : {form->終了, form->ハイスコア, form->点数配分, form->バージョン情報})
        EXPECT_TRUE(item->isEnabled());
    // Fifteen milliseconds is the period set for the reels; in these tests it never elapses by
    // itself, because the clock is held.
    for (const FormTimer *reelTimer : {&form->timer1, &form->timer2, &form->timer3})
        EXPECT_EQ(reelTimer->interval(), 15);
    EXPECT_TRUE(form->timer4.isEnabled());
    EXPECT_EQ(form->timer4.interval(), 150);
    EXPECT_TRUE(form->timer5.isEnabled());
    EXPECT_EQ(form->timer5.effectiveInterval(), FormTimer::ShortestPeriodMs);
    EXPECT_EQ(form->ReelFrame, 0);
    EXPECT_EQ(form->MoneyColourIndex, 0);
    EXPECT_EQ(form->TitleColourIndex, 0);
    EXPECT_EQ(form->label9.caption(), QStringLiteral("Orvelt ver1.00"));
    EXPECT_EQ(form->label7.caption(), QStringLiteral("Your money↓"));
    EXPECT_EQ(form->label5.caption(), QStringLiteral("点"));
}

TEST_F(GameTest, StartUpReadsTheScoreFileIntoStartScores)
{
    // The file holds ten scores, then ten names, then ten dates. A row takes the same position
    // from each group, so row 10 is 5, "j" and "10".
    folder.writeScoreFile(QByteArrayLiteral(
        "90,80,70,60,50,40,30,20,10,5,\"a\",\"b\",\"c\",\"d\",\"e\",\"f\",\"g\",\"h\",\"i\",\"j\","
        "\"1\",\"2\",\"3\",\"4\",\"5\",\"6\",\"7\",\"8\",\"9\",\"10\"\r\n"));
    // SetUp has already loaded a form from the delivered file. It has to go and a new one be
    // loaded, as the new content is read at start-up.
    form.reset();
    startGame();
    EXPECT_EQ(Module1::StartScores.row(1), (ScoreEntry{90, QStringLiteral("a"), QStringLiteral("1")}));
    EXPECT_EQ(Module1::StartScores.row(10), (ScoreEntry{5, QStringLiteral("j"), QStringLiteral("10")}));
}

TEST_F(GameTest, WindowHasItsCaptionFixedSizeAndNoMaximiseButton)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral(" Orvelt"));
    EXPECT_EQ(form->clientSize(), QSize(387, 284));
    // Equal limits leave the player no way to resize the window.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(form->windowIcon().isNull());
}

TEST_F(GameTest, ControlsStandAtTheirLayoutPlacesInTheirOrder)
{
    // Pixels within the client area. The title label begins 8 pixels above its top edge. The two
    // counters, label6 and label1, are left out because only their right edges are fixed, and
    // those are checked further down.
    const std::vector<std::pair<const Control *, QRect>> expected = {
        {&form->label9, {8, -8, 329, 41}},
        {&form->label7, {136, 40, 185, 25}},
        {&form->image2, {336, 4, 47, 127}},
        {&form->label5, {288, 232, 33, 33}},
        {&form->label4, {232, 96, 73, 113}},
        {&form->label3, {136, 88, 73, 129}},
        {&form->label2, {32, 96, 81, 121}},
        {&form->image7, {244, 103, 55, 103}},
        {&form->image6, {145, 103, 55, 103}},
        {&form->image4, {47, 103, 55, 103}},
        {&form->image1, {8, 64, 328, 216}},
    };
    for (const auto &[control, pixels] : expected)
        EXPECT_EQ(control->geometry(), pixels);

    // From front to back. The markers come before the reels, so they take the clicks meant for a
    // reel while they are visible, and the cabinet picture lies behind everything else.
    const std::vector<Control *> order = {&form->label9, &form->label7, &form->label6, &form->image2,
                                          &form->label1, &form->label5, &form->label4, &form->label3,
                                          &form->label2, &form->image7, &form->image6, &form->image4,
                                          &form->image1};
    EXPECT_EQ(form->zOrder(), order);

    // The counters keep their right edges: the money under its caption, the points
    // against their unit.
    EXPECT_EQ(form->label6.geometry().right() + 1, 4665 / 15);
    // QRect::right() is the last column inside the rectangle, hence the added 1: the points end
    // where the unit label begins, at 288.
    EXPECT_EQ(form->label1.geometry().right() + 1, form->label5.geometry().left());
    EXPECT_EQ(form->image1.picture()->size(), QSize(328, 216));
    EXPECT_EQ(form->image2.picture()->size(), QSize(47, 127));
}

TEST_F(GameTest, AtRestAClickOnAReelReachesItsMarkerAndDoesNothing)
{
    // Each marker covers the centre of its reel. For image4 that is (74, 154), inside label2,
    // which spans 32 to 112 across and 96 to 216 down.
    const std::vector<std::pair<const ImageControl *, const Label *>> reels = {
        {&form->image4, &form->label2}, {&form->image6, &form->label3}, {&form->image7, &form->label4}};
    for (const auto &[reel, marker] : reels) {
        const QPoint centre = reel->geometry().center();
        EXPECT_EQ(form->controlAt(centre), marker);
        // controlAt takes a client position, but the mouse event needs one measured from the
        // window's corner.
        QTest::mouseMove(form.get(), centre + form->clientOrigin());
        EXPECT_EQ(form->cursor().shape(), Qt::ArrowCursor);
        click(*reel);
        EXPECT_EQ(reel->picture(), &form->image5(0));
        // A reel that reacted would show it by a timer being switched on.
        EXPECT_FALSE(form->timer1.isEnabled() || form->timer2.isEnabled() || form->timer3.isEnabled());
        EXPECT_TRUE(marker->isVisible());
    }
    EXPECT_EQ(money(), QStringLiteral("15"));
    EXPECT_EQ(points(), QStringLiteral("0"));
}

TEST_F(GameTest, ClicksOnTheCabinetTitleAndCountersDoNothing)
{
    // The list type is spelled out because the elements point to different classes, from which no
    // common type would be deduced.
    for (const Control *control : std::initializer_list<const Control *>{
             &form->image1, &form->label9, &form->label7, &form->label6, &form->label1, &form->label5})
        click(*control);
    // x 380 is right of the cabinet, which ends at 335, and y 270 is below the lever, which ends
    // at 130.
    clickAt(*form, {380, 270}); // the bare background
    EXPECT_EQ(money(), QStringLiteral("15"));
    EXPECT_TRUE(form->スタート->isEnabled());
    EXPECT_EQ(form->image2.picture(), &form->image3());
}

TEST_F(GameTest, CtrlNDoesNothingAtRest)
{
    // Were New game run, reading the missing file would end the program.
    folder.removeScoreFile();
    // The shortcut belongs to a command that is off at rest, so the key press has nothing to run.
    press(Qt::CTRL | Qt::Key_N);
    EXPECT_EQ(money(), QStringLiteral("15"));
    EXPECT_FALSE(form->はじめから->isEnabled());
}

TEST_F(GameTest, ExitEndsTheProgramAndWritesNothing)
{
    const QByteArray before = folder.scoreFileBytes();
    // The key is pressed from inside the running loop, as it would be in the program.
    EXPECT_TRUE(programEndsWithin([this] { press(Qt::CTRL | Qt::Key_X); }));
    EXPECT_EQ(folder.scoreFileBytes(), before);
}

TEST_F(GameTest, ExitDuringASpinEndsTheProgramAndWritesNothing)
{
    const QByteArray before = folder.scoreFileBytes();
    // Starts the reels. With the clock held they cannot advance, so the spin is still going on
    // when the program is told to end.
    press(Qt::CTRL | Qt::Key_S);
    ASSERT_TRUE(form->timer1.isEnabled());
    // Here the command is triggered directly, without its shortcut, which the test before has
    // covered.
    EXPECT_TRUE(programEndsWithin([this] { form->終了->trigger(); }));
    EXPECT_EQ(folder.scoreFileBytes(), before);
}

TEST_F(GameTest, ClosingTheWindowEndsTheProgramAndWritesNothing)
{
    const QByteArray before = folder.scoreFileBytes();
    // Closing the window must end the loop with code 0, with no exit command involved.
    EXPECT_TRUE(programEndsWithin([this] { form->close(); }));
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(folder.scoreFileBytes(), before);
}

TEST_F(GameTest, MenusCarryTheirAccessKeysAndShortcuts)
{
    // The captions are narrow literals in UTF-8, which is why they are converted before comparing.
    // The letter after the ampersand is the access key within the menu; the Ctrl shortcut works
    // without opening it.
    const std::vector<std::tuple<const QAction *, const char *, QKeySequence>> items = {
        {form->スタート, "スタート(&S)", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {form->はじめから, "はじめから(&N)", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {form->終了, "終了(&X)", QKeySequence(Qt::CTRL | Qt::Key_X)},
        {form->ハイスコア, "ハイスコア(&H)", QKeySequence(Qt::CTRL | Qt::Key_H)},
        {form->点数配分, "点数配分(&P)", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {form->バージョン情報, "バージョン情報(&V)", QKeySequence(Qt::CTRL | Qt::Key_V)},
    };
    for (const auto &[item, caption, shortcut] : items) {
        EXPECT_EQ(item->text(), QString::fromUtf8(caption));
        EXPECT_EQ(item->shortcut(), shortcut);
    }
    // The two menu titles open a menu and run nothing, so only their text is compared.
    EXPECT_EQ(form->ゲーム->text(), QStringLiteral("ゲーム(&G)"));
    EXPECT_EQ(form->ヘルプ->text(), QStringLiteral("ヘルプ(&H)"));
}
