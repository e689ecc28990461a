// The Preferences row: its table, a new routine's row, loading, saving and
// the partial savers, on routine files made in a temporary folder.

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "routine/cGlobalSettings.h"
#include "routine/cRoutine.h"
#include "routine/PreferencesRow.h"
#include "routine/RoutineCreation.h"
#include "schema/PreferenceFields.h"
#include "schema/RoutineSchema.h"
#include "services/cTranslator.h"
#include "services/Goal.h"
#include "services/PasswordHash.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/ScriptedPorts.h"
#include "testsupport/TempFolder.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

using Prefs::Field;

// Each test gets its own folder and a routine file whose Preferences table exists but has no row;
// tests that need one call CreateRow. The temporary folder is declared first, so it is destroyed
// last, after the routine and the ports that may still refer to files in it.
class PreferencesRowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program state and the global settings are process-wide, so they are set again before
        // each test. One test below puts an overlong TaskTerm there, and this is what undoes it
        // for the next.
        ProgramState::current().StringsDBPath = BuiltStringsPath();
        // The path names a file that is not created here, so a user's own copy of the strings on
        // the machine cannot change the texts the tests compare.
        cTranslator::SetUserCopyPath(tmp.file(QStringLiteral("no-user-copy.vtt")));
        // A fixed day, because ReportSDate and ReportEDate take today's date both in a new row and
        // as the fallback of a null column.
        ProgramState::current().TodayDate = Days::Make(2025, 3, 14);
        auto& settings = cGlobalSettings::instance();
        settings.ObjectiveTerm = QStringLiteral("Major Goal");
        settings.GoalTerm = QStringLiteral("Goal");
        settings.TaskTerm = QStringLiteral("Task");
        settings.StimulantTerm = QStringLiteral("Success Stimulant");
        path = tmp.file(QStringLiteral("routine.vtr"));
        db::Database d = db::Database::create(path);
        ASSERT_TRUE(PreferencesRow::NewTable(d));
        // Writing a new routine's row also adds the first scratch page, so this table has to exist
        // before CreateRow is called.
        ASSERT_TRUE(RoutineCreation::AppendTable(d, RoutineSchema::ScratchPad()));
        d.close();
        routine.FileName = path;
    }

    // A routine with its row written, the way a creation leaves it.
    void CreateRow() { routine.LoadWithUserInfoAndPassword(QStringLiteral("Ann"), QStringLiteral("Lee"), {}); }

    // Opens the file anew and reads the raw column of the first row, so a test sees what reached
    // the file and not what the routine object still holds. The table must have a row. Switches
    // come back as stored, -1 for yes and 0 for no.
    QVariant Stored(const QString& field)
    {
        db::Database d = db::Database::open(path);
        db::Recordset rs = d.openRecordset(QStringLiteral("Preferences"));
        rs.MoveFirst();
        return rs.value(field);
    }

    // There is no WHERE, so every row is changed; the tests that use it have one row. The column
    // name is quoted into the statement because SQL parameters can stand for values but not for
    // names.
    void SetNull(const QString& field)
    {
        db::Database d = db::Database::open(path);
        d.execute(QStringLiteral("UPDATE Preferences SET %1 = NULL").arg(db::quoteIdentifier(field)));
    }

    TempFolder tmp;
    ScriptedMessagePort messages;
    RecordingFeedbackPort feedback;
    QString path;
    cRoutine routine;
};

// A value of the field's type that differs from both of its default values.
QVariant ChangedValue(const Field& f, int salt)
{
    switch (f.type) {
    case db::FieldType::YesNo: {
        // A switch gets the opposite of its new-routine literal. Where the new value is not a
        // literal, true is assumed and the result is false.
        const bool newValue = f.newValue.literal.isValid() ? f.newValue.literal.toBool() : true;
        return !newValue;
    }
    case db::FieldType::Integer:
        // Salts count up from 1, so the first field could get -1001, and even a salt of 179 gives
        // -1179, well within 16 bits.
        return -1000 - salt;
    case db::FieldType::Long:
        // The base is 16909060, too large for 16 bits, and its four bytes all differ, so a
        // narrowed or byte-swapped colour or date would not compare equal.
        return 0x01020304 + salt;
    case db::FieldType::Single:
        // Halves of this size are exact in single precision, so the round trip can be compared for
        // equality without a tolerance.
        return 1234.5f + float(salt);
    default:
        // The text is cut to the column because a longer one makes the save fail. For a
        // one-character column such as CurrencyChar only "x" is left, whatever the salt.
        return QStringLiteral("x%1").arg(salt).left(f.size);
    }
}

