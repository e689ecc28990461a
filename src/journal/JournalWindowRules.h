#pragma once
// The journal window's rules without the screen: which entry the editor
// shows for the topics list's selection and marks, when the editor's text
// is stored, added or deleted, the day colouring's read of a month, the
// date buttons' steps, and the title and the topic-delete question.

#include "services/DayNumber.h"
#include "services/UnsureAction.h"

#include <QList>
#include <QString>

#include <optional>

class cJournal;
class JournalTopicsList;

namespace JournalWindowRules {

// The back colour of a day with entries (0x00BBGGRR): light blue.
inline constexpr qint32 EntryDayColour = 0x00FFC0C0;

// Text is blank when nothing but blanks remains; line breaks and tabs
// count as text.
bool IsBlank(const QString& plainText);

// The entry reset to a new one of the default topic on the day, in the
// routine file.
void ResetEntry(cJournal& entry, const QString& routineFile, DayNumber day);

// The entry to show when the list was refreshed for the day: the selected
// row's stored entry; a new entry of the selected row's topic on the day
// when it has none; with no row selected (-1), the first row's entry that
// has one, else a new entry of the default topic. The selection stays as
// it is.
void ChooseFirstEntry(cJournal& entry, const JournalTopicsList& topics, int selectedRow,
                      const QString& routineFile, DayNumber day);
// The entry to show when the user selects a row: its stored entry, else a
// new one of its topic on the day; a negative row leaves the entry as it
// is.
void ChooseTopicEntry(cJournal& entry, const JournalTopicsList& topics, int row, const QString& routineFile,
                      DayNumber day);

// How a store of the editor's contents went: stored (blank text with no
// entry to delete too); not stored without a failure of the file (its row
// gone), nothing to try again; failed, the failure told; or not tried,
// because an earlier store of the entry may or may not be in the file and
// the file still cannot be read to tell, which the caller tells.
enum class EntryStore { Stored, NotStored, Failed, Unsure };

// A store of the entry that the file may or may not hold (its commit
// failed and the file could not be read back to tell), kept by the window
// and found out before the entry is stored again.
struct EntryInDoubt {
    UnsureAction store;
    // The entry's Id if the file holds that store: the Id its add took, or
    // -1 after a delete.
    qint32 idIfStored = -1;
};

// Stores the editor's contents in the entry, as one user action: non-blank
// text is added (a new entry takes its row's Id) or written over its row;
// blank text deletes a stored entry and leaves a new one unstored. When the
// store failed, the failure, a failed commit too, is told in one message
// (or to the sink that takes failures), and the entry stands for the row
// the file holds (its Id, date and topic), so the next save tries again;
// its texts are the ones tried. The texts it held before are let go before
// the store copies the new ones, so a store holds one page's texts at a
// time beside its own copies. A commit that failed and that
// the file kept all the same is a store that succeeded. When the file could
// not be read to tell, `doubt` (when given) keeps that store, and the next
// save with it finds it out first: held by the file, the text is written
// over the entry it made (never a second entry); not held, it is stored
// now; still unknown, nothing is stored.
EntryStore SaveEntry(cJournal& entry, const QString& richText, const QString& plainText,
                     EntryInDoubt* doubt = nullptr);

// The days of a month (1 to 31) that have entries, each once and in order;
// of one topic when a topic is given. One indexed read of the month. A
// failure is reported under "frmJournal - LoadDayInfo" and keeps the days
// read so far.
QList<int> DaysWithEntries(const QString& routineFile, int month, int year, std::optional<qint32> topicId);
// The topic the day colours follow: the selected row's with the filter
// ticked and a row selected, else none (every entry counts).
std::optional<qint32> ColouringTopic(bool filterTicked, const JournalTopicsList& topics, int selectedRow);

// The date buttons: the day moved by whole years, keeping month and day
// (29 February to 28 February in a year without one).
DayNumber StepYears(DayNumber day, int years);

// The title and caption: "Journal Entry For: Mon. Jan. 05, 2009".
QString Title(const QString& titleText, DayNumber day);

// The question before a topic is deleted: part A, two line breaks, the
// topic's name trimmed in brackets, two line breaks and part B.
QString DeleteQuestion(const QString& partA, const QString& topicName, const QString& partB);

} // namespace JournalWindowRules
