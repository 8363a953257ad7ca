#pragma once

class Application;

// Starts the game as the program's main window and runs it to its end.
int runGame(Application &app);
