#pragma once
// The read-only mark of a file: while a file is marked, every writable
// connection of this process to it refuses every write with ErrReadOnly
// (3027), whichever statement or class tries it, and compact() refuses it;
// reading goes on as before. A file holding items the user may only look
// at is marked as soon as its mark is read from it. The mark lives in this
// process only and changes nothing in the file.

#include <QString>

namespace db {

void SetReadOnlyMark(const QString& path, bool marked);
bool IsReadOnlyMarked(const QString& path);

// Lets the writes of this process through to a marked file for its
// lifetime: for the one store that may change such a file (its own
// properties, after the settings password). Grants nest.
class WriteGrant {
public:
    explicit WriteGrant(QString path);
    ~WriteGrant();
    WriteGrant(const WriteGrant&) = delete;
    WriteGrant& operator=(const WriteGrant&) = delete;

private:
    QString m_path;
};

} // namespace db
