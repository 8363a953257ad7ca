#include "GameFixture.h"
#include "GameProcess.h"

#include <QTemporaryDir>

#include <csignal>
#include <optional>

#ifdef Q_OS_LINUX
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <set>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// Before any window opens, a second copy says that the game cannot run twice, and ends.
void expectTurnedAway(GameProcess &second)
{
    EXPECT_EQ(second.waitForLine(QStringLiteral("message")),
              messageLine(QStringLiteral("Orvelt"), QStringLiteral("二重起動できません。"), 0));
    EXPECT_TRUE(second.finishes());
}

// A copy of the game in another process, up and running in a folder of its own under a
// name of its own, which the copies a test starts go by.
class RunningCopy : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.installDeliveredFile();
        running.emplace(folder.path(), copyName);
        ASSERT_FALSE(running->waitForLine(QStringLiteral("running")).isEmpty());
    }

    const QString copyName = freshCopyName();
    ScoreFolder folder;
    std::optional<GameProcess> running;
};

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
    expectTurnedAway(second);
    EXPECT_EQ(second.exitCode(), 0);

    press(Qt::CTRL | Qt::Key_S);
    EXPECT_EQ(money(), QStringLiteral("14"));
}

TEST_F(RunningCopy, ASecondCopyIsTurnedAwayBeforeTheScoreFileIsRead)
{
    ScoreFolder empty;
    GameProcess second(empty.path(), copyName);
    expectTurnedAway(second);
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
        expectTurnedAway(second);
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
        expectTurnedAway(second);
    }
}

namespace {

// The lowest descriptor the process does not use: with its limit there, it can open none.
rlim_t lowestFreeDescriptor(qint64 pid)
{
    std::set<rlim_t> used;
    for (const QString &entry : QDir(QStringLiteral("/proc/%1/fd").arg(pid)).entryList(QDir::Files | QDir::System))
        used.insert(entry.toULongLong());
    rlim_t free = 0;
    while (used.contains(free))
        ++free;
    return free;
}

// User and system time the process has used so far.
std::chrono::duration<double> cpuTimeOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    // The fields after the command name, which stands in parentheses and may hold blanks,
    // start with the third; utime and stime are the 14th and 15th.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const double ticks = fields.value(11).toDouble() + fields.value(12).toDouble();
    return std::chrono::duration<double>(ticks / double(::sysconf(_SC_CLK_TCK)));
}

} // namespace

TEST_F(RunningCopy, WithNoDescriptorLeftNeitherSpinsNorLetsASecondCopyIn)
{
#ifdef ORVELT_SANITIZED
    // Their runtime opens a pipe to test whether memory can be read, and without one takes
    // every virtual call for a bad one.
    GTEST_SKIP() << "the sanitizers' own checks need the descriptors this test takes away";
#endif
    const qint64 pid = running->processId();
    const rlim_t none = lowestFreeDescriptor(pid);
    const rlimit limit{none, none};
    ASSERT_EQ(::prlimit(pid_t(pid), RLIMIT_NOFILE, &limit, nullptr), 0) << std::strerror(errno);

    GameProcess second(folder.path(), copyName);
    expectTurnedAway(second);

    // The second copy's connection is still queued: a copy that kept trying to take it
    // would use a whole core.
    const auto before = cpuTimeOf(pid);
    QElapsedTimer clock;
    clock.start();
    QThread::msleep(1500);
    const double share = (cpuTimeOf(pid) - before).count() * 1000.0 / double(clock.elapsed());
    EXPECT_LT(share, 0.5) << "the running copy used " << share * 100 << " % of a core";
}
#endif
