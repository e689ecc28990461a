// The occurrence record: its 25 columns through AddToDatabase, Load and
// Update, a missing row, Delete, the existence check of a pattern date, the
// editor reached through its port, and the one start-time conversion that
// events, occurrences and recurrences share.

#include "EventTestSupport.h"

#include "items/OccurrenceEditorPort.h"
#include "items/cRecurrence.h"

#include <deque>

using eventtest::d;

namespace {

// Adds nothing to its base; file, today, feedback, messages and the helpers that insert, load and
// count rows come from EventRoutine. The name groups these tests.
class OccurrenceRecord : public eventtest::EventRoutine {};

// Every stored field given a value that is no default, amounts that a
// double would hold differently.
void fillAll(cOccurrence& o, int salt)
{
    o.IsException = true;
    // This flag and ExportedToOutlook follow the parity of salt in opposite ways: salt 1 gives
    // false and true, salt 2 gives true and false. A second fill with the other parity therefore
    // flips both, one in each direction.
    o.IsDeleted = salt % 2 == 0;
    o.IsNextTaskOccurrence = true;
    o.EventId = 40 + salt;
    o.OccStyle = 4;
    o.Contents = QStringLiteral("Swim %1").arg(salt);
    // Here salt is a day of the month, in January to May across the five dates, so it must stay
    // between 1 and 28. The month differs per field, so two date columns swapped in a statement
    // would show up.
    o.CreateDate = d(2007, 1, salt);
    o.OrigADate = d(2007, 2, salt);
    o.ADate = d(2007, 3, salt);
    o.SDate = d(2007, 4, salt);
    o.IsSDate = true;
    o.ArchiveDate = d(2007, 5, salt);
    o.STime = 30 + salt;
    o.Duration = 45 + salt;
    o.Status = 4;
    o.PerformanceTrack = true;
    o.ContributionMade = true;
    o.ContributionQuestion = QStringLiteral("How far? %1").arg(salt);
    // With salt 1 this is 0.1f, which widens to about 0.1000000015 and not to the double 0.1. A
    // detour through decimal text or a double literal would therefore be noticed.
    o.ContributionGoal = 0.1f * float(salt);
    o.ActualContribution = 1.0f / 3.0f + float(salt);
    o.ItemColor = 0x00112233 + salt;
    o.PriorityId = 10 + salt;
    o.ExportedToAct = true;
    o.ExportedToOutlook = salt % 2 == 1;
    o.ExportedToPalm = true;
}

// Compares the stored fields alone. Id, FileName, WasCancelled and OccAlreadyExistsId are left
// out, so a caller that cares about the Id has to check it separately.
void expectSameRow(const cOccurrence& a, const cOccurrence& b)
{
    EXPECT_EQ(a.IsException, b.IsException);
    EXPECT_EQ(a.IsDeleted, b.IsDeleted);
    EXPECT_EQ(a.IsNextTaskOccurrence, b.IsNextTaskOccurrence);
    EXPECT_EQ(a.EventId, b.EventId);
    EXPECT_EQ(a.OccStyle, b.OccStyle);
    EXPECT_EQ(a.Contents, b.Contents);
    EXPECT_EQ(a.CreateDate, b.CreateDate);
    EXPECT_EQ(a.OrigADate, b.OrigADate);
    EXPECT_EQ(a.ADate, b.ADate);
    EXPECT_EQ(a.SDate, b.SDate);
    EXPECT_EQ(a.IsSDate, b.IsSDate);
    EXPECT_EQ(a.ArchiveDate, b.ArchiveDate);
    EXPECT_EQ(a.STime, b.STime);
    EXPECT_EQ(a.Duration, b.Duration);
    EXPECT_EQ(a.Status, b.Status);
    EXPECT_EQ(a.PerformanceTrack, b.PerformanceTrack);
    EXPECT_EQ(a.ContributionMade, b.ContributionMade);
    EXPECT_EQ(a.ContributionQuestion, b.ContributionQuestion);
    EXPECT_EQ(a.ContributionGoal, b.ContributionGoal);  // exactly: single precision both ways
    EXPECT_EQ(a.ActualContribution, b.ActualContribution);
    EXPECT_EQ(a.ItemColor, b.ItemColor);
    EXPECT_EQ(a.PriorityId, b.PriorityId);
    EXPECT_EQ(a.ExportedToAct, b.ExportedToAct);
    EXPECT_EQ(a.ExportedToOutlook, b.ExportedToOutlook);
    EXPECT_EQ(a.ExportedToPalm, b.ExportedToPalm);
}

TEST_F(OccurrenceRecord, EveryColumnRoundTrips)
{
    cOccurrence o;
    o.SetDefaults();
    o.FileName = file;
    fillAll(o, 1);
    o.AddToDatabase();
    // AddToDatabase puts the new row's key into o.Id. The reads below look the row up by that key,
    // so the test stops here if none was given.
    ASSERT_GT(o.Id, 0);
    EXPECT_EQ(Stored("Occurrences", o.Id, "ContributionGoal").toDouble(), double(0.1f)) << "stored as single";
    expectSameRow(LoadedOccurrence(o.Id), o);

    // The second fill changes the numbers, dates and texts that depend on salt and flips two
    // flags, while o keeps its Id. Update must therefore write to the same row, and a column
    // missing from its statement would still hold the value for salt 1.
    fillAll(o, 2);
    o.Update();
    const cOccurrence loaded = LoadedOccurrence(o.Id);
    EXPECT_EQ(loaded.Id, o.Id);
    expectSameRow(loaded, o);
    EXPECT_EQ(feedback.beeps, 0);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(OccurrenceRecord, ANewOccurrenceFromItsDefaults)
{
    cOccurrence o;
    // These values are set before SetDefaults on purpose: the existence check's Id, the cancel
    // flag and the file name must survive it, while the fields that become columns are reset.
    o.OccAlreadyExistsId = 9;
    o.WasCancelled = true;
    o.FileName = file;
    o.SetDefaults();
    EXPECT_EQ(o.OccAlreadyExistsId, 9);
    EXPECT_TRUE(o.WasCancelled);
    EXPECT_EQ(o.FileName, file);
    o.AddToDatabase();
    ASSERT_GT(o.Id, 0);
    // Reads the raw column instead of loading an object, so a default that Load fills in by itself
    // cannot hide a column that was left unwritten.
    const auto stored = [&](const char* column) { return Stored("Occurrences", o.Id, column); };
    for (const char* date : {"ADate", "OrigADate", "CreateDate", "SDate", "ArchiveDate"})
        EXPECT_EQ(stored(date).toInt(), today.day()) << date;
    EXPECT_EQ(stored("Status").toInt(), 1);
    EXPECT_EQ(stored("PriorityId").toInt(), 5);
    EXPECT_EQ(stored("Duration").toInt(), 15);
    EXPECT_EQ(stored("STime").toInt(), 0);
    EXPECT_EQ(stored("OccStyle").toInt(), 3);
    // Two checks, because an invalid variant also converts to an empty string. The first shows
    // that a value came back, the second that it is empty text.
    EXPECT_TRUE(stored("Event").isValid());
    EXPECT_EQ(stored("Event").toString(), QString());
    EXPECT_EQ(stored("IsDeleted").toInt(), 0);
}

TEST_F(OccurrenceRecord, NullColumnsKeepTheObjectsValues)
{
    // The helper takes the event, the pattern date, the actual date and then extra columns. Status
    // is given as 3 because SetDefaults gives 1, so the 3 expected below can come from the row
    // alone.
    const int id = InsertOccurrence(5, d(2008, 1, 2), d(2008, 1, 3), {{"Status", 3}});
    cOccurrence o;
    o.SetDefaults();
    // Neither value is a default and neither column was named in the insert. If Load turned a null
    // into an empty text or a zero, both would be lost.
    o.ContributionQuestion = QStringLiteral("kept");
    o.ActualContribution = 2.5f;
    o.FileName = file;
    o.Id = id;
    o.Load();
    EXPECT_EQ(o.ContributionQuestion, QStringLiteral("kept"));
    EXPECT_EQ(o.ActualContribution, 2.5f);
    EXPECT_EQ(o.PriorityId, 5);
    EXPECT_EQ(o.Status, 3);
    EXPECT_EQ(o.ADate, d(2008, 1, 3));
}

TEST_F(OccurrenceRecord, MissingRowsAndDelete)
{
    const int tombstone = InsertOccurrence(5, d(2008, 1, 2), d(2008, 1, 2), {{"IsDeleted", -1}});
    EXPECT_TRUE(LoadedOccurrence(tombstone).IsDeleted) << "a tombstone is a row like any other";

    // The table holds one row at this point, the tombstone, so neither 0 nor 999 matches anything.
    for (int id : {0, 999}) {
        SCOPED_TRACE(id);
        feedback.beeps = 0;
        cOccurrence o;
        o.SetDefaults();
        o.Contents = QStringLiteral("mine");
        o.FileName = file;
        o.Id = id;
        o.Load();
        // A load that finds no row sets Id to -1, so the object no longer claims a row. Its other
        // fields stay as they were, which the Contents check shows, and the user hears one beep
        // but gets no message.
        EXPECT_EQ(o.Id, -1);
        EXPECT_EQ(o.Contents, QStringLiteral("mine"));
        EXPECT_EQ(feedback.beeps, 1);
    }

    // Loaded while the row still exists, so the object keeps a real Id through both deletes and
    // the Update that follow.
    cOccurrence gone = LoadedOccurrence(tombstone);
    gone.Delete();
    EXPECT_EQ(Count("Occurrences"), 0);
    gone.Delete();  // a missing row is no failure
    // Clears what the loop above counted, so the single beep expected next belongs to Update. An
    // Update without a row beeps and must not insert one in its place, hence the count of 0 after
    // it.
    feedback.beeps = 0;
    gone.Update();
    EXPECT_EQ(feedback.beeps, 1);
    EXPECT_EQ(Count("Occurrences"), 0);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(OccurrenceRecord, WhetherAPatternDateIsStored)
{
    // The lookup goes by event and pattern date (OrigADate), not by the date an occurrence was
    // moved to. The rows below differ in just these points: deleted, moved away, moved in,
    // doubled, and owned by another event.
    const int ev = 7;
    const DayNumber jan10 = d(2008, 1, 10);
    const int deleted = InsertOccurrence(ev, d(2008, 1, 5), d(2008, 1, 5), {{"IsDeleted", -1}});
    const int movedAway = InsertOccurrence(ev, d(2008, 1, 6), d(2008, 1, 20), {{"IsException", -1}});
    InsertOccurrence(ev, d(2008, 1, 7), jan10);  // moved onto the 10th from the 7th
    const int first = InsertOccurrence(ev, d(2008, 1, 12), d(2008, 1, 12));
    // A second row for the same pattern date, inserted later and so with the higher Id. The check
    // must answer with the one in first.
    InsertOccurrence(ev, d(2008, 1, 12), d(2008, 1, 13));
    InsertOccurrence(ev + 1, jan10, jan10);  // another event's

    struct Case {
        const char* name;
        DayNumber asked;
        bool exists;
        int rememberedId;  // with the flag true
    };
    const Case cases[] = {
        {"a deleted occurrence on the date", d(2008, 1, 5), true, deleted},
        {"an exception moved away stands for its pattern date", d(2008, 1, 6), true, movedAway},
        {"the date it was moved to is not stored", d(2008, 1, 20), false, -5},
        {"a row moved onto the date from another is not its", jan10, false, -5},
        {"two rows on one date answer the first by Id", d(2008, 1, 12), true, first},
        {"nothing on the date", d(2008, 1, 11), false, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cOccurrence o;
        o.SetDefaults();
        o.FileName = file;
        o.EventId = ev;
        o.ADate = c.asked;
        // -5 is no row's Id, so an Id that was left alone can be told from one that was set.
        o.OccAlreadyExistsId = -5;
        // The call with false has to come first. After a call with true the Id may already be
        // filled in, and the next line could no longer show that false leaves it untouched.
        EXPECT_EQ(o.OccAlreadyExists(false), c.exists);
        EXPECT_EQ(o.OccAlreadyExistsId, -5) << "the flag false leaves the Id";
        EXPECT_EQ(o.OccAlreadyExists(true), c.exists);
        EXPECT_EQ(o.OccAlreadyExistsId, c.rememberedId);
    }
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(OccurrenceRecord, ACheckThatFailsAnswersFalseUnderItsLabel)
{
    cOccurrence o;
    o.SetDefaults();
    // No file was created under this name, so the query itself fails. The error must not leave
    // OccAlreadyExists: it becomes a message and the answer false, the same answer as for a date
    // without a row.
    o.FileName = tmp.file(QStringLiteral("missing.vtr"));
    o.EventId = 1;
    EXPECT_FALSE(o.OccAlreadyExists(true));
    // A failure of the file, told in plain words that name it.
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("missing.vtr"))) << messages.last().prompt.toStdString();
}

// The occurrence editor as a script, behaving as the dialog does.
class ScriptedOccurrenceEditor : public OccurrenceEditorPort {
public:
    // Cancel and CloseBox take the same path in Show. They are kept apart so that the tests name
    // both ways a user can leave without confirming.
    enum Answer { OK, Cancel, CloseBox };

    void Show(cOccurrence& occ, EditorMode mode) override
    {
        modes.push_back(mode);
        // Cancelled is assumed until OK has stored the record. If AddToDatabase or Update threw,
        // the flag would stay true and the caller would not take the edit as confirmed.
        occ.WasCancelled = true;
        // Takes one answer per call, so a test must queue as many as it opens editors: front on an
        // empty deque is undefined behaviour.
        const Answer answer = answers.front();
        answers.pop_front();
        if (answer == OK) {
            occ.IsException = true;
            if (mode == EditorMode::Add) {
                occ.Status = 1;
                occ.AddToDatabase();
            } else {
                occ.Update();
            }
            occ.WasCancelled = false;
        }
    }

    std::deque<Answer> answers;
    std::vector<EditorMode> modes;

private:
    // Installs this object as the occurrence editor for as long as it lives. Being the last member
    // it is destroyed first, so the port is given back before the queues it uses are gone.
    OccurrenceEditorPort::Override m_installed{*this};
};

TEST_F(OccurrenceRecord, EditAndAddFromRecurrenceAnswerWhetherTheUserConfirmed)
{
    ScriptedOccurrenceEditor editor;
    cOccurrence o;
    o.SetDefaults();
    o.FileName = file;
    o.EventId = 3;
    // One answer for each of the three calls below. The first two leave the table empty, and the
    // third stores the row that the edits then work on.
    editor.answers = {ScriptedOccurrenceEditor::CloseBox, ScriptedOccurrenceEditor::Cancel,
                      ScriptedOccurrenceEditor::OK};
    EXPECT_FALSE(o.AddFromRecurrence());
    EXPECT_FALSE(o.AddFromRecurrence());
    EXPECT_EQ(Count("Occurrences"), 0);
    EXPECT_TRUE(o.AddFromRecurrence());
    ASSERT_GT(o.Id, 0);

    editor.answers = {ScriptedOccurrenceEditor::Cancel, ScriptedOccurrenceEditor::CloseBox,
                      ScriptedOccurrenceEditor::OK};
    // The change is in memory alone at first. The two unconfirmed edits leave the default 15 in
    // the file, and the confirmed one writes the 60.
    o.Duration = 60;
    EXPECT_FALSE(o.Edit());
    EXPECT_FALSE(o.Edit());
    EXPECT_EQ(Stored("Occurrences", o.Id, "Duration").toInt(), 15);
    EXPECT_TRUE(o.Edit());
    EXPECT_EQ(Stored("Occurrences", o.Id, "Duration").toInt(), 60);
    // Six calls were recorded, three adds followed by three edits, so the two ends of the list
    // show both modes.
    EXPECT_EQ(editor.modes.front(), EditorMode::Add);
    EXPECT_EQ(editor.modes.back(), EditorMode::Edit);
}

TEST(TimeSlots, OneConversionForEventsOccurrencesAndRecurrences)
{
    struct ToSlot {
        short minutes;
        int slot;
    };
    // The slot is the whole quarter hours plus one: 360 / 15 + 1 = 25, and 1439 / 15 gives 95, so
    // slot 96. Minutes before midnight are held at slot 1; -30 would otherwise come out as -1.
    const ToSlot toSlot[] = {{-30, 1}, {0, 1}, {14, 1}, {15, 2}, {360, 25}, {1425, 96}, {1439, 96}};
    struct ToMinutes {
        int slot;
        short minutes;
    };
    // The way back is (slot - 1) * 15 and has no limits of its own: slot 0 gives -15 and slot 97
    // gives 1440, one past the last minute of the day.
    const ToMinutes toMinutes[] = {{0, -15}, {1, 0}, {25, 360}, {97, 1440}};

    cEvent event;
    cOccurrence occurrence;
    cRecurrence recurrence;
    // The parameter is auto, so one body serves three classes that share no base here. They need
    // STime, SetStartTimeMinutes and StartTimeMinutes under the same names.
    const auto check = [&](const char* name, auto& item) {
        SCOPED_TRACE(name);
        for (const ToSlot& c : toSlot) {
            SCOPED_TRACE(c.minutes);
            item.SetStartTimeMinutes(c.minutes);
            EXPECT_EQ(item.STime, c.slot);
        }
        for (const ToMinutes& c : toMinutes) {
            SCOPED_TRACE(c.slot);
            item.STime = c.slot;
            EXPECT_EQ(item.StartTimeMinutes(), c.minutes);
        }
        // Past slot 2185 the minutes leave 16 bits.
        item.STime = 2185;
        // (2185 - 1) * 15 = 32760 still fits below 32767. One slot more makes 32775, which must be
        // raised as an error and not wrap round to a negative time.
        EXPECT_EQ(item.StartTimeMinutes(), 32760);
        item.STime = 2186;
        try {
            item.StartTimeMinutes();
            ADD_FAILURE() << "no overflow";
        } catch (const AppError& e) {
            EXPECT_EQ(e.number(), 6);
        }
    };
    check("cEvent", event);
    check("cOccurrence", occurrence);
    check("cRecurrence", recurrence);
}

} // namespace

namespace {

class PartlyRead : public eventtest::EventRoutine {};

TEST_F(PartlyRead, ALoadThatFailsLeavesNoRowToWriteBackOver)
{
    // A stored value its member cannot hold, as a file written elsewhere may
    // carry: the load is reported, and a later Update must not overwrite
    // the row with what was not read.
    const int ev = InsertEvent({{"EventStyle", 3}, {"Event", "Read me"}, {"Notes", "kept"}});
    const int occ = InsertOccurrence(ev, d(2008, 1, 5), d(2008, 1, 5), {{"Event", "Read me too"}});
    {
        // The block closes this connection before the loads below open the file themselves.
        db::Database db = db::Database::open(file);
        // Without this SQLite would refuse the two updates wherever the schema checks the column's
        // range. The setting belongs to this connection, so it does not carry over to later ones.
        db.execute(QStringLiteral("PRAGMA ignore_check_constraints = 1"));
        db.execute(QStringLiteral("UPDATE Events SET ParentType = 70000"));
        db.execute(QStringLiteral("UPDATE Occurrences SET OccStyle = 70000"));
    }
    cEvent e = LoadedEvent(ev);
    // The failed load drops the Id, so the Update that follows has no row to write to. With the Id
    // kept, it would replace the stored notes with whatever the half-filled object holds.
    EXPECT_EQ(e.Id, -1);
    e.Update();
    cOccurrence o = LoadedOccurrence(occ);
    EXPECT_EQ(o.Id, -1);
    o.Update();
    // Two messages, one per failed load and in the order of the loads. The two Updates add none.
    ASSERT_EQ(messages.count(), 2);
    EXPECT_TRUE(messages.messages[0].prompt.contains(QStringLiteral("cEvent - Load")));
    EXPECT_TRUE(messages.messages[1].prompt.contains(QStringLiteral("cOccurrence - Load")));
    EXPECT_EQ(Stored("Events", ev, "Notes").toString(), QStringLiteral("kept"));
    EXPECT_EQ(Stored("Occurrences", occ, "Event").toString(), QStringLiteral("Read me too"));
}

} // namespace
