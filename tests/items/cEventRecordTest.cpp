// The task and appointment record: its defaults, the Null rules of Load,
// what Update and AddToDatabase write and leave alone, a missing or vanished
// row, a value the column refuses, the date presets and the editor reached
// through its port.

#include "EventTestSupport.h"

#include "items/EventEditorPort.h"

#include <deque>
#include <functional>

using eventtest::d;

namespace {

// Google Test builds a fresh fixture for each TEST_F, and the base class supplies what the tests
// below share: file, today, feedback, messages and the helpers InsertEvent, LoadedEvent, Stored
// and Count. The tests that count rows expect the Events table to be empty when they start.
class EventRecord : public eventtest::EventRoutine {
protected:
    // A row with a value in every column, none of them a default.
    QHash<QString, QVariant> FullRow()
    {
        // The keys are column names, not member names: the column Event ends up in the member
        // Contents. Flags are stored as numbers, -1 for true and 0 for false. A key that is taken
        // out of the hash leaves its column Null in the inserted row.
        return {
            {"EventStyle", 4},         {"ParentId", 12},           {"ParentType", 2},
            {"Event", "Call the bank"}, {"CreateDate", d(2007, 5, 1)}, {"ArchiveDate", d(2007, 6, 2)},
            {"ADate", d(2008, 3, 3)},  {"ADatePreset", 8},         {"SDate", d(2007, 7, 4)},
            {"SDatePreset", 3},        {"STime", 40},              {"Duration", 90},
            {"IsRecurrence", -1},      {"Status", 4},              {"IsArchived", -1},
            {"ImportId", "X7"},        {"PriorityId", 9},          {"RecurrenceString", "Every day"},
            {"ItemColor", 255},        {"ExpandInGoalTree", 0},    {"Notes", " with notes "},
            {"ExportedToAct", -1},     {"ExportedToOutlook", -1},  {"ExportedToPalm", -1},
        };
    }
};

// SetDefaults runs on an object that already carries a file name, an Id and a cancel flag, so the
// test shows which of them it resets and which it leaves.
TEST_F(EventRecord, DefaultsOfANewTask)
{
    struct Case {
        const char* name;
        int primeTimeStart;
        int slot;
    };
    // The start slot is one-based and a quarter of an hour long, so slot = minutes / 15 + 1. 06:00
    // is 360 minutes and gives 24 + 1 = 25, midnight gives 0 + 1 = 1, and 17:00 gives 68 + 1 = 69.
    const Case cases[] = {{"06:00", 360, 25}, {"midnight", 0, 1}, {"17:00", 1020, 69}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The start of prime time is a setting of the shared cRoutine instance, not of the event.
        // It has to be in place before SetDefaults, which derives STime from it.
        cRoutine::instance().CalendarPrimeTimeStart = short(c.primeTimeStart);
        cEvent e;
        EXPECT_FALSE(e.WasCancelled);
        e.WasCancelled = true;
        e.FileName = file;
        e.Id = 7;
        e.SetDefaults();
        EXPECT_TRUE(e.WasCancelled) << "SetDefaults leaves the editor's outcome";
        EXPECT_EQ(e.STime, c.slot);
        EXPECT_TRUE(e.FileName.isEmpty());
        EXPECT_EQ(e.Id, 0);
        EXPECT_EQ(e.EventStyle, 3);
        EXPECT_EQ(e.Status, 1);
        EXPECT_EQ(e.ADatePreset, 17);
        EXPECT_EQ(e.SDatePreset, 0);
        EXPECT_EQ(e.Duration, 15);
        EXPECT_EQ(e.PriorityId, 5);
        EXPECT_EQ(e.ImportId, QStringLiteral("0"));
        EXPECT_TRUE(e.ExpandInGoalTree);
        EXPECT_FALSE(e.IsArchived || e.IsRecurrence || e.ExportedToAct || e.ExportedToOutlook || e.ExportedToPalm);
        for (DayNumber date : {e.CreateDate, e.ADate, e.SDate, e.ArchiveDate})
            EXPECT_EQ(date, today.day());
    }
    // The last case left 1020 in the shared instance. Code that runs later and expects slot 25
    // from SetDefaults needs 360 here.
    cRoutine::instance().CalendarPrimeTimeStart = 360;
}

TEST_F(EventRecord, LoadReadsEveryColumn)
{
    const int id = InsertEvent(FullRow());
    const cEvent e = LoadedEvent(id);
    EXPECT_EQ(e.Id, id);
    EXPECT_EQ(e.EventStyle, 4);
    EXPECT_EQ(e.ParentId, 12);
    EXPECT_EQ(e.ParentType, 2);
    EXPECT_EQ(e.Contents, QStringLiteral("Call the bank"));
    EXPECT_EQ(e.CreateDate, d(2007, 5, 1));
    EXPECT_EQ(e.ArchiveDate, d(2007, 6, 2));
    EXPECT_EQ(e.ADate, d(2008, 3, 3));
    EXPECT_EQ(e.ADatePreset, 8);
    EXPECT_EQ(e.SDate, d(2007, 7, 4));
    EXPECT_EQ(e.SDatePreset, 3);
    EXPECT_EQ(e.STime, 40);
    EXPECT_EQ(e.Duration, 90);
    EXPECT_TRUE(e.IsRecurrence);
    EXPECT_EQ(e.Status, 4);
    EXPECT_TRUE(e.IsArchived);
    EXPECT_EQ(e.ImportId, QStringLiteral("X7"));
    EXPECT_EQ(e.PriorityId, 9);
    EXPECT_EQ(e.RecurrenceString, QStringLiteral("Every day"));
    EXPECT_EQ(e.ItemColor, 255);
    EXPECT_FALSE(e.ExpandInGoalTree);
    EXPECT_EQ(e.Notes, QStringLiteral(" with notes "));
    EXPECT_TRUE(e.ExportedToAct && e.ExportedToOutlook && e.ExportedToPalm);
}

TEST_F(EventRecord, NullRulesOfLoad)
{
    // The object holds the caller's values before the load; a Null either
    // keeps the value or gives the column's own.
    const auto callerValues = [](cEvent& e) {
        // These values differ from what a Null gives in the columns that have a value of their
        // own. ItemColor, for example, is 77 here, 255 in the full row and 0 after a Null, so the
        // result tells which rule was applied.
        e.Contents = QStringLiteral("caller's text");
        e.Status = 3;
        e.ADate = d(2001, 1, 1);
        e.IsArchived = true;
        e.RecurrenceString = QStringLiteral("caller's pattern");
        e.ImportId = QStringLiteral("caller");
        e.ItemColor = 77;
        e.ExpandInGoalTree = false;
        e.Notes = QStringLiteral("caller's notes");
        e.ExportedToAct = e.ExportedToOutlook = e.ExportedToPalm = true;
    };
    struct Case {
        const char* column;
        // Returning a QVariant lets one table hold text, numbers, dates and flags.
        std::function<QVariant(const cEvent&)> member;
        QVariant expected;
    };
    // The first five columns keep the caller's value when they are Null. The other seven overwrite
    // it: ImportId becomes "0", ExpandInGoalTree becomes true, and the rest become zero, empty or
    // false.
    const Case cases[] = {
        {"Event", [](const cEvent& e) { return QVariant(e.Contents); }, "caller's text"},
        {"Status", [](const cEvent& e) { return QVariant(int(e.Status)); }, 3},
        {"ADate", [](const cEvent& e) { return QVariant(e.ADate); }, d(2001, 1, 1)},
        {"IsArchived", [](const cEvent& e) { return QVariant(e.IsArchived); }, true},
        {"RecurrenceString", [](const cEvent& e) { return QVariant(e.RecurrenceString); }, "caller's pattern"},
        {"ImportId", [](const cEvent& e) { return QVariant(e.ImportId); }, "0"},
        {"ItemColor", [](const cEvent& e) { return QVariant(e.ItemColor); }, 0},
        {"ExpandInGoalTree", [](const cEvent& e) { return QVariant(e.ExpandInGoalTree); }, true},
        {"Notes", [](const cEvent& e) { return QVariant(e.Notes); }, ""},
        {"ExportedToAct", [](const cEvent& e) { return QVariant(e.ExportedToAct); }, false},
        {"ExportedToOutlook", [](const cEvent& e) { return QVariant(e.ExportedToOutlook); }, false},
        {"ExportedToPalm", [](const cEvent& e) { return QVariant(e.ExportedToPalm); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        QHash<QString, QVariant> row = FullRow();
        row.remove(QLatin1String(c.column));  // left out: Null
        const int id = InsertEvent(row);
        cEvent e;
        // The order matters: SetDefaults clears FileName and Id and resets the members, so the
        // caller's values, the file and the Id must be set after it.
        e.SetDefaults();
        callerValues(e);
        e.FileName = file;
        e.Id = id;
        e.Load();
        // Both sides are compared as text, so the exact number type inside the QVariant does not
        // matter, and an empty string equals a null one.
        EXPECT_EQ(c.member(e).toString(), c.expected.toString());
        // SetDefaults put 5 here, so a 9 can come only from the row. It shows that one Null column
        // does not stop the load.
        EXPECT_EQ(e.PriorityId, 9) << "the other columns are read";
    }
}

TEST_F(EventRecord, AddThenUpdateWriteTheirColumns)
{
    cEvent e;
    e.SetDefaults();
    e.FileName = file;
    // The blanks and the tab at the ends separate two rules: Event is trimmed on its way to the
    // row, while Notes is stored as it is.
    e.Contents = QStringLiteral("  Water the plants \t");
    e.Notes = QStringLiteral("  keep my blanks  ");
    e.CreateDate = d(2007, 12, 24);  // the object's own day, not today
    e.EventStyle = 4;
    e.ParentId = 3;
    e.ParentType = 2;
    e.AddToDatabase();
    ASSERT_GT(e.Id, 0);
    EXPECT_EQ(e.Contents, QStringLiteral("  Water the plants \t")) << "the object keeps its text";
    EXPECT_EQ(Stored("Events", e.Id, "Event").toString(), QStringLiteral("Water the plants"));
    EXPECT_EQ(Stored("Events", e.Id, "Notes").toString(), QStringLiteral("  keep my blanks  "));
    EXPECT_EQ(Stored("Events", e.Id, "CreateDate").toInt(), d(2007, 12, 24));
    // The object holds "0" from SetDefaults, yet the insert leaves the column out. Load turns the
    // Null back into "0", and the later Update writes that "0" to the row.
    EXPECT_FALSE(Stored("Events", e.Id, "ImportId").isValid()) << "a new row leaves ImportId Null";
    EXPECT_EQ(LoadedEvent(e.Id).ImportId, QStringLiteral("0"));

    // The copy still carries the Id of the first row, but AddToDatabase inserts a new row and
    // replaces the Id in the copy. The object e keeps its own Id for the Update below.
    const int second = [&] {
        cEvent next = e;
        next.AddToDatabase();
        return next.Id;
    }();
    EXPECT_EQ(second, e.Id + 1);

    // The day in the object is changed on purpose: the row must still hold 24 December 2007 after
    // Update.
    e.CreateDate = d(2000, 1, 1);
    e.Status = 3;
    e.Contents = QStringLiteral(" Plants watered ");
    e.Update();
    EXPECT_EQ(Stored("Events", e.Id, "CreateDate").toInt(), d(2007, 12, 24)) << "Update never writes CreateDate";
    EXPECT_EQ(Stored("Events", e.Id, "Status").toInt(), 3);
    EXPECT_EQ(Stored("Events", e.Id, "Event").toString(), QStringLiteral("Plants watered"));
    EXPECT_EQ(Stored("Events", e.Id, "ImportId").toString(), QStringLiteral("0")) << "Update writes ImportId";
    EXPECT_EQ(Stored("Events", e.Id, "Notes").toString(), QStringLiteral("  keep my blanks  "));
    EXPECT_EQ(Stored("Events", second, "Status").toInt(), 1) << "only the event's own row";
}

TEST_F(EventRecord, MissingRowBeepsOnceAndChangesNothingElse)
{
    cEvent e;
    e.SetDefaults();
    e.FileName = file;
    e.Contents = QStringLiteral("mine");
    e.Status = 4;
    // No row was inserted in this test, so this Id matches nothing. Load answers with Id -1 and
    // leaves the text and status that the caller had set.
    e.Id = 4711;
    e.Load();
    EXPECT_EQ(feedback.beeps, 1);
    EXPECT_EQ(e.Id, -1);
    EXPECT_EQ(e.Contents, QStringLiteral("mine"));
    EXPECT_EQ(e.Status, 4);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(EventRecord, UpdateOfAVanishedRowBeepsAndWritesNothing)
{
    const int id = InsertEvent(FullRow());
    cEvent e = LoadedEvent(id);
    {
        // The inner block ends the life of this Database object before Update works on the same
        // file.
        db::Database db = db::Database::open(file);
        db.execute(QStringLiteral("DELETE FROM Events WHERE Id = ?"), {id});
    }
    e.Update();
    EXPECT_EQ(feedback.beeps, 1);
    // Unlike Load on a missing row, which sets Id to -1, Update keeps the Id. It does not insert
    // the lost row again either.
    EXPECT_EQ(e.Id, id);
    EXPECT_EQ(Count("Events"), 0);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(EventRecord, AnImportIdTooLongIsRefusedAndReported)
{
    const int id = InsertEvent(FullRow());
    cEvent e = LoadedEvent(id);
    e.Status = 3;
    // The column takes 15 characters: 16 are refused here and 15 are accepted below. The changed
    // Status shows that the refusal covers the whole row, since the stored value stays 4.
    e.ImportId = QString(16, QLatin1Char('x'));
    e.Update();
    // Update handles the database error itself and reports it in one message, so no exception
    // reaches the caller. ASSERT is needed because the next line reads the last message.
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("cEvent - Update")));
    EXPECT_EQ(Stored("Events", id, "ImportId").toString(), QStringLiteral("X7"));
    EXPECT_EQ(Stored("Events", id, "Status").toInt(), 4) << "the row is unchanged";

    e.ImportId = QString(15, QLatin1Char('x'));
    e.Update();
    EXPECT_EQ(Stored("Events", id, "ImportId").toString(), e.ImportId);
}

TEST_F(EventRecord, AFailedAddStoresNoRowAndPassesTheFailureOn)
{
    cEvent e;
    e.SetDefaults();
    e.FileName = file;
    // 256 characters are too many for this column, so the insert fails. In contrast to Update,
    // AddToDatabase lets the DbError through and shows no message, and Id stays 0.
    e.RecurrenceString = QString(256, QLatin1Char('r'));
    EXPECT_THROW(e.AddToDatabase(), db::DbError);
    EXPECT_EQ(e.Id, 0);
    EXPECT_EQ(Count("Events"), 0);
    EXPECT_EQ(messages.count(), 0) << "the caller reports it";
}

TEST_F(EventRecord, LoadUsingImportIdChangesNothing)
{
    const int id = InsertEvent(FullRow());
    cEvent e = LoadedEvent(id);
    const cEvent before = e;
    e.LoadUsingImportId();
    EXPECT_EQ(e.Contents, before.Contents);
    EXPECT_EQ(e.Id, before.Id);
}

// This test has no fixture and needs no database file: the presets work on the members of the
// event alone.
TEST(EventPresets, StartDatesCountFromTheCreationDate)
{
    // A day far from all the computed results, so a preset that leaves the date alone is easy to
    // tell from one that sets it.
    const DayNumber kept = d(1999, 9, 9);
    struct Case {
        const char* name;
        DayNumber created;
        short preset;
        DayNumber expected;
    };
    const DayNumber jan31 = d(2008, 1, 31);
    // Month and year steps fall back to the last day of a shorter month: 31 January 2008 plus one
    // month is 29 February, and 31 August 2008 plus six months is 28 February 2009. 29 February
    // plus twenty years stays the 29th, because 2028 is a leap year.
    const Case cases[] = {
        {"0 None keeps the date", jan31, 0, kept},
        {"1 Today is today, not the creation day", jan31, 1, d(2008, 3, 15)},
        {"2 Tomorrow", jan31, 2, d(2008, 2, 1)},
        {"3 one week, whatever the start date was", jan31, 3, d(2008, 2, 7)},
        {"4 is unused", jan31, 4, kept},
        {"5 one month after 31 January in a leap year", jan31, 5, d(2008, 2, 29)},
        {"6 end of the creation month", d(2008, 12, 15), 6, d(2008, 12, 31)},
        {"9 six months", d(2008, 8, 31), 9, d(2009, 2, 28)},
        {"10 one year after 29 February", d(2008, 2, 29), 10, d(2009, 2, 28)},
        {"11 end of year", jan31, 11, d(2008, 12, 31)},
        {"16 twenty years", d(2008, 2, 29), 16, d(2028, 2, 29)},
        {"17 custom keeps the date", jan31, 17, kept},
        {"18 is no preset", jan31, 18, kept},
    };
    // Preset 1 is the one case that reads the current day, so the day is pinned. It differs from
    // every creation date in the table.
    PinnedToday today(d(2008, 3, 15));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cEvent e;
        e.SetDefaults();
        e.CreateDate = c.created;
        e.SDate = kept;
        e.ADate = kept;
        e.SDatePreset = c.preset;
        e.SetSDateFromPreset();
        EXPECT_EQ(Days::ToDate(e.SDate), Days::ToDate(c.expected));
        // This check must come before SetADateFromPreset: ADate still holds the kept day, which
        // shows that the start preset does not touch it.
        EXPECT_EQ(e.ADate, kept) << "the due date is its own";
        e.ADatePreset = c.preset;
        e.SetADateFromPreset();
        EXPECT_EQ(Days::ToDate(e.ADate), Days::ToDate(c.expected)) << "one table for both dates";
    }
}

// The task and appointment editor as a script: each showing takes the next
// answer. It behaves as the dialog does: WasCancelled true on opening, and
// on OK the event stored and WasCancelled false.
class ScriptedEventEditor : public EventEditorPort {
public:
    // CloseBox has no branch of its own in Show. The flag set on opening simply stays true, so
    // closing the window counts as a cancel.
    enum Answer { OK, Cancel, CloseBox };

    void Show(cEvent& event, EditorMode mode) override
    {
        modes.push_back(mode);
        event.WasCancelled = true;
        // Each showing uses up one answer, and front() on an empty deque is undefined, so a test
        // must queue at least as many answers as it opens editors.
        const Answer answer = answers.front();
        answers.pop_front();
        if (answer == OK) {
            event.Contents = QStringLiteral("From the editor");
            if (mode == EditorMode::Add)
                event.AddToDatabase();
            else
                event.Update();
            // The flag is cleared after the event is stored. If AddToDatabase throws, WasCancelled
            // is still true.
            event.WasCancelled = false;
        } else if (answer == Cancel) {
            event.WasCancelled = true;
        }
    }

    std::deque<Answer> answers;
    std::vector<EditorMode> modes;

private:
    // Declared last, so it is constructed after answers and modes and destroyed before them.
    EventEditorPort::Override m_installed{*this};
};

TEST_F(EventRecord, AddAndEditAnswerWhetherTheUserConfirmed)
{
    // The editor must exist before the first Add or Edit, which reach it through the port and not
    // through an argument.
    ScriptedEventEditor editor;
    cEvent e;
    e.SetDefaults();
    e.FileName = file;

    editor.answers = {ScriptedEventEditor::Cancel, ScriptedEventEditor::CloseBox, ScriptedEventEditor::OK};
    EXPECT_FALSE(e.Add());
    EXPECT_FALSE(e.Add());
    EXPECT_EQ(Count("Events"), 0) << "nothing stored before OK";
    EXPECT_TRUE(e.WasCancelled);
    // The same object was cancelled twice before. Its flag is still true at this point, and the
    // result follows the outcome of this showing.
    EXPECT_TRUE(e.Add()) << "an earlier cancel does not stick";
    ASSERT_GT(e.Id, 0);
    EXPECT_EQ(Count("Events"), 1);

    cEvent stored = LoadedEvent(e.Id);
    editor.answers = {ScriptedEventEditor::CloseBox, ScriptedEventEditor::Cancel, ScriptedEventEditor::OK};
    EXPECT_FALSE(stored.Edit());
    EXPECT_FALSE(stored.Edit());
    EXPECT_TRUE(stored.WasCancelled);
    // The scripted editor changes Contents and nothing else, so the 3 found in the row was carried
    // there by the Update on OK. The two cancelled showings came before this change.
    stored.Status = 3;
    EXPECT_TRUE(stored.Edit());
    EXPECT_EQ(Stored("Events", e.Id, "Status").toInt(), 3);
    EXPECT_EQ(Count("Events"), 1);
    // Six calls give six entries, so each Add or Edit opens the editor exactly once and passes its
    // own mode, also when the user cancels.
    EXPECT_EQ(editor.modes, (std::vector<EditorMode>{EditorMode::Add, EditorMode::Add, EditorMode::Add,
                                                     EditorMode::Edit, EditorMode::Edit, EditorMode::Edit}));
}

} // namespace