TEST_F(PreferencesRowTest, TableHasTheFieldsInOrderWithTheirTypes)
{
    db::Database d = db::Database::open(path);
    const auto fields = d.fields(QStringLiteral("Preferences"));
    // An assertion that stops the test, since the positions below index into this list up to its
    // last entry.
    ASSERT_EQ(fields.size(), 179u);
    // Positions count from 1, hence the minus one at the lookup. The sample is spread over the
    // table, so a field added or dropped anywhere before position 179 shifts at least one of them.
    struct Case { int pos; const char* name; db::FieldType type; int size; };
    const Case cases[] = {
        {1, "First", db::FieldType::Text, 20},
        {3, "Password", db::FieldType::Text, 255},
        {4, "CurrencyChar", db::FieldType::Text, 1},
        {20, "DefFontName", db::FieldType::Text, 40},
        {21, "DefFontSize", db::FieldType::Integer, 0},
        {24, "TitleColor", db::FieldType::Long, 0},
        {70, "DateDataFont", db::FieldType::Text, 60},
        {113, "MiscDataBorderColor", db::FieldType::Long, 0},
        {125, "ReportSDate", db::FieldType::Long, 0},
        {161, "PreferredCalendarSize", db::FieldType::Single, 0},
        {164, "SoundFilesToShow", db::FieldType::Text, 255},
        {178, "CalendarShowBusyBar", db::FieldType::YesNo, 0},
        {179, "RoutineIdentity", db::FieldType::Text, 36},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto& f = fields.at(size_t(c.pos - 1));
        EXPECT_EQ(f.name, QLatin1String(c.name));
        EXPECT_EQ(f.type, c.type);
        // Only text fields have a meaningful size here; the 0 given for the other types is a
        // filler and is not compared.
        if (c.type == db::FieldType::Text) {
            EXPECT_EQ(f.size, c.size);
        }
    }
    // The totals cover the fields the sample passes over: 73 + 34 + 43 + 2 + 27 = 179. Changing
    // one field's type therefore breaks two of the counts.
    std::map<db::FieldType, int> counts;
    for (const auto& f : fields)
        ++counts[f.type];
    EXPECT_EQ(counts[db::FieldType::YesNo], 73);
    EXPECT_EQ(counts[db::FieldType::Integer], 34);   // StartUpWindowContents holds scratch page ids: a Long
    EXPECT_EQ(counts[db::FieldType::Long], 43);
    EXPECT_EQ(counts[db::FieldType::Single], 2);
    EXPECT_EQ(counts[db::FieldType::Text], 27);
    // Making the table adds no row; that is left to LoadWithUserInfoAndPassword.
    EXPECT_EQ(d.openRecordset(QStringLiteral("Preferences")).RecordCount(), 0);
}

TEST_F(PreferencesRowTest, TableThatExistsIsReportedAndKept)
{
    {
        db::Database d = db::Database::open(path);
        d.execute(QStringLiteral("INSERT INTO Preferences (First) VALUES ('Kept')"));
        // The second call must neither replace the table nor throw: it reports once, returns
        // false, and the row inserted above survives.
        EXPECT_FALSE(PreferencesRow::NewTable(d));
    }
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().prompt.contains(QLatin1String("cRoutine - NewPreferencesTable")));
    EXPECT_EQ(Stored(QStringLiteral("First")).toString(), QLatin1String("Kept"));
}

