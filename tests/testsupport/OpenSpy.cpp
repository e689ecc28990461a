/*
 * Puts a nonblocking inotify watch on one path and tells from its queue whether an event came in.
 */
#include "testsupport/OpenSpy.h"

#include <QFile>

#include <sys/inotify.h>
#include <unistd.h>

OpenSpy::OpenSpy(const QString& path)
    : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    if (m_fd >= 0)
        m_watch = inotify_add_watch(m_fd, QFile::encodeName(path).constData(), IN_OPEN | IN_ACCESS);
}

OpenSpy::~OpenSpy()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool OpenSpy::opened()
{
    char events[4096];
    bool any = false;
    // Reads until the queue is empty, so the next call sees later events only.
    while (m_fd >= 0 && ::read(m_fd, events, sizeof events) > 0)
        any = true;
    return any;
}
