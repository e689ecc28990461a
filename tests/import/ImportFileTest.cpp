// The import file: its tables and first rows, the field upgrade, the
// file-type test, the opening with its refusals, the properties of one
// file never reaching another, the read-only mark and the closing.

#include "ImportTestSupport.h"

#include "import/ImportSamples.h"
#include "items/cGoal.h"
#include "platform/db/Recordset.h"
#include "routine/SchemaDump.h"
#include "routine/cVTClipboard.h"
#include "services/Goal.h"
#include "services/PasswordHash.h"
#include "testsupport/OtherProcess.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace importtest;

namespace {

// Drives the cImportFile singleton inside the test process against real files in a temporary
// folder. A test usually makes a file, alters it with direct SQL to set up its case, calls the
// singleton, and then compares the return value, the fixture's records of messages, prompts, beeps
// and window steps, and the file's own contents. The singleton keeps its open file and properties
// between calls, so tests close the window before reading a file that must be at rest and clear
// the records before an action whose messages they count. Equal checksums before and after show
// that an action left the file's bytes alone.
class ImportFile : public ImportFixture {
protected:
    int count(const QString& path, const QString& table)
    {
        return scalar(path, QStringLiteral("SELECT COUNT(*) FROM %1").arg(db::quoteIdentifier(table))).toInt();
    }
};

// The lines of one table in a schema dump, its heading included.
QStringList section(const QStringList& lines, const QString& table)
{
    // The flag is set afresh at each heading and holds until the next one, so the lines under the
    // wanted heading are taken and the others passed over. A table that is not in the dump gives
    // an empty list.
    QStringList out;
    bool in = false;
    for (const QString& line : lines) {
        // The blank and bracket after the name stop a longer name from matching: the heading of
        // JournalTopics does not begin with "table Journal (".
        if (line.startsWith(QLatin1String("table ")))
            in = line.startsWith(QStringLiteral("table %1 (").arg(table));
        if (in)
            out << line;
    }
    return out;
}

// The order matters, because the new file's table list is compared with this one as a whole.
// Preferences is left out, as its fields are checked against a list written in the test and not
// against the routine's reference.
const QStringList kRoutineTables{
    QStringLiteral("Goals"),   QStringLiteral("Events"),        QStringLiteral("Recurrences"),
    QStringLiteral("Enhancements"), QStringLiteral("Challenges"), QStringLiteral("Requirements"),
    QStringLiteral("Resources"), QStringLiteral("Journal"),     QStringLiteral("JournalTopics"),
    QStringLiteral("Times"),   QStringLiteral("Priorities"),
};

TEST_F(ImportFile, ANewFileHoldsItsTwelveTablesInOrderAndItsFirstRowsAndOpensWithoutAPrompt)
{
    const QString path = tmp.file(QStringLiteral("Shared.vti"));
    cImportFile& file = cImportFile::instance();
    ASSERT_TRUE(file.CreateNew(path, QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("Kestova Works"),
                               QStringLiteral("(c) 2028 Ann Lee"), QStringLiteral("Secret"),
                               QStringLiteral("Plans to share")));

    // Open at once, on the file itself, without the password asked.
    EXPECT_EQ(file.FileName(), path);
    // The file gets a password in the creation above, so a count of 0 shows that the maker is not
    // asked for it.
    EXPECT_EQ(passwords.asked, 0);
    EXPECT_EQ(ProgramState::current().SelectedItem, (ItemSelection{path, 2, 0, 9}));
    // The list is compared whole, so an extra step or the focus coming before the showing would
    // fail.
    EXPECT_EQ(importWindow.steps, (QStringList{QStringLiteral("Show"), QStringLiteral("Focus")}));
    EXPECT_TRUE(mainWindow.steps.contains(QStringLiteral("UpdateInterface")));
    EXPECT_EQ(messages.count(), 0);
    // Only the file: the work file it was built in took its name.
    EXPECT_EQ(QDir(tmp.path()).entryList({QStringLiteral("Shared*")}, QDir::Files),
              QStringList{QStringLiteral("Shared.vti")});

    const QStringList dump = schemadump::dump(path);
    QStringList tables;
    for (const QString& line : dump) {
        // The second word of a heading is the table's name: "table Preferences (9 fields)" gives
        // Preferences.
        if (line.startsWith(QLatin1String("table ")))
            tables << line.section(QLatin1Char(' '), 1, 1);
    }
    EXPECT_EQ(tables, kRoutineTables + QStringList{QStringLiteral("Preferences")});
    const QStringList reference = schemadump::reference(QStringLiteral("routine-schema.txt"));
    // Comparing table by table ties a difference to its table in the trace and leaves the
    // reference's other sections out of it.
    for (const QString& table : kRoutineTables) {
        SCOPED_TRACE(table.toStdString());
        EXPECT_SAME_LINES(section(dump, table), section(reference, table));
    }
    EXPECT_EQ(section(dump, QStringLiteral("Preferences")),
              (QStringList{QStringLiteral("table Preferences (9 fields)"), QStringLiteral("  1 First Text(20)"),
                           QStringLiteral("  2 Last Text(20)"), QStringLiteral("  3 SettingsPassword Text(255)"),
                           QStringLiteral("  4 Password Text(255)"), QStringLiteral("  5 IsReadOnly YesNo"),
                           QStringLiteral("  6 Company Text(80)"), QStringLiteral("  7 Copyright Text(80)"),
                           QStringLiteral("  8 Filenotes Memo"), QStringLiteral("  9 Fileversion Text(20)")}));

    for (const QString& table : kRoutineTables) {
        SCOPED_TRACE(table.toStdString());
        // Two tables come filled, Times with 96 rows and Priorities with 17; the other nine must
        // be empty.
        const int expected = table == QLatin1String("Times") ? 96 : table == QLatin1String("Priorities") ? 17 : 0;
        EXPECT_EQ(count(path, table), expected);
    }
    ASSERT_EQ(count(path, QStringLiteral("Preferences")), 1);
    db::Database d = db::Database::open(path, db::Access::ReadOnly);
    db::Recordset rs = d.openRecordset(QStringLiteral("SELECT * FROM Preferences"));
    rs.MoveFirst();
    EXPECT_EQ(rs.value(QStringLiteral("First")).toString(), QStringLiteral("Ann"));
    EXPECT_EQ(rs.value(QStringLiteral("Last")).toString(), QStringLiteral("Lee"));
    EXPECT_EQ(rs.value(QStringLiteral("Company")).toString(), QStringLiteral("Kestova Works"));
    EXPECT_EQ(rs.value(QStringLiteral("Copyright")).toString(), QStringLiteral("(c) 2028 Ann Lee"));
    EXPECT_EQ(rs.value(QStringLiteral("IsReadOnly")).toInt(), 0);
    EXPECT_EQ(rs.value(QStringLiteral("Filenotes")).toString(), QStringLiteral("Plans to share"));
    EXPECT_EQ(rs.value(QStringLiteral("Fileversion")).toString(), QStringLiteral("6.01"));
    EXPECT_EQ(rs.value(QStringLiteral("SettingsPassword")).toString(), QString());
    // The password only as its hash, which takes the password in any case.
    const QString stored = rs.value(QStringLiteral("Password")).toString();
    // Searching in any case matters because the hash takes the password in any case, so a copy
    // stored in capitals would give it away just as well.
    EXPECT_FALSE(stored.contains(QLatin1String("Secret"), Qt::CaseInsensitive));
    EXPECT_TRUE(PasswordHash::Check(QStringLiteral("sECRET"), stored));
}

TEST_F(ImportFile, TheUpgradeAddsEachMissingFieldWithItsValueInEveryRowAndASecondOpeningWritesNothing)
{
    const QString path = make(QStringLiteral("Old.vti"));
    // This row's values must still be there after the opening, which shows that the upgrade passes
    // over fields that exist.
    exec(path, QStringLiteral("INSERT INTO Goals (Title, IsArchived, ShowInCalendar) VALUES ('kept', -1, 0)"));
    exec(path, QStringLiteral("INSERT INTO Goals (Title) VALUES ('second')"));
    exec(path, QStringLiteral("INSERT INTO Events (Event) VALUES ('a task')"));
    exec(path, QStringLiteral("INSERT INTO Enhancements (Enhancement) VALUES ('a creed')"));
    exec(path, QStringLiteral("INSERT INTO Recurrences (EventId) VALUES (1)"));
    struct Field {
        const char* table;
        const char* field;
        QVariant value;  // in every row after the opening
    };
    // Each entry is first dropped from the file and then expected back with this value. Two of the
    // tables lose more than one field, so the upgrade cannot stop at the first one it adds.
    const Field missing[] = {
        {"Events", "SDate", Days::Make(2028, 2, 29)}, {"Events", "SDatePreset", 0},
        {"Events", "IsArchived", 0}, {"Enhancements", "IsArchived", 0},
        {"Recurrences", "MinContribution", 0.0}, {"Recurrences", "MaxContribution", 0.0},
    };
    // Goals keep theirs: a field present is left as it is.
    for (const Field& f : missing)
        exec(path, QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(QLatin1String(f.table), QLatin1String(f.field)));

    ASSERT_TRUE(cImportFile::instance().OpenThisFile(path, false));
    // Closed first, so that the queries below read the file at rest.
    closeWindow();
    for (const Field& f : missing) {
        SCOPED_TRACE(std::string(f.table) + "." + f.field);
        db::Database d = db::Database::open(path, db::Access::ReadOnly);
        ASSERT_TRUE(d.hasField(QString::fromLatin1(f.table), QString::fromLatin1(f.field)));
        // IS NOT counts a Null as different from the value, where a plain <> would give Null for
        // that row and let it slip through the count.
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 IS NOT ?")
                                .arg(QLatin1String(f.table), QLatin1String(f.field));
        EXPECT_EQ(d.scalar(sql, {f.value}).toInt(), 0);
    }
    // The two numbers are joined as text: -1 followed by 0 reads -10.
    EXPECT_EQ(scalar(path, QStringLiteral("SELECT IsArchived || ShowInCalendar FROM Goals WHERE Title = 'kept'")),
              QStringLiteral("-10"));

    // Taken after the first closing, so whatever the upgrade and that closing wrote is already in
    // it. The second round has to end on the same bytes.
    const QByteArray upgraded = checksum(path);
    ASSERT_TRUE(cImportFile::instance().OpenThisFile(path, false));
    closeWindow();
    EXPECT_EQ(checksum(path), upgraded);
}

TEST_F(ImportFile, TheFileTypeTestTakesImportAndSampleFilesAndRefusesEverythingElse)
{
    const QString vti = make(QStringLiteral("Shared.vti"));
    const QString vts = tmp.file(QStringLiteral("Samples.vts"));
    // The same bytes under the sample ending must pass as well, so the cases below that are copies
    // of this file differ from a good one by a single change.
    QFile::copy(vti, vts);
    const QString routine = tmp.file(QStringLiteral("Plan.vtr"));
    lifecycle::makeRoutine(routine);
    // A valid database with the right ending but a routine's contents shows that the name alone
    // does not decide.
    const QString routineAsImport = tmp.file(QStringLiteral("Plan.vti"));
    QFile::copy(routine, routineAsImport);
    const QString text = tmp.file(QStringLiteral("notes.vti"));
    lifecycletest::writeFile(text, "not a database at all");
    const QString noRow = tmp.file(QStringLiteral("NoRow.vti"));
    QFile::copy(vti, noRow);
    // The table stays and loses its one row, which is a different case from a file without the
    // table.
    exec(noRow, QStringLiteral("DELETE FROM Preferences"));
    const QString nullCopyright = tmp.file(QStringLiteral("NullCopyright.vti"));
    QFile::copy(vti, nullCopyright);
    exec(nullCopyright, QStringLiteral("UPDATE Preferences SET Copyright = NULL"));
    const QString held = tmp.file(QStringLiteral("Held.vti"));
    // An intact copy, so the refusal can come from nothing but the other process holding it.
    QFile::copy(vti, held);

    struct Case {
        const char* name;
        QString path;
        bool passes;
        bool locked;
    };
    const Case cases[] = {
        {"an import file", vti, true, false},
        {"a sample file", vts, true, false},
        {"a routine named .vti", routineAsImport, false, false},
        {"a file that is no database", text, false, false},
        {"no Preferences row", noRow, false, false},
        {"a Null Copyright", nullCopyright, false, false},
        {"a file another process holds", held, false, true},
    };
    // Made after the copies are prepared and kept until the test ends, so the file is held while
    // its case runs.
    Holder holder(held);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray before = checksum(c.path);
        // Set back for each case, so that a true left by one file cannot pass for the answer about
        // the next.
        bool locked = false;
        EXPECT_EQ(Goal::IsOurImportFileType(c.path, &locked), c.passes);
        EXPECT_EQ(locked, c.locked);
        EXPECT_EQ(checksum(c.path), before);
    }
}

