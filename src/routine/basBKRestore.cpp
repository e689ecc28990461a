#include "routine/basBKRestore.h"

#include "platform/AppError.h"
#include "platform/DiskSpacePort.h"
#include "platform/FolderPickerPort.h"
#include "platform/MessagePort.h"
#include "platform/db/Database.h"
#include "routine/RoutineFiles.h"
#include "routine/RoutineIdentity.h"
#include "routine/RoutineLock.h"
#include "routine/basNBBackup.h"
#include "services/cKVError.h"
#include "services/cTranslator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <filesystem>
#include <map>
#include <system_error>

namespace basBKRestore {

namespace {

QString text(const char* key)
{
    return cTranslator().GetContents(QString::fromLatin1(key));
}

[[noreturn]] void fail(const QString& what, const QString& path)
{
    throw AppError(75, QStringLiteral("Path/File access error: %1 '%2'.").arg(what, path));
}

// Whether two paths name one file, however each is written (a link, "..",
// another mount of the same folder): the system compares the files
// themselves. When either cannot be looked at, the absolute paths decide.
bool sameFile(const QString& a, const QString& b)
{
    std::error_code ec;
    const bool same = std::filesystem::equivalent(std::filesystem::path(QFile::encodeName(a).toStdString()),
                                                  std::filesystem::path(QFile::encodeName(b).toStdString()), ec);
    if (!ec)
        return same;
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

// Whether two files hold the same bytes; sizes first, then the content.
bool sameContent(const QString& a, const QString& b)
{
    QFile fa(a);
    QFile fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size())
        return false;
    while (!fa.atEnd()) {
        if (fa.read(1 << 16) != fb.read(1 << 16))
            return false;
    }
    return true;
}

// Whether a program holds the file, as RoutineInUse tells; the engine's own
// lock is met by an opening of the file with the access given.
bool heldByAProgram(const QString& path, db::Access probe)
{
    if (db::Database::isOpenInProcess(path) || RoutineLock::IsHeldHere(path) || RoutineLock::HeldElsewhere(path))
        return true;
    try {
        db::Database opening = db::Database::open(path, probe);
    } catch (const db::DbError& e) {
        return e.number() == db::ErrLocked;
    }
    return false;
}

} // namespace

// A routine that a program has open must be neither copied, replaced nor
// deleted: its content is not settled, and its owner would go on writing to
// the file under whatever name it is given. The program holding it may be
// this one, another one holding its lock between two operations, or one in
// the middle of an operation (the engine's own lock).
bool RoutineInUse(const QString& path)
{
    return heldByAProgram(path, db::Access::Exclusive);
}

QString BrowseForFolder(const QString& thePrompt, const QString& theStartFolder)
{
    try {
        const QString folder = FolderPickerPort::current().chooseFolder(thePrompt, theStartFolder);
        if (folder.trimmed().isEmpty())
            return QString();
        return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    } catch (...) {
        return QString();
    }
}

std::vector<BackupEntry> ListBackups(const QString& theRoutine, short theMaximum)
{
    const QString base = basNBBackup::BackupBaseName(theRoutine);
    const QDir folder(basNBBackup::BackupFolder(theRoutine));
    std::map<int, BackupEntry> byNumber;  // 001, the newest, first
    const QFileInfoList entries = folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const int number = basNBBackup::BackupNumber(entry.fileName(), base);
        if (number >= 1 && number <= theMaximum)
            byNumber[number] = BackupEntry{number, entry.fileName(), entry.lastModified()};
    }
    std::vector<BackupEntry> list;
    for (auto& [number, entry] : byNumber)
        list.push_back(std::move(entry));
    return list;
}

QString KeptRoutinePath(const QString& theRoutine)
{
    const QFileInfo info(RoutineFiles::Resolved(theRoutine));
    return info.absolutePath() + QLatin1Char('/') + basNBBackup::BackupBaseName(theRoutine) + QStringLiteral(".rto");
}