TEST_F(PreferencesRowTest, NewRoutineRowHoldsTheNewRoutineValues)
{
    // Held before the creation: the calendar hours are stored as held, the
    // large icons switch is not taken over.
    routine.CalendarTimeStart = 480;
    routine.Calendar24Hour = true;
    routine.UseLargeIconsInTree = true;
    // A working value that the creation has to overwrite; the row and the property are both
    // expected to be 0 afterwards.
    routine.ColorCurrent = 0x123456;
    // The blanks around the names and the password are deliberate. Outer ones are removed and
    // inner ones stay, so "  Ann Marie " is stored as "Ann Marie".
    routine.LoadWithUserInfoAndPassword(QStringLiteral("  Ann Marie "), QStringLiteral(" Lee"),
                                        QStringLiteral(" open sesame "));
    EXPECT_EQ(messages.count(), 0);

    struct Case { const char* field; QVariant stored; };
    // The expected values are written as the column stores them, so switches appear as -1 and 0
    // and not as true and false.
    const Case cases[] = {
        {"First", QStringLiteral("Ann Marie")},
        {"Last", QStringLiteral("Lee")},
        {"CurrencyChar", QStringLiteral("$")},
        {"SepChar", QStringLiteral(",")},
        {"ObjectiveTerm", QStringLiteral("Major Goal")},
        {"StimulantTerm", QStringLiteral("Success Stimulant")},
        {"ShowCoach", -1},
        {"UseExternalVideoPlayer", 0},
        {"ShowTreePanel", -1},
        {"TreePanelWidth", 250},
        {"ListBarWidth", 85},
        {"DefFontName", QStringLiteral("Verdana")},
        {"DefFontSize", 12},
        {"TitleColor", 0x808080},
        {"TitleSize", 14},
        {"TitleUnderline", -1},
        {"GoalBackColor", 0xFFD9D9},
        {"HeaderDataBackColor", 0x9DDFFF},
        {"DateDataBackColor", 0xD5D5FF},
        {"MemoBold", 0},
        {"MiscDataColor", 0x800000},
        {"TitleBorderColor", 0},
        {"MiscDataBorderStyle", 0},
        {"ShowNotesInReports", 0},
        {"ReportTimeFrame", 1},
        {"ReportSDate", ProgramState::current().TodayDate},
        {"ReportEDate", ProgramState::current().TodayDate},
        {"CalendarPrimeTimeStart", 360},
        {"CalendarPrimeTimeEnd", 1020},
        {"GlimmoraSize", 1},
        {"NewTaskEndDateStyle", 2},
        {"ShowDCTutorialPMSession", -1},
        {"ColorStyle", 2},
        {"ColorCurrent", 0},
        {"ColorNotCompleted", 0xFF00FF},
        {"ShowParentInTaskList", 0},
        {"PreferredJournalSize", 5000.0},
        {"VideoFilesToShow",
         QStringLiteral("Video Files (*.avi;*.mov;*.mpg;*.mpeg;*.wmv)|*.avi;*.mov;*.mpg;*.mpeg;*.wmv")},
        {"CalendarTimeUnits", 2},
        {"DateFormat", 7},
        {"UseLargeIconsInTree", 0},
        {"CalendarTimeStart", 480},
        {"CalendarTimeEnd", 0},
        {"Calendar24Hour", -1},
        {"CalendarShowBusyBar", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        const QVariant stored = Stored(QLatin1String(c.field));
        // Numbers and texts are compared by their printed form, which ignores whether the column
        // gives an int or a wider type. Only doubles are compared as numbers, since their printed
        // form may differ for the same value.
        if (c.stored.typeId() == QMetaType::Double)
            EXPECT_DOUBLE_EQ(stored.toDouble(), c.stored.toDouble());
        else
            EXPECT_EQ(stored.toString(), c.stored.toString());
    }
    // The list above is a selection; this loop asks of every field that the creation gave it some
    // value.
    for (const auto& f : Prefs::Fields()) {
        SCOPED_TRACE(f.name.toStdString());
        EXPECT_TRUE(Stored(f.name).isValid());
    }

    // The properties are the working values; the password is kept hashed.
    EXPECT_EQ(routine.ColorCurrent, 0);
    EXPECT_EQ(routine.TreePanelWidth, 250);
    // Here row and object differ on purpose: the column got 0, while the object keeps the true it
    // held before the creation.
    EXPECT_TRUE(routine.UseLargeIconsInTree);
    EXPECT_EQ(routine.Password, Stored(QStringLiteral("Password")).toString());
    // The password was given as " open sesame ". That "Open Sesame" matches shows that outer
    // blanks were dropped before hashing and that case does not count. The next check shows that
    // Check itself does not trim what it is asked about.
    EXPECT_TRUE(PasswordHash::Check(QStringLiteral("Open Sesame"), routine.Password));
    EXPECT_FALSE(PasswordHash::Check(QStringLiteral(" open sesame "), routine.Password));

    db::Database d = db::Database::open(path);
    db::Recordset page = d.openRecordset(QStringLiteral("ScratchPad"));
    ASSERT_EQ(page.RecordCount(), 1);
    page.MoveFirst();
    EXPECT_EQ(page.text(QStringLiteral("Title")), cTranslator().GetContents(QStringLiteral("InitialScratchPadTitle")));
    // Both sides of the comparison above come from the same lookup, so a placeholder text would
    // match itself; this rules out "n/a".
    EXPECT_NE(page.text(QStringLiteral("Title")), QLatin1String("n/a"));
    EXPECT_TRUE(page.toBool(QStringLiteral("IsDefault")));
}

TEST_F(PreferencesRowTest, NewRoutineWithoutPasswordStoresNone)
{
    CreateRow();
    // Compared as text, so an empty and a null column would both pass here.
    EXPECT_EQ(Stored(QStringLiteral("Password")).toString(), QString());
    EXPECT_FALSE(PasswordHash::IsSet(routine.Password));
}

TEST_F(PreferencesRowTest, NewRoutineFailureReachesTheCallerWithoutARow)
{
    // The term is longer than its column. Unlike Save, which reports and returns false, the
    // creation lets the DbError through and shows no message, leaving the telling to its caller.
    cGlobalSettings::instance().TaskTerm = QStringLiteral("A task term far too long");
    EXPECT_THROW(CreateRow(), db::DbError);
    EXPECT_EQ(messages.count(), 0);
    db::Database d = db::Database::open(path);
    EXPECT_EQ(d.openRecordset(QStringLiteral("Preferences")).RecordCount(), 0);
}

TEST_F(PreferencesRowTest, SaveThenLoadReturnsEveryField)
{
    // The row must exist first, because Save changes an existing row and does not add one.
    CreateRow();
    cRoutine changed;
    int salt = 0;
    for (const auto& f : Prefs::Fields())
        Prefs::Set(changed, f, ChangedValue(f, ++salt));
    changed.FileName = path;
    ASSERT_TRUE(changed.Save());

    // A third object is filled from the file, so a value that was never written cannot pass by
    // still being in memory.
    cRoutine loaded;
    loaded.FileName = path;
    loaded.Load();
    EXPECT_EQ(messages.count(), 0);
    for (const auto& f : Prefs::Fields()) {
        SCOPED_TRACE(f.name.toStdString());
        EXPECT_EQ(Prefs::Get(loaded, f), Prefs::Get(changed, f));
    }
}

TEST_F(PreferencesRowTest, NullColumnsLoadTheirFallbacks)
{
    CreateRow();
    struct Case { const char* field; QVariant loaded; };
    // The fallbacks of null columns are a set of their own. TreePanelWidth is 250 in a new row but
    // falls back to 115, and DefFontName falls back to Times New Roman although both a new row and
    // a cleared routine have Verdana.
    const Case cases[] = {
        {"CurrencyChar", QStringLiteral("$")},
        {"DecimalChar", QStringLiteral(".")},
        {"DefFontName", QStringLiteral("Times New Roman")},
        {"DefFontSize", 10},
        {"DefFontBold", false},
        {"Password", QString()},
        {"ObjectiveTerm", cTranslator().GetContents(QStringLiteral("Objective"))},
        {"TreePanelWidth", 115},
        {"ColorCurrent", 0x00FF00},
        {"TitleBorderColor", 0},
        {"UseLargeIconsInTree", false},
        {"CalendarShowBusyBar", true},
        {"ReportSDate", ProgramState::current().TodayDate},
    };
    for (const auto& c : cases)
        SetNull(QLatin1String(c.field));

    // Values of an earlier routine must not show through.
    cRoutine loaded;
    int salt = 0;
    for (const auto& f : Prefs::Fields())
        Prefs::Set(loaded, f, ChangedValue(f, ++salt));
    loaded.FileName = path;
    loaded.Load();
    EXPECT_EQ(messages.count(), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(Prefs::Get(loaded, *Prefs::FindField(QLatin1String(c.field))), c.loaded);
    }
    // First was not nulled, so its stored value must load: a fallback replaces single columns, not
    // the whole row.
    EXPECT_EQ(loaded.First, QLatin1String("Ann"));
}

TEST_F(PreferencesRowTest, MissingColumnIsReportedOnceAndTheRestLoads)
{
    CreateRow();
    {
        db::Database d = db::Database::open(path);
        // Two columns go missing but one message is expected.
        d.execute(QStringLiteral("ALTER TABLE Preferences DROP COLUMN ShowCoach"));
        d.execute(QStringLiteral("ALTER TABLE Preferences DROP COLUMN ColorStyle"));
        // Changed away from the created values, 7 and "Goal", so that finding 3 and "Aim" proves
        // they were read from the row.
        d.execute(QStringLiteral("UPDATE Preferences SET DateFormat = 3, GoalTerm = 'Aim'"));
    }
    cRoutine loaded;
    // Set to values other than the resets, true and 2, so the checks at the end can tell a reset
    // from a property that was left alone.
    loaded.ShowCoach = false;
    loaded.ColorStyle = 9;
    loaded.FileName = path;
    loaded.Load();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().prompt.contains(QLatin1String("cRoutine.Load")));
    EXPECT_TRUE(messages.last().prompt.contains(QLatin1String("ShowCoach")));
    EXPECT_EQ(loaded.GoalTerm, QLatin1String("Aim"));
    EXPECT_EQ(loaded.DateFormat, 3);
    EXPECT_TRUE(loaded.ShowCoach);     // the reset value
    EXPECT_EQ(loaded.ColorStyle, 2);
}