TEST_F(ImportFile, AnOpeningRefusedForAnyReasonSaysWhyAndLeavesNoFileOpenAndTheFileUnwritten)
{
    const QString good = make(QStringLiteral("Good.vti"));
    const QString secret = make(QStringLiteral("Secret.vti"), QStringLiteral("Secret"));
    const QString routine = tmp.file(QStringLiteral("Plan.vti"));
    lifecycle::makeRoutine(routine);
    const QString held = tmp.file(QStringLiteral("Held.vti"));
    QFile::copy(good, held);
    const QString blank = tmp.file(QStringLiteral("Blank.vti"));
    QFile::copy(good, blank);
    // Blanks, Null and a text that is no hash are three different cases: the first two count as no
    // password and open without a prompt, while the last is refused with a message.
    exec(blank, QStringLiteral("UPDATE Preferences SET Password = '   '"));
    const QString nullPassword = tmp.file(QStringLiteral("NullPassword.vti"));
    QFile::copy(good, nullPassword);
    exec(nullPassword, QStringLiteral("UPDATE Preferences SET Password = NULL"));
    const QString garbled = tmp.file(QStringLiteral("Garbled.vti"));
    QFile::copy(good, garbled);
    exec(garbled, QStringLiteral("UPDATE Preferences SET Password = 'K7QX2'"));
    // The holder outlives the loop below, so the file is held when its case comes up, whatever the
    // order of the cases.
    Holder holder(held);

    using Typed = std::optional<QString>;
    const QString wrong = QStringLiteral("guess");
    struct Case {
        const char* name;
        QString path;
        // The prompts are counted by opening and not by guess, so three wrong guesses in one
        // opening still expect a count of 1.
        std::vector<Typed> typed;
        bool opens;
        int prompts;
        QString title;  // of the one message; empty for none
        int beeps;
    };
    const Case cases[] = {
        {"not an import file", routine, {}, false, 0, QStringLiteral("Not an Import File"), 0},
        {"held by another process", held, {}, false, 0, QStringLiteral("Locked"), 0},
        {"the password wrong three times", secret, {wrong, wrong, wrong}, false, 1, QString(), 1},
        {"the prompt cancelled", secret, {std::nullopt}, false, 1, QString(), 1},
        {"the password in another case", secret, {QStringLiteral("SECRET")}, true, 1, QString(), 0},
        {"a password of blanks: none", blank, {}, true, 0, QString(), 0},
        {"a Null password: none", nullPassword, {}, true, 0, QString(), 0},
        {"a stored value that is no hash", garbled, {}, false, 0, QStringLiteral("Password Cannot Be Read"), 0},
    };
    cImportFile& file = cImportFile::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Another file is open in the window when the opening starts.
        ASSERT_TRUE(file.OpenThisFile(good, false));
        // Cleared after the good file is opened, so the records below belong to the opening under
        // test.
        importWindow.steps.clear();
        messages.clear();
        passwords.asked = 0;
        // The fixture's beeps add up over the whole test, so each case is judged by the
        // difference: 4 before and 5 after would be one beep.
        const int beepsBefore = feedback.beeps;
        for (const Typed& t : c.typed)
            passwords.script({t});
        const QByteArray before = checksum(c.path);

        EXPECT_EQ(file.OpenThisFile(c.path, false), c.opens);
        EXPECT_EQ(passwords.asked, c.prompts);
        EXPECT_EQ(feedback.beeps - beepsBefore, c.beeps);
        // A wrong or cancelled password is told by a beep alone; the other refusals bring exactly
        // one message and no beep.
        if (c.title.isEmpty()) {
            EXPECT_EQ(messages.count(), 0);
        } else {
            ASSERT_EQ(messages.count(), 1);
            EXPECT_EQ(messages.last().title, c.title);
        }
        if (c.opens) {
            EXPECT_EQ(file.FileName(), c.path);
            EXPECT_EQ(mainWindow.steps.last(), QStringLiteral("RedrawImportTree 1"));
        } else {
            // The good file opened before must be gone too: a refused opening does not fall back
            // to the file it was to replace.
            EXPECT_EQ(file.FileName(), QString());
            EXPECT_FALSE(file.ViewerOpen);
            EXPECT_EQ(importWindow.steps, QStringList{QStringLiteral("Close")});
            EXPECT_EQ(checksum(c.path), before);
        }
        passwords.script({});
        // A case that succeeded leaves its file open, and it is closed before the next one starts.
        closeWindow();
    }
}

