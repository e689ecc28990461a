#pragma once
// Shared functions of the program: message boxes, documents and links,
// files and paths, calendar questions about day numbers, one-line texts.
// Paths use "/"; none of these functions keeps state between calls.

#include "services/DayNumber.h"

#include <QString>
#include <functional>

namespace modFuncs {

// --- Message boxes

// A modal box with the critical icon and an OK button.
void ShowErrorMessage(const QString& prompt, const QString& title);
// A modal box with the information icon and an OK button.
void ShowInfoMessage(const QString& prompt, const QString& title);

// --- Documents and links (modFuncsShell.cpp)

enum ShellVerb : int { ShellPrint = 1, ShellOpen = 2 };
enum ShowCommand : int { SW_SHOWNORMAL = 1 };

// Opens a document or a link with the program the user associates with it
// (RunShellCommand with the verb Open, no folder).
void OpenDocument(const QString& path);

// Hands a document or link to the desktop. Only the verb Open is offered;
// it opens http, https and mailto links, and local files and folders that
// are not programs. A relative file is taken in `folder` when one is
// given. No shell ever runs, so `parameters` and `showCommand` have no
// effect. A failure or a refusal is reported in a box titled "Shell
// Operation Failure"; the caller is not told.
void RunShellCommand(int verb, const QString& file, const QString& folder = QString(),
                     int showCommand = SW_SHOWNORMAL, const QString& parameters = QString());

// The text of the "Shell Operation Failure" box for a result of the
// original shell call (2 file not found, 3 path not found, 5 access
// denied, 31 no associated program, ...).
QString ShellFailureText(int result, const QString& file, const QString& folder);

// --- Files, folders and paths (modFuncsFiles.cpp)

// The part after the last "/" ("" for a path ending in "/").
QString GetFileNamePart(const QString& path);
// The part before the last "/", without it; "" when there is none.
QString GetFolderPart(const QString& path);
// Whether the path names an ordinary file that is not hidden. The name is
// taken literally: "*" and "?" are no patterns. Blank or failing: false.
bool FileExists(const QString& path);
// Whether the folder exists, with or without a final "/". "" is the root.
bool FolderExists(const QString& path);
// Whether two paths name the same file, however they are written (links,
// "..", a relative path). An empty path names no file.
bool IsSameFile(const QString& a, const QString& b);
// Creates every missing folder along the path. Throws AppError (75) when a
// folder cannot be created; the folders made before stay.
void MakePath(const QString& path);

// --- Dates and texts (modFuncsDates.cpp)

// The first and the last day of a report TimeFrame code, counted from
// ProgramState::current().TodayDate; 0 for none (0), custom (15) and unknown codes. The time
// frame "all" (1) starts at the open routine's first login date.
DayNumber GetTimeFrameStartDate(int timeFrame);
DayNumber GetTimeFrameEndDate(int timeFrame);

// The number of the date's weekday within its month (1..5) followed by "t"
// when it is the last such weekday of the month, else "f": "5t", "4f".
QString GetWeekOfMonth(DayNumber date);
// True on Saturday and Sunday, and on the last Monday-to-Friday day of the month.
bool IsLastWeekdayOfMonth(DayNumber date);
// True on Monday to Friday, and on the last Saturday or Sunday of the month.
bool IsLastWeekendDayOfMonth(DayNumber date);
bool IsLastDayOfMonth(DayNumber date);

// Every line feed and every carriage return becomes one blank, so the text
// keeps its length.
QString MakeSingleLine(const QString& text);

// The text without its leading and trailing spaces. Unlike
// QString::trimmed, line breaks and tabs stay: only the blank is trimmed.
QString TrimSpaces(const QString& text);

// The program's one short date form, "mmm. dd, yyyy" ("Jan. 07, 2008"),
// with the month's short name in the user's locale. A caller that shows
// less of the date gives its own pattern in Qt's form ("MMM. dd").
QString FormatShortDate(DayNumber day);
QString FormatShortDate(DayNumber day, const QString& qtPattern);

} // namespace modFuncs
