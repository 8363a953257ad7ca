// Counts, inside the game, the ticks that the main window's timers deliver in real time:
// a span at rest, then one as long with the three reels turning, against the number their
// intervals promise; and finds bursts, two ticks of one timer far closer than its interval.
// Runs the real main window in a folder of its own with the delivered score file.
//
//   orvelt_bench_ticks [SECONDS]        (10 by default)
//
// Prints a line for each phase and timer, then one for each burst:
//   ticks PHASE TIMER DELIVERED NOMINAL BURSTS SHORTEST_GAP_MS LONGEST_GAP_MS
//   burst PHASE TIMER AT_MS GAP_MS

#include "game/MainWindow.h"
#include "platform/Application.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Lets start-up's own work die down before anything is counted.
constexpr int SettleMs = 1000;
// Closer than this share of its interval, two ticks of one timer are a burst.
constexpr double BurstShare = 1.0 / 3.0;

struct Watched
{
    const char *name;
    const FormTimer &timer;
    std::vector<qint64> ticks; // nanoseconds on the run's clock
};

struct Phase
{
    const char *name;
    qint64 from = 0;
    qint64 to = 0;
};

void report(const Phase &phase, const Watched &watched)
{
    const qint64 interval = qint64(watched.timer.effectiveInterval()) * 1'000'000;
    const auto first = std::lower_bound(watched.ticks.begin(), watched.ticks.end(), phase.from);
    const auto last = std::lower_bound(first, watched.ticks.end(), phase.to);

    struct Burst
    {
        qint64 at;
        qint64 gap;
    };
    std::vector<Burst> bursts;
    qint64 shortest = 0;
    qint64 longest = 0;
    for (auto it = first; it != last && std::next(it) != last; ++it) {
        const qint64 gap = *std::next(it) - *it;
        shortest = it == first ? gap : std::min(shortest, gap);
        longest = std::max(longest, gap);
        if (double(gap) < double(interval) * BurstShare)
            bursts.push_back({*std::next(it) - phase.from, gap});
    }
    const long nominal = std::lround(double(phase.to - phase.from) / double(interval));
    std::printf("ticks %s %s %ld %ld %zu %.2f %.2f\n", phase.name, watched.name, long(last - first),
                nominal, bursts.size(), double(shortest) / 1e6, double(longest) / 1e6);
    for (const Burst &burst : bursts)
        std::printf("burst %s %s %.2f %.2f\n", phase.name, watched.name, double(burst.at) / 1e6,
                    double(burst.gap) / 1e6);
}

} // namespace

int main(int argc, char *argv[])
{
    const int spanMs = argc > 1 ? std::max(1, std::atoi(argv[1])) * 1000 : 10'000;

    // A lock folder of its own, so that it neither meets a running game nor is met by one.
    QTemporaryDir runtime;
    QTemporaryDir folder;
    if (!runtime.isValid() || !folder.isValid()) {
        std::fputs("orvelt_bench_ticks: no temporary folder\n", stderr);
        return 1;
    }
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));

    Application app(argc, argv);
    const QString scoreFile = QDir(folder.path()).filePath(QStringLiteral("OVsys.ini"));
    if (!QFile::copy(QStringLiteral(":/assets/OVsys.ini"), scoreFile)
        || !QFile::setPermissions(scoreFile, QFile::ReadOwner | QFile::WriteOwner)
        || !QDir::setCurrent(folder.path())) {
        std::fputs("orvelt_bench_ticks: cannot lay out the game's folder\n", stderr);
        return 1;
    }

    MainWindow form;
    QElapsedTimer clock;
    clock.start();
    std::vector<Watched> watched{{"title", form.titleColourTimer, {}},
                                 {"leftReel", form.leftReelTimer, {}},
                                 {"middleReel", form.middleReelTimer, {}},
                                 {"rightReel", form.rightReelTimer, {}}};
    for (Watched &timer : watched) {
        timer.ticks.reserve(size_t(spanMs) * 2 / 10 + 16);
        QObject::connect(&timer.timer, &FormTimer::tick, &form,
                         [&timer, &clock] { timer.ticks.push_back(clock.nsecsElapsed()); });
    }

    Phase rest{"rest"};
    Phase spin{"spin"};
    bool spinning = false;
    const auto startSpin = [&] {
        rest.to = spin.from = clock.nsecsElapsed();
        form.startAction->trigger();
        spinning = form.leftReelTimer.isEnabled() && form.middleReelTimer.isEnabled()
            && form.rightReelTimer.isEnabled();
        QTimer::singleShot(spanMs, Qt::PreciseTimer, &form, [&] {
            spin.to = clock.nsecsElapsed();
            QCoreApplication::quit();
        });
    };
    const int code = app.run([&] {
        if (!form.load())
            return false;
        form.showMain();
        QTimer::singleShot(SettleMs, Qt::PreciseTimer, &form, [&] {
            rest.from = clock.nsecsElapsed();
            QTimer::singleShot(spanMs, Qt::PreciseTimer, &form, startSpin);
        });
        return true;
    });
    if (code != 0 || spin.to == 0) {
        std::fputs("orvelt_bench_ticks: the game did not run its course\n", stderr);
        return 1;
    }
    if (!spinning) {
        std::fputs("orvelt_bench_ticks: スタート did not set the reels turning\n", stderr);
        return 1;
    }

    report(rest, watched.front());
    for (const Watched &timer : watched)
        report(spin, timer);
    return 0;
}
