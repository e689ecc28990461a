#pragma once
// The module Goal: the functions the whole program shares for special
// folders, the program's folder, the file-type tests and the font list. The
// program-wide variables (dates, paths of the program's databases, the
// reporter's last answer, the font-name cache) live in the program state.

#include "services/DayNumber.h"
#include "services/ProgramState.h"

#include <QString>
#include <QStringList>

namespace Goal {

// --- Folders (GoalFolders.cpp)

// The special folders the program asks for, by their historical numbers.
enum SpecialFolder : int {
    CSIDL_PERSONAL = 5,           // the user's documents
    CSIDL_DESKTOPDIRECTORY = 16,  // the user's desktop
    CSIDL_LOCAL_APPDATA = 28,     // the user's data folder (~/.local/share)
    CSIDL_COMMON_APPDATA = 35,    // the folder of the data the program shares
                                  // between routines; also the user's data folder
};

// The folder's path ending in "/"; "" for a number the program does not use.
// The folder is not created.
QString GetSpecialFolderPath(int csidl);
// The folder of the running program, ending in "/".
QString GetAppPath();
// The path ending in "/"; the empty text gives "/".
QString AddBackslash(const QString& path);
// Where the program keeps work files that can be rebuilt (the sort
// database), ending in "/".
QString GetCachePath();
// Where the program keeps its per-user files (the user's copy of the
// strings database), ending in "/".
QString GetUserDataPath();

// --- File-type tests (GoalFileTypes.cpp)

// Whether the file is a routine: it opens as a database and holds the
// tables Preferences, Events, ExportLinks, Occurrences and Recurrences.
// Never throws and shows nothing; every failure answers false. When
// `isLocked` is given, it tells whether the answer is false because
// another process holds the file. Costs one opening of the file and a read
// of its list of tables.
bool IsOurFileType(const QString& path, bool* isLocked = nullptr);
// Whether the file is an import file: it holds Preferences, Events and
// Recurrences, and the first Preferences row has a Copyright and an
// IsReadOnly that are not Null. Same failure rules as IsOurFileType. Costs
// one opening of the file, a read of its tables and of the first row.
bool IsOurImportFileType(const QString& path, bool* isLocked = nullptr);

// --- Font list (GoalFontList.cpp)

// A list control that takes font names.
class FontNameList {
public:
    virtual ~FontNameList() = default;
    virtual void ClearList() = 0;
    virtual void AddItem(const QString& name) = 0;
};

// The main window's progress display while the fonts are read.
class FontLoadProgress {
public:
    virtual ~FontLoadProgress() = default;
    // Puts the progress bar in place of the status bar, ranging 0..maximum.
    virtual void begin(int maximum) = 0;
    virtual void step(int value) = 0;
    // Hides the progress bar and shows the status bar again.
    virtual void end() = 0;
};

enum FontListCommand : short {
    FontListFillList = 19,   // fill a list from the cache
    FontListFillCache = 31,  // read the system's fonts into the cache
};

// Command 31 reads the names of the system's fonts (FontPort) into
// FontNameCache, reporting progress when given; command 19 empties the
// list and adds every cached name in cache order. Other commands do nothing.
void LoadFontList(short command, FontNameList* list, FontLoadProgress* progress = nullptr);

} // namespace Goal
