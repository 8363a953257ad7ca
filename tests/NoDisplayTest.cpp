#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The environment of a session with no graphical display, in which the game is started
// from an empty folder.
QProcessEnvironment withoutDisplay(const QString &runtimeFolder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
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

    EXPECT_EQ(game.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(game.exitCode(), 1);
    const QString said = QString::fromUtf8(game.readAllStandardError());
    EXPECT_EQ(said.count(u'\n'), 1) << said.toStdString();
    EXPECT_TRUE(said.endsWith(u'\n'));
    EXPECT_TRUE(said.contains(QStringLiteral("ディスプレイ"))) << said.toStdString();
    EXPECT_TRUE(game.readAllStandardOutput().isEmpty());
}

// A platform named by hand needs no display: the game goes on to its start-up, which
// here finds no score file.
TEST(NoDisplay, APlatformNamedByHandStillStartsTheGame)
{
    const QTemporaryDir folder;
    const std::pair<const char *, QStringList> ways[] = {
        {"QT_QPA_PLATFORM", {}},
        {"-platform", {QStringLiteral("-platform"), QStringLiteral("offscreen")}},
    };
    for (const auto &[way, arguments] : ways) {
        SCOPED_TRACE(way);
        QProcessEnvironment environment = withoutDisplay(folder.path());
        if (arguments.isEmpty())
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess game;
        game.setProcessEnvironment(environment);
        game.setWorkingDirectory(folder.path());
        game.start(QStringLiteral(ORVELT_GAME), arguments);
        // The failure is printed before its message box, which waits for a player.
        QString said;
        for (int tries = 0; tries < 100 && !said.contains(QStringLiteral("OVsys.ini")); ++tries) {
            game.waitForReadyRead(100);
            said += QString::fromUtf8(game.readAllStandardError());
        }
        EXPECT_TRUE(said.contains(QStringLiteral("OVsys.ini"))) << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("ディスプレイ"))) << said.toStdString();
        game.kill();
        game.waitForFinished();
    }
}
