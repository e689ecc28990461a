// What OK does with the pages' values, without a screen: the checks in
// their order, the preferences the values give, the sample report's cells
// and the objectives the report filter lists and stores.

#include "items/EngineFixture.h"

#include "items/cGoal.h"
#include "options/ObjectiveFilter.h"
#include "options/OptionsCommit.h"
#include "options/OptionsPages.h"
#include "options/ReportPreview.h"
#include "platform/db/Database.h"
#include "schema/RoutinePreferences.h"
#include "services/PasswordHash.h"
#include "testsupport/RoutineBuilder.h"

#include <gtest/gtest.h>

namespace {

using namespace enginetest;

// Values every check passes.
OptionsValues Valid()
{
    OptionsValues v;
    // Exactly the twelve fields that the cases below spoil one by one are filled, and nothing else
    // is. Fields such as StartUpWindow stay absent, and the first Apply further down depends on
    // that to see stored values kept, so adding one here would change what that test proves.
    v.Fields = {{QStringLiteral("First"), QStringLiteral("Ann")},         {QStringLiteral("Last"), QStringLiteral("Lee")},
                {QStringLiteral("CurrencyChar"), QStringLiteral("$")},    {QStringLiteral("DecimalChar"), QStringLiteral(".")},
                {QStringLiteral("SepChar"), QStringLiteral(",")},         {QStringLiteral("ObjectiveTerm"), QStringLiteral("Dream")},
                {QStringLiteral("GoalTerm"), QStringLiteral("Aim")},      {QStringLiteral("TaskTerm"), QStringLiteral("Job")},
                {QStringLiteral("AppointmentTerm"), QStringLiteral("Date")}, {QStringLiteral("CreedTerm"), QStringLiteral("Motto")},
                {QStringLiteral("QuestionTerm"), QStringLiteral("Ask")},  {QStringLiteral("StimulantTerm"), QStringLiteral("Spark")}};
    return v;
}

// Writing a field a second time replaces its value: NewTaskEndDateStyle is put as 1 and later as
// 2, and the second Apply gives 2.
void Put(OptionsValues& v, const char* field, const QVariant& value)
{
    v.Fields.insert(QString::fromLatin1(field), value);
}

// Each case spoils a copy of values that pass and compares the whole failure: message key, title
// key, page and control. Cases that spoil two fields settle which failure comes first.
TEST(OptionsCommitCheck, EachCheckFailsAloneOnItsPageAndOnlyTheFirstIsTold)
{
    // The unspoiled values must pass, or a failure below could not be put down to what its case
    // changed.
    EXPECT_FALSE(OptionsCommit::Check(Valid()));
    // Builds the expected keys from their middle part: "First" gives
    // frmReportOptions.VerifyNoFirstMsg and frmReportOptions.VerifyNoFirstTitle. The seven terms
    // share the part "Terminology", so among them only the control's name tells which one failed.
    const auto failure = [](const char* pair, short page, const char* control) {
        const QByteArray msg = QByteArray("frmReportOptions.VerifyNo") + pair + "Msg";
        const QByteArray title = QByteArray("frmReportOptions.VerifyNo") + pair + "Title";
        return std::tuple{msg, title, page, QByteArray(control)};
    };
    // The same for refused signs: "Term" gives frmReportOptions.VerifyTermNotPlainMsg. First and
    // last name share the kind "Name" and differ in the control alone.
    const auto notPlain = [](const char* kind, short page, const char* control) {
        const QByteArray msg = QByteArray("frmReportOptions.Verify") + kind + "NotPlainMsg";
        const QByteArray title = QByteArray("frmReportOptions.Verify") + kind + "NotPlainTitle";
        return std::tuple{msg, title, page, QByteArray(control)};
    };
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing; a
        // case that captured a local variable would not compile.
        void (*spoil)(OptionsValues&);
        std::tuple<QByteArray, QByteArray, short, QByteArray> expected;
    };
    // A field holding only blanks counts as empty, as "   " in First shows. The verification is
    // strict about letter case: "Key" and "KEY" do not match. Blank terms are looked for before
    // signs of markup: with "<i>" in GoalTerm and nothing in TaskTerm, the failure names txtTask
    // although the goal comes earlier. Among blank terms the order is that of the checks, not of
    // the calls here: QuestionTerm is emptied before TaskTerm, yet txtTask is told.
    const Case cases[] = {
        {"first", [](OptionsValues& v) { Put(v, "First", QStringLiteral("   ")); }, failure("First", OptionsPage::Name, "txtFirst")},
        {"last", [](OptionsValues& v) { Put(v, "Last", QString()); }, failure("Last", OptionsPage::Name, "txtLast")},
        {"verify", [](OptionsValues& v) { v.Password = QStringLiteral("Key"), v.Verify = QStringLiteral("KEY"); },
         failure("Verify", OptionsPage::Password, "txtPassword")},
        {"currency", [](OptionsValues& v) { Put(v, "CurrencyChar", QStringLiteral(" ")); }, failure("CurChar", OptionsPage::NumberDate, "txtCurChar")},
        {"decimal", [](OptionsValues& v) { Put(v, "DecimalChar", QString()); }, failure("DecChar", OptionsPage::NumberDate, "txtDecChar")},
        {"separator", [](OptionsValues& v) { Put(v, "SepChar", QString()); }, failure("SepChar", OptionsPage::NumberDate, "txtSepChar")},
        {"objective", [](OptionsValues& v) { Put(v, "ObjectiveTerm", QString()); }, failure("Terminology", OptionsPage::Terminology, "txtObjective")},
        {"goal", [](OptionsValues& v) { Put(v, "GoalTerm", QStringLiteral("  ")); }, failure("Terminology", OptionsPage::Terminology, "txtGoal")},
        {"task", [](OptionsValues& v) { Put(v, "TaskTerm", QString()); }, failure("Terminology", OptionsPage::Terminology, "txtTask")},
        {"appointment", [](OptionsValues& v) { Put(v, "AppointmentTerm", QString()); }, failure("Terminology", OptionsPage::Terminology, "txtAppointment")},
        {"creed", [](OptionsValues& v) { Put(v, "CreedTerm", QString()); }, failure("Terminology", OptionsPage::Terminology, "txtCreed")},
        {"question", [](OptionsValues& v) { Put(v, "QuestionTerm", QString()); }, failure("Terminology", OptionsPage::Terminology, "txtQuestion")},
        {"stimulant", [](OptionsValues& v) { Put(v, "StimulantTerm", QString()); }, failure("Terminology", OptionsPage::Terminology, "txtStimulant")},
        // A name or a term is plain words: the signs of markup are refused.
        {"markup in the first name", [](OptionsValues& v) { Put(v, "First", QStringLiteral("<b>Ann</b>")); }, notPlain("Name", OptionsPage::Name, "txtFirst")},
        {"a sign in the last name", [](OptionsValues& v) { Put(v, "Last", QStringLiteral("Lee >")); }, notPlain("Name", OptionsPage::Name, "txtLast")},
        {"markup in a term", [](OptionsValues& v) { Put(v, "StimulantTerm", QStringLiteral("<img src=x>")); }, notPlain("Term", OptionsPage::Terminology, "txtStimulant")},
        {"a sign in a term", [](OptionsValues& v) { Put(v, "ObjectiveTerm", QStringLiteral("Dream <")); }, notPlain("Term", OptionsPage::Terminology, "txtObjective")},
        // Several failing: the first in the order is told.
        {"a term with markup, a blank one after it", [](OptionsValues& v) { Put(v, "GoalTerm", QStringLiteral("<i>")), Put(v, "TaskTerm", QString()); }, failure("Terminology", OptionsPage::Terminology, "txtTask")},
        {"last and a term", [](OptionsValues& v) { Put(v, "Last", QString()), Put(v, "AppointmentTerm", QString()); }, failure("Last", OptionsPage::Name, "txtLast")},
        {"two terms", [](OptionsValues& v) { Put(v, "QuestionTerm", QString()), Put(v, "TaskTerm", QString()); }, failure("Terminology", OptionsPage::Terminology, "txtTask")},
        {"characters and terms", [](OptionsValues& v) { Put(v, "SepChar", QString()), Put(v, "ObjectiveTerm", QString()); }, failure("SepChar", OptionsPage::NumberDate, "txtSepChar")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh set for each case, so that one case's spoiled field cannot cause the failure of
        // the next.
        OptionsValues v = Valid();
        c.spoil(v);
        const std::optional<OptionsCheckFailure> f = OptionsCommit::Check(v);
        // Must stop the test here, since the next statement dereferences the failure.
        ASSERT_TRUE(f);
        // The order of the parts has to match the tuples that failure and notPlain return. Both
        // sides hold the keys as QByteArray, which compares their characters.
        EXPECT_EQ(std::tuple(QByteArray(f->MessageKey), QByteArray(f->TitleKey), f->Page, QByteArray(f->Control)),
                  c.expected);
    }
    // A password and verification that differ only in blanks agree; a
    // password being removed is not verified.
    OptionsValues blanks = Valid();
    blanks.Password = QStringLiteral(" Key ");
    blanks.Verify = QStringLiteral("Key");
    EXPECT_FALSE(OptionsCommit::Check(blanks));
    OptionsValues removed = Valid();
    // Verify is left empty, so the two boxes differ, and Check must still find nothing wrong once
    // removal is asked for.
    removed.Password = QStringLiteral("a");
    removed.RemovePassword = true;
    EXPECT_FALSE(OptionsCommit::Check(removed));
}

// Apply merges the dialog's values into the stored preferences and returns the result. All three
// calls start from the same stored set, so what one call gives never feeds the next.
TEST(OptionsCommitApply, TextsLoseTheirBlanksListsWithoutAChoiceKeepTheirValueOptionsFallBack)
{
    RoutinePreferences stored;
    stored.Password = PasswordHash::Store(QStringLiteral("old"));
    // These six fields are missing from the values at the first Apply and must come through
    // unchanged. The second Apply gets a different number for each, such as 5 for 2 here, so a
    // kept value cannot pass for a chosen one.
    stored.StartUpWindow = 2;
    stored.StartUpWindowContents = 40000;
    stored.DateFormat = 3;
    stored.CalendarTimeStart = 480;
    stored.CalendarTimeUnits = 3;
    stored.ReportTimeFrame = 7;

    OptionsValues v = Valid();
    Put(v, "First", QStringLiteral("  Bo "));
    Put(v, "GoalTerm", QStringLiteral(" Aim  "));
    Put(v, "SoundFilesToShow", QStringLiteral(" Sound|*.wav "));
    // A character box's field keeps one character.
    Put(v, "CurrencyChar", QStringLiteral(" ££ "));
    Put(v, "NewTaskEndDateStyle", 1);
    Put(v, "GlimmoraSize", 2);
    Put(v, "ExportOptions", 1);
    Put(v, "ReportSDate", 46000);
    Put(v, "ReportEDate", 46010);
    Put(v, "ShowBusyDays", true);
    RoutinePreferences p = OptionsCommit::Apply(v, stored);
    EXPECT_EQ(p.First, QStringLiteral("Bo"));
    EXPECT_EQ(p.GoalTerm, QStringLiteral("Aim"));
    EXPECT_EQ(p.SoundFilesToShow, QStringLiteral("Sound|*.wav"));
    // The blanks go before the cut to one character: cutting " ££ " first would leave only a
    // blank.
    EXPECT_EQ(p.CurrencyChar, QStringLiteral("£"));
    EXPECT_EQ(p.NewTaskEndDateStyle, 1);
    EXPECT_EQ(p.GlimmoraSize, 2);
    EXPECT_EQ(p.ExportOptions, 1);
    EXPECT_EQ(p.ReportSDate, 46000);
    EXPECT_EQ(p.ReportEDate, 46010);
    EXPECT_TRUE(p.ShowBusyDays);
    // Empty password boxes keep the password.
    EXPECT_EQ(p.Password, stored.Password);
    // No selection: the stored codes and times stay.
    EXPECT_EQ(p.StartUpWindow, 2);
    EXPECT_EQ(p.StartUpWindowContents, 40000);
    EXPECT_EQ(p.DateFormat, 3);
    EXPECT_EQ(p.CalendarTimeStart, 480);
    EXPECT_EQ(p.CalendarTimeUnits, 3);
    EXPECT_EQ(p.ReportTimeFrame, 7);

    // Chosen entries: codes as they are (the dialog's table turns a time
    // row into its minutes).
    Put(v, "StartUpWindow", 5);
    Put(v, "StartUpWindowContents", 41000);
    Put(v, "DateFormat", 8);
    // Already minutes, so Apply passes it on as it is. The conversion belongs to the row's map,
    // which OptionsBindingTest checks: list value 25 stands for 360.
    Put(v, "CalendarTimeStart", 360);
    Put(v, "CalendarTimeUnits", 2);
    Put(v, "ReportTimeFrame", 15);
    Put(v, "NewTaskEndDateStyle", 2);
    v.Password = QStringLiteral(" New ");
    v.Verify = QStringLiteral("New");
    // The values put before the first call are still in v; only the fields put since then and the
    // password differ.
    p = OptionsCommit::Apply(v, stored);
    EXPECT_EQ(p.StartUpWindow, 5);
    EXPECT_EQ(p.StartUpWindowContents, 41000);
    EXPECT_EQ(p.DateFormat, 8);
    EXPECT_EQ(p.CalendarTimeStart, 360);
    EXPECT_EQ(p.CalendarTimeUnits, 2);
    EXPECT_EQ(p.ReportTimeFrame, 15);
    EXPECT_EQ(p.NewTaskEndDateStyle, 2);
    // The new password is stored as its hash, letter case not counting.
    EXPECT_NE(p.Password, QStringLiteral("New"));
    EXPECT_TRUE(PasswordHash::Check(QStringLiteral("NEW"), p.Password));
    EXPECT_FALSE(PasswordHash::Check(QStringLiteral("old"), p.Password));

    // The password boxes still hold the new password, so this also shows that removal wins over a
    // new entry.
    v.RemovePassword = true;
    EXPECT_EQ(OptionsCommit::Apply(v, stored).Password, QString());
}

TEST(OptionsPreview, EveryCellOfTheGridChoosesItsArea)
{
    namespace rs = ReportStyles;
    using rs::GridColumns, rs::GridRows, rs::AreaAt, rs::RoundedPoints;
    // Short names keep the table readable as a picture of the grid. Since 0 stands for no area, an
    // area with the code 0 could not be told from an empty cell.
    constexpr qint32 Title = rs::Title, Header = rs::Header, HeaderData = rs::HeaderData, Goal = rs::Goal,
                     Date = rs::Date, DateData = rs::DateData, Misc = rs::Misc, MiscData = rs::MiscData,
                     Memo = rs::Memo, MemoData = rs::MemoData;
    // Rows of the grid, columns 1 to 12; 0 chooses nothing.
    const qint32 expected[GridRows][GridColumns] = {
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {0, Title, Title, Title, Title, Title, Title, Title, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {0, Header, 0, HeaderData, HeaderData, HeaderData, HeaderData, HeaderData, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {0, 0, 0, Goal, Goal, Goal, Goal, Goal, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // the picture under the goal
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {0, Date, 0, DateData, DateData, DateData, DateData, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {0, Misc, 0, MiscData, 0, 0, 0, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {0, Memo, 0, MemoData, MemoData, MemoData, MemoData, MemoData, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    // AreaAt takes the column first and counts from 1, while the table is indexed by row first and
    // from 0: column 4, row 4 is expected[3][3], HeaderData. If GridRows or GridColumns grows, the
    // language fills the added cells with 0, so the table must be extended by hand to test new
    // areas.
    for (int row = 1; row <= GridRows; ++row)
        for (int column = 1; column <= GridColumns; ++column)
            EXPECT_EQ(AreaAt(column, row), expected[row - 1][column - 1]) << column << ", " << row;

    // Halves go to the even neighbour: 10.5 gives 10 and 12.5 gives 12, where rounding halves up
    // would give 11 and 13. Other sizes go to the nearest whole point.
    const std::pair<double, qint16> sizes[] = {{10.5, 10}, {11.5, 12}, {12.5, 12}, {13.5, 14}, {9, 9}, {10.4, 10}};
    for (const auto& [size, points] : sizes)
        EXPECT_EQ(RoundedPoints(size), points) << size;
}

// The helpers write and read the Goals table directly, so the filter's Load and Store are checked
// against the file and not against each other.
class ObjectiveFilterTest : public EngineRoutine {
protected:
    // Adds a top-level goal, with ParentId 0, and returns the number the test then uses as its Id.
    // The title is a QVariant so that a null one can be stored.
    int Objective(const QVariant& title, int priority, bool shown, const char* extra = nullptr)
    {
        RoutineBuilder::Columns columns = {{QStringLiteral("Title"), title},
                                                       {QStringLiteral("ParentId"), 0},
                                                       {QStringLiteral("PriorityId"), priority},
                                                       {QStringLiteral("ShowInReports"), shown}};
        // Names one more column to set to true, as "IsArchived" below; without it the column is
        // left out of the row.
        if (extra)
            columns.push_back({QString::fromLatin1(extra), true});
        return RoutineBuilder::AddRow(file, QStringLiteral("Goals"), columns);
    }
    bool Shown(int id)
    {
        return db::Database::open(file).scalar(QStringLiteral("SELECT ShowInReports FROM Goals WHERE Id = ?"), {id}).toBool();
    }
};

TEST_F(ObjectiveFilterTest, ObjectivesByPriorityThenTitleWithoutUntitledOnesAndOnlyMovedTicksWritten)
{
    // Goals already in the file would turn up in the exact list compared below.
    db::Database::open(file).execute(QStringLiteral("DELETE FROM Goals"));
    EXPECT_TRUE(ObjectiveFilter::Load(file).empty());

    // The rows are added out of order on purpose of the comparison: walk comes first here but
    // third in the list, after Read with priority 1 and Bake, which shares its priority 2 and
    // precedes it by title.
    const int walk = Objective(QStringLiteral("walk"), 2, true);
    const int read = Objective(QStringLiteral("Read"), 1, false, "IsArchived");
    const int bake = Objective(QStringLiteral("Bake"), 2, false);
    Objective(QVariant(), 1, true);
    const int done = Objective(QStringLiteral("Done"), 3, true);
    // Set by a separate statement because Objective can only give an extra column the value true.
    // The goal must still be listed, as must the archived one.
    db::Database::open(file).execute(QStringLiteral("UPDATE Goals SET Status = 2 WHERE Id = ?"), {done});
    RoutineBuilder::AddRow(file, QStringLiteral("Goals"), {{QStringLiteral("Title"), QStringLiteral("Below")},
                                                             {QStringLiteral("ParentId"), walk}});

    // Four of the six rows are expected: the untitled goal and the one below walk are left out.
    const std::vector<ObjectiveTick> loaded = ObjectiveFilter::Load(file);
    EXPECT_EQ(loaded, (std::vector<ObjectiveTick>{{read, QStringLiteral("Read"), false},
                                                  {bake, QStringLiteral("Bake"), false},
                                                  {walk, QStringLiteral("walk"), true},
                                                  {done, QStringLiteral("Done"), true}}));

    // The indexes follow the loaded order: Read is switched on, walk and Done are switched off,
    // and Bake at index 1 keeps its tick.
    std::vector<ObjectiveTick> ticked = loaded;
    ticked[0].Shown = true;
    ticked[2].Shown = false;
    ticked[3].Shown = false;
    // An objective deleted since the list was read is passed over.
    db::Database::open(file).execute(QStringLiteral("DELETE FROM Goals WHERE Id = ?"), {done});
    // The new ticks come first and the list as loaded second; the difference between the two tells
    // which ticks moved.
    ObjectiveFilter::Store(file, ticked, loaded);
    EXPECT_TRUE(Shown(read));
    EXPECT_FALSE(Shown(walk));
    EXPECT_FALSE(Shown(bake));
    // Six rows were added and Done was deleted, which leaves five: Store must not bring the
    // deleted goal back or remove another.
    EXPECT_EQ(db::Database::open(file).scalar(QStringLiteral("SELECT COUNT(*) FROM Goals")).toInt(), 5);
}

} // namespace
