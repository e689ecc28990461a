#pragma once
// What the add-in's objects share on the host's thread: the host
// application, the current handheld user's name and the connection to the
// chosen exchange database; the choosing and opening of that database; and
// the add-in's boxes, all captioned with its application title.

#include "addin/DesktopAddinInterfaces.h"
#include "addin/ExchangeFile.h"

#include <QString>

#include <memory>

namespace GlobalsModule {

// The application title: the caption of every box and the name under which
// the add-in keeps its settings.
inline const QString kAppTitle = QStringLiteral("VantrelAddIn");

extern std::shared_ptr<desktop::IDesktopApplication> DesktopApp;
extern QString HandheldUserName;
extern std::unique_ptr<ExchangeFile> ExchangeConnection;

// The host, or a failure when no add-in object has been initialised.
desktop::IDesktopApplication& Host();

// Asks for the current user's exchange database in the host's file
// dialog, starting in the program's files folder. Answers the chosen path,
// or "" when the user cancelled or the dialog failed (which is shown).
QString SelectExchangeDatabase();

// Replaces ExchangeConnection with a connection to path; a failure to open
// is shown (ShowFailure). Answers whether it is open.
bool OpenExchangeConnection(const QString& path);

// The program's files folder as its settings file holds it, read only; ""
// when the setting is missing, says "default" or names no folder.
QString ProgramFilesFolder();

// The box of a failure: its number in decimal, a space and its
// description, with the critical icon; a failure of the exchange file
// (ExchangeFileError) shows its description alone.
void ShowFailure(const desktop::DesktopError& failure);
// The box of a transfer's failure: "An error occurred: " and the
// description, with the critical icon.
void ShowErrorOccurred(const desktop::DesktopError& failure);
void ShowMessage(const QString& text, desktop::MessageIcon icon = desktop::MessageIcon::None);

// Runs steps; a host failure, or any other, is handed to report.
template <typename Steps, typename Report>
void Trapped(Steps&& steps, Report&& report)
{
    try {
        steps();
    } catch (const desktop::DesktopError& failure) {
        report(failure);
    } catch (const std::exception& failure) {
        report(desktop::DesktopError(0x80004005u, QString::fromLocal8Bit(failure.what())));
    }
}

} // namespace GlobalsModule
