#pragma once

#include "game/Form1.h"
#include "platform/FormTimer.h"

#include <QByteArray>
#include <QKeyCombination>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// A fresh folder made the current directory for one test, as the player's data
// folder is for the game; the previous directory comes back afterwards.
class ScoreFolder
{
public:
    ScoreFolder();
    ~ScoreFolder();

    QString path() const { return m_dir.path(); }
    void installDeliveredFile() const;
    void writeScoreFile(const QByteArray &bytes) const;
    QByteArray scoreFileBytes() const;
    void removeScoreFile() const;

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

// Runs `inside` from within the event loop of the next modal form once it is up,
// so a test can drive a dialog that a handler opens and waits in.
void whenModalOpens(std::function<void(QWidget *modal)> inside);

// Clicks the middle of a windowless control, or a client point, as a player would.
void clickControl(Form &form, const Control &control);
void clickAt(Form &form, QPoint clientPixels);
void pressKeys(QWidget &widget, QKeyCombination keys);

// The main window at rest in a fresh folder holding the delivered score file. The
// clock is held, so the test fires every timer tick itself.
class GameTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    void startGame();
    void click(const Control &control) { clickControl(*form, control); }
    void press(QKeyCombination keys) { pressKeys(*form, keys); }
    int frameOf(const ImageControl &reel) const { return form->framePosition(reel); }
    QString money() const { return form->label6.caption(); }
    QString points() const { return form->label1.caption(); }

    // The machine as start-up and New game leave it: 15 money, 0 points, three
    // sevens under their markers, the lever up and only the spin commands on.
    void expectAtRest() const;

    // Ticks a running reel's own timer until that reel shows the frame.
    void putReelOn(FormTimer &timer, int frame);
    // The same, then a click on the reel.
    void stopReelOn(ImageControl &reel, FormTimer &timer, int frame);

    ScoreFolder folder;
    std::unique_ptr<Form1> form;
};
