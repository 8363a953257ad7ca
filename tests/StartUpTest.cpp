#include "GameFixture.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <csignal>

namespace {

// The game started for real in another process, in the given folder. Message boxes
// are answered at once and reported on its standard output.
class GameProcess
{
public:
    // Copies see each other through the runtime folder; without one given, the
    // copy shares this test process's and so meets it as a running copy.
    explicit GameProcess(const QString &folder, const QString &runtimeFolder = {})
    {
        m_process.setWorkingDirectory(folder);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (!runtimeFolder.isEmpty())
            environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder);
        m_process.setProcessEnvironment(environment);
        m_process.start(QStringLiteral(ORVELT_TESTHOST), {});
    }

    ~GameProcess()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    // Standard output up to the line that starts with `prefix`, or all of it once the process ends.
    QString waitForLine(const QString &prefix)
    {
        for (int tries = 0; tries < 100; ++tries) {
            m_output += QString::fromUtf8(m_process.readAllStandardOutput());
            for (const QString &line : m_output.split(QLatin1Char('\n'))) {
                if (line.startsWith(prefix))
                    return line;
            }
            if (m_process.state() == QProcess::NotRunning)
                return {};
            m_process.waitForReadyRead(100);
        }
        return {};
    }

    bool finishes() { return m_process.waitForFinished(10000); }
    int exitCode() const { return m_process.exitCode(); }
    QString errorOutput() { return QString::fromUtf8(m_process.readAllStandardError()); }
    void crash() { ::kill(pid_t(m_process.processId()), SIGKILL), m_process.waitForFinished(); }

private:
    QProcess m_process;
    QString m_output;
};

QString messageLine(const QString &title, const QString &text, int windowsShown)
{
    return QStringLiteral("message\t%1\t%2\t%3").arg(title, text).arg(windowsShown);
}

} // namespace

TEST(StartUp, WithoutTheScoreFileShowsTheErrorAndNeverOpensTheWindow)
{
    const QTemporaryDir runtime;
    ScoreFolder folder;
    GameProcess game(folder.path(), runtime.path());
    const QString message = game.waitForLine(QStringLiteral("message"));
    EXPECT_TRUE(message.startsWith(QStringLiteral("message\tOrvelt\t"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("OVsys.ini")));
    EXPECT_TRUE(message.contains(folder.path()));
    EXPECT_TRUE(message.endsWith(QStringLiteral("\t0"))) << "a window was open";
    ASSERT_TRUE(game.finishes());
    EXPECT_NE(game.exitCode(), 0);
    EXPECT_TRUE(game.errorOutput().contains(QStringLiteral("OVsys.ini")));
    EXPECT_TRUE(game.waitForLine(QStringLiteral("running")).isEmpty());
}

// This test process is the first copy: its window is up when the second starts.
TEST_F(GameTest, ASecondCopySaysSoAndEndsWhileTheFirstPlaysOn)
{
    ScoreFolder other;
    other.installDeliveredFile();
    GameProcess second(other.path());
    EXPECT_EQ(second.waitForLine(QStringLiteral("message")),
              messageLine(QStringLiteral("Orvelt"), QStringLiteral("二重起動できません。"), 0));
    ASSERT_TRUE(second.finishes());
    EXPECT_EQ(second.exitCode(), 0);

    press(Qt::CTRL | Qt::Key_S);
    EXPECT_EQ(money(), QStringLiteral("14"));
}

TEST(StartUp, ASecondCopyIsTurnedAwayBeforeTheScoreFileIsRead)
{
    const QTemporaryDir runtime;
    ScoreFolder first;
    first.installDeliveredFile();
    GameProcess running(first.path(), runtime.path());
    ASSERT_FALSE(running.waitForLine(QStringLiteral("running")).isEmpty());

    ScoreFolder empty;
    GameProcess second(empty.path(), runtime.path());
    EXPECT_EQ(second.waitForLine(QStringLiteral("message")),
              messageLine(QStringLiteral("Orvelt"), QStringLiteral("二重起動できません。"), 0));
    ASSERT_TRUE(second.finishes());
}

TEST(StartUp, ACopyThatCrashedDoesNotKeepTheNextOneOut)
{
    const QTemporaryDir runtime;
    ScoreFolder folder;
    folder.installDeliveredFile();
    {
        GameProcess crashed(folder.path(), runtime.path());
        ASSERT_FALSE(crashed.waitForLine(QStringLiteral("running")).isEmpty());
        crashed.crash();
    }
    GameProcess next(folder.path(), runtime.path());
    EXPECT_FALSE(next.waitForLine(QStringLiteral("running")).isEmpty());
}
