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

    bool notify(QObject *receiver, QEvent *event) override;

    // Runs start-up and then the message loop; a failure on the way is shown and ends it.
    int run(const std::function<bool()> &startUp);
};
