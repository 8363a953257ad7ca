/*
 * Runs the slot machine from one spin to the next. startSpin takes one from the money, hides the
 * stop markers and starts three timers, whose ticks change the reel pictures through tickReel. A
 * click on a reel goes to StopReel, which halts it, pays for three equal pictures and shows its
 * marker. EndSpin acts once the three markers are visible: it frees the spin commands, or ends the
 * game when the money is zero and opens the name entry if the score reaches row 10 of StartScores.
 * newGame then reads that table again and resets the counters.
 */
#include "Form1.h"

#include "board/Form4.h"
#include "board/Form5.h"
#include "game/Form2.h"
#include "game/Form3.h"
#include "game/ReelRules.h"
#include "platform/Conversions.h"
#include "platform/Fonts.h"
#include "platform/Program.h"
#include "scorefile/Module1.h"
#include "scorefile/ScoreFile.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace {
constexpr QSize ClientTwips{5805, 4260};
constexpr int StartingMoney = 15;

// The name is also the assertion's message, so a debug build stops here and tells which picture is
// missing. Where assertions are compiled out, the null image is returned.
QImage loadPicture(const char *name)
{
    QImage image(QStringLiteral(":/assets/") + QLatin1String(name));
    Q_ASSERT_X(!image.isNull(), "Form1", name);
    return image;
}

