/*
 * Sets the program's sort file under a test folder and makes that place fail on demand. Start
 * clears the last case and then runs the callback that makes the failure; Fill needs a Mount
 * before it, as it works on the disk held there.
 */
#include "testsupport/FailingSortFolder.h"

#include "services/ProgramState.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

QString Blocker(const QString& folder)
{
    return folder + QStringLiteral("/kestova");
}

QString Filler(const QString& folder)
{
    return folder + QStringLiteral("/.filler");
}

} // namespace

FailingSortFolder::FailingSortFolder(QString folder)
    : m_folder(std::move(folder))
{
}

bool FailingSortFolder::Start(const char* name, const std::function<bool()>& fail)
{
    // Unmounts first, since a folder with a disk mounted on it cannot be removed.
    m_disk.reset();
    QDir(m_folder).removeRecursively();
    // The path runs through the blocker's name, so a plain file there keeps the folder from being
    // made.
    ProgramState::current().SortDBPath = Blocker(m_folder) + QStringLiteral("/Vantrel2008.srt");
    if (fail())
        return true;
    std::printf("skipped: %s (no disk of its own can be mounted)\n", name);
    return false;
}

bool FailingSortFolder::Block()
{
    QDir().mkpath(m_folder);
    QFile blocker(Blocker(m_folder));
    return blocker.open(QIODevice::WriteOnly);
}

void FailingSortFolder::Unblock()
{
    QFile::remove(Blocker(m_folder));
}

bool FailingSortFolder::Mount()
{
    m_disk = std::make_unique<SmallDisk>(m_folder, "size=1m");
    return m_disk->mounted;
}

void FailingSortFolder::Fill()
{
    m_disk->fill(Filler(m_folder));
}

void FailingSortFolder::Empty()
{
    QFile::remove(Filler(m_folder));
}
