/*
 * Keeps the main window on the stack for the application's whole run.
 */
#include "Game.h"

#include "game/MainWindow.h"
#include "platform/Application.h"

int runGame(Application &app)
{
    MainWindow form;
    return app.run([&form] {
        if (!form.load())
            return false;
        form.showMain();
        return true;
    });
}
