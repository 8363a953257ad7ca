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
class Form1 : public Form
{
    Q_OBJECT

public:
    Form1();
    ~Form1() override;

    // Start-up, before the window is first shown. False when the program must end.
    bool load();

    // The tables the window keeps in hidden controls.
    static constexpr std::array<QRgb, 5> Label10{Colours::Yellow, Colours::White, Colours::Red,
                                                 Colours::Green, Colours::Blue};
    static constexpr std::array<QRgb, 3> Label8{Colours::Red, Colours::Yellow, Colours::Cyan};

    // Frame i of the reel strip, and the two lever pictures.
    const Picture &image5(int frame) const { return *m_strip[frame]; }
    const Picture &image3() const { return m_leverUp; }
    const Picture &image8() const { return m_leverDown; }
    // The strip index of the frame a reel shows; -1 for no strip frame.
    int framePosition(const ImageControl &reel) const;

    // Topmost first, as they overlap on the window.
    Label label9;
    Label label7;
    Label label6;
    ImageControl image2;
    Label label1;
    Label label5;
    Label label4;
    Label label3;
    Label label2;
    ImageControl image7;
    ImageControl image6;
    ImageControl image4;
    ImageControl image1;

    QPushButton *command1;

    QAction *ゲーム;
    QAction *スタート;
    QAction *はじめから;
    QAction *終了;
    QAction *ヘルプ;
    QAction *ハイスコア;
    QAction *点数配分;
    QAction *バージョン情報;

    FormTimer timer5;
    FormTimer timer4;
    FormTimer timer1;
    FormTimer timer2;
    FormTimer timer3;

    int ReelFrame = 0;
    int MoneyColourIndex = 0;
    int TitleColourIndex = 0;

private:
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
    void StopReel(const Reel &reel);
    void EndSpin();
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
};