TEST_F(PreferencesRowTest, LoadWithoutAFileChangesNothing)
{
    // A name of blanks only and a name with no file behind it. In both cases Load returns silently
    // and does not even reset the properties, so the 5 stays.
    const QString cases[] = {QStringLiteral("   "), tmp.file(QStringLiteral("missing.vtr"))};
    for (const auto& fileName : cases) {
        cRoutine loaded;
        loaded.DateFormat = 5;
        loaded.FileName = fileName;
        loaded.Load();
        EXPECT_EQ(loaded.DateFormat, 5);
    }
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(PreferencesRowTest, EachPartialSaverWritesOnlyItsOwnFields)
{
    // Each case pairs a saver with the tag that marks its fields in Prefs::Fields, so a field is
    // tested with the right saver as soon as it carries the tag.
    struct Case { const char* name; bool (cRoutine::*saver)(); Prefs::Saver fields; const char* label; };
    const Case cases[] = {
        {"sizes", &cRoutine::SavePreferredSizes, Prefs::SavesSizes, "cRoutine - SavePreferredSizes"},
        {"colours", &cRoutine::SaveColorSettings, Prefs::SavesColors, "cRoutine - SaveColorSettings"},
        {"interface", &cRoutine::SaveInterfaceSettings, Prefs::SavesInterface, "cRoutine - SaveInterfaceSettings"},
    };
    CreateRow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Loaded anew for each case, since all three work on the same row and the earlier savers
        // have already changed it.
        cRoutine before;
        before.FileName = path;
        before.Load();
        cRoutine changed;
        int salt = 0;
        // Every field is changed in memory, not just the saver's own, so a saver that writes too
        // much is caught as well as one that writes too little.
        for (const auto& f : Prefs::Fields())
            Prefs::Set(changed, f, ChangedValue(f, ++salt));
        changed.FileName = path;
        ASSERT_TRUE((changed.*c.saver)());
        cRoutine after;
        after.FileName = path;
        after.Load();
        int written = 0;
        for (const auto& f : Prefs::Fields()) {
            SCOPED_TRACE(f.name.toStdString());
            const bool own = f.saver == c.fields;
            written += own;
            EXPECT_EQ(Prefs::Get(after, f), Prefs::Get(own ? changed : before, f));
        }
        // Without this a tag that no field carries would pass, as the loop would then only show
        // that nothing was written.
        EXPECT_GT(written, 1);

        // Without a routine the saver fails and says so, as a file not
        // found, once for the command.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        messages.clear();
        changed.FileName.clear();
        EXPECT_FALSE((changed.*c.saver)());
        // The label only helps to read a failure; the wording of the message is not compared.
        EXPECT_EQ(messages.count(), 1) << c.label;
    }
}

