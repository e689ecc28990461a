/*
 * Turns the contents of a files folder into list items and decides what can be done with the item
 * picked. The key of an item, made in LoadList, ties the steps together: the highlight,
 * double-click, start-up and delete functions take it back, and it is either a Create New word or
 * the path of a file. A key must therefore be passed with the kind of list it came from. No state
 * is kept here between calls; the start-up choice lives in the shared cGlobalSettings instance.
 */
#include "routine/RtnManagerLists.h"

#include "platform/MessagePort.h"
#include "platform/db/DbError.h"
#include "routine/RoutineLock.h"
#include "routine/basBKRestore.h"
#include "routine/cGlobalSettings.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace RtnManagerLists {

namespace {

QString text(const QString& key)
{
    return cTranslator().GetContents(key);
}

} // namespace

FileList LoadList(ListKind kind, const QString& folder, const QString& createNewText)
{
    const bool routines = kind == ListKind::Routines;
    FileList list;
    list.folder = folder;
    // Added before the folder is checked, so even a folder that cannot be read leaves the user an
    // item to create with.
    list.items.push_back({routines ? NewRoutineKey : NewImportKey, createNewText, routines ? QStringLiteral("new") : QStringLiteral("newimport")});

    // A folder that cannot be listed would list nothing without saying so.
    const QFileInfo info(folder);
    // Listing a folder takes read permission, but on Unix reaching the files in it takes execute
    // permission too, so both are required.
    if (folder.trimmed().isEmpty() || !info.isDir() || !info.isReadable() || !info.isExecutable()) {
        list.folderReadable = false;
        return list;
    }
    // Name filters of QDir ignore letter case, as the file listing of the
    // original platform did; hidden files are left out.
    const QDir dir(folder);
    const QStringList names = dir.entryList({routines ? QStringLiteral("*.vtr") : QStringLiteral("*.vti")}, QDir::Files,
                                            QDir::Name | QDir::IgnoreCase);
    // The key is plain joining, with no separator put in: folder must end with one. "/data/" and
    // "a.vtr" give "/data/a.vtr", while "/data" would give "/dataa.vtr".
    for (const QString& name : names)
        list.items.push_back({folder + name, name, routines ? QStringLiteral("open") : QStringLiteral("import")});
    return list;
}

void ReportUnreadableFolder(const QString& folder)
{
    modFuncs::ShowErrorMessage(text(QStringLiteral("frmRtnManager.FolderMissingMsg")) + QLatin1Char('\n') + folder,
                               text(QStringLiteral("frmRtnManager.FolderMissingTitle")));
}

bool IsFileKey(ListKind kind, const QString& key)
{
    const QString trimmed = key.trimmed();
    // Only the Create New key of the given kind is ruled out, and blanks around the key do not
    // count: " new " is no file for Routines.
    return !trimmed.isEmpty() && trimmed != (kind == ListKind::Routines ? NewRoutineKey : NewImportKey);
}

RoutineTabState RoutineItemHighlighted(const QString& key, bool routineOpen, const QString& loadOnStartUp)
{
    RoutineTabState state;
    if (!IsFileKey(ListKind::Routines, key))
        return state;
    state.openEnabled = true;
    state.fileActionsEnabled = !routineOpen;
    state.checkEnabled = true;
    // The key is not blank here, so an empty start-up setting never ticks the box.
    state.checked = loadOnStartUp == key;
    return state;
}

bool ImportFileActionsEnabled(const QString& key, bool importFileOpen)
{
    return IsFileKey(ListKind::Imports, key) && !importFileOpen;
}

// Whatever is neither empty nor this kind's Create New key answers Open, without a look at the
// disk; whether the file still exists is left to the caller.
DoubleClickAction DoubleClick(ListKind kind, const QString& key)
{
    if (key.isEmpty())
        return DoubleClickAction::Beep;
    if (key == (kind == ListKind::Routines ? NewRoutineKey : NewImportKey))
        return DoubleClickAction::CreateNew;
    return DoubleClickAction::Open;
}

bool LoadOnStartUpClicked(bool checked, const QString& key, bool userClicked)
{
    cGlobalSettings& settings = cGlobalSettings::instance();
    // Without a user's click, checked and key are ignored and the setting is stored again as it
    // stands.
    if (userClicked)
        settings.LoadOnStartUp = checked ? key : QString();
    return settings.UpdateLoadOnStartUp();
}

DeleteOutcome DeleteWithConfirmation(ListKind kind, const QString& key)
{
    const bool routines = kind == ListKind::Routines;
    // Deleting a routine a program has open would leave that program writing
    // into a file nobody can reach again.
    if (routines && modFuncs::FileExists(key) && basBKRestore::RoutineInUse(key)) {
        // A routine whose file is gone skips this check, gets the question like any other and ends
        // as Missing.
        RoutineLock::ShowLocked(key);
        return DeleteOutcome::Failed;
    }
    const QString prompt = text(routines ? QStringLiteral("frmRtnManager.btnRtnDelete_Click.Msg")
                                         : QStringLiteral("frmRtnManager.btnImpDelete_Click.Msg"));
    const QString title = text(routines ? QStringLiteral("frmRtnManager.btnRtnDelete_Click.Title")
                                        : QStringLiteral("frmRtnManager.btnImpDelete_Click.Title"));
    const MsgAnswer answer = MessagePort::current().ask(MsgIcon::Critical, prompt + QLatin1Char('\n') + key, title,
                                                        MsgButtons::YesNo, MsgAnswer::No);
    if (answer != MsgAnswer::Yes)
        return DeleteOutcome::Declined;
    // Looked up after the answer, since the file can vanish while the question is open. No message
    // is shown for it here.
    if (!modFuncs::FileExists(key))
        return DeleteOutcome::Missing;
    QFile file(key);
    if (!file.remove()) {
        modFuncs::ShowErrorMessage(text(QStringLiteral("frmRtnManager.DeleteFailedMsg")) + QLatin1Char('\n') + key
                                       + QLatin1Char('\n') + file.errorString(),
                                   text(QStringLiteral("frmRtnManager.DeleteFailedTitle")));
        return DeleteOutcome::Failed;
    }
    return DeleteOutcome::Deleted;
}

void ReportCopyResult(qint32 result, const QString& target)
{
    using namespace basBKRestore;
    // Success is tested first, so the silent range below cannot swallow it. That range includes
    // both its ends and relies on the order of the codes: a new code placed between them would go
    // unreported.
    if (result == CopyDone) {
        QString prompt = text(QStringLiteral("frmRtnManager.btnRtnBackup.CopySuccessfulMsg"));
        if (!target.isEmpty())
            prompt += QLatin1Char('\n') + target;
        modFuncs::ShowInfoMessage(prompt,
                                  text(QStringLiteral("frmRtnManager.btnRtnBackup.CopySuccessfulTitle")));
    } else if ((result < CopyNoRoutine || result > CopyOntoItselfCancel) && result != db::ErrLocked) {
        // A routine in use has had its own message from the copy.
        modFuncs::ShowErrorMessage(text(QStringLiteral("frmRtnManager.btnRtnBackup.CopyErrorMsg")),
                                   text(QStringLiteral("frmRtnManager.btnRtnBackup.CopyErrorTitle")));
    }
}

} // namespace RtnManagerLists
