#pragma once

#include "GameFixture.h"
#include "board/Form4.h"
#include "scorefile/ScoreTable.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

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

// Keys as the window system delivers them: to the focused control of the active window.
void pressInWindow(QWidget &window, QKeyCombination keys);

// Each cell of the board against the table: scores as plain decimal text.
void expectBoardShows(const Form4 &board, const ScoreTable &table);

ScoreTable scoreFileTable();

// The main window over a score file of the test's choosing, with the board and the name
// entry driven from inside their modal loops.
class BoardGameTest : public GameTest
{
protected:
    // Starts the program again over a score file holding this table.
    void restartWith(const ScoreTable &table);
    // Offscreen no window manager gives the focus back when a dialog closes.
    void backToMainWindow();
    // Ends the game with these points: the last unit of money goes on a spin that pays nothing.
    void endGameWith(qint32 points);
};
