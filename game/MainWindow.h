#pragma once

#include "game/ReelStrip.h"
#include "platform/Colour.h"
#include "platform/Form.h"
#include "platform/FormTimer.h"
#include "platform/ImageControl.h"
#include "platform/Label.h"
#include "platform/Picture.h"

#include <QRgb>

#include <array>
#include <memory>

class QAction;
class QPushButton;

// The main window: the machine with its reels, lever and counters, and the whole game
// played on it. The game's state lives in the controls, as the players see it: the
// counters' captions, the stop markers' visibility, the pictures the reels show and
// the enabled flags of the spin commands.
class MainWindow : public Form
{
    Q_OBJECT

public:
    MainWindow();
    ~MainWindow() override;

    // Start-up, before the window is first shown. False when the program must end.
    bool load();

    // Frame i of the reel strip, and the two lever pictures.
    const Picture &stripFrame(int frame) const { return *m_strip[frame]; }
    const Picture &leverUpPicture() const { return m_leverUp; }
    const Picture &leverDownPicture() const { return m_leverDown; }
    // The strip index of the frame a reel shows; -1 for no strip frame.
    int framePosition(const ImageControl &reel) const;

    // Topmost first, as they overlap on the window.
    Label title;
    Label moneyCaption;
    Label moneyCounter;
    ImageControl lever;
    Label pointsCounter;
    Label pointsUnit;
    Label rightStopMarker;
    Label middleStopMarker;
    Label leftStopMarker;
    ImageControl rightReel;
    ImageControl middleReel;
    ImageControl leftReel;
    ImageControl cabinet;

    QPushButton *startButton;

    QAction *gameMenu;
    QAction *startAction;
    QAction *newGameAction;
    QAction *exitAction;
    QAction *helpMenu;
    QAction *highScoresAction;
    QAction *payTableAction;
    QAction *versionAction;

    FormTimer titleColourTimer;
    FormTimer moneyColourTimer;
    FormTimer middleReelTimer;
    FormTimer leftReelTimer;
    FormTimer rightReelTimer;

    // The next strip frame a reel tick shows, shared by the three reels.
    int reelFrame() const { return m_reelFrame; }
    // The palette entries the colour timers show next.
    int titleColourIndex() const { return m_titleColourIndex; }
    int moneyColourIndex() const { return m_moneyColourIndex; }

private:
    // The colours the title and the money caption run through.
    static constexpr std::array<QRgb, 5> TitlePalette{Colours::Yellow, Colours::White, Colours::Red,
                                                      Colours::Green, Colours::Blue};
    static constexpr std::array<QRgb, 3> MoneyPalette{Colours::Red, Colours::Yellow, Colours::Cyan};

    struct Reel
    {
        ImageControl &picture;
        FormTimer &timer;
        Label &marker;
        FormTimer &otherA;
        FormTimer &otherB;
    };

    void buildMenus();
    void bindHandlers();

    void startSpin();
    void tickReel(ImageControl &reel);
    void stopReel(const Reel &reel);
    void endSpin();
    void newGame();
    void exitGame();
    void tickTitleColour();
    void tickMoneyColour();

    void showBoard();
    void showPayTable();
    void showVersion();
    void showNameEntry();

    // Steps that start-up and New game share.
    void readStartScores();
    void leverUp();
    void reelsToSeven();
    void setSpinCommandsEnabled(bool enabled);

    std::array<std::unique_ptr<Picture>, ReelFrameCount> m_strip;
    Picture m_leverUp;
    Picture m_leverDown;
    Picture m_cabinet;
    std::array<Reel, 3> m_reels;

    int m_reelFrame = 0;
    int m_moneyColourIndex = 0;
    int m_titleColourIndex = 0;
};
