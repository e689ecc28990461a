// The edition-5 import of objective branches, tasks and appointments: one
// file of every kind of row imported into a fresh routine and compared
// with a reviewed listing, the schedule table and the status map as tables,
// and the failures that end a level or a branch.

#include "Edition5Fixture.h"

#include "import/edition5/Edition5ImportRules.h"
#include "schema/ItemTypes.h"
#include "testsupport/Edition5JetFile.h"

#include <QDate>
#include <QFile>
#include <QTextStream>

using namespace edition5test;

namespace {

// The macro has to expand to a plain string literal, because QStringLiteral adds its prefix at
// compile time. Building the golden path from it keeps the comparison independent of the directory
// the tests are started in.
const QString kSourceDir = QStringLiteral(VANTREL_SOURCE_DIR);

// Dates travel as whole day numbers, both in the edition-5 rows and in the routine's columns, so
// the result can go straight into a row value. Day() turns such a number back into readable text.
int D(int y, int m, int d)
{
    return Days::Make(y, m, d);
}

// Null has to be tested first: toInt() on a null variant gives 0, so a column left Null would
// otherwise be printed as if it held day number 0.
QString Day(const QVariant& v)
{
    return v.isNull() ? QStringLiteral("<null>") : Days::ToDate(v.toInt()).toString(Qt::ISODate);
}

// Values in more take the place of the defaults given here. The Goal text is built from the title
// argument, not from the final Title column, so a row whose Title is overridden with Null or an
// overlong string still carries a normal text.
Values GoalRow(int id, int parent, int status, const char* title, int due, const Values& more = {})
{
    return With({{"Id", id},
                 {"ParentId", parent},
                 {"Status", status},
                 {"Goal", QStringLiteral("%1 text").arg(QString::fromLatin1(title))},
                 {"Title", QString::fromLatin1(title)},
                 {"CreateDate", D(2003, 1, 1)},
                 {"ADate", due},
                 {"GoalSupport", 2},
                 {"TaskSupport", 3},
                 {"Notice", 7},
                 {"Image", QStringLiteral("")},
                 {"Video", QStringLiteral("")},
                 {"Sound", QStringLiteral("")},
                 {"Link", QStringLiteral("")},
                 {"ExpandInGoalTree", -1}},
                more);
}

// The pair of parent and parentType places the task: type 2 is a goal, type 3 is another task, and
// 0 with 0 is the top level. Ids are unique only within a table, so the parent id means nothing
// without its type.
Values TaskRow(int id, int parent, int parentType, const char* text, int due, const Values& more = {})
{
    return With({{"Id", id},
                 {"ParentId", parent},
                 {"ParentType", parentType},
                 {"Status", 1},
                 {"Task", QString::fromLatin1(text)},
                 {"CreateDate", D(2025, 2, 1)},
                 {"ArchiveDate", D(2025, 2, 2)},
                 {"SDate", D(2025, 3, 1)},
                 {"ADate", due}},
                more);
}

// The from and to dates matter as much as the style: with the defaults, equal dates give a single
// appointment, while a longer range gives a repeating one. A test that wants just one event must
// therefore pass the same day twice.
Values AppointmentRow(int id, int parent, int parentType, const char* text, int from, int to, const Values& more = {})
{
    return With({{"Id", id},
                 {"ParentId", parent},
                 {"ParentType", parentType},
                 {"Status", 1},
                 {"Appointment", QString::fromLatin1(text)},
                 {"CreateDate", D(2025, 2, 10)},
                 {"SDate", from},
                 {"ADate", to},
                 {"TimeId", 33},
                 {"Hours", 1},
                 {"Minutes", 30},
                 {"ScheduleStyle", 2},
                 {"DoEvery", 1},
                 {"Schedule", QStringLiteral("")}},
                more);
}

// Tests fill the mirror, or a Jet file, run the import, and then judge it by what listing() reads
// back from the stored routine. Nothing is taken from the importer's own state, so a row counts
// only once it is really in the database.
class Edition5Branches : public Edition5Routine {
protected:
    // The rows the import added, in Id order, one readable line each.
    QStringList listing()
    {
        QStringList lines;
        db::Database d = db::Database::open(routine);
        {
            // Sorting by the new Id makes the listing show the order in which the import stored
            // the rows, so a change of import order fails the comparison even when the rows
            // themselves are the same.
            db::Query q(d, QStringLiteral("SELECT Id, ParentId, Status, IsArchived, Title, Goal, ADatePreset, ADate, "
                                          "CreateDate, ArchiveDate, PriorityId, ItemColor, GoalSupport, EventSupport, "
                                          "Notice, ExpandInGoalTree FROM Goals ORDER BY Id"));
            // The first arg() call fills %1 to %9 and the second fills %10 to %16, since each call
            // replaces the lowest numbers still left. The preset is column 6 and the date column
            // 7, yet the date is passed first because %7 stands at "due".
            while (q.next())
                lines << QStringLiteral("goal %1 under %2: status %3 archived %4 \"%5\" \"%6\" due %7 preset %8 created %9 "
                                        "archive %10 priority %11 colour %12 support %13/%14 notice %15 expand %16")
                             .arg(q.text(0), q.text(1), q.text(2), q.text(3), q.text(4), q.text(5), Day(q.value(7)),
                                  q.text(6), Day(q.value(8)))
                             .arg(Day(q.value(9)), q.text(10), q.text(11), q.text(12), q.text(13), q.text(14), q.text(15));
        }
        {
            db::Query q(d, QStringLiteral("SELECT Id, EventStyle, ParentType, ParentId, Status, Event, SDatePreset, SDate, "
                                          "ADatePreset, ADate, CreateDate, ArchiveDate, STime, Duration, IsRecurrence, "
                                          "RecurrenceString, PriorityId FROM Events ORDER BY Id"));
            // Here the arguments follow the column order and the placeholders are swapped in the
            // text instead: "start %8 preset %7" prints column 7 before column 6. Moving a column
            // in the query means moving its argument too.
            while (q.next())
                lines << QStringLiteral("event %1 style %2 under %3/%4: status %5 \"%6\" start %8 preset %7 due %10 preset %9 "
                                        "created %11 archive %12 slot %13 minutes %14 recurring %15 \"%16\" priority %17")
                             .arg(q.text(0), q.text(1), q.text(2), q.text(3), q.text(4), q.text(5), q.text(6),
                                  Day(q.value(7)), q.text(8))
                             .arg(Day(q.value(9)), Day(q.value(10)), Day(q.value(11)), q.text(12), q.text(13), q.text(14),
                                  q.text(15), q.text(16));
        }
        {
            db::Query q(d, QStringLiteral("SELECT EventId, RecStyle, RecSubStyle, Every, DoSun, DoMon, DoTue, DoWed, DoThu, "
                                          "DoFri, DoSat, MonthDOM, SDatePreset, SDate, ADateStyle, ADatePreset, ADate, "
                                          "STime, Duration, NumOccurrences, CreateDate FROM Recurrences ORDER BY Id"));
            // As with events, each preset column comes before its date in the query but is printed
            // after it, so %7 and %8 appear reversed in the text.
            while (q.next()) {
                QString days;
                // Columns 4 to 10 are DoSun to DoSat, so c - 4 picks the day's letter. With Monday
                // and Wednesday set, c = 5 gives M and c = 7 gives W, which makes "-M-W---". The
                // dashes keep Tuesday and Thursday, or Saturday and Sunday, apart.
                for (int c = 4; c <= 10; ++c)
                    days += q.toBool(c) ? QStringLiteral("SMTWTFS").at(c - 4) : QLatin1Char('-');
                lines << QStringLiteral("recurrence of %1: style %2/%3 every %4 on %5 dom \"%6\" start %8 preset %7 "
                                        "end style %9 preset %10 end %11 slot %12 minutes %13 count %14 created %15")
                             .arg(q.text(0), q.text(1), q.text(2), q.text(3), days, q.text(11), q.text(12), Day(q.value(13)),
                                  q.text(14))
                             .arg(q.text(15), Day(q.value(16)), q.text(17), q.text(18), q.text(19), Day(q.value(20)));
            }
        }
        {
            // The order by event and date lets the loop gather neighbouring rows into one line.
            // Style and the next-task flag are not part of the order, so a row that differs in
            // either splits its event's dates over several lines.
            db::Query q(d, QStringLiteral("SELECT EventId, OccStyle, ADate, IsNextTaskOccurrence FROM Occurrences ORDER BY EventId, ADate"));
            QString current;
            QStringList dates;
            // Writes the group gathered so far. Before the first row current is still empty and
            // nothing is written, so a routine without occurrences adds no line at all.
            auto flush = [&] {
                if (!current.isEmpty())
                    lines << current + dates.join(QLatin1Char(' '));
                dates.clear();
            };
            while (q.next()) {
                const QString head = QStringLiteral("occurrences of %1 style %2 next-task %3: ").arg(q.text(0), q.text(1), q.text(3));
                // The old group has to be written before current changes, or its dates would
                // appear under the new heading.
                if (head != current) {
                    flush();
                    current = head;
                }
                // Only month and day are printed, so two occurrences exactly a year apart look
                // alike. Rows whose ranges stay within one year keep the listing unambiguous.
                dates << Days::ToDate(q.toInt(2)).toString(QStringLiteral("MM-dd"));
            }
            // The last group has no following row to trigger its output, so it needs this extra
            // call.
            flush();
        }
        {
            db::Query q(d, QStringLiteral("SELECT Id, EnhancementType, ParentType, ParentId, Enhancement FROM Enhancements ORDER BY Id"));
            while (q.next())
                lines << QStringLiteral("enhancement %1 type %2 under %3/%4 \"%5\"").arg(q.text(0), q.text(1), q.text(2), q.text(3), q.text(4));
        }
        // A table name cannot be a bound parameter, so it is put into the SQL text from this fixed
        // list. Challenges is read although fillBranches adds no such row, so anything stored
        // there by mistake shows up as an extra line.
        for (const char* table : {"Resources", "Challenges", "Requirements"}) {
            db::Query q(d, QStringLiteral("SELECT Id, GoalId, Contents FROM %1 ORDER BY Id").arg(QString::fromLatin1(table)));
            while (q.next())
                lines << QStringLiteral("%1 %2 of goal %3 \"%4\"").arg(QString::fromLatin1(table), q.text(0), q.text(1), q.text(2));
        }
        return lines;
    }

