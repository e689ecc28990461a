#pragma once
// While it lives, the files and folders this process creates are its user's
// alone (0600 and 0700) from their first byte, whatever the umask: the
// libraries that make the program's own files (the database engine and its
// journal, Qt's settings and lock files) make them with the mode they find,
// and a mode set afterwards leaves a moment in which others can open them.
// The umask belongs to the whole process, so a scope stays short and holds
// only the program's own files, never one the user names (a printed PDF
// follows the user's umask, as other programs' files do).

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

private:
    mode_t m_old;
};
