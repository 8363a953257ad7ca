// The built game played as a player plays it: on an X server of the test's own, through
// key presses and clicks that the server delivers, watched through screenshots of the screen.
// What the reels show is read off the screen against the strip the game's library makes.

#include "game/ReelRules.h"
#include "game/ReelStrip.h"
#include "platform/RuntimeError.h"
#include "platform/Twips.h"
#include "scorefile/ScoreFile.h"
#include "scorefile/ScoreTable.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/prctl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>

namespace {

using namespace std::chrono_literals;
using Milliseconds = std::chrono::milliseconds;

constexpr Milliseconds WindowTimeout = 10s;
constexpr Milliseconds ToolTimeout = 10s;
constexpr Milliseconds ReelTimeout = 5s;
// A stopped reel shows one frame for this long; a turning one changes every few ms.
constexpr Milliseconds SettleTime = 250ms;
// Longer than one turn of the strip while two or three reels run.
constexpr Milliseconds StopJitter = 250ms;
// From taking a screenshot to the click stopping the reel, as measured here: a player's
// reaction time.
constexpr double ClickDelayMs = 60;
constexpr int StartingMoney = 15;
// Wins give money back, so a game has no fixed length; these only bound a runaway one.
constexpr int MaxSpins = 200;
constexpr Milliseconds MaxPlayTime = 120s;
constexpr int AimedWins = 2;
constexpr int MaxMoneyAimedFor = 2;

const QStringList RequiredTools{QStringLiteral("Xvfb"), QStringLiteral("xdotool"),
                                QStringLiteral("import")};

// Places in the main window's client area, from its layout: left, middle and right reel.
constexpr std::array<QRect, 3> ReelPlaces{TwipsRect{710, 1545, 825, 1545}.toPixels(),
                                          TwipsRect{2168, 1545, 825, 1545}.toPixels(),
                                          TwipsRect{3665, 1545, 825, 1545}.toPixels()};
constexpr QRect LeverPlace = TwipsRect{5040, 60, 705, 1905}.toPixels();
// The title lies over the top of the lever and changes colour all the time, so the lever
// is told by what lies below it.
constexpr QRect TitlePlace = TwipsRect{120, -120, 4935, 615}.toPixels();
constexpr QRect LeverSeen{0, TitlePlace.bottom() + 1 - LeverPlace.top(), LeverPlace.width(),
                          LeverPlace.bottom() - TitlePlace.bottom()};
constexpr std::array<const char *, 3> ReelNames{"left", "middle", "right"};

// Every order of stopping the three reels, taken in turn.
constexpr std::array<std::array<int, 3>, 6> StopOrders{{
    {0, 1, 2}, {2, 1, 0}, {1, 0, 2}, {0, 2, 1}, {2, 0, 1}, {1, 2, 0},
}};

enum class StartCommand { CtrlS, Lever, Enter };
constexpr std::array<StartCommand, 3> StartCommands{StartCommand::CtrlS, StartCommand::Lever,
                                                    StartCommand::Enter};

const char *nameOf(StartCommand command)
{
    switch (command) {
    case StartCommand::CtrlS:
        return "Ctrl+S";
    case StartCommand::Lever:
        return "the lever";
    case StartCommand::Enter:
        return "Enter";
    }
    return "";
}

bool waitFor(const std::function<bool()> &done, Milliseconds timeout = WindowTimeout)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeout.count())
            return false;
        QThread::msleep(10);
    }
    return true;
}

// Pixel for pixel, within a part of the picture; both images hold opaque RGB32.
bool showsAt(const QImage &shot, QPoint topLeft, const QImage &picture, QRect part = {})
{
    if (part.isNull())
        part = picture.rect();
    if (!shot.rect().contains(part.translated(topLeft)))
        return false;
    const size_t rowBytes = size_t(part.width()) * 4;
    for (int row = part.top(); row <= part.bottom(); ++row) {
        const uchar *seen = shot.constScanLine(topLeft.y() + row) + 4 * (topLeft.x() + part.left());
        if (std::memcmp(seen, picture.constScanLine(row) + 4 * part.left(), rowBytes) != 0)
            return false;
    }
    return true;
}

QImage resourcePicture(const QString &name)
{
    return QImage(QStringLiteral(":/assets/") + name).convertToFormat(QImage::Format_RGB32);
}

