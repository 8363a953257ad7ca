#include "Application.h"

#include "Colour.h"
#include "Fonts.h"
#include "Program.h"
#include "RuntimeError.h"

#include <QIcon>
#include <QPalette>

#include <csignal>
#include <cstring>

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
#ifdef SIGXFSZ
    // A write past the file-size limit then fails like any other, and the player is told
    // that the table was not saved, instead of the program dying of the signal.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    setApplicationName(Program::Name);
    setApplicationVersion(QStringLiteral(ORVELT_VERSION));
    setWindowIcon(QIcon(QStringLiteral(":/assets/icon.png")));
    Fonts::registerSubstitutes();
    // The cabinet, the lever and the about picture are drawn on the classic face, so
    // windows, dialogs, menus and buttons take it too and the pictures merge with them.
    const QPalette face{QColor(Colours::ButtonFace)};
    setPalette(face);
    // The style fills menus with the base colour, which stays white for text boxes.
    QPalette menu = face;
    menu.setColor(QPalette::Base, Colours::ButtonFace);
    setPalette(menu, "QMenu");
}

bool Application::displayAvailable(int argc, char **argv)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    // A platform chosen by hand may need no display at all. Qt takes it as the argument
    // after -platform or --platform, and ignores either spelling when nothing follows.
    for (int i = 1; i + 1 < argc; ++i) {
        const char *option = std::strncmp(argv[i], "--", 2) == 0 ? argv[i] + 1 : argv[i];
        if (std::strcmp(option, "-platform") == 0)
            return true;
    }
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return true;
#endif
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
