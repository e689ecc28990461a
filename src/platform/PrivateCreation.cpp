#include "platform/PrivateCreation.h"

#include <QDir>

#include <sys/stat.h>

PrivateCreation::PrivateCreation()
    : m_old(::umask(S_IRWXG | S_IRWXO))
{
}

PrivateCreation::~PrivateCreation()
{
    ::umask(m_old);
}

bool PrivateCreation::MakeFolder(const QString& path)
{
    const PrivateCreation privately;
    return QDir().mkpath(path);
}
