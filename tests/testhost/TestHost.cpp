// The game as it starts for a player, but with message boxes answered at once:
// each one is printed on standard output with how many windows stood open then.
// Its one argument is the name by which it meets the other copies.
#include "game/Game.h"
#include "platform/Application.h"
#include "platform/Program.h"

#include <QTimer>
#include <QWidget>

#include <cstdio>

int main(int argc, char *argv[])
{
    Application app(argc, argv);
    if (const QStringList arguments = QCoreApplication::arguments(); arguments.size() > 1)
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
    return runGame(app);
}