TEST_F(ImportFile, NothingOfOneFileCarriesIntoTheNextAndSaveWritesOnlyTheNewFilesOwn)
{
    // This file has a password and a company name, so a value carried over would be seen in the
    // next file, which has neither.
    const QString a = make(QStringLiteral("A.vti"), QStringLiteral("Secret"));
    const QString b = make(QStringLiteral("B.vti"));
    exec(b, QStringLiteral("UPDATE Preferences SET First = NULL, Last = NULL, Company = NULL, Password = NULL, "
                           "SettingsPassword = NULL, Filenotes = NULL, Fileversion = NULL"));
    cImportFile& file = cImportFile::instance();
    passwords.script({QStringLiteral("Secret")});
    ASSERT_TRUE(file.OpenThisFile(a, false));
    EXPECT_EQ(file.Company, QStringLiteral("Kestova Works"));

    // Opened straight over the first file with no closing in between, which is where old values
    // could linger.
    ASSERT_TRUE(file.OpenThisFile(b, false));
    ImportFilePreferences cleared;
    cleared.Copyright = QStringLiteral("(c) 2028 Ann Lee");
    // The cast compares the properties part alone, leaving out the rest of the singleton such as
    // its file name.
    EXPECT_EQ(static_cast<const ImportFilePreferences&>(file), cleared);
    ASSERT_TRUE(file.Save());
    db::Database d = db::Database::open(b, db::Access::ReadOnly);
    // Three empty texts joined by two bars. Since a Null would make the whole result Null, this
    // also shows that the store turned the Nulls into empty texts.
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT Password || '|' || First || '|' || Company FROM Preferences")),
              QStringLiteral("||"));
}