// Adds the amount to a counter held as a caption, as the counters always change.
void addToCounter(Label &counter, double amount)
{
    // The caption is the only store of the value: it is parsed, changed and written back, so
    // whatever else writes these captions must leave a number in them.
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

// m_reels holds references to the controls and timers, so those must stay declared before it in
// the class. The pairing does not follow the numbers: image4 turns on timer2, image6 on timer1 and
// image7 on timer3. The last two timers of each entry are those of the other reels, which StopReel
// checks before it pays.
Form1::Form1()
    : Form(Kind::Main, QStringLiteral(" Orvelt"), ClientTwips),
      label9(*this, {120, -120, 4935, 615}, QStringLiteral("Orvelt ver1.00")),
      label7(*this, {2040, 600, 2775, 375}, QStringLiteral("Your money↓")),
      label6(*this, {4425, 1080, 240, 405}),
      image2(*this, {5040, 60, 705, 1905}),
      label1(*this, {4080, 3480, 240, 405}, QStringLiteral("0")),
      label5(*this, {4320, 3480, 495, 495}, QStringLiteral("点")),
      label4(*this, {3480, 1440, 1095, 1695}),
      label3(*this, {2040, 1320, 1095, 1935}),
      label2(*this, {480, 1440, 1215, 1815}),
      image7(*this, {3665, 1545, 825, 1545}),
      image6(*this, {2168, 1545, 825, 1545}),
      image4(*this, {710, 1545, 825, 1545}),
      image1(*this, {120, 960, 4920, 3240}),
      command1(addButton(QStringLiteral("Start"), {5400, 5400, 1095, 375})),
      timer5(2, true, this),
      timer4(150, true, this),
      timer1(15, false, this),
      timer2(15, false, this),
      timer3(15, false, this),
      m_leverUp(loadPicture("lever_up.bmp")),
      m_leverDown(loadPicture("lever_down.bmp")),
      m_cabinet(loadPicture("cabinet.bmp")),
      m_reels{{
          {image4, timer2, label2, timer1, timer3},
          {image6, timer1, label3, timer2, timer3},
          {image7, timer3, label4, timer1, timer2},
      }}
{
    // The strip's pointers are null until this loop has run, and image5 dereferences them
    // unchecked, so no frame may be asked for earlier.
    auto strip = composeReelStrip(loadSymbolFrames());
    for (int frame = 0; frame < ReelFrameCount; ++frame)
        m_strip[frame] = std::make_unique<Picture>(std::move(strip[frame]));

    label9.setFont(Fonts::font(Fonts::Gothic, 36, true));
    // The substitute face sets bold a little wider than the designed one; the title
    // would lose its last digit at the box's edge.
    label9.setOverflowsRight(true);
    label7.setFont(Fonts::font(Fonts::Gothic, 20.25, true));
    label7.setForeColour(Colours::Black);
    makeCounter(label6);
    makeCounter(label1);
    label5.setFont(Fonts::font(Fonts::Gothic, 20.25, true));
    label5.setForeColour(Colours::Red);
    for (ImageControl *reel : {&image4, &image6, &image7})
        reel->setCursor(Qt::UpArrowCursor);
    image1.setPicture(&m_cabinet);

    // The cabinet comes last because it lies behind the reels. The markers come before the reels
    // they frame: label2 spans 480 to 1695 twips across, image4 only 710 to 1535.
    setZOrder({&label9, &label7, &label6, &image2, &label1, &label5, &label4, &label3, &label2,
               &image7, &image6, &image4, &image1});
    // The button's top, 5400 twips, is below the client height of 4260, so it is out of sight. It
    // is there for the keyboard: as the default button it answers Enter.
    setDefaultButton(command1);
    command1->setFocusPolicy(Qt::StrongFocus);
    command1->setFocus();

    buildMenus();
    bindHandlers();
}

Form1::~Form1() = default;

void Form1::buildMenus()
{
    QMenuBar *bar = addMenuBar();
    const auto item = [](QMenu *menu, const QString &caption, QKeyCombination shortcut) {
        QAction *action = menu->addAction(caption);
        action->setShortcut(shortcut);
        return action;
    };

    QMenu *game = bar->addMenu(QStringLiteral("ゲーム(&G)"));
    ゲーム = game->menuAction();
    スタート = item(game, QStringLiteral("スタート(&S)"), Qt::CTRL | Qt::Key_S);
    はじめから = item(game, QStringLiteral("はじめから(&N)"), Qt::CTRL | Qt::Key_N);
    game->addSeparator();
    終了 = item(game, QStringLiteral("終了(&X)"), Qt::CTRL | Qt::Key_X);

    QMenu *help = bar->addMenu(QStringLiteral("ヘルプ(&H)"));
    ヘルプ = help->menuAction();
    ハイスコア = item(help, QStringLiteral("ハイスコア(&H)"), Qt::CTRL | Qt::Key_H);
    点数配分 = item(help, QStringLiteral("点数配分(&P)"), Qt::CTRL | Qt::Key_P);
    バージョン情報 = item(help, QStringLiteral("バージョン情報(&V)"), Qt::CTRL | Qt::Key_V);
    addMenuBar(); // lays the window out again now that the bar has its height
}

// Every event the window answers, in one place.
void Form1::bindHandlers()
{
    connect(スタート, &QAction::triggered, this, &Form1::startSpin);
    connect(&image2, &Control::clicked, this, &Form1::startSpin);
    connect(command1, &QPushButton::clicked, this, &Form1::startSpin);

    connect(はじめから, &QAction::triggered, this, &Form1::newGame);
    connect(終了, &QAction::triggered, this, &Form1::exitGame);
    connect(ハイスコア, &QAction::triggered, this, &Form1::showBoard);
    connect(点数配分, &QAction::triggered, this, &Form1::showPayTable);
    connect(バージョン情報, &QAction::triggered, this, &Form1::showVersion);

    // The lambdas keep references to elements of m_reels, which is never resized and belongs to
    // this window.
    for (const Reel &reel : m_reels) {
        connect(&reel.timer, &FormTimer::tick, this, [this, &reel] { tickReel(reel.picture); });
        connect(&reel.picture, &Control::clicked, this, [this, &reel] { StopReel(reel); });
    }
    connect(&timer5, &FormTimer::tick, this, &Form1::tickTitleColour);
    connect(&timer4, &FormTimer::tick, this, &Form1::tickMoneyColour);
}

bool Form1::load()
{
    // Checked before the score file is read or any control is set, so a second copy leaves at
    // once.
    if (Program::anotherCopyRunning()) {
        Program::messageBox(QStringLiteral("二重起動できません。"), Program::Name);
        return false;
    }
    readStartScores();
    leverUp();
    reelsToSeven();
    label6.setCaption(numberToText(StartingMoney));
    // There is nothing to start over until the first spin, which enables this command.
    はじめから->setEnabled(false);
    スタート->setEnabled(true);
    return true;
}

int Form1::framePosition(const ImageControl &reel) const
{
    // Pictures are matched by address, not by content. The strip owns each frame through a
    // pointer, so the addresses stay the same for the window's life.
    for (int frame = 0; frame < ReelFrameCount; ++frame) {
        if (reel.picture() == m_strip[frame].get())
            return frame;
    }
    return -1;
}

void Form1::readStartScores()
{
    // This copy stays fixed for the whole game. Both the test in EndSpin and the ranking in Form5
    // use it, so they judge a score by the same rows.
    ReadScoreFile(Module1::StartScores);
}

void Form1::leverUp()
{
    image2.setPicture(&image3());
}

void Form1::reelsToSeven()
{
    for (const Reel &reel : m_reels)
        reel.picture.setPicture(&image5(0));
}

void Form1::setSpinCommandsEnabled(bool enabled)
{
    command1->setEnabled(enabled);
    image2.setEnabled(enabled);
    スタート->setEnabled(enabled);
}

void Form1::startSpin()
{
    // Nothing here checks whether a spin is already running; that rests on the three spin commands
    // being disabled until EndSpin or newGame enables them again.
    command1->setEnabled(false);
    image2.setEnabled(false);
    timer1.setEnabled(true);
    timer2.setEnabled(true);
    timer3.setEnabled(true);
    label2.setVisible(false);
    label3.setVisible(false);
    label4.setVisible(false);
    image2.setPicture(&image8());
    addToCounter(label6, -1);
    はじめから->setEnabled(true);
    スタート->setEnabled(false);
}

// Shows a prepared frame and moves the shared counter on; nothing is drawn here.
void Form1::tickReel(ImageControl &reel)
{
    // The counter is shared, so a reel's step depends on how many are turning. With three ticking
    // in turn they show frames 0, 1 and 2, and the first goes on to 3; the last one left turning
    // passes through every frame.
    reel.setPicture(&image5(ReelFrame));
    ReelFrame += 1;
    if (ReelFrame == ReelFrameCount)
        ReelFrame = 0;
}

void Form1::StopReel(const Reel &reel)
{
    // Switched off first, as the enabled flags tell a later call for another reel whether that one
    // is the last.
    reel.timer.setEnabled(false);

    // The halted frame is replaced by the one SnapTable gives for it. This has to come before the
    // comparison below, which calls reels equal only when they show the very same strip frame.
    const int frame = framePosition(reel.picture);
    if (frame >= 0)
        reel.picture.setPicture(&image5(SnapTable[frame]));

    // Only the last reel of a spin pays: the other two timers are off by then.
    if (image4.picture() == image6.picture() && image6.picture() == image7.picture()
        && !reel.otherA.isEnabled() && !reel.otherB.isEnabled()) {
        // The three pictures are equal here, so looking up one is enough. A symbol with no row in
        // the table pays nothing.
        for (const Payout &payout : PayoutTable) {
            if (reel.picture.picture() == &image5(payout.symbolFrame)) {
                addToCounter(label1, payout.points);
                addToCounter(label6, payout.money);
            }
        }
    }

    // EndSpin reads the markers and the money, so the payout and this marker must both be in place
    // before it is called.
    reel.marker.setVisible(true);
    EndSpin();
}

void Form1::EndSpin()
{
    if (!label2.isVisible() || !label3.isVisible() || !label4.isVisible())
        return;
    leverUp();
    setSpinCommandsEnabled(true);
    // Starting from 15 and winning nothing, the fifteenth spin brings the money to zero. A payout
    // on that spin has been added by now and counts in this test.
    if (strictToNumber(label6.caption()) != 0)
        return;

    // Takes back the enabling just done. はじめから stays enabled since startSpin, so a new game is the
    // way on.
    setSpinCommandsEnabled(false);
    Module1::PendingScore = toInt32(lenientToNumber(label1.caption()));
    // Index 9 is row 10. Equality counts, as in InsertScoreEntry: with 50 in row 10, a score of 50
    // is enough.
    if (Module1::PendingScore >= Module1::StartScores.scores[9])
        showNameEntry();
}

void Form1::newGame()
{
    // Brings in what the last game wrote to the file, so the new game is ranked against the
    // current table.
    readStartScores();
    label6.setCaption(numberToText(StartingMoney));
    label1.setCaption(numberToText(0));
    // A new game may be chosen in mid-spin, so the reels are halted here without StopReel: nothing
    // is paid and EndSpin does not run. ReelFrame keeps its value, and the next spin goes on from
    // there.
    timer1.setEnabled(false);
    timer2.setEnabled(false);
    timer3.setEnabled(false);
    leverUp();
    reelsToSeven();
    はじめから->setEnabled(false);
    スタート->setEnabled(true);
    label2.setVisible(true);
    label3.setVisible(true);
    label4.setVisible(true);
    command1->setEnabled(true);
    image2.setEnabled(true);
}

void Form1::exitGame()
{
    Program::end();
}

void Form1::tickTitleColour()
{
    // The index is used first and wrapped after, so it stays within the table: with five colours,
    // 4 is followed by 0.
    label9.setForeColour(Label10[TitleColourIndex]);
    TitleColourIndex += 1;
    if (TitleColourIndex == int(Label10.size()))
        TitleColourIndex = 0;
}

void Form1::tickMoneyColour()
{
    label7.setForeColour(Label8[MoneyColourIndex]);
    MoneyColourIndex += 1;
    if (MoneyColourIndex == int(Label8.size()))
        MoneyColourIndex = 0;
}

void Form1::showBoard()
{
    // Loading fills BoardScores and leaves StartScores alone, so opening or resetting the board in
    // mid-game does not change what the game is ranked against.
    Form4 board;
    board.load();
    board.showModal();
}

void Form1::showPayTable()
{
    // The return type is written out because a lambda would otherwise deduce a plain Picture and
    // return by value instead of referring to the strip's frame.
    Form2 payTable([this](int frame) -> const Picture & { return image5(frame); });
    payTable.showModal();
}

void Form1::showVersion()
{
    Form3 version;
    version.showModal();
}

// The one way from a game into the high-score table.
void Form1::showNameEntry()
{
    // The dialog takes the score from Module1::PendingScore, so EndSpin sets that first.
    Form5 nameEntry;
    nameEntry.showModal();
}