    // One edition-5 file with a row of every kind the branches hold, as a
    // mirror or as a Jet file (both take rows by table and column names).
    template <class Rows>
    static void fillBranches(Rows& rows)
    {
        // The first three rows are objectives, with parent 0. Health carries a Null in Reasons
        // next to a filled Notes, so both cases pass through the import in one row.
        rows.add("Goals", GoalRow(1, 0, 1, "Health", D(2026, 1, 1), {{"Reasons", QVariant()}, {"Notes", QStringLiteral("fit")}}));
        rows.add("Goals", GoalRow(2, 0, 1, "Career", D(2026, 1, 1)));
        rows.add("Goals", GoalRow(3, 0, 3, "Abandoned", D(2026, 1, 1)));
        // The chain 1, 10, 20, 30 goes four levels deep, while 13 and 31 hang under parents with
        // status 2 and 3. Siblings 10, 11 and 12 have due dates that do not follow their Ids,
        // which lets the listing show the order taken.
        rows.add("Goals", GoalRow(10, 1, 1, "Run", D(2025, 6, 1)));
        rows.add("Goals", GoalRow(11, 1, 3, "Swim", D(2025, 4, 1)));
        rows.add("Goals", GoalRow(12, 1, 2, "Archived", D(2025, 4, 2)));
        rows.add("Goals", GoalRow(13, 12, 1, "Under archived", D(2025, 4, 2)));
        rows.add("Goals", GoalRow(20, 10, 4, "Five k", D(2025, 5, 1)));
        rows.add("Goals", GoalRow(30, 20, 1, "Shoes", D(2027, 4, 15)));
        rows.add("Goals", GoalRow(31, 3, 1, "Under completed objective", D(2025, 4, 15)));
        rows.add("Goals", GoalRow(40, 2, 1, "Promotion", D(2025, 12, 31)));

        rows.add("Resources", {{"Id", 1}, {"GoalId", 40}, {"Contents", QStringLiteral("Mentor")}});
        rows.add("Requirements", {{"Id", 1}, {"GoalId", 10}, {"Contents", QStringLiteral("Shoes")}});

        rows.add("Tasks", TaskRow(100, 10, 2, "Buy watch", D(2025, 3, 20)));
        rows.add("Tasks", TaskRow(101, 100, 3, "Compare prices", D(2025, 3, 15)));
        rows.add("Tasks", TaskRow(102, 10, 2, "Done task", D(2025, 3, 16), {{"Status", 3}}));
        rows.add("Tasks", TaskRow(103, 0, 0, "Tax return", D(2025, 4, 30)));
        // It has the highest Id under goal 10 but the earliest due date, 14 March against 16 and
        // 20 March, so order by Id and order by date give different listings.
        rows.add("Tasks", TaskRow(104, 10, 2, "Earlier task", D(2025, 3, 14)));

        rows.add("AppointmentLog", AppointmentRow(200, 10, 2, "Doctor", D(2025, 3, 18), D(2025, 3, 18)));
        // The default style over a range of ten days, 1 to 10 March, in contrast to the single day
        // of the row before.
        rows.add("AppointmentLog", AppointmentRow(201, 10, 2, "Stretch", D(2025, 3, 1), D(2025, 3, 10),
                                                     {{"TimeId", 29}, {"Hours", 0}, {"Minutes", 45}}));
        rows.add("AppointmentLog", AppointmentRow(202, 10, 2, "Club", D(2025, 3, 1), D(2025, 6, 30),
                                                     {{"ScheduleStyle", 3}, {"DoEvery", 2}, {"Schedule", QStringLiteral("Mon, Wed")}, {"Hours", 2}, {"Minutes", 0}}));
        rows.add("AppointmentLog", AppointmentRow(203, 10, 2, "Review", D(2025, 1, 1), D(2025, 12, 31),
                                                     {{"ScheduleStyle", 4}, {"DoEvery", 1}, {"Schedule", QStringLiteral("01, 15, Last Day")}}));
        // This row alone has its own CreateDate, one day before the default of the other
        // appointments, so the listing shows whether the created date comes from the row itself.
        rows.add("AppointmentLog", AppointmentRow(204, 10, 2, "Other style", D(2025, 3, 10), D(2025, 3, 20),
                                                     {{"ScheduleStyle", 1}, {"CreateDate", D(2025, 2, 9)}}));
        // The same TimeId is used again on a weekly appointment in the next row, so its effect can
        // be seen on a single event as well as on a recurrence.
        rows.add("AppointmentLog", AppointmentRow(205, 10, 2, "No time", D(2025, 3, 25), D(2025, 3, 25), {{"TimeId", 97}}));
        rows.add("AppointmentLog", AppointmentRow(206, 10, 2, "Weekly no time", D(2025, 3, 1), D(2025, 4, 30),
                                                     {{"TimeId", 97}, {"ScheduleStyle", 3}, {"Schedule", QStringLiteral("Fri")}}));
        rows.add("AppointmentLog", AppointmentRow(207, 0, 0, "Top appointment", D(2025, 3, 13), D(2025, 3, 13)));
        rows.add("AppointmentLog", AppointmentRow(208, 100, 3, "Fitting", D(2025, 3, 19), D(2025, 3, 19)));
        rows.add("AppointmentLog", AppointmentRow(209, 10, 2, "Archived appointment", D(2025, 3, 19), D(2025, 3, 19), {{"Status", 2}}));

        // Rows 300 to 302 carry the same type under a goal, a task and an appointment (parent
        // types 2, 3 and 4), and 303 sets no parent. Rows 304 and 305 vary the type instead.
        rows.add("Enhancements", EnhancementRow(300, 6, {{"ParentId", 10}, {"ParentType", 2}, {"Enhancement", QStringLiteral("Why run?")}}));
        rows.add("Enhancements", EnhancementRow(301, 6, {{"ParentId", 100}, {"ParentType", 3}, {"Enhancement", QStringLiteral("Which watch?")}}));
        rows.add("Enhancements", EnhancementRow(302, 6, {{"ParentId", 200}, {"ParentType", 4}, {"Enhancement", QStringLiteral("Never")}}));
        rows.add("Enhancements", EnhancementRow(303, 6, {{"Enhancement", QStringLiteral("Top question")}}));
        rows.add("Enhancements", EnhancementRow(304, 5, {{"Enhancement", QStringLiteral("A creed")}}));
        rows.add("Enhancements", EnhancementRow(305, 7, {{"Enhancement", QStringLiteral("A stimulant")}}));
    }

