#pragma once
// Files and folders that are their user's alone (0600 and 0700) from their
// first byte, whatever the umask. The libraries that make the program's own
// files (the database engine, Qt's settings and lock files) make them with
// the mode they find, and a mode set afterwards leaves a moment in which
// others can open them, so every such file is made here: a file a library
// then writes is made empty and private first (the engine gives its journal
// the mode of the file it belongs to), and where a library insists on making
// the file itself, it makes it while a scope of this class lives.
// The umask belongs to the whole process, so a scope stays short, holds only
// the program's own files, never one the user names (a printed PDF follows
// the user's umask, as other programs' files do), and scopes of different
// threads wait for each other, so that none restores a mask another set.

#include <QString>

#include <sys/types.h>

class PrivateCreation {
public:
    PrivateCreation();
    ~PrivateCreation();
    PrivateCreation(const PrivateCreation&) = delete;
    PrivateCreation& operator=(const PrivateCreation&) = delete;

    // Makes the folder and every level above it that is missing, each level
    // it makes private; a level that exists keeps its mode. Answers whether
    // the folder is there.
    static bool MakeFolder(const QString& path);
    // Makes the file, empty and private, for a library to write; never
    // follows a link, and fails when the name exists. Answers 0 or the
    // system's error number (EEXIST for a name that exists).
    static int MakeEmptyFile(const QString& path);
    // Makes the file, empty and private, for the program's own writing, and
    // answers it open for writing (the caller closes it); -1 with errno set
    // when it cannot be made. Never follows a link; fails when the name
    // exists.
    static int OpenNewFile(const QString& path);
    // Copies the file to a new, private file of that name; fails when the
    // name exists. A copy that fails midway is removed.
    static bool CopyFile(const QString& source, const QString& target);

private:
    mode_t m_old;
};