// A caller past the dialog (whose boxes cap the names) gets a plain refusal
// of a name longer than its column, counted in characters as the column
// counts them, and nothing is written or made.
TEST_F(ImportFile, ANameLongerThanItsColumnIsRefusedPlainlyAndNothingIsWrittenOrMade)
{
    const QString path = make(QStringLiteral("Names.vti"));
    cImportFile& file = cImportFile::instance();
    ASSERT_TRUE(file.OpenThisFile(path, false));
    struct Case {
        const char* column;
        // A pointer to member lets one loop set the same property on the open file and on the
        // loose properties given to Build.
        QString ImportFilePreferences::*member;
        int size;
        const char* told;
    };
    const Case cases[] = {
        {"First", &ImportFilePreferences::FirstName, 20, "first name"},
        {"Last", &ImportFilePreferences::LastName, 20, "last name"},
        {"Company", &ImportFilePreferences::Company, 80, "company name"},
        {"Copyright", &ImportFilePreferences::Copyright, 80, "copyright information"},
    };
    // A character outside the basic plane is two UTF-16 units and one
    // character.
    const QString wide = QString::fromUtf8("\xF0\x9F\x8C\xB1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        const QString column = QString::fromLatin1(c.column);
        messages.clear();
        // This is the longest name that fits, in the widest characters: 20 of them take 40 UTF-16
        // units, so a limit that counted units would refuse it.
        file.*c.member = wide.repeated(c.size);
        ASSERT_TRUE(file.Save());
        EXPECT_EQ(scalar(path, QStringLiteral("SELECT %1 FROM Preferences").arg(column)), wide.repeated(c.size));

        // Taken after the store that went through, so it stands for the file with the longest name
        // in it.
        const QByteArray before = checksum(path);
        // One character more than the column holds, 21 for a first name.
        file.*c.member = wide.repeated(c.size) + QStringLiteral("x");
        EXPECT_FALSE(file.Save());
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().title, QStringLiteral("Entry Too Long"));
        EXPECT_EQ(messages.last().prompt, QStringLiteral("The %1 is longer than %2 characters, the most an import file "
                                                         "holds for it. Please shorten it; nothing was saved.")
                                              .arg(QLatin1String(c.told))
                                              .arg(c.size));
        // After the refusal the member holds the stored text again, so a later store does not trip
        // over the rejected one.
        EXPECT_EQ(file.*c.member, wide.repeated(c.size)) << "the properties are the file's again";
        EXPECT_EQ(checksum(path), before);

        messages.clear();
        ImportFilePreferences made;
        // The same limit is tried on the way that makes a file, with plain letters this time,
        // since the wide ones were covered above.
        made.*c.member = QStringLiteral("y").repeated(c.size + 1);
        const QString newFile = tmp.file(QStringLiteral("New%1.vti").arg(column));
        EXPECT_FALSE(cImportFile::Build(newFile, made));
        ASSERT_EQ(messages.count(), 1);
        EXPECT_TRUE(messages.last().prompt.startsWith(QStringLiteral("The %1 is longer").arg(QLatin1String(c.told))));
        // The pattern takes in names that merely begin with New, so a leftover with a longer
        // ending would be found as well.
        EXPECT_EQ(QDir(tmp.path()).entryList({QStringLiteral("New*")}, QDir::Files), QStringList());
    }
}

