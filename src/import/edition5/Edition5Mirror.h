#pragma once
// The copy of an edition-5 routine file that one import run reads: its nine
// tables in a database of our own in a temporary folder, made from what the
// Jet reader read when the run starts and removed with this object.

#include "platform/JetReader.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

class Edition5Mirror {
public:
    // Reads the edition-5 file into a new mirror. A file that cannot be read,
    // or that lacks a table or column the import reads, fails with a
    // db::DbError whose description is the one message the user gets; a
    // read the caller cancelled fails with the JetReader::Refused that says
    // so. Nothing is left behind.
    explicit Edition5Mirror(const QString& edition5File, const JetReader::Waiting& waiting = {});
    ~Edition5Mirror();
    Edition5Mirror(const Edition5Mirror&) = delete;
    Edition5Mirror& operator=(const Edition5Mirror&) = delete;

    QString path() const { return m_path; }

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_path;
};
