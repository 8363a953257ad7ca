#pragma once

#include <QFileDevice>
#include <QString>

#ifdef Q_OS_LINUX
#include <linux/capability.h>

// While it lives, permission bits hold for this thread even when it runs as root, who
// otherwise passes every check. Capabilities belong to each thread, and the permitted
// set keeps the ones taken out of effect, so they come back.
class PermissionBitsHold
{
public:
    PermissionBitsHold();
    ~PermissionBitsHold();

    PermissionBitsHold(const PermissionBitsHold &) = delete;
    PermissionBitsHold &operator=(const PermissionBitsHold &) = delete;

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_reduced = false;
};

// The same for a program this process is about to start, from between fork and exec:
// root's program gets every capability at exec but those taken out of the bounding set.
void holdPermissionBitsAfterExec();
#endif

// Gives the folder back its permissions when the test ends, however it ends.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString &path);
    ~ReadOnlyFolder();

    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

private:
    QString m_path;
    QFileDevice::Permissions m_previous;
};