TEST_F(ImportFile, AMarkedFileTakesNoWriteButItsPropertiesSaveWhichCanClearTheMark)
{
    const QString path = make(QStringLiteral("Samples.vti"));
    // The row goes in before the mark is set, because a marked file refuses such a write.
    exec(path, QStringLiteral("INSERT INTO Goals (Title, ParentId) VALUES ('An objective', 0)"));
    markInFile(path, true);
    const QString other = make(QStringLiteral("Other.vti"));
    // The sum covers everything up to the properties' store: the opening, the reading, the refused
    // writes, the copy, the replacement and the closing.
    const QByteArray before = checksum(path);

    cImportFile& file = cImportFile::instance();
    ASSERT_TRUE(file.OpenThisFile(path, false));
    EXPECT_TRUE(file.IsReadOnly);
    EXPECT_TRUE(ReadOnlyFilePort::IsFileReadOnly(path));

    // Browsing reads.
    cGoal goal;
    goal.FileName = path;
    goal.Id = 1;
    goal.Load();
    EXPECT_EQ(goal.Title, QStringLiteral("An objective"));
    // Writes through an item, the layer and a paste are refused.
    messages.clear();
    goal.Title = QStringLiteral("changed");
    // The item reports the refusal in a message box and does not throw, so the test looks at the
    // messages here and catches an exception further down.
    goal.Update();
    ASSERT_GE(messages.count(), 1);
    EXPECT_TRUE(messages.last().title.contains(QLatin1String("(3027)"))) << messages.last().title.toStdString();
    try {
        db::Database d = db::Database::open(path);
        d.append(QStringLiteral("Goals"), {QStringLiteral("Title")}, {QStringLiteral("new")});
        // Reached when the append did not throw, which would mean that the database layer let a
        // write into a marked file.
        ADD_FAILURE() << "the append went through";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.number(), db::ErrReadOnly);
    }
    // Copying from it works; pasting into it beeps.
    cVTClipboard& clipboard = cVTClipboard::instance();
    clipboard.ActionTaken(1, 2, path, cVTClipboard::CopyItem);
    const int beeps = feedback.beeps;
    // The paste is aimed at the same marked file the item was copied from. The refusal shows as
    // exactly one more beep.
    clipboard.ActionTaken(0, 9, path, cVTClipboard::Paste);
    EXPECT_EQ(feedback.beeps, beeps + 1);
    // The clipboard is shared through its instance, so the copied item is dropped before the test
    // goes on.
    clipboard.Clear();

    // Replaced through the open dialog: no compaction of the marked file.
    ScriptedFileDialog dialog;
    dialog.chosen = {tmp.path(), QStringLiteral("Other.vti")};
    // The open file is replaced by the one the scripted dialog returns, which puts the marked file
    // through the closing that a change of files brings.
    file.OpenFile();
    EXPECT_EQ(file.FileName(), other);
    closeWindow();
    EXPECT_EQ(checksum(path), before);

    // The properties' store goes through and can clear the mark.
    ASSERT_TRUE(file.OpenThisFile(path, false));
    // The mark is still in the file when Save is called. The company is changed along with it, to
    // show that the other properties are stored in the same call.
    file.Company = QStringLiteral("New Company");
    file.IsReadOnly = false;
    ASSERT_TRUE(file.Save());
    // The company's text and the cleared mark are joined, which gives New Company0.
    EXPECT_EQ(scalar(path, QStringLiteral("SELECT Company || IsReadOnly FROM Preferences")),
              QStringLiteral("New Company0"));
    EXPECT_FALSE(ReadOnlyFilePort::IsFileReadOnly(path));
    // Writable again at once.
    exec(path, QStringLiteral("UPDATE Goals SET Title = 'changed'"));
}