// The pictures the main window shows, made as the game makes them.
struct Pictures
{
    std::array<QImage, ReelFrameCount> strip = composeReelStrip(loadSymbolFrames());
    QImage leverUp = resourcePicture(QStringLiteral("lever_up.bmp"));
    QImage leverDown = resourcePicture(QStringLiteral("lever_down.bmp"));
};

const Payout &payoutOf(int symbolFrame)
{
    return *std::ranges::find(PayoutTable, symbolFrame, &Payout::symbolFrame);
}

// A child left behind when a timeout kills the test would hold its display, or play on.
void endsWithThisProcess(QProcess &process)
{
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

// Xvfb on a display number that it picks itself, so that runs side by side never meet.
class XServer
{
public:
    XServer()
    {
        m_server.setProgram(QStringLiteral("Xvfb"));
        m_server.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"),
                               QStringLiteral("-screen"), QStringLiteral("0"),
                               QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                               QStringLiteral("tcp"), QStringLiteral("-noreset")});
        m_server.setStandardErrorFile(QProcess::nullDevice());
        endsWithThisProcess(m_server);
        m_server.start();
        QByteArray number;
        waitFor([&] {
            m_server.waitForReadyRead(50);
            number += m_server.readAllStandardOutput();
            return number.endsWith('\n') || m_server.state() == QProcess::NotRunning;
        });
        if (number.trimmed().isEmpty())
            return;
        m_environment = QProcessEnvironment::systemEnvironment();
        m_environment.insert(QStringLiteral("DISPLAY"),
                             QLatin1Char(':') + QString::fromLatin1(number.trimmed()));
    }

    ~XServer()
    {
        m_server.terminate();
        if (!m_server.waitForFinished(5000))
            m_server.kill();
        m_server.waitForFinished(5000);
    }

    bool isRunning() const { return m_environment.contains(QStringLiteral("DISPLAY")); }
    QProcessEnvironment environment() const { return m_environment; }

    // Runs a client of this server to its end; nothing when it fails or hangs.
    std::optional<QByteArray> run(const QString &program, const QStringList &arguments,
                                  bool failureIsAnAnswer = false) const
    {
        QProcess tool;
        tool.setProcessEnvironment(m_environment);
        tool.setStandardErrorFile(QProcess::nullDevice());
        tool.start(program, arguments);
        if (!tool.waitForFinished(int(ToolTimeout.count()))) {
            tool.kill();
            tool.waitForFinished();
            return {};
        }
        if (tool.exitStatus() != QProcess::NormalExit || (tool.exitCode() != 0 && !failureIsAnAnswer))
            return {};
        return tool.readAllStandardOutput();
    }

    // ImageMagick's rather than xwd's: xwd shows windows of another visual, as the name
    // entry's, black.
    QImage screenshot() const
    {
        const auto ppm = run(QStringLiteral("import"), {QStringLiteral("-silent"), QStringLiteral("-window"),
                                                        QStringLiteral("root"), QStringLiteral("ppm:-")});
        return ppm ? QImage::fromData(*ppm, "PPM").convertToFormat(QImage::Format_RGB32) : QImage();
    }

private:
    QProcess m_server;
    QProcessEnvironment m_environment;
};

using WindowId = quint64;

// What a player does at the keyboard and the mouse, through xdotool.
class Player
{
public:
    explicit Player(const XServer &server) : m_server(server) { }

    // The shown windows of that process with exactly that title.
    QList<WindowId> windows(qint64 pid, const QString &title) const
    {
        const auto found = xdotool({QStringLiteral("search"), QStringLiteral("--all"),
                                    QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                    QString::number(pid), QStringLiteral("--name"),
                                    QLatin1Char('^') + title + QLatin1Char('$')},
                                   true);
        QList<WindowId> ids;
        for (const QByteArray &line : found.value_or(QByteArray()).split('\n')) {
            if (!line.trimmed().isEmpty())
                ids << line.trimmed().toULongLong();
        }
        return ids;
    }

    std::optional<WindowId> waitForWindow(qint64 pid, const QString &title) const
    {
        QList<WindowId> found;
        if (!waitFor([&] { return !(found = windows(pid, title)).isEmpty(); }))
            return {};
        return found.first();
    }

