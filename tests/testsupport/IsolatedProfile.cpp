/*
 * Points the process's home and XDG variables at new subfolders of one temporary folder, each open
 * to its owner alone.
 */
#include "testsupport/IsolatedProfile.h"

#include <QDir>
#include <QFile>
#include <cstdlib>

IsolatedProfile::IsolatedProfile()
    : m_dir(QDir::tempPath() + QStringLiteral("/vantrel-test-XXXXXX"))
{
    // Without a temporary folder no variable is touched, and the process keeps the environment it
    // was started with.
    if (!m_dir.isValid())
        return;
    const QString base = m_dir.path();
    const struct { const char* var; const char* sub; } folders[] = {
        {"HOME", "home"},
        {"XDG_CONFIG_HOME", "config"},
        {"XDG_DATA_HOME", "data"},
        {"XDG_CACHE_HOME", "cache"},
        {"XDG_RUNTIME_DIR", "runtime"},
    };
    for (const auto& f : folders) {
        const QString path = base + QLatin1Char('/') + QLatin1String(f.sub);
        QDir().mkpath(path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        setenv(f.var, QFile::encodeName(path).constData(), 1);
    }
}
