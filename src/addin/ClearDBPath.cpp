/*
 * Blanks the current user's stored exchange database path; DateBookCommand takes an empty path as
 * none chosen and opens the file dialog.
 */
#include "addin/ClearDBPath.h"

#include "addin/GlobalsModule.h"

void ClearDBPath::OnCommand()
{
    // A host call that throws skips the message, so the prompt is promised only after the write
    // has returned.
    GlobalsModule::Trapped(
        [] {
            // Title, section and user name must match what DateBookCommand reads, or the old path
            // stays in use.
            desktop::IDesktopApplication& app = GlobalsModule::Host();
            GlobalsModule::HandheldUserName = app.CurrentUser()->Name();
            app.Settings()->Write(GlobalsModule::kAppTitle, QStringLiteral("VantrelDB"),
                                  GlobalsModule::HandheldUserName, QString());
            // A carriage return alone, as the host's boxes break lines.
            GlobalsModule::ShowMessage(QStringLiteral("You will be prompted to select a Vantrel database\r the next "
                                                      "time you select to import from Vantrel."));
        },
        [](const desktop::DesktopError& failure) { GlobalsModule::ShowFailure(failure); });
}