    bool waitUntilClosed(qint64 pid, const QString &title) const
    {
        return waitFor([&] { return windows(pid, title).isEmpty(); });
    }

    QRect geometry(WindowId window) const
    {
        const auto shell = xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"),
                                    QString::number(window)});
        QRect rect;
        for (const QByteArray &line : shell.value_or(QByteArray()).split('\n')) {
            const QList<QByteArray> pair = line.split('=');
            if (pair.size() != 2)
                continue;
            const int value = pair[1].toInt();
            if (pair[0] == "X")
                rect.moveLeft(value);
            else if (pair[0] == "Y")
                rect.moveTop(value);
            else if (pair[0] == "WIDTH")
                rect.setWidth(value);
            else if (pair[0] == "HEIGHT")
                rect.setHeight(value);
        }
        return rect;
    }

    // Keys in xdotool's names, such as "ctrl+s" or "Return", to the window given the focus.
    bool press(WindowId window, const QString &keys) const
    {
        return focusThen(window, {QStringLiteral("key"), keys});
    }

    bool type(WindowId window, const QString &text) const
    {
        return focusThen(window, {QStringLiteral("type"), text});
    }

    // The pointer goes back to the screen's corner, out of the way of what is read next.
    bool click(QPoint where) const
    {
        return xdotool({QStringLiteral("mousemove"), QString::number(where.x()),
                        QString::number(where.y()), QStringLiteral("click"), QStringLiteral("1"),
                        QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")})
            .has_value();
    }

private:
    std::optional<QByteArray> xdotool(const QStringList &arguments, bool failureIsAnAnswer = false) const
    {
        return m_server.run(QStringLiteral("xdotool"), arguments, failureIsAnAnswer);
    }

    bool focusThen(WindowId window, const QStringList &action) const
    {
        return xdotool(QStringList{QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                                   QString::number(window)}
                       + action)
            .has_value();
    }

    const XServer &m_server;
};

// What starts the game: the built program itself unless told otherwise, and what the
// start changes in the environment.
struct Launch
{
    QStringList command{QStringLiteral(ORVELT_GAME)};
    std::function<void(QProcessEnvironment &)> changeEnvironment;
};

// The game, run in a folder of its own: the player's data folder for the built program.
class GameProcess
{
public:
    GameProcess(const XServer &server, const QString &folder, const QString &runtimeFolder,
                const Launch &launch = {})
    {
        QProcessEnvironment environment = server.environment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder);
        // The screen is read pixel for pixel, so nothing may scale the window.
        for (const char *scaling : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                                    "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_ENABLE_HIGHDPI_SCALING"})
            environment.remove(QString::fromLatin1(scaling));
        if (launch.changeEnvironment)
            launch.changeEnvironment(environment);
        m_process.setProcessEnvironment(environment);
        m_process.setWorkingDirectory(folder);
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
        endsWithThisProcess(m_process);
        m_process.start(launch.command.first(), launch.command.sliced(1));
        m_process.waitForStarted();
    }

    ~GameProcess()
    {
        if (!hasEnded()) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    qint64 pid() const { return m_process.processId(); }
    bool hasEnded() { return m_process.state() == QProcess::NotRunning || m_process.waitForFinished(0); }
    bool endsWithin(Milliseconds timeout) { return waitFor([this] { return hasEnded(); }, timeout); }
    int exitCode() const { return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1; }

private:
    QProcess m_process;
};

// A fresh data folder and runtime folder; the delivered score file goes in unless told not to.
struct Folders
{
    explicit Folders(bool withScoreFile = true)
    {
        if (!withScoreFile)
            return;
        QFile delivered(QStringLiteral(":/assets/OVsys.ini"));
        QFile copy(data.filePath(ScoreFileName.toString()));
        if (delivered.open(QIODevice::ReadOnly) && copy.open(QIODevice::WriteOnly))
            copy.write(delivered.readAll());
    }

    QTemporaryDir data;
    QTemporaryDir runtime; // made for this user alone, as a runtime folder must be
};

ScoreTable readScoreFileIn(const QString &folder)
{
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder);
    ScoreTable table;
    try {
        readScoreFile(table);
    } catch (const RuntimeError &error) {
        ADD_FAILURE() << error.message().toStdString();
    }
    QDir::setCurrent(previous);
    return table;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The command of a desktop entry's Exec line, split as a desktop splits it.
