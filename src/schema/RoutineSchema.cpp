/*
 * Declares the tables of a routine, of the exchange files and of two sort lists, each a static
 * built on first call. The per-table functions are gathered by keyedTables, which FindField and
 * DeclareRoutineTable walk; Preferences takes its columns from Prefs::Fields and IdentityField
 * instead. DeclareRoutineTable joins a table's definition with the fields named in UpgradeSteps,
 * the older types from narrowerIn and the current and retired indexes, and RoutineTables runs it
 * for each name in RoutineTableNames. A new keyed table therefore has to be entered both in that
 * name list and in keyedTables.
 */
#include "schema/RoutineSchema.h"

#include "schema/PreferenceFields.h"

using db::FieldType;
using db::TableDef;

namespace RoutineSchema {

namespace {

// Text has no short name here, because the function called Text takes its place and demands a
// width, which the other types do without.
constexpr FieldType YesNo = FieldType::YesNo;
constexpr FieldType Integer = FieldType::Integer;
constexpr FieldType Long = FieldType::Long;
constexpr FieldType Single = FieldType::Single;
constexpr FieldType DateTime = FieldType::DateTime;
constexpr FieldType Memo = FieldType::Memo;

// One column in the lists below. Braces with a name and a type leave size at 0; a width comes in
// through Text. The name is only pointed to, so it must last until keyed has copied it, as a
// string literal does.
struct Field {
    const char* name;
    FieldType type;
    int size = 0;
};

Field Text(const char* name, int size)
{
    return {name, FieldType::Text, size};
}

// Adds the key first and then the columns in the order listed, so the order inside the braces is
// the order of the definition. The key is named apart from the list and must not be repeated in
// it. The routine's own tables and SortList keep the default Id, while the exchange tables pass
// ID.
TableDef keyed(const char* table, std::initializer_list<Field> fields, const char* key = "Id")
{
    TableDef def{QString::fromLatin1(table)};
    def.key(QString::fromLatin1(key));
    for (const auto& f : fields)
        def.field(QString::fromLatin1(f.name), f.type, f.size);
    return def;
}

} // namespace

const RoutineTable& LogInfo()
{
    // The first call builds the table and later calls return the same object, so its address may
    // be kept: keyedTables stores the addresses of this and the other routine tables.
    static const RoutineTable t{keyed("LogInfo", {
        {"LoginDate", Long}, {"Motivation", Single}, {"Focus", Single}, {"Support", Single},
        {"Success", Single}, {"Efficiency", Single},
    }), "cRoutine - NewLogInfoTable"};
    return t;
}

const RoutineTable& Priorities()
{
    // Name has room for a single character.
    static const RoutineTable t{keyed("Priorities", {Text("Name", 1), {"Color", Long}}),
                                "cRoutine - NewPrioritiesTable"};
    return t;
}

const RoutineTable& Times()
{
    static const RoutineTable t{keyed("Times", {Text("Name", 20)}), "cRoutine - NewTimesTable"};
    return t;
}

// A column that older routines may lack needs an entry in UpgradeSteps as well as one here, as
// IsArchived and ShowInCalendar have. ParentId is also listed in narrowerIn, since an older
// routine may hold it as Integer.
const RoutineTable& Goals()
{
    // ParentId is a Long like every other reference to a row: a 16-bit
    // field would refuse children of goals numbered above 32767.
    static const RoutineTable t{keyed("Goals", {
        {"Goal", Memo}, {"CreateDate", Long}, {"ADate", Long}, {"ADatePreset", Integer},
        {"ArchiveDate", Long}, {"GoalSupport", Integer}, {"EventSupport", Integer}, Text("Title", 60),
        {"ParentId", Long}, {"Notice", Integer}, {"Status", Integer}, {"IsArchived", YesNo},
        {"Reasons", Memo}, {"Benefits", Memo}, {"Notes", Memo}, Text("Image", 255), Text("Video", 255),
        Text("Sound", 255), Text("Link", 255), {"ExpandInGoalTree", YesNo}, Text("ImportId", 15),
        {"PriorityId", Long}, {"ItemColor", Long}, {"ShowInReports", YesNo}, {"ShowInCalendar", YesNo},
    }), "cRoutine - NewGoalsTable"};
    return t;
}

// ParentId and ParentType are indexed together, and ADate has an index of its own. SDate,
// SDatePreset and IsArchived are among the upgrade steps, so an older Events table is still
// recognised without them.
const RoutineTable& Events()
{
    static const RoutineTable t{keyed("Events", {
        {"EventStyle", Integer}, {"ParentId", Long}, {"ParentType", Integer}, {"Event", Memo},
        {"CreateDate", Long}, {"ArchiveDate", Long}, {"ADate", Long}, {"ADatePreset", Integer},
        {"SDate", Long}, {"SDatePreset", Integer}, {"STime", Long}, {"Duration", Long},
        {"IsRecurrence", YesNo}, {"Status", Integer}, {"IsArchived", YesNo}, Text("ImportId", 15),
        {"PriorityId", Long}, Text("RecurrenceString", 255), {"ItemColor", Long},
        {"ExpandInGoalTree", YesNo}, {"Notes", Memo}, {"ExportedToAct", YesNo},
        {"ExportedToOutlook", YesNo}, {"ExportedToPalm", YesNo},
    }), "cRoutine - NewEventsTable"};
    return t;
}

// Rows belong to an event through EventId, which is indexed. The 124 characters of a full MonthDOM
// are 31 days at 4 each, so its width of 140 leaves 16 for the caption that follows.
const RoutineTable& Recurrences()
{
    // MonthDOM holds a monthly schedule: all 31 days take 124 characters,
    // and the last-day caption follows them, so it is as wide as the
    // review schedule of Enhancements.
    static const RoutineTable t{keyed("Recurrences", {
        {"EventId", Long}, {"RecStyle", Integer}, {"RecSubStyle", Integer}, {"ADateStyle", Integer},
        {"SDate", Long}, {"ADate", Long}, {"STime", Long}, {"Duration", Long}, {"NumOccurrences", Long},
        {"Every", Integer}, {"DoSun", YesNo}, {"DoMon", YesNo}, {"DoTue", YesNo}, {"DoWed", YesNo},
        {"DoThu", YesNo}, {"DoFri", YesNo}, {"DoSat", YesNo}, {"MonthStyle", Integer},
        Text("MonthDOM", 140), {"MonthWOM", Integer}, {"MonthDOW", Integer}, {"YearStyle", Integer},
        Text("YearDOM", 110), {"YearWOM", Integer}, {"YearDOW", Integer}, {"YearMonth", Integer},
        {"PerformanceTrack", YesNo}, {"ContributionQuestion", Memo}, {"ContributionGoal", Single},
        {"ContributionStyle", Integer}, {"IncreaseRate", Single}, {"IncreaseStyle", Integer},
        {"IncreaseFrom", Integer}, {"DestinationGoal", Single}, {"NumberStyle", Integer},
        {"MaxContribution", Single}, {"MinContribution", Single}, {"LastDatePerformed", Long},
        {"LastResultUpDate", Long}, {"ADatePreset", Integer}, {"SDatePreset", Integer},
        {"CreateDate", Long},
    }), "cRoutine - NewRecurrencesTable"};
    return t;
}

// This table carries more indexes than the others, so a renamed column has to be followed through
// RoutineIndexes. IsNextTaskOccurrence appears there inside the text of a row condition too, where
// a search for column lists would miss it.
const RoutineTable& Occurrences()
{
    static const RoutineTable t{keyed("Occurrences", {
        {"IsException", YesNo}, {"IsDeleted", YesNo}, {"IsNextTaskOccurrence", YesNo}, {"EventId", Long},
        {"OccStyle", Integer}, {"Event", Memo}, {"CreateDate", Long}, {"OrigADate", Long}, {"ADate", Long},
        {"SDate", Long}, {"IsSDate", YesNo}, {"ArchiveDate", Long}, {"STime", Long}, {"Duration", Long},
        {"Status", Integer}, {"PerformanceTrack", YesNo}, {"ContributionMade", YesNo},
        {"ContributionQuestion", Memo}, {"ContributionGoal", Single}, {"ActualContribution", Single},
        {"ItemColor", Long}, {"PriorityId", Long}, {"ExportedToAct", YesNo}, {"ExportedToOutlook", YesNo},
        {"ExportedToPalm", YesNo},
    }), "cRoutine - NewOccurrencesTable"};
    return t;
}

// Schedule has the same width as MonthDOM in Recurrences, and the two should be changed together.
const RoutineTable& Enhancements()
{
    static const RoutineTable t{keyed("Enhancements", {
        {"Enhancement", Memo}, {"EnhancementType", Integer}, {"CreateDate", Long}, {"ParentId", Long},
        {"ParentType", Integer}, Text("Schedule", 140), {"ScheduleType", Integer}, {"AMReview", YesNo},
        {"PMReview", YesNo}, {"WeekendReview", YesNo}, Text("Image", 255), Text("Video", 255),
        Text("Sound", 255), Text("Link", 255), {"Status", Integer}, {"IsArchived", YesNo},
        {"ArchiveDate", Long}, {"Answers", Memo}, {"ItemColor", Long}, {"DoSun", YesNo}, {"DoMon", YesNo},
        {"DoTue", YesNo}, {"DoWed", YesNo}, {"DoThu", YesNo}, {"DoFri", YesNo}, {"DoSat", YesNo},
        {"PriorityId", Long},
    }), "cRoutine - NewEnhancementsTable"};
    return t;
}

// Challenges, Requirements and Resources have the same shape: a GoalId, indexed in each table, and
// a line of up to 255 characters. A change to one usually concerns the other two.
const RoutineTable& Challenges()
{
    static const RoutineTable t{keyed("Challenges", {{"GoalId", Long}, Text("Contents", 255)}),
                                "cRoutine - CreateChallengesTable"};
    return t;
}

const RoutineTable& Requirements()
{
    static const RoutineTable t{keyed("Requirements", {{"GoalId", Long}, Text("Contents", 255)}),
                                "cRoutine - CreateRequirementsTable"};
    return t;
}

const RoutineTable& Resources()
{
    static const RoutineTable t{keyed("Resources", {{"GoalId", Long}, Text("Contents", 255)}),
                                "cRoutine - CreateResourcesTable"};
    return t;
}

// JournalTopicId is an upgrade step with the value 0, so an older journal may come without the
// column.
const RoutineTable& Journal()
{
    static const RoutineTable t{keyed("Journal", {
        {"EntryDate", Long}, {"FContents", Memo}, {"Contents", Memo}, {"JournalTopicId", Long},
    }), "cRoutine - NewJournalTable"};
    return t;
}

// ParentId and ParentType may both be absent from an older table; their upgrade values are 0 and
// 10.
const RoutineTable& JournalTopics()
{
    static const RoutineTable t{keyed("JournalTopics", {
        Text("Topic", 100), {"ParentId", Long}, {"ParentType", Integer},
    }), "cRoutine - NewJournalTopicsTable"};
    return t;
}

const RoutineTable& DRSessions()
{
    static const RoutineTable t{keyed("DRSessions", {
        Text("Title", 60), {"DoSun", YesNo}, {"DoMon", YesNo}, {"DoTue", YesNo}, {"DoWed", YesNo},
        {"DoThu", YesNo}, {"DoFri", YesNo}, {"DoSat", YesNo}, {"TimesADay", Integer}, {"CreateDate", Long},
    }), "cRoutine - NewDailyReviewSessionsTable"};
    return t;
}

// The session is called DRSessionId here but SessionId in DRResults. RoutineIndexes repeats each
// spelling as plain text, so the compiler does not notice when one of them is mistyped.
const RoutineTable& DRSteps()
{
    static const RoutineTable t{keyed("DRSteps", {{"DRSessionId", Long}, {"ReportType", Integer}}),
                                "cRoutine - NewDailyReviewStepsTable"};
    return t;
}

const RoutineTable& DRResults()
{
    static const RoutineTable t{keyed("DRResults", {
        {"SessionId", Long}, {"PerformDate", Long}, {"TimesPerformed", Integer},
    }), "cRoutine - NewDailyReviewResultsTable"};
    return t;
}

const RoutineTable& ScratchPad()
{
    static const RoutineTable t{keyed("ScratchPad", {Text("Title", 60), {"Contents", Memo}, {"IsDefault", YesNo}}),
                                "cRoutine - NewScratchPadTable"};
    return t;
}

// VantrelId is text, unlike the Long references between the routine's own tables, so a row's
// number has to be turned into text before it is compared with this column.
const RoutineTable& ExportLinks()
{
    static const RoutineTable t{keyed("ExportLinks", {
        {"ExportType", Integer}, Text("ExportKey", 255), Text("VantrelId", 50), {"ADate", Long},
    }), "cRoutine - NewExportLinkTable"};
    return t;
}

// Preferences comes first, followed by the tables of keyedTables in the same order. RoutineTables
// declares just what is named here, and a name that has no definition behind it is passed over
// without an error.
const QStringList& RoutineTableNames()
{
    static const QStringList names{
        QStringLiteral("Preferences"), QStringLiteral("LogInfo"), QStringLiteral("Priorities"),
        QStringLiteral("Times"), QStringLiteral("Goals"), QStringLiteral("Events"),
        QStringLiteral("Recurrences"), QStringLiteral("Occurrences"), QStringLiteral("Enhancements"),
        QStringLiteral("Challenges"), QStringLiteral("Requirements"), QStringLiteral("Resources"),
        QStringLiteral("Journal"), QStringLiteral("JournalTopics"), QStringLiteral("DRSessions"),
        QStringLiteral("DRSteps"), QStringLiteral("DRResults"), QStringLiteral("ScratchPad"),
        QStringLiteral("ExportLinks"),
    };
    return names;
}

namespace {
const std::vector<const RoutineTable*>& keyedTables()
{
    // The pointers stay valid because each function returns a static object. Building this list
    // also builds every table in it, so none of those functions may call back into keyedTables.
    static const std::vector<const RoutineTable*> tables{
        &LogInfo(), &Priorities(), &Times(), &Goals(), &Events(), &Recurrences(), &Occurrences(),
        &Enhancements(), &Challenges(), &Requirements(), &Resources(), &Journal(), &JournalTopics(),
        &DRSessions(), &DRSteps(), &DRResults(), &ScratchPad(), &ExportLinks(),
    };
    return tables;
}

// The Preferences fields come from their own declaration.
std::optional<db::FieldDef> PreferencesField(const QString& field)
{
    // The identity is not part of Prefs::Fields, so it has to be answered before the lookup there.
    if (field == IdentityField().name)
        return IdentityField();
    const Prefs::Field* f = Prefs::FindField(field);
    // Prefs::FindField ignores letter case, but a column must be spelled exactly, as findIn
    // demands for the other tables. A name that differs only in case is found by the lookup and
    // refused here.
    if (!f || f->name != field)
        return std::nullopt;
    return f->def();
}

// Compares names exactly and returns a copy of the definition, or nothing when the table has no
// such column.
std::optional<db::FieldDef> findIn(const TableDef& def, const QString& field)
{
    for (const auto& f : def.fields()) {
        if (f.name == field)
            return f;
    }
    return std::nullopt;
}
} // namespace

std::optional<db::FieldDef> FindField(const QString& table, const QString& field)
{
    for (const RoutineTable* t : keyedTables()) {
        // The first table with this name settles the answer: a column it lacks gives nothing and
        // is not looked for among the preferences.
        if (t->def.name() == table)
            return findIn(t->def, field);
    }
    return PreferencesField(field);
}

// The one definition of this column for Preferences, used by the lookup and by
// DeclareRoutineTable. Senders writes out the same name and width itself, so a change here has to
// be made there too.
const db::FieldDef& IdentityField()
{
    static const db::FieldDef field{QStringLiteral("RoutineIdentity"), db::FieldType::Text, 36, false};
    return field;
}

const TableDef& SortList()
{
    static const TableDef def = keyed("SortList", {
        Text("ItemIdStr", 20), {"ItemType", Integer}, Text("Contents", 255), Text("ADateStr", 20),
        Text("UserADateStr", 20), {"PriorityId", Integer}, {"Status", Integer}, {"IsRecurring", YesNo},
        {"IsPerformance", YesNo}, {"IsException", YesNo}, {"SubString", Memo}, {"ItemColor", Long},
    });
    return def;
}

// Copies the columns of SortList and puts IsArchived and IconId after them, so a column added to
// SortList turns up here as well, ahead of those two.
const TableDef& SortList2()
{
    static const TableDef def = [] {
        TableDef d(QStringLiteral("SortList2"));
        for (const auto& f : SortList().fields()) {
            // The key has to go through key() again: field() is given only a name, a type and a
            // width, so the automatic numbering would be lost in the copy.
            if (f.autoIncrement)
                d.key(f.name);
            else
                d.field(f.name, f.type, f.size);
        }
        d.field(QStringLiteral("IsArchived"), YesNo).field(QStringLiteral("IconId"), Integer);
        return d;
    }();
    return def;
}

// Dates and times are DateTime columns here, while the routine's keyed tables hold theirs as Long,
// so a value changes type on its way between them. ExportKey may be absent from an older file,
// which ExchangeTables allows for.
const TableDef& DateBook()
{
    static const TableDef def = keyed("tblDateBook", {
        {"Alarm", YesNo}, {"AlarmUnit", Integer}, {"AlarmAdvanceTime", Integer}, Text("Description", 255),
        {"StartTime", DateTime}, {"EndTime", DateTime}, {"Note", Memo}, {"RepeatType", Integer},
        {"RepeatInterval", Integer}, {"RepeatEndDate", DateTime}, {"RepeatExtraInfo", Integer},
        {"ExceptionDate", DateTime}, {"RecordAdded", YesNo}, {"ExportKey", Memo},
    }, "ID");
    return def;
}

const TableDef& ToDo()
{
    static const TableDef def = keyed("tblToDo", {
        Text("Category", 50), {"Completed", YesNo}, Text("Description", 255), {"DueDate", DateTime},
        {"Note", Memo}, {"Priority", Integer}, {"RecordAdded", YesNo}, {"ExportKey", Memo},
    }, "ID");
    return def;
}

// This table has no ExportKey, so ExchangeTables declares it with neither columns that may be
// absent nor an index.
const TableDef& Senders()
{
    static const TableDef def = keyed("tblSenders", {
        Text("RoutineIdentity", 36), {"Commits", Long},
    }, "ID");
    return def;
}

// Lists fields that an older routine may lack, each with the value that goes with it. The list has
// a second use: DeclareRoutineTable takes the field names from it as those that may be absent, so
// an entry removed here also changes which older tables are recognised.
const std::vector<UpgradeStep>& UpgradeSteps()
{
    // Left empty on purpose of the list's lifetime: the steps are built once and kept, so a real
    // date stored in them would be out of date once the program had run past midnight.
    const QVariant today;
    // The patterns stand twice in each filter, in the caption before the bar and in the list after
    // it, so a new file type has to be added in both places.
    const QString soundFilter = QStringLiteral("Sound Files (*.avi;*.wav;*.mpg;*.mp3)|*.avi;*.wav;*.mpg;*.mp3");
    const QString videoFilter =
        QStringLiteral("Video Files (*.avi;*.mov;*.mpg;*.mpeg;*.wmv)|*.avi;*.mov;*.mpg;*.mpeg;*.wmv");
    // The type of the literal becomes the type of the stored value: 0 is an int, false a bool and
    // 0.0f a float. Write a new step's value in the type that suits its column.
    auto step = [](const char* table, const char* field, QVariant value) {
        return UpgradeStep{QString::fromLatin1(table), QString::fromLatin1(field), std::move(value)};
    };
    static const std::vector<UpgradeStep> steps{
        step("Events", "SDate", today),
        step("Events", "SDatePreset", 0),
        step("Goals", "IsArchived", false),
        step("Goals", "ShowInCalendar", true),
        step("Events", "IsArchived", false),
        step("Enhancements", "IsArchived", false),
        step("Occurrences", "IsNextTaskOccurrence", false),
        step("Occurrences", "SDate", today),
        step("Occurrences", "IsSDate", false),
        step("Occurrences", "ArchiveDate", today),
        step("Preferences", "ColorStyle", 2),
        step("Preferences", "ColorCurrent", 0x000000),
        step("Preferences", "ColorCompleted", 0xFF0000),
        step("Preferences", "ColorNotCompleted", 0xFF00FF),
        step("Preferences", "ColorPastDue", 0x0000FF),
        step("Preferences", "ColorArchived", 0x808080),
        step("Preferences", "ColorSuccessTree", true),
        step("Preferences", "ColorReports", true),
        step("Preferences", "ColorCalendar", true),
        step("Preferences", "ColorListView", true),
        step("Preferences", "ShowNotesInTaskList", true),
        step("Preferences", "TaskListNotesColor", 0x808080),
        step("Preferences", "ShowParentInTaskList", true),
        step("Preferences", "PreferredCalendarSize", 5000.0f),
        step("Preferences", "PreferredJournalSize", 5000.0f),
        step("Preferences", "SoundFilesToShow", soundFilter),
        step("Preferences", "SoundFilesAutoPlay", false),
        step("Preferences", "VideoFilesToShow", videoFilter),
        step("Preferences", "VideoFilesAutoPlay", false),
        step("Preferences", "CalendarTimeUnits", 2),
        step("Preferences", "CalendarShowRoutineCol", true),
        step("Preferences", "ListViewShowParents", true),
        step("Preferences", "ListViewParentColor", 0x808080),
        step("Preferences", "DateFormat", 7),
        step("Preferences", "ShowBusyDays", true),
        step("Preferences", "UseLargeIconsInTree", false),
        step("Preferences", "CalendarTimeStart", 0),
        step("Preferences", "CalendarTimeEnd", 0),
        step("Preferences", "Calendar24Hour", false),
        step("Preferences", "CalendarShowBusyBar", true),
        step("Recurrences", "MinContribution", 0.0f),
        step("Recurrences", "MaxContribution", 0.0f),
        step("Journal", "JournalTopicId", 0),
        step("JournalTopics", "ParentId", 0),
        step("JournalTopics", "ParentType", 10),
        // Empty here; the upgrade then gives the routine its identity.
        step("Preferences", "RoutineIdentity", QString()),
    };
    return steps;
}

// The order of columns within an index matters, since a lookup can use it only from its first
// column on. The index on EventId and ADate serves a search by EventId but not one by ADate alone,
// which is why another begins with ADate. An optional third part is a condition that limits the
// index to the rows meeting it.
const std::vector<RoutineIndex>& RoutineIndexes()
{
    // Found from the queries: parent and event links, goal links of the
    // goal's lists, the days logins, occurrences and journal entries are
    // looked up by, and the session of a daily-review step or result.
    static const std::vector<RoutineIndex> indexes{
        {QStringLiteral("LogInfo"), {QStringLiteral("LoginDate")}},
        {QStringLiteral("Goals"), {QStringLiteral("ParentId")}},
        {QStringLiteral("Events"), {QStringLiteral("ParentId"), QStringLiteral("ParentType")}},
        // The month calendar reads the month's dated tasks and appointments
        // at each showing of a month.
        {QStringLiteral("Events"), {QStringLiteral("ADate")}},
        {QStringLiteral("Recurrences"), {QStringLiteral("EventId")}},
        // The engine asks whether a pattern date already has its row, and
        // for an event's latest date, once per date: each finds its row in
        // the index instead of walking the event's whole history. They
        // serve every lookup by EventId alone too.
        {QStringLiteral("Occurrences"), {QStringLiteral("EventId"), QStringLiteral("OrigADate")}},
        {QStringLiteral("Occurrences"), {QStringLiteral("EventId"), QStringLiteral("ADate")}},
        // The month calendar's busy days and the views read a window of
        // dates with the kind, state and event of each occurrence: from
        // this index alone, without a look into the table per row, which
        // in a large routine is a read from anywhere in the file.
        {QStringLiteral("Occurrences"),
         {QStringLiteral("ADate"), QStringLiteral("OccStyle"), QStringLiteral("IsDeleted"), QStringLiteral("Status"),
          QStringLiteral("EventId")}},
        // The statistics count the past occurrences of each status, and the
        // checklist asks for an active one before today: both read a range
        // of this index alone instead of every row of the history.
        {QStringLiteral("Occurrences"), {QStringLiteral("Status"), QStringLiteral("ADate")}},
        // The export manager's task lists find a recurring task's pending
        // row by its state among the few rows that are a task's next
        // occurrence, and its settled rows by the date they were settled.
        {QStringLiteral("Occurrences"), {QStringLiteral("Status"), QStringLiteral("OccStyle")},
         QStringLiteral("IsNextTaskOccurrence <> 0")},
        {QStringLiteral("Occurrences"), {QStringLiteral("ArchiveDate")}},
        {QStringLiteral("Enhancements"), {QStringLiteral("ParentId")}},
        {QStringLiteral("Challenges"), {QStringLiteral("GoalId")}},
        {QStringLiteral("Requirements"), {QStringLiteral("GoalId")}},
        {QStringLiteral("Resources"), {QStringLiteral("GoalId")}},
        {QStringLiteral("Journal"), {QStringLiteral("EntryDate")}},
        {QStringLiteral("Journal"), {QStringLiteral("JournalTopicId")}},
        {QStringLiteral("JournalTopics"), {QStringLiteral("ParentId")}},
        {QStringLiteral("DRSteps"), {QStringLiteral("DRSessionId")}},
        {QStringLiteral("DRResults"), {QStringLiteral("SessionId"), QStringLiteral("PerformDate")}},
        {QStringLiteral("ExportLinks"), {QStringLiteral("VantrelId")}},
        // The export manager reads the links of its target in its window
        // once per list.
        {QStringLiteral("ExportLinks"), {QStringLiteral("ExportType"), QStringLiteral("ADate")}},
    };
    return indexes;
}

// Both are covered by wider indexes in RoutineIndexes that begin with the same column: EventId by
// the two that start with it, ADate by the one that goes on with OccStyle. They are listed so that
// DeclareRoutineTable still recognises them in an older routine, and IndexesOf leaves them out.
const std::vector<RoutineIndex>& RetiredIndexes()
{
    static const std::vector<RoutineIndex> indexes{
        {QStringLiteral("Occurrences"), {QStringLiteral("EventId")}},
        {QStringLiteral("Occurrences"), {QStringLiteral("ADate")}},
    };
    return indexes;
}

// Returns copies in list order, two for Journal and one for Goals, for example. Tables without an
// entry, such as Preferences, Times or ScratchPad, give an empty list.
std::vector<RoutineIndex> IndexesOf(const QString& table)
{
    std::vector<RoutineIndex> out;
    for (const auto& index : RoutineIndexes()) {
        if (index.table == table)
            out.push_back(index);
    }
    return out;
}

namespace {

// The fields the upgrade widens, in the type an older routine held them in.
std::vector<db::FieldDef> narrowerIn(const QString& table)
{
    // The type is Integer for each field named through this helper, so a field that was widened
    // from another type needs a definition of its own. The name must match the current column, as
    // ParentId does in Goals, where it is now Long.
    const auto older = [](const char* name) { return db::FieldDef{QString::fromLatin1(name), Integer, 0, false}; };
    if (table == QLatin1String("Preferences"))
        return {older("StartUpWindowContents")};
    if (table == QLatin1String("Goals"))
        return {older("ParentId")};
    return {};
}

} // namespace

// Adds one table to known, with the columns it may lack and the older types it may show. A name
// that matches neither Preferences nor a keyed table adds nothing.
void DeclareRoutineTable(db::KnownTables& known, const QString& table)
{
    QStringList added;
    for (const UpgradeStep& step : UpgradeSteps()) {
        if (step.table == table)
            added << step.field;
    }
    if (table == QLatin1String("Preferences")) {
        // A routine made before routines had an identity gets it later.
        added << IdentityField().name;
        // Preferences is put together without a key column, from the shared field list with the
        // identity after it.
        TableDef def(table);
        for (const auto& f : Prefs::Fields())
            def.field(f.name, f.type, f.size);
        def.field(IdentityField().name, IdentityField().type, IdentityField().size);
        known.table(def, added, narrowerIn(table));
        // Returns before the indexes are declared, which fits as long as no index names
        // Preferences. One added for it would have to be declared in this branch as well.
        return;
    }
    for (const RoutineTable* t : keyedTables()) {
        if (t->def.name() != table)
            continue;
        // The table is declared before the indexes that refer to it.
        known.table(t->def, added, narrowerIn(table));
        // The indexes a new routine is made with, which an older one may
        // lack, and those an earlier version made, which it may still hold.
        for (const auto* indexes : {&RoutineIndexes(), &RetiredIndexes()}) {
            // Current and retired indexes are declared in the same way, with the row condition
            // passed along, so known makes no difference between them here.
            for (const RoutineIndex& index : *indexes) {
                if (index.table == table)
                    known.index(index.table, index.columns, index.rows);
            }
        }
    }
}

// Built once from the name list and then shared, so a change to the tables, steps or indexes has
// to be in their lists before the first call.
const db::KnownTables& RoutineTables()
{
    static const db::KnownTables known = [] {
        db::KnownTables k;
        for (const QString& table : RoutineTableNames())
            DeclareRoutineTable(k, table);
        return k;
    }();
    return known;
}

const db::KnownTables& ExchangeTables()
{
    static const db::KnownTables known = [] {
        db::KnownTables k;
        // Files made before rows carried their key lack it; the export and
        // the add-in add it.
        const QStringList key{QStringLiteral("ExportKey")};
        k.table(DateBook(), key).table(ToDo(), key).table(Senders());
        // Each table's index on the key (ExchangeDatabase).
        k.index(DateBook().name(), key).index(ToDo().name(), key);
        return k;
    }();
    return known;
}

} // namespace RoutineSchema
