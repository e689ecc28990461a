#pragma once
// The ways a disk refuses a routine's writes as a user meets them, in the
// test's own process: a small file system of its own filled to the last
// byte, a routine file with its folder the user may only read, and a file
// the user may not read at all.

#include <QByteArray>
#include <QString>

#include <linux/capability.h>
#include <sys/types.h>

// A small file system of its own (a tmpfs) mounted on a folder, for as long
// as it lives; mounting needs the privilege to, and a test without it skips.
class SmallDisk {
public:
    SmallDisk(const QString& folder, const char* size);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // Takes every free byte left, with a file of its own.
    void fill(const QString& filler);
    // Takes every free byte but about `room` (the disk frees whole pages);
    // answers the bytes the disk then has free.
    qint64 fillLeaving(const QString& filler, qint64 room);
    bool mounted = false;

private:
    QByteArray m_folder;
};

// The routine file and its folder made read-only for the user. Root writes
// through any mode: while this lives the test's process gives up that
// power, and meets the modes as their owner does.
class ReadOnlyRoutine {
public:
    explicit ReadOnlyRoutine(const QString& file);
    ~ReadOnlyRoutine();
    ReadOnlyRoutine(const ReadOnlyRoutine&) = delete;
    ReadOnlyRoutine& operator=(const ReadOnlyRoutine&) = delete;

private:
    QByteArray m_file;
    QByteArray m_folder;
    mode_t m_folderMode = 0700;
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2] = {};
    bool m_lowered = false;
};

// A file its user may not read (mode 0000), for as long as this lives; as
// ReadOnlyRoutine, the test's process gives up root's power to read through
// any mode meanwhile.
class UnreadableFile {
public:
    explicit UnreadableFile(const QString& file);
    ~UnreadableFile();
    UnreadableFile(const UnreadableFile&) = delete;
    UnreadableFile& operator=(const UnreadableFile&) = delete;

private:
    QByteArray m_file;
    mode_t m_mode = 0600;
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2] = {};
    bool m_lowered = false;
};
