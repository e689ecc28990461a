// Selecting an item in one call: for every kind a window selects, in the
// open routine and in an import file, Select leaves the selection and its
// cached details as writing the file, its kind, the type and the id one by
// one and then loading did.

#include "EventTestSupport.h"

#include "items/ItemRef.h"
#include "selection/cCurItem.h"
#include "testsupport/RoutineBuilder.h"

#include <string>
#include <vector>

namespace {

using eventtest::d;

// Everything a selection holds: the program state's four fields and what
// Load caches.
std::vector<std::string> stateOf(const cCurItem& item)
{
    // Each value gets its name in front, so a failed comparison of two vectors prints the
    // differing field, such as status=3 against status=1, instead of bare values.
    const auto field = [](const char* name, const QString& value) {
        return std::string(name) + "=" + value.toStdString();
    };
    return {field("file", item.FileName()),
            field("kind", QString::number(item.Filetype())),
            field("type", QString::number(item.CurType())),
            field("id", QString::number(item.Id())),
            field("title", item.Title),
            field("date", QString::number(item.ADate)),
            field("parent", QString::number(item.ParentId)),
            field("status", QString::number(item.Status)),
            field("term", item.Terminology),
            field("link", item.Link),
            field("sound", item.Sound),
            field("video", item.Video),
            field("tracked", QString::number(item.IsPerformanceTrack)),
            field("archived", QString::number(item.IsArchived))};
}

// Both tests here depend on which file counts as the open routine: the tests expect kind 1 for
// that file and kind 2 for another path, and SetUp makes `file` the open one.
class SelectingAnItem : public eventtest::EventRoutine {
protected:
    void SetUp() override
    {
        EventRoutine::SetUp();
        UseOwnTerms();
        // Must be set before an item is selected: with no open routine named, `file` would have
        // nothing to match as the routine.
        cRoutine::instance().FileName = file;
    }

    // cRoutine is a singleton that outlives the fixture, so the name is taken back here and later
    // tests don't find a routine that is no longer theirs.
    void TearDown() override { cRoutine::instance().FileName.clear(); }

