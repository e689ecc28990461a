/*
 * Checks how Goal tells a routine from an import file by looking inside the database, whatever the
 * cause of a refusal. Helpers build small files with chosen tables and, for import files, a chosen
 * Preferences row; the tests then ask IsOurFileType and IsOurImportFileType about them. Both take
 * an optional flag that separates a file held by another process from one of the wrong kind. The
 * last test repeats the question on a file built by the program's own table creators.
 */
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "routine/PreferencesRow.h"
#include "routine/RoutineCreation.h"
#include "schema/RoutineSchema.h"
#include "services/Goal.h"
#include "testsupport/OtherProcess.h"
#include "testsupport/TempFolder.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace db;

namespace {

// Against the import list, this one has LogInfo, ExportLinks and Occurrences in addition but no
// Goals, so neither kind of file passes for the other.
const QStringList kRoutineTables = {
    QStringLiteral("Preferences"), QStringLiteral("LogInfo"),     QStringLiteral("Events"),
    QStringLiteral("ExportLinks"), QStringLiteral("Occurrences"), QStringLiteral("Recurrences"),
    QStringLiteral("Journal"),     QStringLiteral("ScratchPad"),
};
const QStringList kImportTables = {QStringLiteral("Preferences"), QStringLiteral("Events"),
                                   QStringLiteral("Recurrences"), QStringLiteral("Goals")};

// A file with the given tables, each with a key and one text field; an
// import file's Preferences gets Copyright and IsReadOnly instead.
void makeFile(const QString& path, const QStringList& tables, bool importPreferences = false)
{
    // The database object ends with the function, so the helper itself keeps no handle on the file
    // when the tests begin to ask about it.
    Database d = Database::create(path);
    for (const QString& t : tables) {
        TableDef def(t);
        if (t == QLatin1String("Preferences")) {
            def.text(QStringLiteral("First"), 20);
            if (importPreferences)
                def.text(QStringLiteral("Copyright"), 255).field(QStringLiteral("IsReadOnly"), FieldType::YesNo);
        } else {
            def.key().text(QStringLiteral("Name"), 60);
        }
        d.appendTable(def);
    }
}

void addImportPreferences(const QString& path, const QVariant& copyright, const QVariant& readOnly)
{
    Database d = Database::open(path);
    // Both values are bound as parameters, so a default QVariant() arrives as Null; the Null cases
    // below depend on that.
    d.execute(QStringLiteral("INSERT INTO Preferences (First, Copyright, IsReadOnly) VALUES (?, ?, ?)"),
              {QStringLiteral("Ann"), copyright, readOnly});
}

// The list is taken by value, so the shared table lists stay whole for the next case.
QStringList without(QStringList tables, const QString& table)
{
    tables.removeAll(table);
    return tables;
}


} // namespace

TEST(GoalFileTypes, TellRoutinesAndImportFilesApart)
{
    TempFolder tmp;
    const QString routine = tmp.file(QStringLiteral("Year.vtr"));
    const QString import = tmp.file(QStringLiteral("Samples.vti"));
    makeFile(routine, kRoutineTables);
    makeFile(import, kImportTables, true);
    addImportPreferences(import, QStringLiteral("(c) Kestova"), true);
    // A routine's Preferences row exists too, without the import fields.
    Database::open(routine).execute(QStringLiteral("INSERT INTO Preferences (First) VALUES ('Ann')"));

    // Starts as true so that the false below proves the call wrote the flag, and did not merely
    // leave it alone.
    bool locked = true;
    EXPECT_TRUE(Goal::IsOurFileType(routine, &locked));
    EXPECT_FALSE(locked);
    EXPECT_FALSE(Goal::IsOurImportFileType(routine));
    EXPECT_TRUE(Goal::IsOurImportFileType(import, &locked));
    EXPECT_FALSE(locked);
    EXPECT_FALSE(Goal::IsOurFileType(import));

    // The tests leave the files closed and as they were.
    EXPECT_FALSE(Database::isOpenInProcess(routine));
    EXPECT_FALSE(Database::isOpenInProcess(import));
    // Asking a second time shows that the first look left the routine usable.
    EXPECT_TRUE(Goal::IsOurFileType(routine));
}

TEST(GoalFileTypes, RoutineTestNeedsExactlyItsFiveTables)
{
    struct Case { const char* name; QStringList tables; bool expected; };
    const Case cases[] = {
        {"no ExportLinks", without(kRoutineTables, QStringLiteral("ExportLinks")), false},
        {"no Preferences", without(kRoutineTables, QStringLiteral("Preferences")), false},
        {"no Occurrences", without(kRoutineTables, QStringLiteral("Occurrences")), false},
        {"Journal and ScratchPad are not asked for",
         without(without(kRoutineTables, QStringLiteral("Journal")), QStringLiteral("ScratchPad")), true},
        {"an empty database", {}, false},
    };
    TempFolder tmp;
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a path of its own, case1.vtr, case2.vtr and so on, so no file is created
        // over an earlier one.
        const QString path = tmp.file(QStringLiteral("case%1.vtr").arg(++n));
        makeFile(path, c.tables);
        bool locked = true;
        EXPECT_EQ(Goal::IsOurFileType(path, &locked), c.expected);
        // A missing table is a plain no: the flag stays false, since the file could be opened and
        // read.
        EXPECT_FALSE(locked);
    }
}

