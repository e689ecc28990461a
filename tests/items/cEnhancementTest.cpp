// The enhancement record on routines made by the program's creation code:
// defaults, the round trip of every column and the Null rule, the write
// rules, a missing row, moves by tree key, copies into the same and another
// routine, Delete's question and the editors reached through their port.

#include "items/EnhancementEditorPort.h"
#include "items/cEnhancement.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "routine/cRoutine.h"
#include "services/cTranslator.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/SuiteRoutineFixture.h"
#include "testsupport/TriggersRun.h"

#include <QFile>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Arguments run year, month, day, so d(2008, 1, 31) is 31 January 2008.
DayNumber d(int y, int m, int day)
{
    return Days::Make(y, m, day);
}

// Two routines made once by the program's own creation code and copied for
// each test, the built strings, and today fixed.
class Enhancements : public SuiteRoutineFixture {
protected:
    Enhancements()
        : SuiteRoutineFixture(d(2008, 1, 31))
    {
    }

    // The second file stands apart from the one the helpers fall back on, so a copy into another
    // routine can be counted without touching the first.
    void SetUp() override
    {
        copyFresh(QStringLiteral("Plans.vtr"));
        other = copyTemplate(QStringLiteral("Other.vtr"));
    }

    // Gives an unsaved record bound to a file, by default the test's main one. The name has to be
    // set after SetDefaults, which empties FileName.
    cEnhancement Fresh(const QString& in = {})
    {
        cEnhancement e;
        e.SetDefaults();
        e.FileName = in.isEmpty() ? file : in;
        return e;
    }
    // Starts from defaults because Load leaves a member alone where its column is Null. A
    // comparison made through this helper therefore sees the default in such a place, not a
    // leftover of the test.
    cEnhancement Loaded(qint32 id, const QString& in = {})
    {
        cEnhancement e = Fresh(in);
        e.Id = id;
        e.Load();
        return e;
    }
    // A stored item of a kind, with a text of its own.
    cEnhancement Stored(qint16 type, const QString& text)
    {
        cEnhancement e = Fresh();
        e.EnhancementType = type;
        e.Enhancement = text;
        e.AddToDatabase();
        // The add puts the new key into Id, and a refused add leaves it at 0. EXPECT is used
        // because the ASSERT macros return without a value and cannot stand in a function that
        // returns a record.
        EXPECT_GT(e.Id, 0);
        return e;
    }

    // The stored row, column by column; empty when there is none.
    QVariantMap Row(qint32 id, const QString& in = {})
    {
        // Reads the table directly and not through cEnhancement::Load, so a mistake made alike in
        // writing and loading cannot cancel itself out.
        db::Database db = db::Database::open(in.isEmpty() ? file : in);
        db::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM Enhancements WHERE Id = ?"), {id});
        QVariantMap row;
        if (!rs.isEOF()) {
            // The names come from the result itself, so a column added to the table joins the
            // before-and-after comparisons without a change here.
            for (const QString& f : rs.fieldNames())
                row.insert(f, rs.value(f));
        }
        return row;
    }
    int Count(const QString& in = {})
    {
        db::Database db = db::Database::open(in.isEmpty() ? file : in);
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Enhancements")).toInt();
    }
    // Takes a snapshot of the whole table. Sorting by Id gives two snapshots the same order, so
    // comparing the vectors compares row with row.
    std::vector<QVariantMap> AllRows(const QString& in = {})
    {
        std::vector<QVariantMap> rows;
        db::Database db = db::Database::open(in.isEmpty() ? file : in);
        db::Recordset ids = db.openRecordset(QStringLiteral("SELECT Id FROM Enhancements ORDER BY Id"));
        std::vector<int> keys;
        for (; !ids.isEOF(); ids.MoveNext())
            keys.push_back(ids.toInt(QStringLiteral("Id")));
        for (int id : keys)
            rows.push_back(Row(id, in));
        return rows;
    }

    QString other;
};

