#include "platform/Application.h"
#include "platform/Program.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char **argv)
{
    // Each test process is a copy of the game of its own: give it a name of its own, so
    // that copies run side by side by ctest never meet, nor meet a game being played.
    Program::setRunningCopyName(QStringLiteral("Orvelt.Test.%1").arg(QCoreApplication::applicationPid()));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    Application app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