    // The routine's new rows against the reviewed listing, line by line.
    void expectReviewedListing()
    {
        const QStringList actual = listing();
        const QString goldenPath = kSourceDir + QStringLiteral("/tests/import/edition5/data/edition5-branches.txt");
    QFile golden(goldenPath);
    // With the variable set, the listing is written and nothing is compared, so such a run proves
    // nothing about the import. Each call overwrites the file, so the last caller's rows remain;
    // read the difference before keeping it.
    if (qEnvironmentVariableIsSet("VANTREL_WRITE_GOLDEN")) {
        ASSERT_TRUE(golden.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream(&golden) << actual.join(QLatin1Char('\n')) << '\n';
        return;
    }
    // A failed ASSERT leaves only this helper, not the test that called it, so the checks after
    // the call still run.
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly | QIODevice::Text)) << goldenPath.toStdString();
    // The file ends with a newline, which would give an empty last element; skipping empty parts
    // removes it.
    const QStringList expected = QString::fromUtf8(golden.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Running to the longer length reports missing and surplus lines alike, because value()
    // returns an empty string past the end where operator[] would fail.
    for (qsizetype i = 0; i < std::max(actual.size(), expected.size()); ++i)
        EXPECT_EQ(actual.value(i), expected.value(i)) << "line " << i + 1;
    }
};

TEST_F(Edition5Branches, AWholeFileGivesTheReviewedListing)
{
    fillBranches(*mirror);
    Edition5Options options;
    // These options have to match those of the Jet file test, since both are compared with the
    // same golden file.
    options.Journal = options.ScratchPad = false;
    EXPECT_TRUE(importer(options).Run(ticket));
    EXPECT_EQ(messages.count(), 0);
    expectReviewedListing();

    // Importing twice stores everything twice, under new keys.
    const int goals = count(QStringLiteral("Goals")), events = count(QStringLiteral("Events"));
    const int enhancements = count(QStringLiteral("Enhancements")), occurrences = count(QStringLiteral("Occurrences"));
    EXPECT_TRUE(importer(options).Run(ticket));
    EXPECT_EQ(count(QStringLiteral("Goals")), 2 * goals);
    EXPECT_EQ(count(QStringLiteral("Events")), 2 * events);
    EXPECT_EQ(count(QStringLiteral("Enhancements")), 2 * enhancements);
    EXPECT_EQ(count(QStringLiteral("Occurrences")), 2 * occurrences);
}

// The same rows in a Jet file, Jet 3 and Jet 4, imported as the window's
// Import Now does (the file read into a mirror, then the run): the same
// listing.
TEST_F(Edition5Branches, TheSameFileAsAJetFileGivesTheSameListing)
{
    for (const auto version : {JetWriter::Version::Jet3, JetWriter::Version::Jet4}) {
        SCOPED_TRACE(version == JetWriter::Version::Jet3 ? "Jet 3" : "Jet 4");
        // Without a new routine the Jet 4 round would be added to the Jet 3 rows, and the listing
        // would hold everything twice.
        fresh();
        Edition5JetFile file(version);
        fillBranches(file);
        const QString path = tmp.file(QStringLiteral("Plans%1.rtn").arg(int(version)));
        ASSERT_TRUE(file.write(path));
        Edition5Options options;
        options.Journal = options.ScratchPad = false;
        // This path starts from the file alone, so the fixture's mirror stays unused and the rows
        // have to survive being written and read as Jet data.
        EXPECT_EQ(Edition5ImportRules::ImportNow(path, options, routine), Edition5ImportRules::Outcome::Completed);
        EXPECT_EQ(errorBoxes(), QStringList());
        expectReviewedListing();
    }
}

TEST_F(Edition5Branches, TheScheduleTableAndTheStatusMap)
{
    // The appointment values are laid over a row that runs from 1 to 31 March 2025, so a case that
    // leaves ADate alone is a range of a month. The recurrence text is only a part of the expected
    // line.
    struct Case {
        const char* name;
        Values appointment;
        const char* recurrence;  // the listing's recurrence line, or null for a single appointment
    };
    // Day names are matched with their case: "mon, Wed" sets Wednesday only, without an error. In
    // monthly patterns "Last Day" is stored as "End Of Month" while the numbered days stay as
    // written. A Null style is accepted and repeats daily.
    const Case cases[] = {
        {"weekly on Mon and Wed every 2 weeks",
         {{"ScheduleStyle", 3}, {"DoEvery", 2}, {"Schedule", QStringLiteral("Mon, Wed")}},
         "style 2/3 every 2 on -M-W--- dom \"\""},
        {"\"mon\" in lower case names no day",
         {{"ScheduleStyle", 3}, {"DoEvery", 1}, {"Schedule", QStringLiteral("mon, Wed")}},
         "style 2/3 every 1 on ---W--- dom \"\""},
        {"monthly on the 1st, the 15th and the last day",
         {{"ScheduleStyle", 4}, {"DoEvery", 3}, {"Schedule", QStringLiteral("01, 15, Last Day")}},
         "style 3/4 every 3 on ------- dom \"01, 15, End Of Month\""},
        {"an empty style repeats every day", {{"ScheduleStyle", QVariant()}}, "style 1/1 every 1 on ------- dom \"\""},
        {"a single day", {{"ADate", D(2025, 3, 1)}}, nullptr},
        {"a range of ten days", {{"ADate", D(2025, 3, 10)}}, "style 1/1 every 1 on ------- dom \"\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        mirror->add("AppointmentLog", AppointmentRow(1, 0, 0, "A", D(2025, 3, 1), D(2025, 3, 31), c.appointment));
        // Four zeros ask for the appointments at the top level, matching the row's parent 0 of
        // type 0. The step is called directly, so no goals are needed.
        steps()->Events.ImportEventSupportItems(0, 0, 0, 0);
        const QStringList lines = listing().filter(QStringLiteral("recurrence of"));
        // A single appointment must leave no recurrence row, and its event must also say so, since
        // the flag and the row are stored separately.
        if (!c.recurrence) {
            EXPECT_TRUE(lines.isEmpty());
            EXPECT_EQ(rows(QStringLiteral("SELECT IsRecurrence FROM Events")), QStringList({"0"}));
            continue;
        }
        // This has to be an ASSERT, because lines[0] would be out of range on an empty list. It
        // ends the whole test, so the cases after a failing one are not tried.
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines[0].contains(QString::fromLatin1(c.recurrence))) << lines[0].toStdString();
        EXPECT_TRUE(lines[0].contains(QStringLiteral("end style 3 preset 17"))) << lines[0].toStdString();
        // True is stored as -1. The SQL comparison gives 1 only for a text that is neither empty
        // nor Null, so a missing description fails as well.
        EXPECT_EQ(rows(QStringLiteral("SELECT IsRecurrence, RecurrenceString <> '' FROM Events")), QStringList({"-1|1"}));
    }

    struct Status {
        int edition5;
        const char* stored;  // status and archive flag, or null for not imported
    };
    // Status 5 is stored as 1, status 2 is left out, and the others keep their number. No stored
    // goal gets the archive flag.
    const Status statuses[] = {{1, "1|0"}, {3, "3|0"}, {4, "4|0"}, {5, "1|0"}, {2, nullptr}};
    for (const Status& s : statuses) {
        SCOPED_TRACE(s.edition5);
        fresh();
        mirror->add("Goals", GoalRow(1, 0, 1, "Objective", D(2026, 1, 1)));
        mirror->add("Goals", GoalRow(2, 1, s.edition5, "Goal", D(2026, 1, 1)));
        steps()->Goals.ImportObjectiveBranches();
        // The objective always has status 1 and parent 0; leaving it out means an empty result can
        // only mean that the goal was not imported.
        EXPECT_EQ(rows(QStringLiteral("SELECT Status, IsArchived FROM Goals WHERE ParentId <> 0")),
                  s.stored ? QStringList{QString::fromLatin1(s.stored)} : QStringList{});
    }
}

TEST_F(Edition5Branches, FailuresEndALevelOrABranchAndLoopsEnd)
{
    // A Null title in a child goal ends that level with a box; its
    // siblings after it stay behind, the rest of the run goes on.
    mirror->add("Goals", GoalRow(1, 0, 1, "Objective", 0));
    mirror->add("Goals", GoalRow(2, 1, 1, "First", D(2025, 4, 1)));
    mirror->add("Goals", GoalRow(3, 1, 1, "Broken", D(2025, 4, 2), {{"Title", QVariant()}}));
    mirror->add("Goals", GoalRow(4, 1, 1, "Later", D(2025, 4, 3)));
    mirror->add("Tasks", TaskRow(100, 0, 0, "Top task", D(2025, 4, 1)));
    steps()->Goals.ImportObjectiveBranches();
    EXPECT_EQ(errorBoxes(), QStringList({"frmVantrel5Import - ImportGoalSupportItems"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT Title FROM Goals ORDER BY Id")), QStringList({"Objective", "First"}));
    // The top task arrives although only the goals step was called, so that step also takes the
    // tasks outside the objectives, even after a level has failed.
    EXPECT_EQ(rows(QStringLiteral("SELECT Event FROM Events")), QStringList({"Top task"}));

    // A goal the routine refuses (a title longer than its column) takes
    // nothing below it.
    fresh();
    mirror->add("Goals", GoalRow(1, 0, 1, "Objective", 0));
    // Unlike the Null title above, which ends the level, a refused row loses only its own branch:
    // goal 3 and task 100 are dropped, but the later sibling is still imported.
    mirror->add("Goals", GoalRow(2, 1, 1, "Too long", D(2025, 4, 1), {{"Title", QString(61, QLatin1Char('t'))}}));
    mirror->add("Goals", GoalRow(3, 2, 1, "Orphan", D(2025, 4, 2)));
    mirror->add("Tasks", TaskRow(100, 2, 2, "Orphan task", D(2025, 4, 1)));
    mirror->add("Goals", GoalRow(4, 1, 1, "Sibling", D(2025, 4, 3)));
    steps()->Goals.ImportObjectiveBranches();
    // The parent shown is the new key of the objective, which is 1 because it is the first goal
    // stored in a fresh routine.
    EXPECT_EQ(rows(QStringLiteral("SELECT Title, ParentId FROM Goals ORDER BY Id")), QStringList({"Objective|0", "Sibling|1"}));
    EXPECT_EQ(count(QStringLiteral("Events")), 0);
    EXPECT_EQ(errorBoxes().size(), 1);

    // A damaged file whose goals and tasks lie under themselves (an id
    // given twice) ends each loop after one round.
    fresh();
    mirror->add("Goals", GoalRow(1, 0, 1, "Objective", 0));
    mirror->add("Goals", GoalRow(5, 1, 1, "Goal", D(2025, 4, 1)));
    // Goal 5 lies under 1, and this second row with id 1 lies under 5, so a walk by id would go 1,
    // 5, 1, 5 without end. Tasks 7 and 8 form the same ring below.
    mirror->add("Goals", GoalRow(1, 5, 1, "Objective again", D(2025, 4, 1)));
    mirror->add("Tasks", TaskRow(7, 5, 2, "Task", D(2025, 4, 1)));
    mirror->add("Tasks", TaskRow(8, 7, 3, "Subtask", D(2025, 4, 1)));
    mirror->add("Tasks", TaskRow(7, 8, 3, "Task again", D(2025, 4, 1)));
    steps()->Goals.ImportObjectiveBranches();
    // The repeated row is not stored a second time, so each ring leaves one row per id.
    EXPECT_EQ(rows(QStringLiteral("SELECT Title FROM Goals ORDER BY Id")), QStringList({"Objective", "Goal"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT Event FROM Events ORDER BY Id")), QStringList({"Task", "Subtask"}));
    // The rings are ended silently, without a box. The check also relies on fresh() having cleared
    // the messages of the two parts before.
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(Edition5Branches, ARepeatingAppointmentWhosePatternCannotBeReadStoresNothing)
{
    mirror->add("AppointmentLog", AppointmentRow(1, 0, 0, "Fine", D(2025, 3, 1), D(2025, 3, 1)));
    // DoEvery is Null on a monthly range, so the interval cannot be read. A Null style, by
    // contrast, has a fallback in the schedule table above.
    mirror->add("AppointmentLog", AppointmentRow(2, 0, 0, "No interval", D(2025, 3, 2), D(2025, 3, 30),
                                                 {{"ScheduleStyle", 4}, {"DoEvery", QVariant()}, {"Schedule", QStringLiteral("01")}}));
    mirror->add("AppointmentLog", AppointmentRow(3, 0, 0, "Not reached", D(2025, 4, 1), D(2025, 4, 1)));
    steps()->Events.ImportEventSupportItems(0, 0, 0, 0);
    EXPECT_EQ(errorBoxes(), QStringList({"frmVantrel5Import - ImportEventSupportItems"}));
    // The event must not remain without its recurrence, as it would then look like a single
    // appointment. "Fine" was stored earlier and stays; the failure ends the level, so the third
    // row is never reached.
    EXPECT_EQ(rows(QStringLiteral("SELECT Event, IsRecurrence FROM Events")), QStringList({"Fine|0"}));
    EXPECT_EQ(count(QStringLiteral("Recurrences")), 0);
}

} // namespace
