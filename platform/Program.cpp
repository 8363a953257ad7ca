#include "Program.h"

#include "LineBreaking.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <cstdio>
#include <cstdlib>

#if defined(Q_OS_WIN)
#include <windows.h>
#elif defined(Q_OS_LINUX)
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <optional>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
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

QString &copyName()
{
    static QString name = QStringLiteral("Orvelt.RunningCopy");
    return name;
}

#if defined(Q_OS_WIN)
bool claimRunningCopy()
{
    // The system drops the mutex with the last handle, when the process ends.
    const std::wstring name = L"Local\\" + copyName().toStdWString();
    CreateMutexW(nullptr, FALSE, name.c_str());
    return GetLastError() != ERROR_ALREADY_EXISTS;
}
#elif defined(Q_OS_LINUX)
// The claim is a listening socket in the abstract namespace, named after the user id:
// no folder of the environment's choosing is involved, and the kernel drops the name
// with the process however it ends. Any user may bind any abstract name, so a name
// held by another user is passed over for the next one in a fixed row.
constexpr int NamesTried = 8;
// A copy listens a moment after it binds its name; a holder that still does not
// answer after this many looks is taken for another user's.
constexpr int LooksAtAHolder = 10;
constexpr useconds_t BetweenLooksUs = 10000;

struct SocketAddress
{
    sockaddr_un address{};
    socklen_t length = 0;
};

SocketAddress abstractAddress(uid_t user, int index)
{
    QByteArray name = copyName().toUtf8() + '.' + QByteArray::number(user);
    if (index > 0)
        name += '.' + QByteArray::number(index);
    SocketAddress socket;
    socket.address.sun_family = AF_UNIX;
    // The leading NUL puts the name in the abstract namespace; it is exactly this long.
    const std::size_t length = std::min<std::size_t>(name.size(), sizeof socket.address.sun_path - 1);
    std::memcpy(socket.address.sun_path + 1, name.constData(), length);
    socket.length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + length);
    return socket;
}

int newSocket()
{
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
}

// The user whose process listens under the name, or nothing when none answers.
std::optional<uid_t> holderOf(const SocketAddress &socket)
{
    const int fd = newSocket();
    if (fd < 0)
        return std::nullopt;
    std::optional<uid_t> holder;
    ucred peer{};
    socklen_t size = sizeof peer;
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&socket.address), socket.length) == 0
        && ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0)
        holder = peer.uid;
    ::close(fd);
    return holder;
}

// How long the running copy leaves those asking in the queue when it cannot take them.
constexpr std::chrono::seconds BetweenAcceptRetries{1};

// Every copy that asks who holds the name is let go at once, so that the queue of
// those asking never fills.
void answerAskingCopies(int fd)
{
    auto *asking = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(asking, &QSocketNotifier::activated, asking, [fd, asking] {
        const int asker = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (asker >= 0) {
            ::close(asker);
            return;
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR || errno == ECONNABORTED)
            return;
        // Out of descriptors or memory: the asker stays readable in the queue, and watching
        // it now would wake this copy again at once. A queued connection already tells the
        // asker who holds the name, so it can wait.
        asking->setEnabled(false);
        QTimer::singleShot(BetweenAcceptRetries, asking, [asking] { asking->setEnabled(true); });
    });
}

bool claimRunningCopy()
{
    const uid_t user = ::geteuid();
    for (int index = 0; index < NamesTried; ++index) {
        const SocketAddress socket = abstractAddress(user, index);
        for (int look = 0; look < LooksAtAHolder; ++look) {
            const int fd = newSocket();
            if (fd < 0)
                return true; // Without a socket no copy can be told apart; let the game run.
            if (::bind(fd, reinterpret_cast<const sockaddr *>(&socket.address), socket.length) == 0) {
                // Kept open for the life of the process.
                if (::listen(fd, SOMAXCONN) == 0)
                    answerAskingCopies(fd);
                return true;
            }
            const int error = errno;
            ::close(fd);
            if (error != EADDRINUSE)
                return true;
            if (const std::optional<uid_t> holder = holderOf(socket)) {
                if (*holder == user)
                    return false;
                break;
            }
            ::usleep(BetweenLooksUs);
        }
    }
    return true;
}
#else
// Elsewhere a lock in the runtime folder, as the environment names it.
bool claimRunningCopy()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(copyName() + QStringLiteral(".lock")));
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
    // A dialog of its own rather than QMessageBox, which breaks a long text again at a
    // width of its choosing, and wherever the line is full.
    constexpr int LineWidth = 480;
    QDialog box;
    box.setWindowTitle(title);
    auto *label = new QLabel(&box);
    label->setTextFormat(Qt::PlainText);
    const QFontMetrics metrics = label->fontMetrics();
    label->setText(breakIntoLines(text, LineWidth, [&metrics](QStringView line) {
        return metrics.horizontalAdvance(line.toString());
    }));
    // A button of its own: the style gives the standard OK button an icon.
    auto *buttons = new QDialogButtonBox(&box);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    auto *layout = new QVBoxLayout(&box);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(label);
    layout->addWidget(buttons);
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

void setRunningCopyName(const QString &name)
{
    copyName() = name;
}

QString runningCopyName()
{
    return copyName();
}

void end()
{
    QCoreApplication::exit(0);
}

void fail(const QString &message)
{
    // Written by its length: a NUL in it would end it as a C string.
    const QByteArray line = message.toUtf8() + '\n';
    std::fwrite(line.constData(), 1, std::size_t(line.size()), stderr);
    std::fflush(stderr);
    messageBox(message, Name);
    std::fflush(stdout);
    std::_Exit(EXIT_FAILURE);
}

} // namespace Program
