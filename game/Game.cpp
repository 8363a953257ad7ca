/*
 * Keeps the main form on the stack for as long as the message loop runs.
 */
#include "Game.h"

#include "game/Form1.h"
#include "platform/Application.h"

int runGame(Application &app)
{
    Form1 form;
    return app.run([&form] {
        if (!form.load())
            return false;
        form.showMain();
        return true;
    });
}
