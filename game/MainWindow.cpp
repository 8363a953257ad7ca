/*
 * Lays out the slot machine and plays the game on it. A start from the menu, the lever or the
 * button takes one unit of money and switches on the three reel timers, whose ticks swap the
 * pictures. A click on a reel stops it and snaps it to a resting frame; the last one to stop
 * settles the payout, and then endSpin either allows another spin or closes the game. Pictures are
 * compared by address, so the frames in m_strip serve both as images and as the record of what
 * each reel shows. load has to succeed before the window is used, as it fills the money counter,
 * the reels and the starting scores.
 */
#include "MainWindow.h"

#include "board/HighScoreBoard.h"
#include "board/NameEntryDialog.h"
#include "game/PayTableDialog.h"
#include "game/VersionDialog.h"
#include "game/ReelRules.h"
#include "platform/Conversions.h"
#include "platform/Fonts.h"
#include "platform/Program.h"
#include "scorefile/ScoreFile.h"
#include "scorefile/SharedScores.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace {
constexpr QSize ClientTwips{5805, 4260};
constexpr int StartingMoney = 15;

QImage loadPicture(const char *name)
{
    // The assertion catches a missing resource in debug builds only; a release build would carry
    // on with a null image.
    QImage image(QStringLiteral(":/assets/") + QLatin1String(name));
    Q_ASSERT_X(!image.isNull(), "MainWindow", name);
    return image;
}

// Adds the amount to a counter held as a caption, as the counters always change.
void addToCounter(Label &counter, double amount)
{
    // The caption is the counter's only storage, so it is parsed, changed and written back as
    // text: "15" with -1 becomes "14".
    counter.setCaption(numberToText(lenientToNumber(counter.caption()) + amount));
}

void makeCounter(Label &counter)
{
    counter.setFont(Fonts::font(Fonts::Gothic, 20.25, true));
    counter.setForeColour(Colours::Red);
    counter.setAlignment(Label::Alignment::Right);
    counter.setSizing(Label::Sizing::ToText);
}
} // namespace

// The entries of m_reels refer to the window's own controls and timers. Each ties a reel to its
// timer and stop marker and then names the other two timers, which lets stopReel tell whether it
// is stopping the last reel.
MainWindow::MainWindow()
    : Form(Kind::Main, QStringLiteral(" Orvelt"), ClientTwips),
      title(*this, {120, -120, 4935, 615}, QStringLiteral("Orvelt ver1.00")),
      moneyCaption(*this, {2040, 600, 2775, 375}, QStringLiteral("Your money↓")),
      moneyCounter(*this, {4425, 1080, 240, 405}),
      lever(*this, {5040, 60, 705, 1905}),
      pointsCounter(*this, {4080, 3480, 240, 405}, QStringLiteral("0")),
      pointsUnit(*this, {4320, 3480, 495, 495}, QStringLiteral("点")),
      rightStopMarker(*this, {3480, 1440, 1095, 1695}),
      middleStopMarker(*this, {2040, 1320, 1095, 1935}),
      leftStopMarker(*this, {480, 1440, 1215, 1815}),
      rightReel(*this, {3665, 1545, 825, 1545}),
      middleReel(*this, {2168, 1545, 825, 1545}),
      leftReel(*this, {710, 1545, 825, 1545}),
      cabinet(*this, {120, 960, 4920, 3240}),
      startButton(addButton(QStringLiteral("Start"), {5400, 5400, 1095, 375})),
      titleColourTimer(2, true, this),
      moneyColourTimer(150, true, this),
      middleReelTimer(15, false, this),
      leftReelTimer(15, false, this),
      rightReelTimer(15, false, this),
      m_leverUp(loadPicture("lever_up.bmp")),
      m_leverDown(loadPicture("lever_down.bmp")),
      m_cabinet(loadPicture("cabinet.bmp")),
      m_reels{{
          {leftReel, leftReelTimer, leftStopMarker, middleReelTimer, rightReelTimer},
          {middleReel, middleReelTimer, middleStopMarker, leftReelTimer, rightReelTimer},
          {rightReel, rightReelTimer, rightStopMarker, middleReelTimer, leftReelTimer},
      }}
{
    auto strip = composeReelStrip(loadSymbolFrames());
    // Each frame gets one Picture at a fixed address for the window's lifetime; framePosition and
    // the payout check depend on that identity, so a reel must be given these objects and not
    // copies.
    for (int frame = 0; frame < ReelFrameCount; ++frame)
        m_strip[frame] = std::make_unique<Picture>(std::move(strip[frame]));

    title.setFont(Fonts::font(Fonts::Gothic, 36, true));
    // The substitute face sets bold a little wider than the designed one; the title
    // would lose its last digit at the box's edge.
    title.setOverflowsRight(true);
    moneyCaption.setFont(Fonts::font(Fonts::Gothic, 20.25, true));
    moneyCaption.setForeColour(Colours::Black);
    makeCounter(moneyCounter);
    makeCounter(pointsCounter);
    pointsUnit.setFont(Fonts::font(Fonts::Gothic, 20.25, true));
    pointsUnit.setForeColour(Colours::Red);
    for (ImageControl *reel : {&leftReel, &middleReel, &rightReel})
        reel->setCursor(Qt::UpArrowCursor);
    cabinet.setPicture(&m_cabinet);

    // Topmost first. Each stop marker's box encloses its reel, so the markers have to come before
    // the reels, and the cabinet behind them all comes last.
    setZOrder({&title, &moneyCaption, &moneyCounter, &lever, &pointsCounter, &pointsUnit, &rightStopMarker,
               &middleStopMarker, &leftStopMarker, &rightReel, &middleReel, &leftReel, &cabinet});
    setDefaultButton(startButton);
    startButton->setFocusPolicy(Qt::StrongFocus);
    startButton->setFocus();

    buildMenus();
    bindHandlers();
}