QStringList desktopEntryCommand(const QString &entryPath)
{
    QFile entry(entryPath);
    if (!entry.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    while (!entry.atEnd()) {
        const QString line = QString::fromUtf8(entry.readLine()).trimmed();
        if (line.startsWith(QStringLiteral("Exec=")))
            return QProcess::splitCommand(line.sliced(5));
    }
    return {};
}

// The main window as the screen shows it, found by the three sevens it shows at rest.
class Machine
{
public:
    static std::optional<Machine> find(const QImage &shot, const QRect &window, const Pictures &pictures)
    {
        QList<QPoint> sevens;
        for (int y = window.top(); y <= window.bottom(); ++y) {
            for (int x = window.left(); x <= window.right(); ++x) {
                if (showsAt(shot, {x, y}, pictures.strip[0]))
                    sevens << QPoint(x, y);
            }
        }
        if (sevens.size() != int(ReelPlaces.size()))
            return {};
        const QPoint origin = sevens[0] - ReelPlaces[0].topLeft();
        for (size_t reel = 0; reel < ReelPlaces.size(); ++reel) {
            if (sevens[reel] != origin + ReelPlaces[reel].topLeft())
                return {};
        }
        return Machine(origin);
    }

    QPoint clientOrigin() const { return m_origin; }
    QRect reel(int reel) const { return ReelPlaces[reel].translated(m_origin); }
    QRect lever() const { return LeverPlace.translated(m_origin); }

    // The strip frame the reel shows; -1 when the shot caught it between two.
    int frameOn(const QImage &shot, int reel, const Pictures &pictures) const
    {
        for (int frame = 0; frame < ReelFrameCount; ++frame) {
            if (showsAt(shot, this->reel(reel).topLeft(), pictures.strip[frame]))
                return frame;
        }
        return -1;
    }

private:
    explicit Machine(QPoint origin) : m_origin(origin) { }

    QPoint m_origin;
};

// A game started in fresh folders; its window and machine once they are found on the screen.
struct RunningGame
{
    explicit RunningGame(const XServer &server)
        : process(server, folders.data.path(), folders.runtime.path())
    {
    }

    // Started otherwise, in a folder the test gives.
    RunningGame(const XServer &server, const QString &folder, const Launch &launch)
        : process(server, folder, folders.runtime.path(), launch)
    {
    }

    Folders folders;
    GameProcess process;
    WindowId window = 0;
    std::optional<Machine> machine;
};

class EndToEnd : public ::testing::Test
{
public:
    static const XServer *server() { return s_server && s_server->isRunning() ? s_server.get() : nullptr; }

protected:
    static void SetUpTestSuite() { s_server = std::make_unique<XServer>(); }
    static void TearDownTestSuite() { s_server.reset(); }

    void SetUp() override { ASSERT_TRUE(s_server->isRunning()) << "Xvfb did not start"; }

    QImage screenshot() const { return s_server->screenshot(); }

    // The main window of a game that has just started, with the machine at rest on it.
    bool findMachineAtRest(RunningGame &game)
    {
        const auto main = player.waitForWindow(game.process.pid(), MainTitle);
        if (!main) {
            ADD_FAILURE() << "the main window never opened";
            return false;
        }
        game.window = *main;
        const QRect geometry = player.geometry(*main);
        auto &machine = game.machine;
        waitFor([&] { return (machine = Machine::find(screenshot(), geometry, pictures)).has_value(); });
        if (!machine) {
            ADD_FAILURE() << "the window at " << geometry.x() << "," << geometry.y()
                          << " does not show the three sevens where its layout puts the reels";
            return false;
        }
        // Below the menu bar, at the window's left edge.
        EXPECT_EQ(machine->clientOrigin().x(), geometry.x());
        EXPECT_GT(machine->clientOrigin().y(), geometry.y());
        EXPECT_LT(machine->clientOrigin().y(), geometry.y() + 40);
        EXPECT_TRUE(showsAt(screenshot(), machine->lever().topLeft(), pictures.leverUp, LeverSeen));
        return true;
    }

    bool leverShows(const Machine &machine, const QImage &lever)
    {
        return waitFor([&] { return showsAt(screenshot(), machine.lever().topLeft(), lever, LeverSeen); },
                       ReelTimeout);
    }

    bool waitUntilTurning(const Machine &machine, int reel, int stoppedOn)
    {
        return waitFor([&] {
            const int frame = machine.frameOn(screenshot(), reel, pictures);
            return frame >= 0 && frame != stoppedOn;
        }, ReelTimeout);
    }

    // The frame a reel settles on after a click; nothing when it keeps changing, or once
    // `coveredUp` finds something in front of it.
    std::optional<int> settledFrame(const Machine &machine, int reel,
                                    const std::function<bool()> &coveredUp = {})
    {
        QElapsedTimer clock;
        clock.start();
        int frame = -1;
        qint64 since = 0;
        int shots = 0;
        while (clock.elapsed() < ReelTimeout.count() && !(coveredUp && coveredUp())) {
            const int seen = machine.frameOn(screenshot(), reel, pictures);
            if (seen != frame) {
                frame = seen;
                since = clock.elapsed();
                shots = 0;
            }
            ++shots;
            if (frame >= 0 && shots >= 3 && clock.elapsed() - since >= SettleTime.count())
                return frame;
            QThread::msleep(10);
        }
        return {};
    }

    // The three reels share one frame counter, so stops that follow each other at a steady
    // pace land on the same symbol far more often than by chance; a player's pace varies.
    bool stopAtRandom(const Machine &machine, int reel)
    {
        QThread::msleep(QRandomGenerator::global()->bounded(int(StopJitter.count())));
        return player.click(machine.reel(reel).center());
    }

    // Clicks a turning reel when it is about to show a frame that snaps to the symbol, as a
    // player times a stop; after a second without that moment it clicks wherever it is.
    bool stopAimingAt(const Machine &machine, int reel, int symbol)
    {
        QElapsedTimer clock;
        clock.start();
        std::optional<qint64> firstSeen;
        int lastFrame = -1;
        int advanced = 0;
        while (clock.elapsed() < 1000) {
            const int frame = machine.frameOn(screenshot(), reel, pictures);
            const qint64 at = clock.elapsed();
            if (frame < 0)
                continue;
            if (!firstSeen)
                firstSeen = at;
            else
                advanced += (frame - lastFrame + ReelFrameCount) % ReelFrameCount;
            lastFrame = frame;
            if (advanced == 0 || at == *firstSeen)
                continue;
            const double framesPerMs = double(advanced) / double(at - *firstSeen);
            const int ahead = int(std::lround(frame + framesPerMs * ClickDelayMs)) % ReelFrameCount;
            // The two frames in the middle of the four that snap to the symbol.
            if (SnapTable[ahead] == symbol && SnapTable[(ahead + 1) % ReelFrameCount] == symbol
                && SnapTable[(ahead + ReelFrameCount - 1) % ReelFrameCount] == symbol)
                break;
        }
        return player.click(machine.reel(reel).center());
    }

    static inline const QString MainTitle = QStringLiteral(" Orvelt");
    static inline const QString MessageTitle = QStringLiteral("Orvelt");
    static inline std::unique_ptr<XServer> s_server;

    Player player{*s_server};
    const Pictures pictures;
};

TEST_F(EndToEnd, WithoutTheScoreFileTheErrorShowsAndTheProgramFailsWithNoWindow)
{
    Folders folders(false);
    GameProcess game(*s_server, folders.data.path(), folders.runtime.path());
    bool mainWindowSeen = false;
    const auto lookForTheMainWindow = [&] {
        mainWindowSeen = mainWindowSeen || !player.windows(game.pid(), MainTitle).isEmpty();
    };

    std::optional<WindowId> message;
    ASSERT_TRUE(waitFor([&] {
        lookForTheMainWindow();
        const QList<WindowId> found = player.windows(game.pid(), MessageTitle);
        if (!found.isEmpty())
            message = found.first();
        return message.has_value() || game.hasEnded();
    }));
    ASSERT_TRUE(message.has_value()) << "the program ended without a message";
    EXPECT_FALSE(game.hasEnded()) << "the message did not wait for the player";

    ASSERT_TRUE(player.press(*message, QStringLiteral("Return")));
    ASSERT_TRUE(waitFor([&] {
        lookForTheMainWindow();
        return game.hasEnded();
    }));
    EXPECT_NE(game.exitCode(), 0);
    EXPECT_FALSE(mainWindowSeen);
}

TEST_F(EndToEnd, ASecondCopyShowsItsMessageAndEndsWhileTheFirstPlaysOn)
{
    RunningGame first(*s_server);
    ASSERT_TRUE(findMachineAtRest(first));

    Folders second;
    GameProcess copy(*s_server, second.data.path(), first.folders.runtime.path());
    const auto message = player.waitForWindow(copy.pid(), MessageTitle);
    ASSERT_TRUE(message) << "the second copy showed no message";
    EXPECT_TRUE(player.windows(copy.pid(), MainTitle).isEmpty());
    ASSERT_TRUE(player.press(*message, QStringLiteral("Return")));
    ASSERT_TRUE(copy.endsWithin(WindowTimeout));
    EXPECT_EQ(copy.exitCode(), 0);

    ASSERT_FALSE(first.process.hasEnded());
    ASSERT_TRUE(player.press(first.window, QStringLiteral("ctrl+s")));
    EXPECT_TRUE(leverShows(*first.machine, pictures.leverDown)) << "the first copy took no spin";
}

// Every spin is started in turn by Ctrl+S, the lever and Enter, and its reels stopped in
// every order; what each reel stops on is read off the screen, and the payouts are worked
// out from that alone. On some spins the player times the stops to hit three of a kind.
TEST_F(EndToEnd, AWholeGameEndsOnTheBoardWithTheScoreOfThePayoutsSeen)
{
    RunningGame running(*s_server);
    ASSERT_TRUE(findMachineAtRest(running));
    GameProcess &game = running.process;
    const WindowId window = running.window;
    const auto &machine = running.machine;
    const QString nameEntryTitle = QStringLiteral("名前の入力");
    const std::function<bool()> nameEntryOpen = [&] {
        return !player.windows(game.pid(), nameEntryTitle).isEmpty();
    };

    int money = StartingMoney;
    int points = 0;
    int wins = 0;
    std::array<int, 3> shown{0, 0, 0};
    const auto pay = [&] {
        money -= 1;
        if (shown[0] != shown[1] || shown[1] != shown[2])
            return;
        points += payoutOf(shown[0]).points;
        money += payoutOf(shown[0]).money;
        ++wins;
    };
    // The name entry opens over the reels, so the stop that ends the game may have to be
    // read once the board has closed.
    std::optional<int> coveredReel;
    int spin = 0;
    QElapsedTimer playTime;
    playTime.start();
    while (money > 0 && spin < MaxSpins && playTime.elapsed() < MaxPlayTime.count() && !coveredReel) {
        ++spin;
        const StartCommand command = StartCommands[(spin - 1) % StartCommands.size()];
        const bool started = command == StartCommand::Lever
                                 ? player.click(machine->lever().center())
                                 : player.press(window, command == StartCommand::CtrlS
                                                            ? QStringLiteral("ctrl+s")
                                                            : QStringLiteral("Return"));
        ASSERT_TRUE(started && leverShows(*machine, pictures.leverDown))
            << "spin " << spin << " did not start by " << nameOf(command);

        const std::array<int, 3> &order = StopOrders[(spin - 1) % StopOrders.size()];
        bool aim = spin % 2 == 0 && wins < AimedWins;
        for (int reel : order) {
            ASSERT_TRUE(waitUntilTurning(*machine, reel, shown[reel]))
                << "the " << ReelNames[reel] << " reel does not turn in spin " << spin;
            if (aim && reel != order[0])
                ASSERT_TRUE(stopAimingAt(*machine, reel, shown[order[0]]));
            else
                ASSERT_TRUE(stopAtRandom(*machine, reel));
            const bool mayEndTheGame = money == 1 && reel == order.back();
            const auto frame = settledFrame(*machine, reel, mayEndTheGame ? nameEntryOpen : std::function<bool()>());
            if (!frame && mayEndTheGame && nameEntryOpen()) {
                coveredReel = reel;
                break;
            }
            ASSERT_TRUE(frame) << "the " << ReelNames[reel] << " reel did not stop in spin " << spin;
            ASSERT_TRUE(isSymbolFrame(*frame)) << "the " << ReelNames[reel] << " reel stopped on frame "
                                               << *frame << " in spin " << spin;
            shown[reel] = *frame;
            // Aimed wins should not stretch the game much.
            if (reel == order[0])
                aim = aim && payoutOf(*frame).money <= MaxMoneyAimedFor;
        }
        ASSERT_TRUE(leverShows(*machine, pictures.leverUp)) << "spin " << spin << " did not end";
        if (coveredReel)
            break;
        pay();
        std::printf("spin %d by %s: %d %d %d%s, money %d, points %d\n", spin, nameOf(command),
                    shown[0], shown[1], shown[2], aim ? " (aimed)" : "", money, points);
        if (money == 0)
            break; // the game-over screen is read below
        const QImage after = screenshot();
        for (int reel = 0; reel < 3; ++reel)
            EXPECT_EQ(machine->frameOn(after, reel, pictures), shown[reel]) << "a stopped reel moved";
    }
    ASSERT_TRUE(money == 0 || coveredReel)
        << "the game was still on after " << spin << " spins and " << playTime.elapsed() / 1000 << " s";
    std::fflush(stdout);

    const QString name = QStringLiteral("E2E Player");
    const auto entry = player.waitForWindow(game.pid(), nameEntryTitle);
    ASSERT_TRUE(entry) << "no name entry at game over";
    const QString dayBefore = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    ASSERT_TRUE(player.type(*entry, name));
    ASSERT_TRUE(player.press(*entry, QStringLiteral("Return")));
    const QString dayAfter = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);

    const auto board = player.waitForWindow(game.pid(), QStringLiteral("High Score"));
    ASSERT_TRUE(board) << "the board did not open after the name entry";
    EXPECT_TRUE(player.windows(game.pid(), nameEntryTitle).isEmpty());
    ASSERT_TRUE(player.press(*board, QStringLiteral("Return")));
    ASSERT_TRUE(player.waitUntilClosed(game.pid(), QStringLiteral("High Score")));

    // The game-over screen: the reels as the last spin left them.
    const QImage over = screenshot();
    if (coveredReel) {
        shown[*coveredReel] = machine->frameOn(over, *coveredReel, pictures);
        ASSERT_TRUE(isSymbolFrame(shown[*coveredReel])) << "the last stop shows frame " << shown[*coveredReel];
        pay();
        std::printf("spin %d: %d %d %d, money %d, points %d\n", spin, shown[0], shown[1], shown[2],
                    money, points);
        EXPECT_EQ(money, 0) << "the game ended with money left";
    }
    for (int reel = 0; reel < 3; ++reel)
        EXPECT_EQ(machine->frameOn(over, reel, pictures), shown[reel]) << "a stopped reel moved";
    std::printf("game over after %d spins with %d wins\n", spin, wins);

    const ScoreTable table = readScoreFileIn(running.folders.data.path());
    const ScoreEntry best = table.row(1);
    EXPECT_EQ(best.score, points);
    EXPECT_EQ(best.name, name);
    EXPECT_TRUE(best.date == dayBefore || best.date == dayAfter) << best.date.toStdString();
    for (int row = 2; row <= ScoreTableRows; ++row)
        EXPECT_EQ(table.row(row), ScoreEntry{}) << "row " << row;

    ASSERT_FALSE(game.hasEnded());
    ASSERT_TRUE(player.press(window, QStringLiteral("ctrl+x")));
    ASSERT_TRUE(game.endsWithin(WindowTimeout));
    EXPECT_EQ(game.exitCode(), 0);
}