TEST(GoalFileTypes, ImportTestNeedsAPreferencesRowWithCopyrightAndReadOnlyFlag)
{
    // With addRow false the Preferences table exists but stays empty, and the two values are not
    // used.
    struct Case { const char* name; bool addRow; QVariant copyright; QVariant readOnly; bool expected; };
    const Case cases[] = {
        {"complete row", true, QStringLiteral("(c)"), false, true},
        {"empty Copyright is not Null", true, QString(QLatin1String("")), false, true},
        {"no row", false, {}, {}, false},
        {"Copyright Null", true, QVariant(), true, false},
        {"IsReadOnly Null", true, QStringLiteral("(c)"), QVariant(), false},
    };
    TempFolder tmp;
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = tmp.file(QStringLiteral("case%1.vti").arg(++n));
        // All cases get the same tables and fields, so only the row can make the answer differ.
        makeFile(path, kImportTables, true);
        if (c.addRow)
            addImportPreferences(path, c.copyright, c.readOnly);
        EXPECT_EQ(Goal::IsOurImportFileType(path), c.expected);
    }
}

TEST(GoalFileTypes, FilesThatAreNoDatabaseAnswerFalseWithoutBeingLocked)
{
    TempFolder tmp;
    const QString text = tmp.file(QStringLiteral("notes.vtr"));
    {
        // The inner block ends the QFile, which flushes and closes the text before the checks open
        // the same path.
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("These are notes, not a routine. They are long enough to look like a header page.\n");
    }
    struct Case { const char* name; QString path; };
    const Case cases[] = {
        {"text file", text},
        {"missing file", tmp.file(QStringLiteral("missing.vtr"))},
        {"folder", tmp.path()},
        {"empty path", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool locked = true;
        EXPECT_FALSE(Goal::IsOurFileType(c.path, &locked));
        EXPECT_FALSE(locked);
        // Set again because the first call has just left it false; otherwise the second check
        // would prove nothing.
        locked = true;
        EXPECT_FALSE(Goal::IsOurImportFileType(c.path, &locked));
        EXPECT_FALSE(locked);
    }
    // Asking about a missing path must not create a database there.
    EXPECT_FALSE(QFile::exists(tmp.file(QStringLiteral("missing.vtr"))));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("These are notes"));
}

// A held file gives the same false as a file of the wrong kind; only the flag tells the caller
// that trying again later may help.
TEST(GoalFileTypes, AFileHeldByAnotherProcessFailsBothTestsAsLocked)
{
    TempFolder tmp;
    const QString routine = tmp.file(QStringLiteral("Year.vtr"));
    const QString import = tmp.file(QStringLiteral("Samples.vti"));
    makeFile(routine, kRoutineTables);
    makeFile(import, kImportTables, true);
    addImportPreferences(import, QStringLiteral("(c)"), false);

    {
        // The two holders keep the files for as long as this block lasts.
        HeldByOtherProcess holdRoutine(routine);
        HeldByOtherProcess holdImport(import);
        // Without this check a holder that failed to start would leave the file free, and the
        // expectations below would fail for a misleading reason.
        ASSERT_TRUE(holdRoutine.ready());
        ASSERT_TRUE(holdImport.ready());
        // Starts as false here, the other way round from the tests above, because the call is
        // expected to set it.
        bool locked = false;
        EXPECT_FALSE(Goal::IsOurFileType(routine, &locked));
        EXPECT_TRUE(locked);
        locked = false;
        EXPECT_FALSE(Goal::IsOurImportFileType(import, &locked));
        EXPECT_TRUE(locked);
    }
    // Released again, the same files pass.
    EXPECT_TRUE(Goal::IsOurFileType(routine));
    EXPECT_TRUE(Goal::IsOurImportFileType(import));
}

TEST(GoalFileTypes, ARoutineMadeByTheProgramsTableCreatorsPasses)
{
    TempFolder tmp;
    const QString path = tmp.file(QStringLiteral("Year.Plan.vtr"));
    {
        // The block ends the database object before the file is asked about, as in makeFile.
        Database d = Database::create(path);
        // Preferences has a creator of its own and is not in the list below, yet a routine without
        // it is refused.
        ASSERT_TRUE(PreferencesRow::NewTable(d));
        using namespace RoutineSchema;
        for (const RoutineTable* table :
             {&LogInfo(), &Priorities(), &Times(), &Goals(), &Events(), &Recurrences(), &Occurrences(),
              &Enhancements(), &Challenges(), &Requirements(), &Resources(), &Journal(), &JournalTopics(),
              &DRSessions(), &DRSteps(), &DRResults(), &ScratchPad(), &ExportLinks()})
            ASSERT_TRUE(RoutineCreation::AppendTable(d, *table));
    }
    EXPECT_TRUE(Goal::IsOurFileType(path));
    // This file holds all four tables of kImportTables, Goals included, so the table names alone
    // do not make an import file.
    EXPECT_FALSE(Goal::IsOurImportFileType(path));
}