MainWindow::~MainWindow() = default;

void MainWindow::buildMenus()
{
    QMenuBar *bar = addMenuBar();
    const auto item = [](QMenu *menu, const QString &caption, QKeyCombination shortcut) {
        QAction *action = menu->addAction(caption);
        action->setShortcut(shortcut);
        return action;
    };

    QMenu *game = bar->addMenu(QStringLiteral("ゲーム(&G)"));
    gameMenu = game->menuAction();
    startAction = item(game, QStringLiteral("スタート(&S)"), Qt::CTRL | Qt::Key_S);
    newGameAction = item(game, QStringLiteral("はじめから(&N)"), Qt::CTRL | Qt::Key_N);
    game->addSeparator();
    exitAction = item(game, QStringLiteral("終了(&X)"), Qt::CTRL | Qt::Key_X);

    QMenu *help = bar->addMenu(QStringLiteral("ヘルプ(&H)"));
    helpMenu = help->menuAction();
    highScoresAction = item(help, QStringLiteral("ハイスコア(&H)"), Qt::CTRL | Qt::Key_H);
    payTableAction = item(help, QStringLiteral("点数配分(&P)"), Qt::CTRL | Qt::Key_P);
    versionAction = item(help, QStringLiteral("バージョン情報(&V)"), Qt::CTRL | Qt::Key_V);
    addMenuBar(); // lays the window out again now that the bar has its height
}

// Every event the window answers, in one place.
void MainWindow::bindHandlers()
{
    connect(startAction, &QAction::triggered, this, &MainWindow::startSpin);
    connect(&lever, &Control::clicked, this, &MainWindow::startSpin);
    connect(startButton, &QPushButton::clicked, this, &MainWindow::startSpin);

    connect(newGameAction, &QAction::triggered, this, &MainWindow::newGame);
    connect(exitAction, &QAction::triggered, this, &MainWindow::exitGame);
    connect(highScoresAction, &QAction::triggered, this, &MainWindow::showBoard);
    connect(payTableAction, &QAction::triggered, this, &MainWindow::showPayTable);
    connect(versionAction, &QAction::triggered, this, &MainWindow::showVersion);

    // The lambdas capture a reference to an element of m_reels, not to a loop copy, so it stays
    // valid as long as the window does.
    for (const Reel &reel : m_reels) {
        connect(&reel.timer, &FormTimer::tick, this, [this, &reel] { tickReel(reel.picture); });
        connect(&reel.picture, &Control::clicked, this, [this, &reel] { stopReel(reel); });
    }
    connect(&titleColourTimer, &FormTimer::tick, this, &MainWindow::tickTitleColour);
    connect(&moneyColourTimer, &FormTimer::tick, this, &MainWindow::tickMoneyColour);
}