// Installed into a prefix of its own and started as a desktop starts its entry: by the
// entry's Exec line, in the player's home.
TEST_F(EndToEnd, TheInstalledEntryStartsTheGameInTheDataFolderWithTheDeliveredTableTheFirstTime)
{
    const QTemporaryDir root;
    const QString prefix = root.filePath(QStringLiteral("a prefix"));
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral(ORVELT_CMAKE), {QStringLiteral("--install"), QStringLiteral(ORVELT_BUILD_DIR),
                                                 QStringLiteral("--prefix"), prefix});
    ASSERT_TRUE(install.waitForFinished(60000) && install.exitCode() == 0) << install.readAll().toStdString();

    const QStringList command = desktopEntryCommand(prefix + QStringLiteral("/share/applications/orvelt.desktop"));
    ASSERT_FALSE(command.isEmpty()) << "the desktop entry has no Exec line";
    // By its full path: the desktop's path need not hold the prefix's bin/.
    ASSERT_EQ(command.first(), prefix + QStringLiteral("/bin/orvelt"));

    const QByteArray delivered = fileBytes(QStringLiteral(":/assets/OVsys.ini"));
    ASSERT_EQ(delivered.size(), 81);
    QByteArray played = delivered;
    played[0] = '7';
    struct Case
    {
        const char *what;
        QString home;
        QString dataHome; // XDG_DATA_HOME, unset when empty
        QString dataFolder;
        QByteArray before; // the table there before the start, if any
        QByteArray after;
    };
    const QString home = root.filePath(QStringLiteral("an empty home"));
    const QString otherHome = root.filePath(QStringLiteral("another home"));
    const QString dataHome = root.filePath(QStringLiteral("a data home"));
    const Case cases[] = {
        {"the first start from an empty home", home, {}, home + QStringLiteral("/.local/share/orvelt"), {},
         delivered},
        {"a table already in XDG_DATA_HOME", otherHome, dataHome, dataHome + QStringLiteral("/orvelt"), played,
         played},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QDir().mkpath(c.home));
        if (!c.before.isEmpty()) {
            ASSERT_TRUE(QDir().mkpath(c.dataFolder));
            QFile table(c.dataFolder + QStringLiteral("/OVsys.ini"));
            ASSERT_TRUE(table.open(QIODevice::WriteOnly) && table.write(c.before) == c.before.size());
        }
        const Launch launch{command, [&](QProcessEnvironment &environment) {
                                environment.insert(QStringLiteral("HOME"), c.home);
                                environment.remove(QStringLiteral("XDG_DATA_HOME"));
                                if (!c.dataHome.isEmpty())
                                    environment.insert(QStringLiteral("XDG_DATA_HOME"), c.dataHome);
                            }};
        RunningGame game(*s_server, c.home, launch);
        ASSERT_TRUE(findMachineAtRest(game));
        EXPECT_EQ(fileBytes(c.dataFolder + QStringLiteral("/OVsys.ini")).toStdString(), c.after.toStdString());
        if (!c.dataHome.isEmpty()) {
            EXPECT_FALSE(QFileInfo::exists(c.home + QStringLiteral("/.local"))) << "XDG_DATA_HOME was passed over";
        }
        ASSERT_TRUE(player.press(game.window, QStringLiteral("ctrl+x")));
        ASSERT_TRUE(game.process.endsWithin(WindowTimeout));
        EXPECT_EQ(game.process.exitCode(), 0);
    }
}