TEST_F(PreferencesRowTest, FailedSaveLeavesTheRowAsItWas)
{
    CreateRow();
    routine.DateFormat = 4;
    // DateFormat alone could be stored; this second value makes the save fail, so the good change
    // must be withheld too and the row keeps 7 and ",".
    routine.SepChar = QStringLiteral("::");  // longer than its column
    EXPECT_FALSE(routine.Save());
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().prompt.contains(QLatin1String("cRoutine - Save")));
    EXPECT_EQ(Stored(QStringLiteral("DateFormat")).toInt(), 7);
    EXPECT_EQ(Stored(QStringLiteral("SepChar")).toString(), QLatin1String(","));
}

TEST_F(PreferencesRowTest, SaveLeavesATableWithoutRowsAlone)
{
    // With no row to change, the savers succeed, say nothing and insert nothing.
    EXPECT_TRUE(routine.Save());
    EXPECT_TRUE(routine.SaveColorSettings());
    EXPECT_EQ(messages.count(), 0);
    db::Database d = db::Database::open(path);
    EXPECT_EQ(d.openRecordset(QStringLiteral("Preferences")).RecordCount(), 0);
}

// A new Preferences object holds each field's reset value in the member's
// type: the literal, or a term's key until the interface texts are read;
// a reset the routine gives later (today's date) leaves the member empty.
TEST(RoutinePreferences, ANewObjectHoldsEveryFieldsResetValue)
{
    const RoutinePreferences fresh;
    for (const Field& f : Prefs::Fields()) {
        SCOPED_TRACE(f.name.toStdString());
        const QVariant value = Prefs::Get(fresh, f);
        switch (f.resetValue.kind) {
        case Prefs::FieldValue::Kind::Literal:
            EXPECT_EQ(value, f.resetValue.literal);
            break;
        case Prefs::FieldValue::Kind::TermKey:
            EXPECT_EQ(value, QVariant(f.resetValue.key));
            break;
        default:
            // Today is the only other kind accepted, so a new kind of reset value fails here until
            // it gets a case of its own.
            EXPECT_EQ(f.resetValue.kind, Prefs::FieldValue::Kind::Today);
            EXPECT_EQ(value, QVariant(0));
            break;
        }
    }
}

TEST_F(PreferencesRowTest, ClearGivesTheResetValues)
{
    CreateRow();
    routine.Clear();
    EXPECT_TRUE(routine.FileName.isEmpty());
    EXPECT_TRUE(routine.First.isEmpty());
    EXPECT_TRUE(routine.Password.isEmpty());
    // Clear goes back to the resets and not to a new routine's values, which the row just created
    // had put in the object: 0 for this colour, 250 and 85 for the two widths.
    EXPECT_EQ(routine.ColorCurrent, 0x00FF00);
    EXPECT_EQ(routine.TreePanelWidth, 115);
    EXPECT_EQ(routine.ListBarWidth, 75);
    EXPECT_EQ(routine.DefFontName, QLatin1String("Verdana"));
    // The text itself is expected, not the key that a fresh Preferences object holds.
    EXPECT_EQ(routine.QuestionTerm, cTranslator().GetContents(QStringLiteral("Question")));
    EXPECT_TRUE(routine.CalendarShowBusyBar);
}

} // namespace