// Every member with a value unlike its default and unlike the other
// members', so a column sent to the wrong member shows.
void FillDistinct(cEnhancement& e)
{
    // Id and FileName are left alone here. Callers can set them before or after this call, and two
    // records of different identity can still be filled alike.
    e.Enhancement = QStringLiteral("I finish what I start");
    e.EnhancementType = ItemTypeCode::Question;
    e.CreateDate = d(2007, 3, 4);
    e.ParentId = 70000;  // wider than 16 bits
    e.ParentType = ItemTypeCode::Appointment;
    e.Schedule = QStringLiteral("01, 15, Last Day");
    e.ScheduleType = 3;
    e.AMReview = false;
    e.PMReview = true;
    e.WeekendReview = false;
    e.Image = QStringLiteral("/pics/summit.png");
    e.Sound = QStringLiteral("/snd/bell.ogg");
    e.Video = QStringLiteral("/vid/talk.mp4");
    e.Link = QStringLiteral("https://example.org/creed");
    e.Status = ItemStatus::NotCompleted;
    e.IsArchived = true;
    e.ArchiveDate = d(2007, 9, 9);
    e.ItemColor = 0x00FF8040;
    e.Answers = QStringLiteral("Every morning");
    // A flag has only two values, so the days alternate from off on Sunday to off on Saturday. Two
    // neighbouring columns that were swapped would then show.
    e.DoSun = false;
    e.DoMon = true;
    e.DoTue = false;
    e.DoWed = true;
    e.DoThu = false;
    e.DoFri = true;
    e.DoSat = false;
    e.PriorityId = 11;
}

// Compares the stored members but neither Id nor FileName, since a copy rightly differs in those.
// EXPECT lets one run list each member that differs. A new column needs a line here and a value in
// FillDistinct, or the round trip does not cover it.
void ExpectSameColumns(const cEnhancement& a, const cEnhancement& b)
{
    EXPECT_EQ(a.Enhancement, b.Enhancement);
    EXPECT_EQ(a.EnhancementType, b.EnhancementType);
    EXPECT_EQ(a.CreateDate, b.CreateDate);
    EXPECT_EQ(a.ParentId, b.ParentId);
    EXPECT_EQ(a.ParentType, b.ParentType);
    EXPECT_EQ(a.Schedule, b.Schedule);
    EXPECT_EQ(a.ScheduleType, b.ScheduleType);
    EXPECT_EQ(a.AMReview, b.AMReview);
    EXPECT_EQ(a.PMReview, b.PMReview);
    EXPECT_EQ(a.WeekendReview, b.WeekendReview);
    EXPECT_EQ(a.Image, b.Image);
    EXPECT_EQ(a.Sound, b.Sound);
    EXPECT_EQ(a.Video, b.Video);
    EXPECT_EQ(a.Link, b.Link);
    EXPECT_EQ(a.Status, b.Status);
    EXPECT_EQ(a.IsArchived, b.IsArchived);
    EXPECT_EQ(a.ArchiveDate, b.ArchiveDate);
    EXPECT_EQ(a.ItemColor, b.ItemColor);
    EXPECT_EQ(a.Answers, b.Answers);
    EXPECT_EQ(a.DoSun, b.DoSun);
    EXPECT_EQ(a.DoMon, b.DoMon);
    EXPECT_EQ(a.DoTue, b.DoTue);
    EXPECT_EQ(a.DoWed, b.DoWed);
    EXPECT_EQ(a.DoThu, b.DoThu);
    EXPECT_EQ(a.DoFri, b.DoFri);
    EXPECT_EQ(a.DoSat, b.DoSat);
    EXPECT_EQ(a.PriorityId, b.PriorityId);
}