// Keeps what the screen showed at a test's first failure, for a run that nobody watches.
class ScreenAtFailure : public ::testing::EmptyTestEventListener
{
public:
    explicit ScreenAtFailure(std::function<QImage()> screenshot) : m_screenshot(std::move(screenshot)) { }

    void OnTestStart(const ::testing::TestInfo &test) override
    {
        m_name = QString::fromLatin1(test.name());
        m_saved = false;
    }

    void OnTestPartResult(const ::testing::TestPartResult &result) override
    {
        if (!result.failed() || m_saved)
            return;
        m_saved = true;
        const QString name = m_name + QStringLiteral(".png");
        if (m_screenshot().save(name))
            std::printf("The screen at the failure: %s\n", qPrintable(QDir::current().filePath(name)));
    }

private:
    std::function<QImage()> m_screenshot;
    QString m_name = QStringLiteral("EndToEnd");
    bool m_saved = false;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList missing;
    for (const QString &tool : RequiredTools) {
        if (QStandardPaths::findExecutable(tool).isEmpty())
            missing << tool;
    }
    if (!missing.isEmpty()) {
        // The README's test command installs them; only a bare build can lack them.
        std::printf("Skipped: the end-to-end test needs Xvfb, xdotool and ImageMagick's import; "
                    "not found: %s\n",
                    qPrintable(missing.join(QStringLiteral(", "))));
        return 77;
    }
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ScreenAtFailure([] {
        return EndToEnd::server() ? EndToEnd::server()->screenshot() : QImage();
    }));
    return RUN_ALL_TESTS();
}
