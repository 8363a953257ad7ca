#include "GameFixture.h"
#include "GameProcess.h"
#include "Permissions.h"

#include "scorefile/ScoreFile.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <cstring>
#include <optional>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {

ScoreTable fullTable()
{
    ScoreTable table;
    for (int n = 1; n <= ScoreTableRows; ++n)
        table.setRow(n, {1000 - 10 * n, u"名前%1"_s.arg(n), u"2026/12/%1"_s.arg(n, 2, 10, QLatin1Char('0'))});
    return table;
}

// Whether a child started as the game will be can make a file in the folder after all.
bool childCanCreateIn(const QString &folder, const std::function<void()> &beforeStart)
{
    QProcess probe;
    probe.setWorkingDirectory(folder);
    probe.setChildProcessModifier(beforeStart);
    probe.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral(": > probe")});
    probe.waitForFinished();
    return QFile::remove(QDir(folder).filePath(QStringLiteral("probe")));
}

} // namespace

// The board's reset in the real game, with the size of the files it may write capped as a
// full disk caps it: at 0, nothing fits; at 40 bytes the new line stops part-way. Beside
// the old file the new one is thrown away; in place the old bytes are put back.
TEST(FailedWrite, TheGameSaysSoAndEndsAndTheOldTableStaysByteForByte)
{
    const struct
    {
        const char *what;
        bool readOnlyFolder;
        rlim_t sizeLimit;
    } cases[] = {
        {"nothing fits beside the old file", false, 0},
        {"the line stops part-way beside the old file", false, 40},
        {"nothing fits in place", true, 0},
        {"the line stops part-way in place", true, 40},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ScoreFolder folder;
        writeScoreFile(fullTable());
        const QByteArray before = folder.scoreFileBytes();
        ASSERT_GT(before.size(), 81);

        std::optional<ReadOnlyFolder> readOnly;
        if (c.readOnlyFolder)
            readOnly.emplace(folder.path());
        const auto beforeStart = [limit = rlimit{c.sizeLimit, c.sizeLimit}, dropOverride = c.readOnlyFolder] {
            ::setrlimit(RLIMIT_FSIZE, &limit);
            if (dropOverride)
                holdPermissionBitsAfterExec();
        };
        if (c.readOnlyFolder && childCanCreateIn(folder.path(), beforeStart))
            GTEST_SKIP() << "the game would write into a read-only folder regardless";

        GameProcess game(folder.path(), freshCopyName(), gameEnvironment(), {u"reset-board"_s}, beforeStart);
        const QString message = game.waitForLine(u"message"_s);
        const QString expected = u"ファイル「OVsys.ini」をフォルダー「"_s + folder.path() + u"」に書き込めません（"_s
            + QString::fromLocal8Bit(std::strerror(EFBIG)) + u"）。"_s;
        EXPECT_TRUE(message.contains(expected)) << message.toStdString();
        ASSERT_TRUE(game.finishes());
        EXPECT_EQ(game.exitStatus(), QProcess::NormalExit) << "ended by a signal";
        EXPECT_EQ(game.exitCode(), 1);

        EXPECT_EQ(folder.scoreFileBytes().toStdString(), before.toStdString());
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{ScoreFileName.toString()});
    }
}
#endif
