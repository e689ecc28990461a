#pragma once
// The interface-string service: looks up a visible text by key in the
// strings database, in the user's language, optionally with the routine's
// terms put in; and adds, changes and removes strings for the string editor.
// Lookups read through one connection held open for the process (see
// ReleaseLookupConnection), and the texts of the language are held in
// memory while the file stays as it was when they were read. A translator
// checks the file (one stat) at its first lookup and trusts that check for
// the rest of its life, so a window builds with one translator and a change
// to the file shows in the next window built; each lookup is then a hash
// lookup. A check that finds the file changed reads its texts whole (about
// a thousand rows), or, while the change is only seconds old, each lookup
// reads the key's row alone.

#include <QString>

class TranslatableColorControl;
class TranslatableDateControl;

class cTranslator {
public:
    // Takes the strings database to read (see StringsDatabaseToRead) and
    // the user's language. Opens no file.
    cTranslator();

    // The stored text of a key, or "n/a"; a failing lookup passes to the caller.
    QString GetContents(const QString& key);
    // The same text with the routine's terms and the user's names put in;
    // Contents keeps the stored text.
    QString GetTranslatedContents(const QString& key);

    void TranslateDropDownDate(TranslatableDateControl& control);
    void TranslateDropDownColor(TranslatableColorControl& control);

    // Reads the text of Key into Contents ("n/a" when no row has the key).
    void LoadData();
    // Adds Key with Contents; 1 stored, 0 not stored.
    short SaveData();
    // Stores Contents under the existing Key.
    void UpdateData();
    // Deletes every row of Key.
    void Remove();
    // Each of the three writes costs one opening of the per-user copy, which
    // the first write makes from the installed file (a copy of the whole
    // file), and the read and write (or delete) of the key's rows.

    QString FileName;
    QString Language;
    QString Key;
    QString Contents;

    // The installed strings database beside the program (ProgramState::current().StringsDBPath)
    // is never written: the string editor's writes go to a per-user copy.
    // The file lookups read: the per-user copy when it exists, else the
    // installed one.
    static QString StringsDatabaseToRead();
    // The strings database the build places beside the program; start-up
    // sets ProgramState::current().StringsDBPath to it.
    static QString InstalledStringsDatabasePath();
    // Makes the per-user copy from the installed file unless it exists;
    // answers its path. Throws when the copy cannot be made.
    static QString MakeUserCopy();
    // Where the per-user copy lives; tests point it into a temporary folder.
    static QString UserCopyPath();
    // Closes the lookups' connection; the next lookup that reads the file
    // opens it again. Held texts stay while the file keeps its mark.
    static void ReleaseLookupConnection();
    static void SetUserCopyPath(const QString& path);

private:
    // What this translator's check found (0 before its first lookup and
    // after its own writes): the held state and the file and language it
    // was made for.
    quint64 m_checkedState = 0;
    QString m_checkedFile;
    QString m_checkedLanguage;

    // The file a write goes to: the per-user copy in place of the
    // installed file.
    QString WritableFileName();
};

// Marks a key kept in a table of keys and looked up later, so the check of
// the strings table finds it as it finds the keys passed to GetContents and
// GetTranslatedContents directly: TranslationKey("frmRecurrence.NumberStyle").
inline QString TranslationKey(const char* key)
{
    return QString::fromUtf8(key);
}