TEST_F(ImportFile, AMarkedFileThatLacksAnUpgradeFieldIsRefusedAndLeftAsItIs)
{
    const QString path = make(QStringLiteral("OldSamples.vti"));
    // Dropped before the mark is set, as the mark would stop this change too.
    exec(path, QStringLiteral("ALTER TABLE Events DROP COLUMN SDatePreset"));
    markInFile(path, true);
    const QByteArray before = checksum(path);
    // The missing field could be added only by writing, which the mark forbids, so the opening
    // fails and the file does not open half upgraded.
    EXPECT_FALSE(cImportFile::instance().OpenThisFile(path, false));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().title, QStringLiteral("Not an Import File"));
    EXPECT_EQ(checksum(path), before);
    EXPECT_EQ(cImportFile::instance().FileName(), QString());
}

TEST_F(ImportFile, ClosingCompactsWithoutAWorkFileKeepsTheRowsAndHandsTheSelectionOver)
{
    const QString path = make(QStringLiteral("Shared.vti"));
    // An item of its own, so the count after the closing shows that compaction kept more than the
    // first rows.
    exec(path, QStringLiteral("INSERT INTO Goals (Title, ParentId) VALUES ('An objective', 0)"));
    cImportFile& file = cImportFile::instance();
    ASSERT_TRUE(file.OpenThisFile(path, false));
    ASSERT_EQ(ProgramState::current().SelectedItem, (ItemSelection{path, 2, 0, 9}));
    file.CloseFile();
    EXPECT_EQ(file.FileName(), QString());
    // No routine open: the selection goes away.
    EXPECT_EQ(ProgramState::current().SelectedItem, ItemSelection{});
    // The pattern would also find a work file whose name begins like the file's own.
    EXPECT_EQ(QDir(tmp.path()).entryList({QStringLiteral("Shared*")}, QDir::Files),
              QStringList{QStringLiteral("Shared.vti")});
    EXPECT_EQ(count(path, QStringLiteral("Goals")), 1);
    EXPECT_TRUE(Goal::IsOurImportFileType(path));
    EXPECT_EQ(messages.count(), 0);

    // With a routine open, the selection goes to the routine.
    const QString routine = tmp.file(QStringLiteral("Plan.vtr"));
    lifecycle::makeRoutine(routine);
    // The routine is opened before the import file, so that there is something to hand the
    // selection to when the import file closes.
    cRoutine::instance().OpenThisRoutine(routine);
    ASSERT_EQ(cRoutine::instance().FileName, routine);
    ASSERT_TRUE(file.OpenThisFile(path, false));
    file.CloseFile();
    EXPECT_EQ(ProgramState::current().SelectedItem, (ItemSelection{routine, 1, 0, 8}));
    // The routine's instance outlives the test, so it is closed here.
    cRoutine::instance().CloseRoutine();
}