TEST_F(Enhancements, DefaultsAreANewCreedMadeToday)
{
    cEnhancement e;
    // Filled beforehand so that SetDefaults has to overwrite real values. On a newly constructed
    // object, values left by the constructor could pass for its work.
    FillDistinct(e);
    e.Id = 42;
    e.FileName = QStringLiteral("/somewhere.vtr");
    // Moves today away from the fixture's 31 January 2008, so the two dates checked below must be
    // read from TodayDate at the moment of the call.
    ProgramState::current().TodayDate = d(2009, 6, 1);
    e.SetDefaults();

    EXPECT_EQ(e.Id, 0);
    // QString compares a null and an empty text as equal, so this asks only for an empty name. The
    // loop at the end is stricter and demands null texts.
    EXPECT_EQ(e.FileName, QString());
    EXPECT_EQ(e.EnhancementType, ItemTypeCode::Creed);
    EXPECT_EQ(e.CreateDate, d(2009, 6, 1));
    EXPECT_EQ(e.ArchiveDate, d(2009, 6, 1));
    EXPECT_TRUE(e.AMReview && e.PMReview && e.WeekendReview);
    EXPECT_TRUE(e.DoSun && e.DoMon && e.DoTue && e.DoWed && e.DoThu && e.DoFri && e.DoSat);
    EXPECT_EQ(e.ScheduleType, 2);
    EXPECT_EQ(e.Status, ItemStatus::Active);
    EXPECT_EQ(e.PriorityId, 5);
    EXPECT_FALSE(e.IsArchived);
    EXPECT_EQ(e.ParentId, 0);
    EXPECT_EQ(e.ParentType, ItemTypeCode::None);
    EXPECT_EQ(e.ItemColor, 0);
    for (const QString* text : {&e.Enhancement, &e.Schedule, &e.Answers, &e.Image, &e.Link, &e.Sound, &e.Video})
        EXPECT_TRUE(text->isNull());
}

