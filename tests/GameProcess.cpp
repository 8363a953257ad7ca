/*
 * Runs the test host program as a child process and reads back what it prints. Folder, environment
 * and the optional hook are set before start(), because QProcess applies them only when it starts
 * the child. Output then gathers in one buffer that waitForLine searches, and a child still
 * running is killed on destruction.
 */
#include "GameProcess.h"

#include <QUuid>

#include <csignal>

QString freshCopyName()
{
    return QStringLiteral("Orvelt.Test.") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QProcessEnvironment gameEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

QString messageLine(const QString &title, const QString &text, int windowsShown)
{
    return QStringLiteral("message\t%1\t%2\t%3").arg(title, text).arg(windowsShown);
}

GameProcess::GameProcess(const QString &folder, const QString &copyName, const QProcessEnvironment &environment,
                         const QStringList &actions, const std::function<void()> &beforeStart)
{
    m_process.setWorkingDirectory(folder);
    m_process.setProcessEnvironment(environment);
#ifdef Q_OS_UNIX
    if (beforeStart)
        m_process.setChildProcessModifier(beforeStart);
#endif
    m_process.start(QStringLiteral(ORVELT_TESTHOST), QStringList{copyName} + actions);
}

GameProcess::~GameProcess()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

QString GameProcess::waitForLine(const QString &prefix)
{
    // A hundred waits of 100 ms give the child about ten seconds. Each pass searches the whole
    // buffer from its beginning, so asking twice for the same prefix gives the same first line
    // again.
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

void GameProcess::crash()
{
    ::kill(pid_t(m_process.processId()), SIGKILL);
    m_process.waitForFinished();
}