TEST_F(ImportFile, TheSamplesAreBuiltReadOnlyWithTheirKindsAndCopiedOnlyWhereMissing)
{
    const QString installed = QStringLiteral(VANTREL_BUILD_DIR "/samples/");
    const struct {
        const char* name;
        // The names stand in the order in which the loop below asks for the tables, since the two
        // are compared as one text.
        const char* kinds;  // the tables holding rows
    } samples[] = {
        {"Objective and Goal Samples.vts", "Goals Resources"},
        {"Task and Appointment Samples.vts", "Goals Events Recurrences"},
        {"Success Creed Samples.vts", "Enhancements"},
        {"Success Question Samples.vts", "Enhancements"},
        {"Success Stimulant Samples.vts", "Enhancements"},
    };
    cImportFile& file = cImportFile::instance();
    for (const auto& sample : samples) {
        SCOPED_TRACE(sample.name);
        const QString path = installed + QLatin1String(sample.name);
        ASSERT_TRUE(Goal::IsOurImportFileType(path));
        // The opening and closing work on a copy, which leaves the built samples as they are.
        const QString copy = tmp.file(QLatin1String(sample.name));
        QFile::copy(path, copy);
        ASSERT_TRUE(file.OpenThisFile(copy, false));
        EXPECT_EQ(passwords.asked, 0);
        EXPECT_TRUE(file.IsReadOnly);
        EXPECT_TRUE(file.Password.isEmpty() && file.SettingsPassword.isEmpty());
        closeWindow();
        QStringList holding;
        for (const char* table : {"Goals", "Events", "Recurrences", "Enhancements", "Resources"}) {
            if (count(copy, QLatin1String(table)) > 0)
                holding << QLatin1String(table);
        }
        // An exact match, so a sample fails when one of its tables is empty and also when one of
        // the other tables asked for holds rows.
        EXPECT_EQ(holding.join(QLatin1Char(' ')), QLatin1String(sample.kinds));
    }
    EXPECT_GE(count(installed + QStringLiteral("Success Creed Samples.vts"), QStringLiteral("Enhancements")), 7);
    EXPECT_GT(scalar(installed + QStringLiteral("Task and Appointment Samples.vts"),
                     QStringLiteral("SELECT COUNT(*) FROM Events WHERE IsRecurrence <> 0")).toInt(), 0);

    // Into the user's folder: the missing ones only, never over a file.
    const QString folder = tmp.file(QStringLiteral("Import Files"));
    QDir().mkpath(folder);
    // This file is no database, just a text that is easy to recognise, so a copy made over it
    // would show at once.
    lifecycletest::writeFile(folder + QStringLiteral("/Success Creed Samples.vts"), "the user's own");
    const QStringList copied = ImportSamples::CopyMissing(installed, folder);
    // Five samples less the one whose name is taken leaves 4.
    EXPECT_EQ(copied.size(), 4);
    EXPECT_FALSE(copied.contains(QStringLiteral("Success Creed Samples.vts")));
    EXPECT_EQ(lifecycletest::readFile(folder + QStringLiteral("/Success Creed Samples.vts")), QByteArray("the user's own"));
    // A second run finds the five names in place and has nothing to copy.
    EXPECT_TRUE(ImportSamples::CopyMissing(installed, folder).isEmpty());
}

