/*
 * Takes one edition-5 import from the text of a path box to its closing message. ImportNow tests
 * the file, has it copied into a temporary mirror and passes the mirror's path to RunAndReport,
 * which runs the steps and reports the end. The Browse functions work on text and folders alone
 * and share no state with the run.
 */
#include "import/Edition5ImportRules.h"

#include "import/Edition5Mirror.h"
#include "platform/FeedbackPort.h"
#include "platform/MessagePort.h"
#include "platform/AppError.h"
#include "services/cTranslator.h"
#include "services/cWindow.h"
#include "services/modFuncs.h"

#include <QStandardPaths>

#include <memory>

namespace Edition5ImportRules {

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
    // Folder "C:/Old" and name "a.rtn" give "C:/Old/a.rtn".
    return chosenFolder + QLatin1Char('/') + chosenName;
}

Outcome ImportNow(const QString& boxText, const Edition5Options& options, const QString& routineFile)
{
    const QString file = boxText.trimmed();
    if (!modFuncs::FileExists(file)) {
        FeedbackPort::current().beep();
        return Outcome::NoFile;
    }
    // Declared outside the try block because its destructor deletes the temporary folder: the
    // mirror must live until RunAndReport has returned.
    std::unique_ptr<Edition5Mirror> mirror;
    try {
        mirror = std::make_unique<Edition5Mirror>(file);
    } catch (const AppError& e) {
        // Refused before any step: nothing is imported and the user can
        // choose another file.
        MessagePort::current().show(MsgIcon::Critical, e.description(), QStringLiteral("Vantrel 5.0 Import Utility"));
        return Outcome::Unreadable;
    }
    return RunAndReport(mirror->path(), options, routineFile);
}

Outcome RunAndReport(const QString& mirrorFile, const Edition5Options& options, const QString& routineFile)
{
    Edition5Import run(mirrorFile, routineFile, options);
    const bool completed = run.Run();
    // A failure was already reported inside Run, so a false answer gets no second message here.
    if (completed) {
        cTranslator words;
        modFuncs::ShowErrorMessage(words.GetContents(QStringLiteral("frmVantrel5Import.btnImport.ImportCompleteMsg")),
                                   words.GetContents(QStringLiteral("frmVantrel5Import.btnImport.ImportCompleteTitle")));
    }
    // What was stored shows, also after a failure.
    cWindow::instance().RefreshAllWindows(cWindow::AllWindows);
    return completed ? Outcome::Completed : Outcome::Failed;
}

} // namespace Edition5ImportRules
