/*
 * Starts the game, or prints a message and returns 1 before any Application exists when no display
 * is available.
 */
#include "game/Game.h"
#include "platform/Application.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    if (!Application::displayAvailable(argc, argv)) {
        std::fputs("orvelt: このゲームにはグラフィカルなディスプレイが必要です"
                   "（DISPLAY も WAYLAND_DISPLAY も設定されていません）。\n",
                   stderr);
        return 1;
    }
    Application app(argc, argv);
    return runGame(app);
}