TEST_F(Enhancements, AddLoadUpdateRoundTripOfEveryColumn)
{
    // Defaults alone make a row of the defaults; a second add a second row.
    cEnhancement plain = Fresh();
    plain.AddToDatabase();
    // An object that already has a key is still added as a new row. Only Update writes to the row
    // of the present Id.
    plain.AddToDatabase();
    ASSERT_EQ(Count(), 2);
    cEnhancement plainBack = Loaded(plain.Id);
    ExpectSameColumns(plainBack, plain);

    cEnhancement e = Fresh();
    FillDistinct(e);
    e.AddToDatabase();
    ASSERT_GT(e.Id, plain.Id);
    // The load starts from defaults, so PriorityId 11 instead of 5, for example, can only have
    // come from the row.
    cEnhancement back = Loaded(e.Id);
    EXPECT_EQ(back.Id, e.Id);
    ExpectSameColumns(back, e);
    const QVariantMap row = Row(e.Id);
    // Checked as a number in the raw row, because once loaded into a bool, -1 and 1 look the same.
    EXPECT_EQ(row.value(QStringLiteral("IsArchived")).toInt(), -1) << "Yes is stored as -1";
    EXPECT_EQ(row.value(QStringLiteral("AMReview")).toInt(), 0);

    // Update writes every column, CreateDate included.
    cEnhancement changed = Fresh();
    // Only the key is taken over, so members not set below hold defaults. Update must replace the
    // stored values with them; PriorityId, for one, goes from 11 back to 5.
    changed.Id = e.Id;
    changed.CreateDate = d(2001, 2, 3);
    changed.Enhancement = QStringLiteral("Another text");
    changed.EnhancementType = ItemTypeCode::Stimulant;
    changed.ParentType = ItemTypeCode::Routine;
    changed.Update();
    ExpectSameColumns(Loaded(e.Id), changed);
    ExpectSameColumns(Loaded(plain.Id), plain);  // the other rows untouched
    // A beep is the sign of a missing row and a message that of a failure, so both counters stay
    // at zero when the writes succeed.
    EXPECT_EQ(feedback.beeps, 0);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(Enhancements, NullColumnsKeepTheEarlierValues)
{
    qint32 id = 0;
    {
        db::Database db = db::Database::open(file);
        // Inserted directly with just three columns named, which leaves the others Null for Load
        // to meet. The 7 is the code of a stimulant, and the 0 is a flag that is off.
        id = qint32(db.append(QStringLiteral("Enhancements"),
                              {QStringLiteral("Enhancement"), QStringLiteral("EnhancementType"), QStringLiteral("DoMon")},
                              {QStringLiteral("stored"), 7, 0}));
    }
    cEnhancement e = Fresh();
    // Values unlike the defaults show that Null means "leave alone". PriorityId must stay 11,
    // neither falling back to the default 5 nor becoming 0.
    FillDistinct(e);
    e.Id = id;
    e.Load();
    EXPECT_EQ(e.Id, id);
    EXPECT_EQ(e.Enhancement, QStringLiteral("stored"));
    EXPECT_EQ(e.EnhancementType, ItemTypeCode::Stimulant);
    // The flag was on before the load, so a stored 0 has to count as a value and not as Null.
    EXPECT_FALSE(e.DoMon);
    // Null text, number and flag columns: the values held before the load.
    EXPECT_EQ(e.Answers, QStringLiteral("Every morning"));
    EXPECT_EQ(e.Link, QStringLiteral("https://example.org/creed"));
    EXPECT_EQ(e.ParentId, 70000);
    EXPECT_EQ(e.PriorityId, 11);
    EXPECT_EQ(e.CreateDate, d(2007, 3, 4));
    EXPECT_TRUE(e.IsArchived);
    EXPECT_TRUE(e.DoWed);
    EXPECT_FALSE(e.DoSun);
    EXPECT_EQ(feedback.beeps, 0);
}

TEST_F(Enhancements, TextsAreStoredTrimmedAndTheScheduleCutWhileTheObjectKeepsThem)
{
    // 139 letters and three more make 142 characters. The cut at 140 keeps the X and drops YZ, so
    // a limit off by one in either direction would show.
    const QString longSchedule = QString(139, QLatin1Char('s')) + QStringLiteral("XYZ");
    cEnhancement e = Fresh();
    e.Enhancement = QStringLiteral("  I can  ");
    e.Answers = QStringLiteral(" yes ");
    e.Schedule = longSchedule;
    e.Link = QStringLiteral("  kept as given  ");
    e.AddToDatabase();
    ASSERT_GT(e.Id, 0);
    // Trimming and cutting apply only to what is written. The object must keep the text as it was
    // given, spaces included.
    EXPECT_EQ(e.Enhancement, QStringLiteral("  I can  "));
    EXPECT_EQ(e.Answers, QStringLiteral(" yes "));
    EXPECT_EQ(e.Schedule, longSchedule);

    QVariantMap row = Row(e.Id);
    EXPECT_EQ(row.value(QStringLiteral("Enhancement")).toString(), QStringLiteral("I can"));
    EXPECT_EQ(row.value(QStringLiteral("Answers")).toString(), QStringLiteral("yes"));
    EXPECT_EQ(row.value(QStringLiteral("Schedule")).toString(), longSchedule.left(140));
    // The attachment paths are not treated like the texts: Link is stored with its outer spaces.
    EXPECT_EQ(row.value(QStringLiteral("Link")).toString(), QStringLiteral("  kept as given  "));

    e.Enhancement = QStringLiteral("   I will ");
    e.Answers = QStringLiteral("  ");
    e.Schedule = QString(141, QLatin1Char('t'));
    e.Update();
    EXPECT_EQ(e.Schedule.size(), 141);
    row = Row(e.Id);
    EXPECT_EQ(row.value(QStringLiteral("Enhancement")).toString(), QStringLiteral("I will"));
    // Compared as a QVariant, because toString would give an empty text for an invalid value too
    // and so hide the difference.
    EXPECT_EQ(row.value(QStringLiteral("Answers")), QVariant(QString())) << "an empty text, not Null";
    EXPECT_EQ(row.value(QStringLiteral("Schedule")).toString(), QString(140, QLatin1Char('t')));
    EXPECT_EQ(messages.count(), 0);
}

// A path column takes 255 characters. A longer one is not cut, as the schedule is, but makes the
// whole write fail with a message.
TEST_F(Enhancements, AnAttachmentPathTooLongIsRefusedReportedAndChangesNothing)
{
    cEnhancement e = Stored(ItemTypeCode::Creed, QStringLiteral("before"));
    const QVariantMap before = Row(e.Id);
    // This text would fit by itself. It is changed along with the link so that a partial write
    // would show in the comparison of the rows.
    e.Enhancement = QStringLiteral("after");
    e.Link = QString(256, QLatin1Char('l'));
    e.Update();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().icon, MsgIcon::Critical);
    EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("cEnhancement - Update")));
    EXPECT_EQ(Row(e.Id), before);

    // The same object can be saved once its link is short enough. The text "after", kept in memory
    // since the refused write, reaches the row with this call.
    e.Link = QString(255, QLatin1Char('l'));
    e.Update();
    EXPECT_EQ(messages.count(), 1) << "255 characters fit";
    EXPECT_EQ(Row(e.Id).value(QStringLiteral("Enhancement")).toString(), QStringLiteral("after"));

    // A new row refused the same way is not added, under the add's own label.
    cEnhancement added = Fresh();
    added.Image = QString(256, QLatin1Char('i'));
    added.AddToDatabase();
    // Id stays at the 0 set by the defaults, which is how a caller can tell that no row was made.
    EXPECT_EQ(added.Id, 0);
    EXPECT_EQ(Count(), 1);
    ASSERT_EQ(messages.count(), 2);
    // The add reports under a label beginning with cQuestion even though this item is a creed, so
    // the label tells the method and not the kind.
    EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("cQuestion - AddToDatabase")));
}