// The strings database unreadable while a new file is built (its time rows
// take their names from it): the creation fails, is told in one box, which
// needs no words from the strings, and leaves no file; the program goes on.
TEST_F(ImportFile, ACreationWithTheStringsUnreadableIsToldInOneBoxAndMakesNoFile)
{
    {
        // The inner block closes the file before the creation starts, so the bytes written here
        // are on disk by the time the strings are read.
        QFile garbage(ProgramState::current().StringsDBPath);
        ASSERT_TRUE(garbage.open(QIODevice::WriteOnly | QIODevice::Truncate));
        garbage.write(QByteArray(4096, 'x'));
    }
    const QString path = tmp.file(QStringLiteral("Shared.vti"));
    // Starts as true, so that an exception which skipped the assignment would fail the check below
    // as well.
    bool made = true;
    EXPECT_NO_THROW(made = cImportFile::instance().CreateNew(path, QStringLiteral("Ann"), QStringLiteral("Lee"),
                                                             QString(), QString(), QString(), QString()));
    EXPECT_FALSE(made);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().title.contains(QLatin1String("Error Trapping"))) << messages.last().title.toStdString();
    // Looks for any file whose name begins with Shared, which covers one left half built beside
    // the final name.
    EXPECT_EQ(QDir(tmp.path()).entryList({QStringLiteral("Shared*")}, QDir::Files), QStringList());
}

} // namespace
