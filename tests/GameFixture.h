#pragma once

#include "game/MainWindow.h"
#include "platform/FormTimer.h"

#include <QByteArray>
#include <QKeyCombination>
#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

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

// While it lives, runs `inside` from within the modal loop of each dialog of this class
// that opens. A dialog that `inside` leaves open is closed and counted as a failure, so
// a check that goes wrong never leaves the test hanging in a dialog.
template <typename Dialog>
class WhenOpen
{
public:
    explicit WhenOpen(std::function<void(Dialog &)> inside) : m_inside(std::move(inside))
    {
        m_poll.callOnTimeout([this] { poll(); });
        m_poll.start(5);
    }

    int times() const { return m_times; }

private:
    void poll()
    {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        // Only once it is active: until then keys and the focus still go to the window below.
        if (!dialog || !dialog->isVisible() || dialog == m_current || QApplication::activeWindow() != dialog)
            return;
        m_current = dialog;
        ++m_times;
        m_inside(*dialog);
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the dialog is still open";
            dialog->unload();
        }
    }

    std::function<void(Dialog &)> m_inside;
    QTimer m_poll;
    QPointer<Dialog> m_current;
    int m_times = 0;
};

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
    QString money() const { return form->moneyCounter.caption(); }
    QString points() const { return form->pointsCounter.caption(); }

    // The machine as start-up and New game leave it: 15 money, 0 points, three
    // sevens under their markers, the lever up and only the spin commands on.
    void expectAtRest() const;

    // Ticks a running reel's own timer until that reel shows the frame.
    void putReelOn(FormTimer &timer, int frame);
    // The same, then a click on the reel.
    void stopReelOn(ImageControl &reel, FormTimer &timer, int frame);

    ScoreFolder folder;
    std::unique_ptr<MainWindow> form;
};