TEST_F(Enhancements, AMissingRowBeepsAndNothingIsWrittenRemovedOrCopied)
{
    const cEnhancement kept = Stored(ItemTypeCode::Creed, QStringLiteral("kept"));
    // Taken before the second item is stored. That item is removed again below, so the table must
    // end up equal to this snapshot.
    const std::vector<QVariantMap> before = AllRows();

    cEnhancement e = Fresh();
    FillDistinct(e);
    e.Id = 999;
    e.Load();
    EXPECT_EQ(feedback.beeps, 1);
    // A load that finds nothing sets Id to -1, which marks the object as not to be written. The
    // other members keep the values they had before the load.
    EXPECT_EQ(e.Id, -1);
    cEnhancement expected = Fresh();
    FillDistinct(expected);
    ExpectSameColumns(e, expected);
    EXPECT_EQ(e.FileName, file);

    // A row that vanished after its load.
    cEnhancement gone = Stored(ItemTypeCode::Question, QStringLiteral("gone"));
    ASSERT_TRUE(gone.RemoveMe());
    // Set back to zero because the Load of row 999 has already beeped once. From here Update,
    // RemoveMe and CopyTo each add one beep.
    feedback.beeps = 0;
    gone.Enhancement = QStringLiteral("ghost");
    gone.Update();
    EXPECT_EQ(feedback.beeps, 1);
    EXPECT_FALSE(gone.RemoveMe());
    EXPECT_EQ(feedback.beeps, 2);
    // CopyTo reads the stored row by its key instead of using the object's members. With the row
    // gone there is nothing to copy, and the caller's "ghost" text is left as it is.
    const EnhancementCopy copy = gone.CopyTo(0, ItemTypeCode::Routine, file);
    EXPECT_FALSE(copy.Stored);
    EXPECT_EQ(copy.Id, 0);
    EXPECT_EQ(feedback.beeps, 3) << "the copy's Load beeps once";
    EXPECT_EQ(gone.Enhancement, QStringLiteral("ghost"));

    // The object whose load found nothing is never written back.
    e.Update();
    // Unlike an Id above 0, an Id of -1 stops even an add.
    e.AddToDatabase();
    EXPECT_EQ(e.Id, -1);
    EXPECT_EQ(AllRows(), before);
    EXPECT_EQ(messages.count(), 0) << "a missing row is no failure";
}

TEST_F(Enhancements, AFailedLoadIsReportedAndNeverWrittenBack)
{
    const cEnhancement stored = Stored(ItemTypeCode::Creed, QStringLiteral("safe"));
    cEnhancement e = Fresh(tmp.file(QStringLiteral("missing.vtr")));
    // Borrows the key of a real row in the main file, so the Update further down would hit that
    // row if the key were kept after the failed load.
    e.Id = stored.Id;
    e.Load();
    // A failure of the file, told in plain words that name it.
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("missing.vtr"))) << messages.last().prompt.toStdString();
    EXPECT_EQ(e.Id, -1);
    // Now the object names a file that does hold the row it first asked for. Only the -1 in Id
    // keeps Update from writing the object's defaults over "safe".
    e.FileName = file;
    e.Update();
    EXPECT_EQ(Loaded(stored.Id).Enhancement, QStringLiteral("safe"));
}

