#pragma once

#include "platform/Program.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>

// A name no other copy goes by.
QString freshCopyName();

// This process's environment, with windows offscreen.
QProcessEnvironment gameEnvironment();

// A message box as the test host reports it.
QString messageLine(const QString &title, const QString &text, int windowsShown);

// The game started for real in another process, in the given folder. Message boxes
// are answered at once and reported on its standard output.
class GameProcess
{
public:
    // Copies meet by the name they are given; the one of this test process by default, so
    // that the copy meets this process as a running copy. The actions are what the host
    // does once the game runs; `beforeStart` runs in the child between fork and exec, and
    // may make system calls only.
    explicit GameProcess(const QString &folder, const QString &copyName = Program::runningCopyName(),
                         const QProcessEnvironment &environment = gameEnvironment(),
                         const QStringList &actions = {}, const std::function<void()> &beforeStart = {});
    ~GameProcess();

    GameProcess(const GameProcess &) = delete;
    GameProcess &operator=(const GameProcess &) = delete;

    // Standard output up to the line that starts with `prefix`, or nothing once the process ends.
    QString waitForLine(const QString &prefix);

    // Also true when it has ended already, as it may have while its output was read.
    bool finishes() { return m_process.state() == QProcess::NotRunning || m_process.waitForFinished(10000); }
    QProcess::ExitStatus exitStatus() const { return m_process.exitStatus(); }
    int exitCode() const { return m_process.exitCode(); }
    qint64 processId() const { return m_process.processId(); }
    QString errorOutput() { return QString::fromUtf8(m_process.readAllStandardError()); }
    void crash();

private:
    QProcess m_process;
    QString m_output;
};
