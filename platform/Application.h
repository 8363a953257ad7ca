#pragma once

#include <QApplication>

#include <functional>

// The game's application object: names the program, registers the font
// substitutes, and is the one place where a run-time failure ends the program.
class Application : public QApplication
{
    Q_OBJECT

public:
    Application(int &argc, char **argv);

    // False on X11 and Wayland systems when nothing names a display: Qt would abort in
    // its platform start-up and suggest reinstalling. Asked before the application exists.
    static bool displayAvailable(int argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Runs start-up and then the message loop; a failure on the way is shown and ends it.
    int run(const std::function<bool()> &startUp);
};
