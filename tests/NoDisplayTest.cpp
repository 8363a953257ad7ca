/*
 * Checks what happens when no screen can be reached. The first test starts the real game without
 * display settings and reads its exit status and output. The second asks
 * Application::displayAvailable in this process, under one made-up environment or command line
 * after another. Both clear the same three variables first, because one left over from the session
 * running the tests would change the answer.
 */
#include "platform/Application.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// The environment of a session with no graphical display, in which the game is started
// from an empty folder.
QProcessEnvironment withoutDisplay(const QString &runtimeFolder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    // A Wayland client with no WAYLAND_DISPLAY still tries a default socket in this folder, so it
    // is pointed at an empty one.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder);
    return environment;
}

} // namespace

TEST(NoDisplay, TheGameSaysInOneLineThatItNeedsADisplayAndEndsWithStatusOne)
{
    const QTemporaryDir folder;
    QProcess game;
    game.setProcessEnvironment(withoutDisplay(folder.path()));
    game.setWorkingDirectory(folder.path());
    game.start(QStringLiteral(ORVELT_GAME), {});
    ASSERT_TRUE(game.waitForFinished(10000));

    // A normal exit with code 1 means the game chose to end; an abort inside Qt would be reported
    // as a crash.
    EXPECT_EQ(game.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(game.exitCode(), 1);
    const QString said = QString::fromUtf8(game.readAllStandardError());
    // One line feed in all, and that one at the end, means exactly one complete line.
    EXPECT_EQ(said.count(u'\n'), 1) << said.toStdString();
    EXPECT_TRUE(said.endsWith(u'\n'));
    EXPECT_TRUE(said.contains(QStringLiteral("ディスプレイ"))) << said.toStdString();
    EXPECT_TRUE(game.readAllStandardOutput().isEmpty());
}

// Any one of these lets Qt reach a screen, or names a platform that needs none.
TEST(NoDisplay, AnyDisplayOrAPlatformNamedByHandLetsTheGameStart)
{
    const char *const variables[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
    struct Case
    {
        const char *what;
        const char *variable; // set to a value, the others unset
        std::vector<const char *> arguments;
        bool available;
    };
    const Case cases[] = {
        {"nothing", nullptr, {}, false},
        {"an X display", "DISPLAY", {}, true},
        {"a Wayland display", "WAYLAND_DISPLAY", {}, true},
        {"a platform in the environment", "QT_QPA_PLATFORM", {}, true},
        {"a platform on the command line", nullptr, {"-platform", "offscreen"}, true},
        {"a platform after two dashes", nullptr, {"--platform", "offscreen"}, true},
        {"the option with no platform after it", nullptr, {"--platform"}, false},
        {"the platform's name alone", nullptr, {"offscreen"}, false},
        {"another argument", nullptr, {"-style", "fusion"}, false},
    };

    // An optional tells a variable that was unset from one set to an empty value; qgetenv returns
    // an empty array for both.
    std::vector<std::pair<const char *, std::optional<QByteArray>>> saved;
    for (const char *name : variables)
        saved.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);

    for (const Case &test : cases) {
        SCOPED_TRACE(test.what);
        // All three are cleared for each case, so that a value set for the case before cannot
        // decide this one.
        for (const char *name : variables)
            qunsetenv(name);
        if (test.variable)
            qputenv(test.variable, "x");
        // The first argument is the program's own name, as in main(), so the options under test
        // start at index 1.
        std::vector<char *> argv{const_cast<char *>("orvelt")};
        for (const char *argument : test.arguments)
            argv.push_back(const_cast<char *>(argument));
        EXPECT_EQ(Application::displayAvailable(int(argv.size()), argv.data()), test.available);
    }

    // The environment belongs to the whole process, so later tests would otherwise run with the
    // last case's settings.
    for (const auto &[name, value] : saved) {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
}
