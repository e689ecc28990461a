#pragma once
// The upgrade of an older routine file: every field that the current schema
// has and the file lacks is added, with its value in the rows already there,
// and the indexes a new routine is made with follow. Nothing else changes.
// cRoutine's UpdateDb delegates here; failures are reported under the
// labels the error box has always shown.

#include <QString>

#include <exception>

class RoutineUpgrade {
public:
    // The version of the routine's tables this program knows, stored in the
    // file's header (the engine's user version) by the creation and the
    // upgrade. A routine made before the version was kept holds 0; version 1
    // lacks the occurrence indexes on the event with the date, version 2 the
    // one on the status with the date, version 3 the one on the tasks' and
    // appointments' dates, version 4 holds StartUpWindowContents in 16
    // bits, version 5 lacks the export links' index on their type and date,
    // version 6 indexes the occurrences' dates alone, version 7 was stamped
    // without a look at the width of the goals' parent field, version 8
    // lacks the occurrences' indexes on a task's pending rows and on the
    // date a row was settled, version 9 lacks the routine's identity.
    static constexpr int SchemaVersion = 10;
    // The version a routine file says it has; reads the header only, writes
    // nothing. -1 when the file cannot be read.
    static int StoredSchemaVersion(const QString& thePath);
    // Whether the routine file lacks this program's version, or is an
    // older copy put back in its place that needs an identity of its own
    // (RoutineIdentity::IsBehindItsSendings): an opening that shares a
    // connection the process holds reads it there. Throws what fails.
    static bool IsNeeded(const QString& thePath);
    // Stamps the file with this program's version; one that has it already
    // is not written.
    static void StampSchemaVersion(const QString& thePath);

    explicit RoutineUpgrade(QString file);

    // Brings the routine up to date as one whole, stored before it
    // answers: every field it lacks with its value, the routine's identity,
    // the indexes, and this program's version stamped; and a new identity
    // for an older copy put back in the routine's place. True when the file
    // is up to date; false when the upgrade could not be stored, the file
    // then left as it was (or, where the commit's end could not be read
    // back, perhaps up to date), with the failure in Failure(). Nothing is
    // reported here: the opening refuses the routine with one message. A
    // file stamped with this version already costs one opening and a
    // header read. Runs on its own opening of the file: nothing else of
    // this process may hold the file meanwhile, or the commit would be the
    // holder's. A routine of a later version is never given to it (the
    // opening refuses it).
    bool Run();
    // The failure of the last Run that answered false.
    std::exception_ptr Failure() const { return m_failure; }

    // Add one field to a table of the file at thePath unless a field of
    // exactly that name exists, and write theValue into every row. Each
    // costs one opening of the file and a read of the table's fields.
    // False when the addition failed (it has been reported).
    static bool AddFieldText(const QString& thePath, const QString& theTable, const QString& theField,
                             short theSize, const QString& theValue);
    static bool AddFieldBool(const QString& thePath, const QString& theTable, const QString& theField,
                             bool theValue);
    static bool AddFieldInt(const QString& thePath, const QString& theTable, const QString& theField,
                            short theValue);
    static bool AddFieldLng(const QString& thePath, const QString& theTable, const QString& theField,
                            qint32 theValue);
    static bool AddFieldSng(const QString& thePath, const QString& theTable, const QString& theField,
                            float theValue);
    // Gives a field that the file holds in a narrower type than this
    // program's the program's type, every row keeping its value; a field
    // of the program's type, or one the file lacks, is left alone. The
    // table is made again and its rows copied in one transaction. False
    // when it failed (it has been reported).
    static bool WidenField(const QString& thePath, const QString& theTable, const QString& theField);

private:
    QString m_file;
    std::exception_ptr m_failure;
};
