/*
 * Puts rows into a routine file's tables by one of two paths. The append path gathers the options
 * that hold a value into columns (ColumnsOf) and hands them to AddRow, which opens the file and
 * appends one row. The class path copies the same options over an item's defaults (ItemOf), lets
 * the caller's adjust change the item and stores it with AddToDatabase. Builders with an adjust
 * parameter take the class path, patterns are only appended, and the others go by `through`.
 * Nothing is kept here between calls, so rows are linked by passing on the Id a builder returned.
 */
#include "testsupport/RoutineBuilder.h"

#include "platform/db/Database.h"

#include <gtest/gtest.h>

namespace RoutineBuilder {

namespace {

// Each kind's fields are named once, as (column, option, class member);
// the append and the class path both walk that one list, so a field added
// to a spec reaches both or neither.

template <class Visit>
void GoalFields(const GoalSpec& s, Visit&& v)
{
    // The visitor receives the optional itself rather than its value, so it is the visitor that
    // decides what an unset option means; both visitors below skip it.
    v("Title", s.title, &cGoal::Title);
    v("Goal", s.text, &cGoal::Goal);
    v("ParentId", s.parentId, &cGoal::ParentId);
    v("Status", s.status, &cGoal::Status);
    v("ADate", s.due, &cGoal::ADate);
    v("ADatePreset", s.preset, &cGoal::ADatePreset);
    v("IsArchived", s.archived, &cGoal::IsArchived);
    v("PriorityId", s.priority, &cGoal::PriorityId);
    v("ItemColor", s.colour, &cGoal::ItemColor);
    v("ShowInCalendar", s.showInCalendar, &cGoal::ShowInCalendar);
    v("ShowInReports", s.showInReports, &cGoal::ShowInReports);
    v("GoalSupport", s.goalSupport, &cGoal::GoalSupport);
    v("EventSupport", s.eventSupport, &cGoal::EventSupport);
    v("CreateDate", s.createDate, &cGoal::CreateDate);
    v("ArchiveDate", s.archiveDate, &cGoal::ArchiveDate);
}

template <class Visit>
void EventFields(const EventSpec& s, Visit&& v)
{
    v("EventStyle", s.style, &cEvent::EventStyle);
    // The column and the member differ in name here: the Event column is held in Contents.
    // Occurrences do the same.
    v("Event", s.text, &cEvent::Contents);
    v("ParentId", s.parentId, &cEvent::ParentId);
    v("ParentType", s.parentType, &cEvent::ParentType);
    v("ADate", s.due, &cEvent::ADate);
    v("ADatePreset", s.preset, &cEvent::ADatePreset);
    v("Status", s.status, &cEvent::Status);
    v("IsArchived", s.archived, &cEvent::IsArchived);
    v("IsRecurrence", s.recurring, &cEvent::IsRecurrence);
    v("PriorityId", s.priority, &cEvent::PriorityId);
    v("ItemColor", s.colour, &cEvent::ItemColor);
    v("STime", s.sTime, &cEvent::STime);
    v("Duration", s.duration, &cEvent::Duration);
    v("Notes", s.notes, &cEvent::Notes);
    v("CreateDate", s.createDate, &cEvent::CreateDate);
    v("ArchiveDate", s.archiveDate, &cEvent::ArchiveDate);
    v("SDate", s.start, &cEvent::SDate);
    v("SDatePreset", s.startPreset, &cEvent::SDatePreset);
}

template <class Visit>
void OccurrenceFields(const OccurrenceSpec& s, Visit&& v)
{
    v("EventId", s.eventId, &cOccurrence::EventId);
    v("OccStyle", s.style, &cOccurrence::OccStyle);
    // OrigADate and ADate are separate options and neither is filled from the other: setting only
    // `date` leaves OrigADate out of an appended row.
    v("OrigADate", s.orig, &cOccurrence::OrigADate);
    v("ADate", s.date, &cOccurrence::ADate);
    v("SDate", s.sDate, &cOccurrence::SDate);
    v("Status", s.status, &cOccurrence::Status);
    v("IsDeleted", s.deleted, &cOccurrence::IsDeleted);
    v("IsException", s.exception, &cOccurrence::IsException);
    v("IsNextTaskOccurrence", s.next, &cOccurrence::IsNextTaskOccurrence);
    v("ArchiveDate", s.archiveDate, &cOccurrence::ArchiveDate);
    v("Event", s.text, &cOccurrence::Contents);
    v("PriorityId", s.priority, &cOccurrence::PriorityId);
    v("ItemColor", s.colour, &cOccurrence::ItemColor);
    v("STime", s.sTime, &cOccurrence::STime);
    v("Duration", s.duration, &cOccurrence::Duration);
    v("PerformanceTrack", s.tracked, &cOccurrence::PerformanceTrack);
    v("ContributionMade", s.made, &cOccurrence::ContributionMade);
    v("ContributionGoal", s.goal, &cOccurrence::ContributionGoal);
    v("ActualContribution", s.actual, &cOccurrence::ActualContribution);
}

template <class Visit>
void EnhancementFields(const EnhancementSpec& s, Visit&& v)
{
    // EnhancementType is not in this list because it is no option of the spec; the two
    // AddEnhancement overloads set it, each on its own path.
    v("Enhancement", s.text, &cEnhancement::Enhancement);
    v("ParentId", s.parentId, &cEnhancement::ParentId);
    v("ParentType", s.parentType, &cEnhancement::ParentType);
    v("Status", s.status, &cEnhancement::Status);
    v("IsArchived", s.archived, &cEnhancement::IsArchived);
    v("PriorityId", s.priority, &cEnhancement::PriorityId);
    v("ItemColor", s.colour, &cEnhancement::ItemColor);
    v("Answers", s.answers, &cEnhancement::Answers);
    v("CreateDate", s.createDate, &cEnhancement::CreateDate);
    v("ArchiveDate", s.archiveDate, &cEnhancement::ArchiveDate);
}

// The set fields as columns, then the options' further columns.
template <class Spec, class Fields>
Columns ColumnsOf(const Spec& spec, Fields fields, Columns row = {})
{
    // The test is whether the option was given, not whether it is nonzero: parentId = 0 or
    // archived = false still becomes a column. The third argument, the class member, is ignored
    // here, which lets AddRecurrence pass a null in its place.
    fields(spec, [&row](const char* column, const auto& value, auto) {
        if (value)
            row.emplace_back(QLatin1String(column), QVariant::fromValue(*value));
    });
    // Nothing merges duplicates, so a column named both by a set option and in `more` would be
    // handed on twice.
    row.insert(row.end(), spec.more.begin(), spec.more.end());
    return row;
}

// The item as an editor hands it over: its defaults, then the set fields.
template <class Item, class Spec, class Fields>
Item ItemOf(const QString& file, const Spec& spec, Fields fields)
{
    // The class stores the members it has; a further column would be lost.
    EXPECT_TRUE(spec.more.empty()) << "further columns go only into an appended row";
    // The expectation above marks the test as failed but does not stop it; the item is still
    // built, without the further columns.
    Item item;
    // The defaults must come first: called after the options, SetDefaults could overwrite what the
    // test asked for.
    item.SetDefaults();
    item.FileName = file;
    fields(spec, [&item](const char*, const auto& value, auto member) {
        if (value)
            item.*member = *value;
    });
    return item;
}

// The fields lists as callables that the templates above can take.
constexpr auto kGoalFields = [](const GoalSpec& s, auto&& v) { GoalFields(s, v); };
// A function template cannot be passed as an argument by its name alone; a lambda is a single
// object, and its templated call operator accepts either visitor.
constexpr auto kEventFields = [](const EventSpec& s, auto&& v) { EventFields(s, v); };
constexpr auto kOccurrenceFields = [](const OccurrenceSpec& s, auto&& v) { OccurrenceFields(s, v); };
constexpr auto kEnhancementFields = [](const EnhancementSpec& s, auto&& v) { EnhancementFields(s, v); };

} // namespace

// Splits the pairs into two lists that run in step: the value at an index belongs to the name at
// the same index. The file is opened anew for each row, and the Id that append returns is narrowed
// to int.
int AddRow(const QString& file, const QString& table, const Columns& columns)
{
    QStringList names;
    QVariantList values;
    for (const auto& [name, value] : columns) {
        names << name;
        values << value;
    }
    db::Database db = db::Database::open(file);
    return int(db.append(table, names, values));
}

int AddGoal(const QString& file, const GoalSpec& spec, const std::function<void(cGoal&)>& adjust)
{
    cGoal goal = ItemOf<cGoal>(file, spec, kGoalFields);
    // An empty function is allowed and skipped, as calling one would throw. The overload without
    // adjust relies on this when it passes {}.
    if (adjust)
        adjust(goal);
    // Storing comes after adjust, so its changes reach the row, and before Id is read, so that the
    // answer is the stored row's Id.
    goal.AddToDatabase();
    return goal.Id;
}

int AddGoal(const QString& file, const GoalSpec& spec)
{
    // The third argument {} selects the overload with adjust, so this call does not come back
    // here.
    if (spec.through == Through::ItemClass)
        return AddGoal(file, spec, {});
    return AddRow(file, QStringLiteral("Goals"), ColumnsOf(spec, kGoalFields));
}

// The spec is taken by value, so filling in the parent leaves the caller's copy alone. The 0 makes
// the option set, so ParentId is written as 0 rather than left to the table's default. A parent
// the test did name is kept.
int AddObjective(const QString& file, GoalSpec spec)
{
    if (!spec.parentId)
        spec.parentId = 0;
    return AddGoal(file, spec);
}

int AddEvent(const QString& file, const EventSpec& spec, const std::function<void(cEvent&)>& adjust)
{
    cEvent event = ItemOf<cEvent>(file, spec, kEventFields);
    if (adjust)
        adjust(event);
    event.AddToDatabase();
    return event.Id;
}

int AddEvent(const QString& file, const EventSpec& spec)
{
    if (spec.through == Through::ItemClass)
        return AddEvent(file, spec, {});
    return AddRow(file, QStringLiteral("Events"), ColumnsOf(spec, kEventFields));
}

int AddTask(const QString& file, EventSpec spec)
{
    // Only a missing style is filled in; one set by the test wins over the builder's name.
    if (!spec.style)
        spec.style = ItemTypeCode::Task;
    return AddEvent(file, spec);
}

int AddAppointment(const QString& file, EventSpec spec, std::optional<RecurrenceSpec> pattern)
{
    if (!spec.style)
        spec.style = ItemTypeCode::Appointment;
    // Looks at whether `recurring` was given, not at its value: an explicit false stays false, and
    // the pattern's row is still added.
    if (pattern && !spec.recurring)
        spec.recurring = true;
    // The event goes in first because the pattern needs its Id. That Id replaces any eventId the
    // pattern already held.
    const int id = AddEvent(file, spec);
    if (pattern) {
        pattern->eventId = id;
        AddRecurrence(file, *pattern);
    }
    // The answer is the event's Id; the Id of the pattern's row is dropped.
    return id;
}

int AddRecurrence(const QString& file, const RecurrenceSpec& s)
{
    // Only appended: cRecurrence's own store also writes occurrences.
    const auto fields = [](const RecurrenceSpec& r, auto&& v) {
        // Stands in for the class member that the other lists name. ColumnsOf never looks at it,
        // whereas ItemOf could not assign through it, so this list serves the append only.
        const std::nullptr_t noMember = nullptr;
        v("EventId", r.eventId, noMember);
        v("RecStyle", r.recStyle, noMember);
        v("RecSubStyle", r.recSubStyle, noMember);
        v("Every", r.every, noMember);
        v("ADateStyle", r.endStyle, noMember);
        v("SDate", r.start, noMember);
        v("ADate", r.end, noMember);
        v("ADatePreset", r.endPreset, noMember);
        v("PerformanceTrack", r.tracked, noMember);
        v("ContributionQuestion", r.question, noMember);
        v("ContributionGoal", r.goal, noMember);
        v("ContributionStyle", r.contributionStyle, noMember);
        v("NumberStyle", r.numberStyle, noMember);
    };
    return AddRow(file, QStringLiteral("Recurrences"), ColumnsOf(s, fields));
}

int AddOccurrence(const QString& file, const OccurrenceSpec& spec, const std::function<void(cOccurrence&)>& adjust)
{
    cOccurrence occurrence = ItemOf<cOccurrence>(file, spec, kOccurrenceFields);
    if (adjust)
        adjust(occurrence);
    occurrence.AddToDatabase();
    return occurrence.Id;
}

int AddOccurrence(const QString& file, const OccurrenceSpec& spec)
{
    // Tests for the append where the other builders test for the class; with two values of Through
    // the outcome is the same.
    if (spec.through == Through::Append)
        return AddRow(file, QStringLiteral("Occurrences"), ColumnsOf(spec, kOccurrenceFields));
    return AddOccurrence(file, spec, {});
}

int AddEnhancement(const QString& file, short type, const EnhancementSpec& spec,
                   const std::function<void(cEnhancement&)>& adjust)
{
    cEnhancement enhancement = ItemOf<cEnhancement>(file, spec, kEnhancementFields);
    // Set after the defaults, so they cannot replace it, and before adjust, which may still change
    // it.
    enhancement.EnhancementType = type;
    if (adjust)
        adjust(enhancement);
    enhancement.AddToDatabase();
    return enhancement.Id;
}

int AddEnhancement(const QString& file, short type, const EnhancementSpec& spec)
{
    if (spec.through == Through::ItemClass)
        return AddEnhancement(file, type, spec, {});
    // The type is the starting column, and the set options and `more` are added behind it.
    return AddRow(file, QStringLiteral("Enhancements"),
                  ColumnsOf(spec, kEnhancementFields, {{QStringLiteral("EnhancementType"), type}}));
}

// This builder and the next two only fix the type; the spec's `through` still picks the path.
int AddCreed(const QString& file, const EnhancementSpec& spec)
{
    return AddEnhancement(file, ItemTypeCode::Creed, spec);
}

int AddQuestion(const QString& file, const EnhancementSpec& spec)
{
    return AddEnhancement(file, ItemTypeCode::Question, spec);
}

int AddStimulant(const QString& file, const EnhancementSpec& spec)
{
    return AddEnhancement(file, ItemTypeCode::Stimulant, spec);
}

} // namespace RoutineBuilder