void RestoreBackup(const QString& theRoutine, const QString& theBackupName)
{
    MessagePort& messages = MessagePort::current();
    // Through a symbolic link the file at its end is replaced, and the link
    // stays; its copies lie beside that file.
    const QString routine = RoutineFiles::Resolved(theRoutine);
    if (RoutineInUse(routine)) {
        RoutineLock::ShowLocked(theRoutine);
        return;
    }
    const QString source = basNBBackup::BackupFolder(routine) + theBackupName;
    // The question names the copy: its numbered name and when it was saved.
    QString copy = theBackupName;
    if (const QFileInfo saved(source); saved.isFile())
        copy += QStringLiteral("  (") + QLocale().toString(saved.lastModified(), QLocale::ShortFormat) + u')';
    if (messages.ask(MsgIcon::Question, text("basBKRestore.RestoreBackupConfirmMsg") + QStringLiteral("\n\n") + copy,
                     text("basBKRestore.RestoreBackupConfirmTitle"), MsgButtons::YesNo, MsgAnswer::No)
        != MsgAnswer::Yes)
        return;

    if (theBackupName.isEmpty() || theBackupName.contains(QLatin1Char('/')) || !QFileInfo(source).isFile()) {
        messages.show(MsgIcon::None, QStringLiteral("File not found"), QCoreApplication::applicationName());
        return;
    }
    // The kept routine of an earlier restore may hold the only copy of some
    // data (a routine that was never closed again, a restore that was cut
    // short); it goes without a question only when that data is elsewhere.
    const QString kept = KeptRoutinePath(routine);
    if (QFileInfo::exists(kept) && !KeptRoutineIsElsewhere(routine)
        && messages.ask(MsgIcon::Question, text("basBKRestore.KeptRoutineMsg") + QStringLiteral("\n\n") + kept,
                        text("basBKRestore.KeptRoutineTitle"), MsgButtons::YesNo, MsgAnswer::No)
               != MsgAnswer::Yes)
        return;

    // The routine's name holds a whole routine at every moment: the copy is
    // made under a work name first, the routine gets its second name (the
    // kept routine), and only then does the copy take the routine's name,
    // in one rename. Renaming the routine away first, as a plain restore
    // would, leaves a moment in which the name holds nothing and the data
    // lives only in the kept file that nothing lists.
    const QString work = RoutineFiles::RestoreWorkPath(routine);
    RoutineFiles::RemoveWithJournal(work);  // left by a restore that was cut short
    if (!QFile::copy(source, work))
        fail(QStringLiteral("cannot copy the backup to"), work);
    // The copy is a routine of its own from here on: the ids it hands out
    // again must not send under the keys its original sent.
    RoutineIdentity::Renew(work);
    const bool routineThere = QFileInfo::exists(routine);
    if (routineThere) {
        QFile::setPermissions(work, QFile::permissions(routine));
        RoutineFiles::KeepAs(routine, kept);
    }
    RoutineFiles::ReplaceWith(work, routine);
    messages.show(MsgIcon::None,
                  QFileInfo::exists(routine) ? QStringLiteral("File Restored") : QStringLiteral("ERROR!!, ERROR!!"),
                  QCoreApplication::applicationName());
}

bool KeptRoutineIsElsewhere(const QString& theRoutine)
{
    const QString kept = KeptRoutinePath(theRoutine);
    if (sameContent(kept, theRoutine))
        return true;
    const QString base = basNBBackup::BackupBaseName(theRoutine);
    const QDir folder(basNBBackup::BackupFolder(theRoutine));
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (basNBBackup::BackupNumber(entry.fileName(), base) >= 1 && sameContent(kept, entry.filePath()))
            return true;
    }
    return false;
}

