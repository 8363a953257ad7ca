#include "GameFixture.h"

#include "platform/Program.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QUuid>

#include <csignal>

#ifdef Q_OS_LINUX
#include <cstddef>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// A name no other copy goes by.
QString freshCopyName()
{
    return QStringLiteral("Orvelt.Test.") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// This process's environment, with windows offscreen.
QProcessEnvironment gameEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

// The game started for real in another process, in the given folder. Message boxes
// are answered at once and reported on its standard output.
class GameProcess
{
public:
    // Copies meet by the name they are given; the one of this test process by default,
    // so that the copy meets this process as a running copy.
    explicit GameProcess(const QString &folder, const QString &copyName = Program::runningCopyName(),
                         const QProcessEnvironment &environment = gameEnvironment())
    {
        m_process.setWorkingDirectory(folder);
        m_process.setProcessEnvironment(environment);
        m_process.start(QStringLiteral(ORVELT_TESTHOST), {copyName});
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
    ScoreFolder folder;
    GameProcess game(folder.path(), freshCopyName());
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

TEST(StartUp, AScoreItemHoldingANulByteShowsTheWholeMessage)
{
    ScoreFolder folder;
    folder.writeScoreFile(QByteArray("1\0" "2", 3) + QByteArray(",0").repeated(9) + QByteArray(",\"\"").repeated(20) + "\r\n");
    GameProcess game(folder.path(), freshCopyName());
    const QString item = u"1 番目の項目「1\\x002」は整数ではありません。"_s;
    EXPECT_TRUE(game.waitForLine(QStringLiteral("message")).contains(item));
    ASSERT_TRUE(game.finishes());
    const QString errorOutput = game.errorOutput();
    EXPECT_TRUE(errorOutput.contains(item + u'\n')) << errorOutput.toStdString();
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
    const QString copyName = freshCopyName();
    ScoreFolder first;
    first.installDeliveredFile();
    GameProcess running(first.path(), copyName);
    ASSERT_FALSE(running.waitForLine(QStringLiteral("running")).isEmpty());

    ScoreFolder empty;
    GameProcess second(empty.path(), copyName);
    EXPECT_EQ(second.waitForLine(QStringLiteral("message")),
              messageLine(QStringLiteral("Orvelt"), QStringLiteral("二重起動できません。"), 0));
    ASSERT_TRUE(second.finishes());
}

TEST(StartUp, ACopyThatCrashedDoesNotKeepTheNextOneOut)
{
    const QString copyName = freshCopyName();
    ScoreFolder folder;
    folder.installDeliveredFile();
    {
        GameProcess crashed(folder.path(), copyName);
        ASSERT_FALSE(crashed.waitForLine(QStringLiteral("running")).isEmpty());
        crashed.crash();
    }
    GameProcess next(folder.path(), copyName);
    EXPECT_FALSE(next.waitForLine(QStringLiteral("running")).isEmpty());
}

// Launchers, su, sudo -E and terminal multiplexers each hand a copy folders of their own.
TEST(StartUp, ASecondCopyIsTurnedAwayWhateverItsEnvironmentSays)
{
    const QString copyName = freshCopyName();
    const QTemporaryDir runtime;
    QProcessEnvironment firstEnvironment = gameEnvironment();
    firstEnvironment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    ScoreFolder first;
    first.installDeliveredFile();
    GameProcess running(first.path(), copyName, firstEnvironment);
    ASSERT_FALSE(running.waitForLine(QStringLiteral("running")).isEmpty());

    const struct
    {
        const char *variable;
        bool set; // to a folder of its own, else removed
    } changes[] = {
        {"XDG_RUNTIME_DIR", true},
        {"XDG_RUNTIME_DIR", false},
        {"TMPDIR", true},
        {"HOME", true},
    };
    for (const auto &change : changes) {
        SCOPED_TRACE(std::string(change.variable) + (change.set ? " elsewhere" : " unset"));
        const QTemporaryDir elsewhere;
        QProcessEnvironment environment = firstEnvironment;
        if (change.set)
            environment.insert(QString::fromLatin1(change.variable), elsewhere.path());
        else
            environment.remove(QString::fromLatin1(change.variable));
        ScoreFolder other;
        other.installDeliveredFile();
        GameProcess second(other.path(), copyName, environment);
        EXPECT_EQ(second.waitForLine(QStringLiteral("message")),
                  messageLine(QStringLiteral("Orvelt"), QStringLiteral("二重起動できません。"), 0));
        EXPECT_TRUE(second.finishes());
    }
}

#ifdef Q_OS_LINUX
namespace {

// Another user's process that holds the name a copy of this user looks for first. Copies
// of every build must find each other, so that name is fixed: an abstract socket named
// by the copy name, a dot and the user id.
class NameSquatter
{
public:
    static constexpr uid_t Nobody = 65534;

    NameSquatter(const QString &copyName, bool listens)
    {
        const QByteArray name = copyName.toUtf8() + '.' + QByteArray::number(::geteuid());
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + 1, name.constData(), name.size());
        const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + name.size());
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            // Only system calls from here: the threads of the test process are gone.
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            const bool holds = ::setgid(Nobody) == 0 && ::setuid(Nobody) == 0 && fd >= 0
                && ::bind(fd, reinterpret_cast<const sockaddr *>(&address), length) == 0
                && (!listens || ::listen(fd, 4) == 0);
            if (holds && ::write(ready[1], "!", 1) == 1) {
                for (;;)
                    ::pause();
            }
            ::_exit(1);
        }
        ::close(ready[1]);
        char answer = 0;
        m_holds = m_pid > 0 && ::read(ready[0], &answer, 1) == 1;
        ::close(ready[0]);
    }

    ~NameSquatter()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }

    NameSquatter(const NameSquatter &) = delete;
    NameSquatter &operator=(const NameSquatter &) = delete;

    bool holds() const { return m_holds; }

private:
    pid_t m_pid = -1;
    bool m_holds = false;
};

} // namespace

TEST(StartUp, AnotherUserHoldingTheNameNeitherKeepsTheGameOutNorLetsASecondCopyIn)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can act as another user here";
    for (const bool listens : {true, false}) {
        SCOPED_TRACE(listens ? "the other user listens" : "the other user only binds");
        const QString copyName = freshCopyName();
        const NameSquatter squatter(copyName, listens);
        ASSERT_TRUE(squatter.holds());

        ScoreFolder folder;
        folder.installDeliveredFile();
        GameProcess first(folder.path(), copyName);
        EXPECT_FALSE(first.waitForLine(QStringLiteral("running")).isEmpty());
        GameProcess second(folder.path(), copyName);
        EXPECT_EQ(second.waitForLine(QStringLiteral("message")),
                  messageLine(QStringLiteral("Orvelt"), QStringLiteral("二重起動できません。"), 0));
    }
}
#endif