    // A selection of another file and cached details that no kind keeps
    // whole, so a field the step forgets shows.
    void Disturb(cCurItem& item)
    {
        item.SetFileName(tmp.file(QStringLiteral("Other.vtr")));
        item.SetFiletype(0);
        // Type 11 is in none of the cases below, so a selection that still shows it has not had
        // its type written.
        item.SetCurType(11);
        item.SetId(999);
        item.Title = QStringLiteral("before");
        item.ADate = d(1999, 1, 1);
        item.ParentId = 77;
        item.Status = 9;
        item.Terminology = QStringLiteral("before");
        item.Link = QStringLiteral("link");
        item.Sound = QStringLiteral("sound");
        item.Video = QStringLiteral("video");
        item.IsPerformanceTrack = true;
        item.IsArchived = true;
    }
};

TEST_F(SelectingAnItem, GivesTheStateTheFieldByFieldSequenceGaveForEveryKindInEitherFile)
{
    // An objective is a goal row without a parent. The rows are added from the top down because
    // each id is needed as the parent of the next: objective, then goal, then task.
    const int objective = RoutineBuilder::AddObjective(file, {.title = QStringLiteral("Far"), .due = d(2008, 6, 1)});
    const int goal = RoutineBuilder::AddGoal(file, {.title = QStringLiteral("Near"), .parentId = objective,
                                                    .status = 3, .due = d(2008, 3, 1), .archived = true});
    const int task = RoutineBuilder::AddTask(file, {.text = QStringLiteral("Call"), .parentId = goal,
                                                    .parentType = ItemTypeCode::Goal, .due = d(2008, 2, 4),
                                                    .recurring = true});
    // Tracking is stored with the recurrence and not with the task, so the task needs this row to
    // load with IsPerformanceTrack true.
    RoutineBuilder::AddRecurrence(file, {.eventId = task, .recStyle = 1, .recSubStyle = 1, .every = 1,
                                         .start = d(2008, 1, 31), .end = d(2008, 12, 31), .tracked = true});
    const int appointment =
        RoutineBuilder::AddAppointment(file, {.text = QStringLiteral("Meet"), .due = d(2008, 2, 5), .status = 4});
    const int creed = RoutineBuilder::AddCreed(file, {.text = QStringLiteral("I can")});
    const int question = RoutineBuilder::AddQuestion(file, {.text = QStringLiteral("Why?"), .archived = true});
    const int stimulant = RoutineBuilder::AddStimulant(file, {.text = QStringLiteral("Go")});
    {
        // These columns are written with plain SQL after the rows exist. The block ends the
        // Database object's life before the file is copied further down.
        db::Database db = db::Database::open(file);
        db.execute(QStringLiteral("UPDATE Goals SET Sound = 'bell.wav', Link = 'http://x' WHERE Id = ?"), {goal});
        db.execute(QStringLiteral("UPDATE Enhancements SET Video = 'v.avi' WHERE Id = ?"), {stimulant});
    }
    const int entry = InsertRow(QStringLiteral("Journal"), {{QStringLiteral("EntryDate"), d(2008, 3, 5)}});

    // The import file holds the same rows under other texts, so a read of
    // the wrong file shows.
    const QString imported = tmp.file(QStringLiteral("Imported.vtr"));
    // A copy keeps the row ids, so one id names the same item in both files and only the texts and
    // values changed below tell them apart. The rest means nothing without the copy, hence ASSERT.
    ASSERT_TRUE(QFile::copy(file, imported));
    {
        db::Database db = db::Database::open(imported);
        // The goal's status goes from 3 to 1 here, and the next statement moves each event one day
        // on: the task "Call" of 4 February becomes "Call (imported)" of 5 February.
        db.execute(QStringLiteral("UPDATE Goals SET Title = Title || ' (imported)', Status = 1"));
        db.execute(QStringLiteral("UPDATE Events SET Event = Event || ' (imported)', ADate = ADate + 1"));
        db.execute(QStringLiteral("UPDATE Enhancements SET Enhancement = Enhancement || ' (imported)'"));
    }

    struct Case {
        const char* name;
        short kind;       // as the window names it
        // Differs from `kind` for the objective alone: a window calls it Objective, but the
        // selection holds it as Goal, since both are rows of Goals.
        short selectedAs; // the type the selection holds
        qint32 id;
        bool routineOnly;
    };
    // Ten cases run on the routine and eight on the import file, which leaves out the journal
    // entry and the root: 18 rounds in all.
    const Case cases[] = {
        {"an objective", ItemTypeCode::Objective, ItemTypeCode::Goal, objective, false},
        {"a goal", ItemTypeCode::Goal, ItemTypeCode::Goal, goal, false},
        {"a task", ItemTypeCode::Task, ItemTypeCode::Task, task, false},
        {"an appointment", ItemTypeCode::Appointment, ItemTypeCode::Appointment, appointment, false},
        {"a creed", ItemTypeCode::Creed, ItemTypeCode::Creed, creed, false},
        {"a question", ItemTypeCode::Question, ItemTypeCode::Question, question, false},
        {"a stimulant", ItemTypeCode::Stimulant, ItemTypeCode::Stimulant, stimulant, false},
        {"a journal entry", ItemTypeCode::JournalEntry, ItemTypeCode::JournalEntry, entry, true},
        {"the routine's root", ItemTypeCode::Routine, ItemTypeCode::Routine, 0, true},
        {"a row that is no item", ItemTypeCode::None, ItemTypeCode::None, 0, false},
    };
    const struct {
        const char* name;
        QString path;
        short kind;
    } files[] = {{"the routine", file, 1}, {"an import file", imported, 2}};

    for (const auto& in : files) {
        for (const Case& c : cases) {
            if (c.routineOnly && in.kind != 1)
                continue;
            SCOPED_TRACE(std::string(c.name) + " in " + in.name);
            // The reference result. The four fields come first and Load last, because Load reads
            // the row that the file, type and id name at that moment.
            cCurItem byFields;
            Disturb(byFields);
            byFields.SetFileName(in.path);
            byFields.SetFiletype(in.kind);
            byFields.SetCurType(c.selectedAs);
            byFields.SetId(c.id);
            byFields.Load();
            const std::vector<std::string> expected = stateOf(byFields);

            // Starts from the same disturbed values as the reference. A detail that Load leaves
            // alone for this kind must then be left alone by Select too, or the two lists differ.
            cCurItem selected;
            Disturb(selected);
            selected.Select({in.path, c.kind, c.id});
            EXPECT_EQ(stateOf(selected), expected);
            // Disturbed again so that the second form of Select can't pass on what the first one
            // left behind.
            Disturb(selected);
            selected.Select({in.path, c.kind, c.id}, in.kind);
            EXPECT_EQ(stateOf(selected), expected) << "with the file's kind given";
        }
    }
    // The loop only compares two ways of loading with each other, so both could read the wrong
    // file and still agree. This checks against fixed values.
    cCurItem item;
    item.Select({imported, ItemTypeCode::Goal, goal});
    EXPECT_EQ(item.Title, QStringLiteral("Near (imported)")) << "the import file's row, not the routine's";
    EXPECT_EQ(item.Terminology, QStringLiteral("Aim"));
}

// The file's kind follows the file, unless the caller names the kind it
// found the item with (a routine closed since keeps its 1).
TEST_F(SelectingAnItem, TheFilesKindFollowsTheFileOrTheCaller)
{
    const int task = RoutineBuilder::AddTask(file, {.text = QStringLiteral("Call")});
    cCurItem item;
    const QString imported = tmp.file(QStringLiteral("Imported.vtr"));
    ASSERT_TRUE(QFile::copy(file, imported));
    item.Select({imported, ItemTypeCode::Task, task});
    EXPECT_EQ(item.Filetype(), 2);
    // The same path as before, now with kind 1 given: the caller's kind wins over the one worked
    // out from the path, and the row is still read from the imported file.
    item.Select({imported, ItemTypeCode::Task, task}, 1);
    EXPECT_EQ(item.Filetype(), 1);
    EXPECT_EQ(item.Title, QStringLiteral("Call"));

    // SelectFile changes the file and its kind only. Type and id are set first to show that they
    // come through both calls unchanged; no row 12 is needed for that.
    item.SetCurType(ItemTypeCode::Task);
    item.SetId(12);
    item.SelectFile(imported);
    EXPECT_EQ(item.Filetype(), 2);
    item.SelectFile(file);
    EXPECT_EQ(item.FileName(), file);
    EXPECT_EQ(item.Filetype(), 1);
    EXPECT_EQ(item.CurType(), ItemTypeCode::Task);
    EXPECT_EQ(item.Id(), 12);
}

} // namespace
