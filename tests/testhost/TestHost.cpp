// The game as it starts for a player, but with message boxes answered at once:
// each one is printed on standard output with how many windows stood open then.
// Its first argument is the name by which it meets the other copies. A second one,
// "reset-board", opens the high-score board once the game runs and presses its reset.
#include "board/HighScoreBoard.h"
#include "game/Game.h"
#include "game/MainWindow.h"
#include "platform/Application.h"
#include "platform/Program.h"

#include <QAction>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

// From the menu, as the player opens it; the reset is pressed from inside the board's
// modal loop, so that a failure travels as it does when the player presses it.
void resetBoard()
{
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll] {
        if (auto *board = qobject_cast<HighScoreBoard *>(QApplication::activeModalWidget())) {
            poll->stop();
            board->resetButton->click();
        }
    });
    poll->start(5);
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<MainWindow *>(widget))
            window->highScoresAction->trigger();
    }
}

} // namespace

int main(int argc, char *argv[])
{
    Application app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 1)
        Program::setRunningCopyName(arguments.at(1));
    Program::setMessageBoxHandler([](const QString &text, const QString &title) {
        int shown = 0;
        for (const QWidget *widget : QApplication::topLevelWidgets())
            shown += widget->isVisible() ? 1 : 0;
        std::printf("message\t%s\t%s\t%d\n", qUtf8Printable(title), qUtf8Printable(text), shown);
        std::fflush(stdout);
    });
    // Once the message loop runs, start-up is over and the window is up.
    QTimer::singleShot(0, &app, [] {
        std::printf("running\n");
        std::fflush(stdout);
    });
    if (arguments.size() > 2 && arguments.at(2) == u"reset-board")
        QTimer::singleShot(0, &app, resetBoard);
    return runGame(app);
}
