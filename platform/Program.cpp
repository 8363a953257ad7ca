#include "Program.h"

#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>

#if defined(Q_OS_WIN)
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace Program {

namespace {
MessageBoxHandler &messageBoxHandler()
{
    static MessageBoxHandler handler;
    return handler;
}

#if defined(Q_OS_WIN)
bool claimRunningCopy()
{
    // The system drops the mutex with the last handle, when the process ends.
    CreateMutexW(nullptr, FALSE, L"Local\\Orvelt.RunningCopy");
    return GetLastError() != ERROR_ALREADY_EXISTS;
}
#else
bool claimRunningCopy()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(QStringLiteral("orvelt.lock")));
    // Kept open for the life of the process: the lock goes with the process, however it ends.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return true; // Without a lock file no copy can be told apart; let the game run.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return true;
    ::close(fd);
    return false;
}
#endif
} // namespace

void messageBox(const QString &text, const QString &title)
{
    if (const MessageBoxHandler &handler = messageBoxHandler()) {
        handler(text, title);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok);
    box.exec();
}

void setMessageBoxHandler(MessageBoxHandler handler)
{
    messageBoxHandler() = std::move(handler);
}

bool anotherCopyRunning()
{
    static const bool claimed = claimRunningCopy();
    return !claimed;
}

void end()
{
    QCoreApplication::exit(0);
}

void fail(const QString &message)
{
    std::fprintf(stderr, "%s\n", qUtf8Printable(message));
    std::fflush(stderr);
    messageBox(message, Name);
    std::fflush(stdout);
    std::_Exit(EXIT_FAILURE);
}

} // namespace Program
