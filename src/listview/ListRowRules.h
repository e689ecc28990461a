#pragma once
// The rules every listing of the list view applies to an item's row: which
// rows the status boxes select and which of those are passed over, the
// row's colour, its picture number, the cleaning of an enhancement's text
// and the parent line under it. The builders differ only in the slots they
// fill; the rules live here once.

#include "services/DayNumber.h"

#include <QString>
#include <optional>

struct RoutinePreferences;

// The window's four status boxes: active (Status 1), completed (3), not
// completed (4) and archived.
struct ListStatusBoxes {
    bool ShowActive = true;
    bool ShowCompleted = true;
    bool ShowFailed = true;
    bool ShowArchived = true;

    // The boxes as a listing reads them: with none ticked, active is.
    ListStatusBoxes Normalised() const;
};

// The colours and switches of the open routine a listing colours its rows
// by, taken once per build.
struct ListColourSettings {
    bool DateSensitive = false;  // ColorStyle 2 with ColorListView on
    qint32 Current = 0;
    qint32 PastDue = 0;
    qint32 Completed = 0;
    qint32 NotCompleted = 0;
    qint32 Archived = 0;
    DayNumber Today = 0;

    static ListColourSettings From(const RoutinePreferences& p, DayNumber today);
    static ListColourSettings OfOpenRoutine();
};

namespace ListRowRules {

// The status filter of a listing's query, each column qualified by
// `alias` ("g" gives "g.Status = 1 OR g.IsArchived <> 0"): one clause per
// ticked status box, in the order active, completed, not completed, then
// the archived rows of any status.
QString StatusClauses(const ListStatusBoxes& boxes, const QString& alias);
// The query also returns archived rows whose status box is ticked; with
// the archived box clear they are passed over.
bool Skips(const ListStatusBoxes& boxes, bool archived);

// The due date of a row that has one: its preset is not 0.
struct DueDate {
    qint16 Preset = 0;
    DayNumber Date = 0;
};
// The row's text colour. Under date-sensitive colouring by its status: an
// active row past due (a due date before today, when `due` is given) or
// current, completed and not completed their own colours, and any other
// status as an active row without a due date; otherwise its own colour.
// Archived rows take the archived colour in both styles. Kinds without due
// dates pass no `due`.
qint32 Colour(const ListColourSettings& s, qint16 status, bool archived, qint32 itemColor,
              const std::optional<DueDate>& due);

// The number of an item's picture in the list's picture set: 7 and on, six
// a kind (ItemTypeCode 1 objective to 7 stimulant), in the order active,
// completed, not completed, then the same archived. Kinds whose icons show
// no status (creeds, stimulants) and any status other than 3 and 4 take
// the active picture; 0 for a type without one.
short IconNumber(short itemType, qint16 status, bool archived);
// The item picture a number stands for, as the success tree's icon key
// ("goal_comp_archived"); empty for a number that is no item picture.
QString IconKeyOf(int number);

// The list's other pictures: a recurring item, an exception occurrence, a
// performance-tracked recurrence, and the headers of the recurrence and
// performance columns.
inline constexpr short RecurringPicture = 4;
inline constexpr short ExceptionPicture = 5;
inline constexpr short PerformancePicture = 6;
inline constexpr short RecurrenceHeaderPicture = 49;
inline constexpr short PerformanceHeaderPicture = 50;

// A creed's, question's or stimulant's text as one line: without the
// blanks around it, cut to 255 characters, line feeds and carriage
// returns dropped (the lines run together), every ";" a blank, and the
// blanks around the result cut again.
QString CleanEnhancementText(const QString& text);

// The parent line: the label, one blank and the first 50 characters of the
// parent's text; empty for no parent (nullopt: none named, or its row is
// missing).
QString ParentLine(const QString& label, const std::optional<QString>& parentText);

} // namespace ListRowRules