bool MainWindow::load()
{
    if (Program::anotherCopyRunning()) {
        Program::messageBox(QStringLiteral("二重起動できません。"), Program::Name);
        return false;
    }
    // These scores are the baseline for the whole game: endSpin measures the final score against
    // them and the name entry ranks into them. They are read again only by newGame.
    readStartScores();
    leverUp();
    reelsToSeven();
    moneyCounter.setCaption(numberToText(StartingMoney));
    // There is nothing to restart until the first spin, which enables this command.
    newGameAction->setEnabled(false);
    startAction->setEnabled(true);
    return true;
}

int MainWindow::framePosition(const ImageControl &reel) const
{
    // Compares addresses, not image content, so two frames that look alike still have different
    // positions.
    for (int frame = 0; frame < ReelFrameCount; ++frame) {
        if (reel.picture() == m_strip[frame].get())
            return frame;
    }
    return -1;
}

void MainWindow::readStartScores()
{
    readScoreFile(SharedScores::startScores);
}

void MainWindow::leverUp()
{
    lever.setPicture(&leverUpPicture());
}

void MainWindow::reelsToSeven()
{
    for (const Reel &reel : m_reels)
        reel.picture.setPicture(&stripFrame(0));
}

void MainWindow::setSpinCommandsEnabled(bool enabled)
{
    startButton->setEnabled(enabled);
    lever.setEnabled(enabled);
    startAction->setEnabled(enabled);
}

void MainWindow::startSpin()
{
    startButton->setEnabled(false);
    lever.setEnabled(false);
    // The markers are hidden along with the timers' start because endSpin takes three visible
    // markers as the sign that the spin is over.
    middleReelTimer.setEnabled(true);
    leftReelTimer.setEnabled(true);
    rightReelTimer.setEnabled(true);
    leftStopMarker.setVisible(false);
    middleStopMarker.setVisible(false);
    rightStopMarker.setVisible(false);
    lever.setPicture(&leverDownPicture());
    // The stake is taken before the reels stop, so a spin with the last unit runs at 0 and only a
    // payout can save the game.
    addToCounter(moneyCounter, -1);
    newGameAction->setEnabled(true);
    startAction->setEnabled(false);
}

// Shows a prepared frame and moves the shared counter on; nothing is drawn here.
void MainWindow::tickReel(ImageControl &reel)
{
    // All three reels draw on one counter, so a turning reel skips the frames that the others
    // took: if the ticks alternate, it moves three frames at a time.
    reel.setPicture(&stripFrame(m_reelFrame));
    m_reelFrame += 1;
    if (m_reelFrame == ReelFrameCount)
        m_reelFrame = 0;
}

void MainWindow::stopReel(const Reel &reel)
{
    reel.timer.setEnabled(false);

    // The reel halts on whatever frame the last tick showed, and SnapTable maps that to the frame
    // it rests on. A picture from outside the strip gives -1, which must not index the table.
    const int frame = framePosition(reel.picture);
    if (frame >= 0)
        reel.picture.setPicture(&stripFrame(SnapTable[frame]));

    // Only the last reel of a spin pays: the other two timers are off by then.
    if (leftReel.picture() == middleReel.picture() && middleReel.picture() == rightReel.picture()
        && !reel.otherA.isEnabled() && !reel.otherB.isEnabled()) {
        // The three reels hold the same Picture here, so testing the clicked one is enough. A
        // symbol without an entry in the table pays nothing.
        for (const Payout &payout : PayoutTable) {
            if (reel.picture.picture() == &stripFrame(payout.symbolFrame)) {
                addToCounter(pointsCounter, payout.points);
                addToCounter(moneyCounter, payout.money);
            }
        }
    }

    // The marker has to be visible before endSpin runs, or the last stop would not count. The
    // payout also comes first, so that endSpin judges the money with the winnings included.
    reel.marker.setVisible(true);
    endSpin();
}

