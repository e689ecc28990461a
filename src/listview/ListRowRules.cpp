/*
 * Holds the rules for one row of the list view: which items the status boxes let in, the colour
 * and picture a row gets, and its text. The boxes work in two steps, StatusClauses for the query's
 * condition and Skips for each item it finds. IconNumber packs type, status and archived flag into
 * one picture number, and IconKeyOf unpacks it again, so the two must change together.
 */
#include "listview/ListRowRules.h"

#include "items/ItemKinds.h"
#include "items/StateColours.h"
#include "schema/ItemTypes.h"
#include "schema/RoutinePreferences.h"
#include "services/OpenRoutinePort.h"
#include "services/ProgramState.h"
#include "services/modFuncs.h"

// With no box ticked StatusClauses would give an empty condition, so the copy falls back to active
// items. The object itself stays unchanged.
ListStatusBoxes ListStatusBoxes::Normalised() const
{
    ListStatusBoxes boxes = *this;
    if (!ShowActive && !ShowCompleted && !ShowFailed && !ShowArchived)
        boxes.ShowActive = true;
    return boxes;
}

ListColourSettings ListColourSettings::From(const RoutinePreferences& p, DayNumber today)
{
    ListColourSettings s;
    // Both are needed: the colour style must be 2 and the list view's own switch on. Otherwise
    // Colour gives unarchived rows the item's own colour.
    s.DateSensitive = p.ColorStyle == 2 && p.ColorListView;
    s.Current = p.ColorCurrent;
    s.PastDue = p.ColorPastDue;
    s.Completed = p.ColorCompleted;
    s.NotCompleted = p.ColorNotCompleted;
    s.Archived = p.ColorArchived;
    s.Today = today;
    return s;
}

ListColourSettings ListColourSettings::OfOpenRoutine()
{
    return From(OpenRoutinePreferences(), ProgramState::current().TodayDate);
}

namespace ListRowRules {

namespace {

// The text columns of the list view hold this much.
constexpr qsizetype kContentsWidth = 255;
constexpr qsizetype kParentWidth = 50;
// The first item picture, and the pictures of one kind.
constexpr int kFirstItemPicture = 7;
// Three statuses, first plain and then archived, which is why archiving adds 3 to the state.
constexpr int kPicturesPerKind = 6;

} // namespace

QString StatusClauses(const ListStatusBoxes& boxes, const QString& alias)
{
    const QString prefix = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    QStringList clauses;
    const std::pair<bool, short> statuses[] = {
        {boxes.ShowActive, ItemStatus::Active},
        {boxes.ShowCompleted, ItemStatus::Completed},
        {boxes.ShowFailed, ItemStatus::NotCompleted},
    };
    // The codes are the program's own numbers, never outside text.
    for (const auto& [ticked, status] : statuses) {
        if (ticked)
            clauses << QStringLiteral("%1Status = %2").arg(prefix).arg(status);
    }
    if (boxes.ShowArchived)
        clauses << prefix + QStringLiteral("IsArchived <> 0");
    return clauses.join(QStringLiteral(" OR "));
}

// An archived item keeps its status and so can match a status clause; this drops it while the
// archived box is off.
bool Skips(const ListStatusBoxes& boxes, bool archived)
{
    return archived && !boxes.ShowArchived;
}

// Archived comes before everything else, then the item's own colour unless colours follow dates
// and status. A status for which StatusColour has no answer gets the current colour.
qint32 Colour(const ListColourSettings& s, qint16 status, bool archived, qint32 itemColor,
              const std::optional<DueDate>& due)
{
    if (archived)
        return s.Archived;
    if (!s.DateSensitive)
        return itemColor;
    // A preset of 0 counts as no due date, and an item due today is not yet past due.
    const bool pastDue = due && due->Preset != 0 && due->Date < s.Today;
    return StatusColour(status, pastDue, {s.Current, s.PastDue, s.Completed, s.NotCompleted}).value_or(s.Current);
}

// The second kind, not completed and not archived, gets 7 + 6 * 1 + 2 = 15; archived it gets 18. A
// kind that doesn't show its status uses only states 0 and 3. The result 0 means no picture.
short IconNumber(short itemType, qint16 status, bool archived)
{
    const ItemKinds::Kind* kind = ItemKinds::OfType(itemType);
    if (!kind || !kind->IconWord || itemType < ItemTypeCode::Objective || itemType > ItemTypeCode::Stimulant)
        return 0;
    int state = 0;
    if (kind->IconShowsStatus) {
        if (status == ItemStatus::Completed)
            state = 1;
        else if (status == ItemStatus::NotCompleted)
            state = 2;
    }
    if (archived)
        state += 3;
    return short(kFirstItemPicture + kPicturesPerKind * (itemType - ItemTypeCode::Objective) + state);
}

// Undoes IconNumber: 15 - 7 = 8, where 8 / 6 = 1 is the second kind and 8 % 6 = 2 is not
// completed. Numbers below 7 or past the last kind give an empty key.
QString IconKeyOf(int number)
{
    const int index = number - kFirstItemPicture;
    if (index < 0)
        return QString();
    const short itemType = short(ItemTypeCode::Objective + index / kPicturesPerKind);
    if (itemType > ItemTypeCode::Stimulant)
        return QString();
    const int state = index % kPicturesPerKind;
    const qint16 statuses[] = {ItemStatus::Active, ItemStatus::Completed, ItemStatus::NotCompleted};
    const qint16 status = statuses[state % 3];
    const bool archived = state >= 3;
    // The numbers a kind without status pictures never uses stand for nothing.
    if (IconNumber(itemType, status, archived) != number)
        return QString();
    return ItemKinds::IconKey(itemType, status, archived);
}

// The cut to 255 characters comes before the line breaks go, so the result may be shorter. A
// semicolon at either end turns into a space, which the second trim takes off.
QString CleanEnhancementText(const QString& text)
{
    QString line = modFuncs::TrimSpaces(text).left(kContentsWidth);
    line.remove(QLatin1Char('\n'));
    line.replace(QLatin1Char(';'), QLatin1Char(' '));
    line.remove(QLatin1Char('\r'));
    return modFuncs::TrimSpaces(line);
}

// The limit of 50 characters covers the parent's text, not the label. No parent gives an empty
// line, but a parent with empty text still shows the label.
QString ParentLine(const QString& label, const std::optional<QString>& parentText)
{
    if (!parentText)
        return QString();
    return label + QLatin1Char(' ') + parentText->left(kParentWidth);
}

} // namespace ListRowRules