qint32 CopyRoutineFile(const QString& theRoutine, QString* theTarget)
{
    try {
        MessagePort& messages = MessagePort::current();
        const QString prompt = text("basBKRestore.CopyFileRoutine.FolderSelectPrompt");
        const QFileInfo routine(theRoutine);
        if (!routine.isFile())
            return CopyNoRoutine;
        if (RoutineInUse(theRoutine)) {
            RoutineLock::ShowLocked(theRoutine);
            return db::ErrLocked;
        }

        for (;;) {
            bool overwrite = false;
            double replacedSize = 0;

            // The browser starts where the numbered backups of the routine lie.
            const QString folder = BrowseForFolder(prompt, basNBBackup::BackupFolder(theRoutine));
            if (folder.isEmpty())
                return CopyNoFolder;
            const QString target = folder + routine.fileName();

            if (sameFile(target, theRoutine)) {
                if (messages.ask(MsgIcon::Information, text("basBKRestore.CopyRoutineFile.CannotCopyToSourceMsg"),
                                 text("basBKRestore.CopyRoutineFile.CannotCopyTitle"), MsgButtons::OkCancel,
                                 MsgAnswer::Ok)
                    == MsgAnswer::Ok)
                    continue;
                return CopyOntoItselfCancel;
            }

            // A routine a program has open there is not replaced: its holder
            // would go on writing into the file the copy took the place of.
            // The file there may be anything, so it is looked at read-only
            // and left byte for byte; a writer's lock still keeps a reader out.
            const QFileInfo existing(target);
            if (existing.exists() && heldByAProgram(target, db::Access::ReadOnly)) {
                RoutineLock::ShowLocked(target);
                return db::ErrLocked;
            }
            if (existing.exists()) {
                const MsgAnswer answer = messages.ask(MsgIcon::Question,
                                                      text("basBKRestore.CopyRoutineFile.ExistsMsg")
                                                          + QLatin1Char('\n') + target,
                                                      text("basBKRestore.CopyRoutineFile.ExistsTitle"),
                                                      MsgButtons::YesNoCancel, MsgAnswer::No);
                if (answer == MsgAnswer::No)
                    continue;
                if (answer != MsgAnswer::Yes)
                    return CopyTargetExistsCancel;
                overwrite = true;
                replacedSize = double(existing.size());
            }

            // The space of a target being replaced counts as free, as it is
            // once the copy has taken its place; equal is not enough.
            const double available = GetFreeDiskSpace(folder) + replacedSize;
            if (!(double(routine.size()) < available)) {
                if (messages.ask(MsgIcon::Question, text("basBKRestore.CopyRoutineFile.NoSpaceMsg"),
                                 text("basBKRestore.CopyRoutineFile.NoSpaceTitle"), MsgButtons::YesNo, MsgAnswer::No)
                    == MsgAnswer::Yes)
                    continue;
                return CopyNoSpace;
            }

            // The copy is made under a work name beside the target and then
            // renamed over it in one step: a file there is replaced by the
            // whole copy or stays as it was, never deleted first. A mode the
            // user gave the file there is kept.
            const QString work = target + QStringLiteral(".copy~");
            RoutineFiles::RemoveWithJournal(work);  // left by a copy that was cut short
            if (!QFile::copy(theRoutine, work)) {
                QFile::remove(work);
                fail(QStringLiteral("cannot copy the routine to"), target);
            }
            RoutineIdentity::Renew(work);
            if (overwrite)
                QFile::setPermissions(work, existing.permissions());
            RoutineFiles::ReplaceWith(work, target);
            if (theTarget)
                *theTarget = target;
            return QFileInfo::exists(target) ? CopyDone : CopyTargetMissing;
        }
    } catch (...) {
        int number = 0;
        QString description;
        cKVError::Describe(std::current_exception(), number, description);
        return number;
    }
}

double GetFreeDiskSpace(const QString& theFolder)
{
    return DiskSpacePort::current().freeBytes(theFolder);
}

} // namespace basBKRestore
