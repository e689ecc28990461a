#pragma once
// The routine manager's logic that needs no screen: the routine and
// import-file lists of the two files folders, what an item click enables,
// the double click, the load-on-start-up choice, the delete with its
// question and the messages of a copy. frmRtnManager wires its controls to
// these functions.

#include <QString>

#include <optional>
#include <vector>

namespace RtnManagerLists {

enum class ListKind { Routines, Imports };

// The keys of the two Create New items.
inline const QString NewRoutineKey = QStringLiteral("new");
inline const QString NewImportKey = QStringLiteral("newimport");

struct ListItem {
    QString key;   // the Create New key, or the folder text followed by the file name
    QString text;  // the file name with its extension
    QString icon;  // "new", "newimport", "open" or "import"
};

struct FileList {
    QString folder;
    // The Create New item first, then one item per file, by name.
    std::vector<ListItem> items;
    // False when the folder is missing or cannot be read; the list then
    // holds the Create New item alone.
    bool folderReadable = true;
};

// The list of a kind: routines ("*.vtr") of the files folder, import files
// ("*.vti") of the import-files folder. Hidden files and other extensions
// (the sample files "*.vts") are not listed.
FileList LoadList(ListKind kind, const QString& folder, const QString& createNewText);

// Tells the user that a list's folder is missing or cannot be read.
void ReportUnreadableFolder(const QString& folder);

// The routine tab for its highlighted item (an empty key: none).
struct RoutineTabState {
    bool openEnabled = false;         // Open: a file is highlighted
    bool fileActionsEnabled = false;  // Backup, Restore and Delete
    bool checkEnabled = false;        // the load-on-start-up box
    std::optional<bool> checked;      // none: the box keeps its value
};
// Open for any file; Backup, Restore and Delete only while no routine is
// open; the box is ticked when the start-up routine is this very key,
// letter case included. Without a file nothing acts on the selection.
RoutineTabState RoutineItemHighlighted(const QString& key, bool routineOpen, const QString& loadOnStartUp);
// The import tab's Backup and Delete: a file item while no import file is open.
bool ImportFileActionsEnabled(const QString& key, bool importFileOpen);

enum class DoubleClickAction { Beep, CreateNew, Open };
DoubleClickAction DoubleClick(ListKind kind, const QString& key);
// Whether Open has a file to open: a key that is neither Create New nor blank.
bool IsFileKey(ListKind kind, const QString& key);

// The load-on-start-up box was clicked. A click by the user makes the key
// the start-up routine (ticked) or leaves none (cleared); the setting is
// written in every case. Answers whether it was stored; if not, the failure
// has been told and the setting holds what the store holds.
bool LoadOnStartUpClicked(bool checked, const QString& key, bool userClicked);

enum class DeleteOutcome {
    Declined,  // the user answered No
    Missing,   // no file at the key; nothing was touched
    Deleted,
    Failed,    // the file could not be deleted, or a program has the
               // routine open; the user has been told
};
// Asks (Yes/No, No the default, critical icon) before deleting the file of
// the key; a routine a program has open is refused with the locked message
// before any question. A backup folder beside it and a start-up setting naming it stay.
DeleteOutcome DeleteWithConfirmation(ListKind kind, const QString& key);

// The message after a copy to another folder (basBKRestore::CopyRoutineFile):
// success, naming the copy, nothing when the user gave up, the file was
// missing or the routine was in use (the copy has said so), an error
// otherwise.
void ReportCopyResult(qint32 result, const QString& target = QString());

} // namespace RtnManagerLists
