#include "import/edition5/Edition5ImportRules.h"

#include "import/edition5/Edition5Mirror.h"
#include "platform/FeedbackPort.h"
#include "platform/MessagePort.h"
#include "platform/AppError.h"
#include "platform/db/DbError.h"
#include "services/FirstFailure.h"
#include "services/ProgramState.h"
#include "services/UnsureAction.h"
#include "services/cTranslator.h"
#include "services/cWindow.h"
#include "services/modFuncs.h"

#include <QDir>
#include <QStandardPaths>

#include <memory>

namespace Edition5ImportRules {

namespace {

void ShowRefusal(const QString& message)
{
    MessagePort::current().show(MsgIcon::Critical, message,
                                cTranslator().GetContents(QStringLiteral("frmVantrel5Import.Reader.Title")));
}

} // namespace

QString BrowseFilter()
{
    return QStringLiteral("Vantrel 5.0 Routines (*.rtn)");
}

QString BrowseTitle()
{
    return QStringLiteral("Vantrel 5.0 Routine");
}

QString BrowseStartFolder(const QString& boxText)
{
    const QString path = boxText.trimmed();
    if (modFuncs::FileExists(path))
        return modFuncs::GetFolderPart(path);
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString AfterBrowse(const QString& boxText, const QString& chosenFolder, const QString& chosenName)
{
    if (chosenName.trimmed().isEmpty())
        return boxText;
    return chosenFolder + QLatin1Char('/') + chosenName;
}

Outcome ImportNow(const QString& boxText, const Edition5Options& options, const QString& routineFile,
                  const JetReader::Waiting& waiting)
{
    const QString file = boxText.trimmed();
    if (!modFuncs::FileExists(file)) {
        FeedbackPort::current().beep();
        return Outcome::NoFile;
    }
    std::unique_ptr<Edition5Mirror> mirror;
    try {
        mirror = std::make_unique<Edition5Mirror>(file, waiting);
    } catch (const JetReader::Refused& refused) {
        // Only a cancelled read passes the mirror's refusals on as they are.
        if (refused.why() == JetReader::Refusal::Cancelled)
            return Outcome::Cancelled;
        ShowRefusal(refused.description());
        return Outcome::Unreadable;
    } catch (const AppError& e) {
        // Refused before any step: nothing is imported and the user can
        // choose another file.
        ShowRefusal(e.description());
        return Outcome::Unreadable;
    }
    return RunAndReport(mirror->path(), options, routineFile, file);
}

namespace {

// The runs' ticket: a run told "perhaps", for each routine, found out
// before a run stores into that routine again; a run into another routine
// goes on. What it keeps of a routine ends when the routine is closed.
struct RunTicket {
    UnsureAction ticket;
};
UnsureAction& runTicket()
{
    return ProgramState::current().Objects.get<RunTicket>().ticket;
}

void TellMayBeImported(const QString& shown, const QString& routineFile)
{
    cTranslator words;
    modFuncs::ShowErrorMessage(words.GetContents(QStringLiteral("frmVantrel5Import.MayBeImportedMsg"))
                                   .arg(QDir::toNativeSeparators(shown), QDir::toNativeSeparators(routineFile)),
                               words.GetContents(QStringLiteral("frmVantrel5Import.MayBeImportedTitle")));
}

Outcome Completed()
{
    cTranslator words;
    modFuncs::ShowInfoMessage(words.GetContents(QStringLiteral("frmVantrel5Import.btnImport.ImportCompleteMsg")),
                              words.GetContents(QStringLiteral("frmVantrel5Import.btnImport.ImportCompleteTitle")));
    cWindow::instance().RefreshAllWindows(cWindow::AllWindows);
    return Outcome::Completed;
}

} // namespace

Outcome RunAndReport(const QString& mirrorFile, const Edition5Options& options, const QString& routineFile,
                     const QString& edition5File)
{
    const QString shown = edition5File.isEmpty() ? mirrorFile : edition5File;
    UnsureAction& ticket = runTicket();
    // Found out here rather than by the run's action, whose failures go to
    // this function's words.
    const UnsureAction::Settled before = ticket.Settle(routineFile, shown);
    if (before.fate == db::CommitFate::Unknown)
        return Outcome::Failed;
    // The routine holds that run: the same one again imports nothing.
    if (before.fate == db::CommitFate::Stored && before.same)
        return Completed();
    Edition5Import run(mirrorFile, routineFile, options);
    // The failure the run's action passes on when it stored nothing.
    FirstFailure failure;
    const bool stored = run.Run(ticket, shown);
    failure.Release();
    cTranslator words;
    if (!stored && failure.number == db::ErrCommitUnknown) {
        TellMayBeImported(shown, routineFile);
        ticket.Keep(routineFile, run.Unsure(), [shown, routineFile] { TellMayBeImported(shown, routineFile); },
                    shown);
        return Outcome::Failed;
    }
    if (!stored) {
        const QString reason = failure.number == db::ErrDiskFull
            ? words.GetContents(QStringLiteral("frmVantrel5Import.NotImportedDiskFull"))
            : words.GetContents(QStringLiteral("frmVantrel5Import.NotImportedReason")).arg(failure.description.trimmed());
        modFuncs::ShowErrorMessage(words.GetContents(QStringLiteral("frmVantrel5Import.NotImportedMsg"))
                                       .arg(QDir::toNativeSeparators(shown), reason,
                                            QDir::toNativeSeparators(routineFile)),
                                   words.GetContents(QStringLiteral("frmVantrel5Import.NotImportedTitle")));
        return Outcome::Failed;
    }
    return Completed();
}

} // namespace Edition5ImportRules
