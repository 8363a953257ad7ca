/*
 * Sets up the program's name, icon and fonts, then runs the game with failures passed to
 * Program::fail. run guards the start-up, and notify guards each event delivered.
 */
#include "Application.h"

#include "Fonts.h"
#include "Program.h"
#include "RuntimeError.h"

#include <QIcon>

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(Program::Name);
    setApplicationVersion(QStringLiteral(ORVELT_VERSION));
    setWindowIcon(QIcon(QStringLiteral(":/assets/icon.png")));
    Fonts::registerSubstitutes();
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    // Caught around each delivery, because exceptions must not travel through Qt's event loop.
    try {
        return QApplication::notify(receiver, event);
    } catch (const RuntimeError &error) {
        Program::fail(error.message());
    } catch (const std::exception &error) {
        Program::fail(QString::fromLocal8Bit(error.what()));
    }
}

int Application::run(const std::function<bool()> &startUp)
{
    try {
        // A start-up that returns false ends with code 0, and the message loop is never entered.
        if (!startUp())
            return 0;
    } catch (const RuntimeError &error) {
        Program::fail(error.message());
    }
    return exec();
}