TEST_F(Enhancements, MoveToFollowsTheNodeKeyOrBeepsAndChangesNothing)
{
    // The two parent members count only where moves is true. For a refused key the test expects
    // the old parent instead.
    struct Case {
        const char* key;
        bool moves;
        qint32 parentId;
        qint16 parentType;
    };
    // The first letter gives the parent's kind and the digits after it the parent's Id. G12
    // becomes goal 12, and z0 is the routine itself with Id 0. Case matters, so g12 is refused
    // where G12 is taken.
    const Case cases[] = {
        {"z0", true, 0, ItemTypeCode::Routine},
        {"G12", true, 12, ItemTypeCode::Goal},
        {"T7", true, 7, ItemTypeCode::Task},
        {"A3", true, 3, ItemTypeCode::Appointment},
        {"q5", false, 0, 0},
        {"Q5", false, 0, 0},
        {"C1", false, 0, 0},
        {"S1", false, 0, 0},
        {"H0", false, 0, 0},
        {"P1", false, 0, 0},
        {"J1", false, 0, 0},
        {"g12", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        cEnhancement q = Stored(ItemTypeCode::Question, QStringLiteral("Why?"));
        // Goal 40 matches none of the keys above, so a changed parent and an unchanged one can be
        // told apart in each case.
        q.ParentId = 40;
        q.ParentType = ItemTypeCode::Goal;
        q.Update();
        // Changed in memory only. An accepted move writes the whole object, so this text reaches
        // the row together with the new parent; a refused move writes nothing, and the row stays
        // as it was.
        q.Answers = QStringLiteral("unsaved until the move");
        const QVariantMap before = Row(q.Id);
        feedback.beeps = 0;

        q.MoveTo(QString::fromLatin1(c.key));
        const QVariantMap after = Row(q.Id);
        if (c.moves) {
            EXPECT_EQ(feedback.beeps, 0);
            EXPECT_EQ(q.ParentId, c.parentId);
            EXPECT_EQ(q.ParentType, c.parentType);
            EXPECT_EQ(after.value(QStringLiteral("ParentId")).toInt(), c.parentId);
            EXPECT_EQ(after.value(QStringLiteral("ParentType")).toInt(), c.parentType);
            EXPECT_EQ(after.value(QStringLiteral("Answers")).toString(), QStringLiteral("unsaved until the move"));
        } else {
            EXPECT_EQ(feedback.beeps, 1);
            EXPECT_EQ(q.ParentId, 40);
            EXPECT_EQ(q.ParentType, ItemTypeCode::Goal);
            EXPECT_EQ(after, before);
        }
    }
    EXPECT_EQ(messages.count(), 0);

    // A hand-made key whose id is no number fails to the caller, storing nothing.
    cEnhancement q = Stored(ItemTypeCode::Question, QStringLiteral("Why not?"));
    const QVariantMap before = Row(q.Id);
    // The letter G is valid, so the failure lies in reading "1x" as a number. ParentType must
    // still be None afterwards, which means the type is not set before the number has been read.
    EXPECT_THROW(q.MoveTo(QStringLiteral("G1x")), AppError);
    EXPECT_EQ(q.ParentType, ItemTypeCode::None);
    EXPECT_EQ(Row(q.Id), before);
}

TEST_F(Enhancements, CopyToStoresTheStoredRowUnderTheNewParent)
{
    cEnhancement source = Fresh();
    FillDistinct(source);
    source.AddToDatabase();
    ASSERT_GT(source.Id, 0);
    // Read back from the file to serve as the pattern for the copies, free of the unsaved changes
    // made next.
    const cEnhancement storedForm = Loaded(source.Id);
    // Unsaved changes of the calling object are not copied.
    source.Enhancement = QStringLiteral("not saved");
    source.PriorityId = 2;
    // Holds the unsaved text and priority too, so the checks below show that CopyTo neither saves
    // nor discards them.
    const cEnhancement callerBefore = source;

    struct Case {
        const char* name;
        QString target;
        qint32 parentId;
        qint16 parentType;
    };
    const Case cases[] = {
        {"same file, under a task", file, 9, ItemTypeCode::Task},
        {"another routine, at its root", other, 0, ItemTypeCode::Routine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int rowsBefore = Count(c.target);
        const EnhancementCopy copy = source.CopyTo(c.parentId, c.parentType, c.target);
        ASSERT_TRUE(copy.Stored);
        EXPECT_EQ(Count(c.target), rowsBefore + 1);
        cEnhancement made = Loaded(copy.Id, c.target);
        EXPECT_EQ(made.ParentId, c.parentId);
        EXPECT_EQ(made.ParentType, c.parentType);
        EXPECT_EQ(made.CreateDate, today.day());
        // Parent Id, parent type and creation date are the only members a copy may change. The
        // archive flag and its date, for example, come along as stored.
        cEnhancement expected = storedForm;
        expected.ParentId = c.parentId;
        expected.ParentType = c.parentType;
        expected.CreateDate = today.day();
        ExpectSameColumns(made, expected);
        ExpectSameColumns(source, callerBefore);
        EXPECT_EQ(source.Id, callerBefore.Id);
        EXPECT_EQ(source.FileName, file);
    }
    // The main file holds the source and the one copy made there. The second copy went to the
    // other routine.
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(feedback.beeps, 0);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(Enhancements, DeleteAsksAndAnswersWhetherTheRowWasRemoved)
{
    TriggersRun triggersRun; // the failure is staged by a trigger
    struct Case {
        const char* name;
        MsgAnswer answer;
        bool refused;  // the file refuses to delete the row
        bool expected;
    };
    // The refusing case has to stay last. Its trigger is not dropped afterwards and would also
    // block the deletion in a case that followed.
    const Case cases[] = {
        {"answered No", MsgAnswer::No, false, false},
        {"answered Yes", MsgAnswer::Yes, false, true},
        {"answered Yes, the file refuses", MsgAnswer::Yes, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, front() below would return the question of an earlier case.
        messages.clear();
        cEnhancement e = Stored(ItemTypeCode::Stimulant, QStringLiteral("Go!"));
        if (c.refused) {
            db::Database db = db::Database::open(file);
            // RAISE(ABORT) undoes the statement and returns an error to its caller. The row
            // therefore stays, and RemoveMe has a failure to report.
            db.execute(QStringLiteral("CREATE TRIGGER KeepEnhancements BEFORE DELETE ON Enhancements "
                                      "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        }
        messages.script({c.answer});
        EXPECT_EQ(e.Delete(), c.expected);

        ASSERT_GE(messages.count(), 1);
        const RecordedMessage& asked = messages.messages.front();
        EXPECT_TRUE(asked.question);
        EXPECT_EQ(asked.icon, MsgIcon::Question);
        EXPECT_EQ(asked.defaultAnswer, MsgAnswer::No);
        EXPECT_EQ(asked.title, QStringLiteral("Delete Item"));
        // The question names the item.
        EXPECT_TRUE(asked.prompt.contains(QStringLiteral("\"Go!\"\n\n"))) << asked.prompt.toStdString();
        EXPECT_FALSE(asked.prompt.contains(QStringLiteral("n/a")));
        EXPECT_EQ(Row(e.Id).isEmpty(), c.expected);
        if (c.refused) {
            // The question comes first and the failure report second. Delete answers false here
            // just as it does after No, so only the message tells the two apart.
            ASSERT_EQ(messages.count(), 2);
            EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("cEnhancement - RemoveMe")));
        } else {
            EXPECT_EQ(messages.count(), 1);
        }
    }
}

TEST_F(Enhancements, ArchiveUnarchiveAndActivateStoreTheItem)
{
    cEnhancement e = Stored(ItemTypeCode::Question, QStringLiteral("Am I ready?"));
    // Stored as completed so that Activate has something to change further down.
    e.Status = ItemStatus::Completed;
    e.Update();

    ProgramState::current().TodayDate = d(2008, 2, 10);
    e.Archive();
    // Each check loads the item again, because the object's own members would look right even if
    // nothing had been written.
    EXPECT_EQ(Loaded(e.Id).ArchiveDate, d(2008, 2, 10));
    EXPECT_TRUE(Loaded(e.Id).IsArchived);
    // Archiving again stamps the day again; unarchiving keeps it.
    ProgramState::current().TodayDate = d(2008, 3, 1);
    e.Archive();
    EXPECT_EQ(Loaded(e.Id).ArchiveDate, d(2008, 3, 1));
    e.Activate();
    EXPECT_EQ(Loaded(e.Id).Status, ItemStatus::Active);
    EXPECT_TRUE(Loaded(e.Id).IsArchived) << "activating leaves the archive flag";
    e.Unarchive();
    EXPECT_FALSE(Loaded(e.Id).IsArchived);
    EXPECT_EQ(Loaded(e.Id).ArchiveDate, d(2008, 3, 1));
}

// The editors as their dialogs answer: each call records what was asked for
// and answers the dialog's was-cancelled flag.
class ScriptedEnhancementEditors : public EnhancementEditorPort {
public:
    bool ShowQuestionEditor(cEnhancement& item, EditorMode mode, bool showAnswers) override
    {
        calls.push_back({true, mode, showAnswers});
        return Answer(item, mode);
    }
    bool ShowEnhancementEditor(cEnhancement& item, EditorMode mode) override
    {
        // The port passes no answers flag to this editor, so false is recorded for it.
        calls.push_back({false, mode, false});
        return Answer(item, mode);
    }
    struct Call {
        bool question;
        EditorMode mode;
        bool showAnswers;
    };
    std::vector<Call> calls;
    bool cancel = false;

private:
    // On OK the dialog stores the item itself.
    bool Answer(cEnhancement& item, EditorMode mode)
    {
        if (!cancel) {
            item.Enhancement = QStringLiteral("edited");
            if (mode == EditorMode::Add)
                item.AddToDatabase();
            else
                item.Update();
        }
        return cancel;
    }
    // Nothing else hands this object to the port. Constructing it is enough for Add and Edit to
    // reach it.
    Override m_installed{*this};
};

TEST_F(Enhancements, AddAndEditOpenTheEditorOfTheKindAndAnswerItsOutcome)
{
    struct Case {
        const char* name;
        qint16 type;
        bool cancel;
        bool isQuestionEditor;
    };
    const Case cases[] = {
        {"question confirmed", ItemTypeCode::Question, false, true},
        {"question cancelled", ItemTypeCode::Question, true, true},
        {"creed confirmed", ItemTypeCode::Creed, false, false},
        {"stimulant cancelled", ItemTypeCode::Stimulant, true, false},
        {"an unknown kind goes to the creed and stimulant editor", 9, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int rows = Count();
        // Made anew for each case, so the list of calls starts empty and indexes 0 and 1 are this
        // case's Add and Edit.
        ScriptedEnhancementEditors editors;
        editors.cancel = c.cancel;
        cEnhancement e = Fresh();
        e.EnhancementType = c.type;
        EXPECT_EQ(e.Add(), !c.cancel);
        EXPECT_EQ(Count(), rows + (c.cancel ? 0 : 1));
        // Stored writes the row without an editor, so it leaves no entry in the calls.
        cEnhancement stored = Stored(c.type, QStringLiteral("before"));
        EXPECT_EQ(stored.Edit(true), !c.cancel);
        EXPECT_EQ(Loaded(stored.Id).Enhancement, c.cancel ? QStringLiteral("before") : QStringLiteral("edited"));

        // ASSERT, because the lines below index the list and would read past its end if a call
        // were absent.
        ASSERT_EQ(editors.calls.size(), 2u);
        EXPECT_EQ(editors.calls[0].question, c.isQuestionEditor);
        EXPECT_EQ(editors.calls[0].mode, EditorMode::Add);
        EXPECT_FALSE(editors.calls[0].showAnswers);
        EXPECT_EQ(editors.calls[1].question, c.isQuestionEditor);
        EXPECT_EQ(editors.calls[1].mode, EditorMode::Edit);
        EXPECT_EQ(editors.calls[1].showAnswers, c.isQuestionEditor) << "only the question editor shows answers";
    }
}

} // namespace