void MainWindow::endSpin()
{
    // The first two stops of a spin return here; only the third goes on to reopen the spin
    // commands.
    if (!leftStopMarker.isVisible() || !middleStopMarker.isVisible() || !rightStopMarker.isVisible())
        return;
    leverUp();
    setSpinCommandsEnabled(true);
    // Starting from 15, fifteen spins without a payout bring the counter to 0 and end the game.
    if (strictToNumber(moneyCounter.caption()) != 0)
        return;

    // Takes back what was just enabled. The New game command, enabled since the first spin,
    // remains as the way to play on.
    setSpinCommandsEnabled(false);
    SharedScores::pendingScore = toInt32(lenientToNumber(pointsCounter.caption()));
    // Index 9 is row 10, the lowest rank. An equal score qualifies, matching insertScoreEntry,
    // which lets a newer entry displace an equal one. pendingScore is set beforehand because the
    // dialog reads it on confirming.
    if (SharedScores::pendingScore >= SharedScores::startScores.scores[9])
        showNameEntry();
}

void MainWindow::newGame()
{
    // Picks up whatever the file holds now, including an entry added by the last game or a reset
    // made from the board.
    readStartScores();
    moneyCounter.setCaption(numberToText(StartingMoney));
    pointsCounter.setCaption(numberToText(0));
    // This command is available in mid-spin, so the timers are switched off; otherwise their next
    // ticks would replace the frames set below.
    middleReelTimer.setEnabled(false);
    leftReelTimer.setEnabled(false);
    rightReelTimer.setEnabled(false);
    leverUp();
    reelsToSeven();
    newGameAction->setEnabled(false);
    startAction->setEnabled(true);
    // Visible markers are the resting state that startSpin clears and endSpin checks for.
    leftStopMarker.setVisible(true);
    middleStopMarker.setVisible(true);
    rightStopMarker.setVisible(true);
    startButton->setEnabled(true);
    lever.setEnabled(true);
}

void MainWindow::exitGame()
{
    Program::end();
}

void MainWindow::tickTitleColour()
{
    // Shows the current colour before advancing, so index 0 is used first and the wrap keeps the
    // index inside the palette.
    title.setForeColour(TitlePalette[m_titleColourIndex]);
    m_titleColourIndex += 1;
    if (m_titleColourIndex == int(TitlePalette.size()))
        m_titleColourIndex = 0;
}

void MainWindow::tickMoneyColour()
{
    moneyCaption.setForeColour(MoneyPalette[m_moneyColourIndex]);
    m_moneyColourIndex += 1;
    if (m_moneyColourIndex == int(MoneyPalette.size()))
        m_moneyColourIndex = 0;
}

void MainWindow::showBoard()
{
    HighScoreBoard board;
    // Loads into boardScores and leaves startScores alone, so opening or resetting the board in
    // mid-game does not change the scores this game is measured against.
    board.load();
    board.showModal();
}

void MainWindow::showPayTable()
{
    // The explicit return type matters: a deduced one would drop the reference and copy the
    // picture instead of handing out the window's own.
    PayTableDialog payTable([this](int frame) -> const Picture & { return stripFrame(frame); });
    payTable.showModal();
}

void MainWindow::showVersion()
{
    VersionDialog version;
    version.showModal();
}

// The one way from a game into the high-score table.
void MainWindow::showNameEntry()
{
    NameEntryDialog nameEntry;
    nameEntry.showModal();
}
