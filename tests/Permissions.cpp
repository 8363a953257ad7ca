/*
 * Makes permission bits count in tests even for root, and makes a folder read-only for a time.
 * Each class saves the old state in its constructor and puts it back in its destructor;
 * holdPermissionBitsAfterExec changes the child for good.
 */
#include "Permissions.h"

#include <QFile>

#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
constexpr unsigned PermissionOverrides[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH};
}

PermissionBitsHold::PermissionBitsHold()
{
    if (::syscall(SYS_capget, &m_header, m_saved) != 0)
        return;
    __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
    // Capabilities are numbered across two 32-bit words. Both of these are below 32, so only the
    // first word changes.
    for (const unsigned capability : PermissionOverrides)
        reduced[0].effective &= ~(1u << capability);
    m_reduced = ::syscall(SYS_capset, &m_header, reduced) == 0;
}

PermissionBitsHold::~PermissionBitsHold()
{
    if (m_reduced)
        ::syscall(SYS_capset, &m_header, m_saved);
}

void holdPermissionBitsAfterExec()
{
    for (const unsigned capability : PermissionOverrides)
        ::prctl(PR_CAPBSET_DROP, capability, 0, 0, 0);
}
#endif

ReadOnlyFolder::ReadOnlyFolder(const QString &path) : m_path(path), m_previous(QFile::permissions(path))
{
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                    | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    QFile::setPermissions(m_path, m_previous);
}
