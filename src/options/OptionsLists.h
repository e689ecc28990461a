#pragma once
// The coded lists of the preferences dialog: the start-up window and what
// it shows, the report time frame and the calendar's time units, each an
// entry's text key with its code, and the conversions between the stored
// calendar times and the rows of the routine's Times table.

#include <QString>

#include <vector>

class cTranslator;

struct OptionsListEntry {
    const char* Key;  // a separator's literal text ("____", "----")
    qint32 Code;      // -1 for a separator
    bool Translated;  // the routine's terms put into the text

    bool IsSeparator() const { return Code == -1; }
};

namespace OptionsLists {

// The StartUpWindow codes.
enum StartUpWindow : qint32 { Calendar = 1, Report = 2, Journal = 3, ListView = 4, ScratchPad = 5 };

const std::vector<OptionsListEntry>& StartUpWindows();
// The fixed contents of a start-up window (1 to 4); empty for the scratch
// pad, whose pages come from the routine, and for any other code.
const std::vector<OptionsListEntry>& StartUpContents(qint32 startUpWindow);
// The TimeFrame codes 0 to 15, each at the position of its code.
const std::vector<OptionsListEntry>& TimeFrames();
// CalendarTimeUnits: 2 a quarter of an hour, 3 half an hour.
const std::vector<OptionsListEntry>& TimeUnits();
// The DateFormat codes in the order the list offers them (8 stands
// between 4 and 5).
const std::vector<OptionsListEntry>& DateFormats();
// The report areas 0 (none) to 10, each at the position of its code.
const std::vector<OptionsListEntry>& ReportAreas();
// The BorderStyle codes a user may choose: 0 to 5 and 11 to 15.
const std::vector<OptionsListEntry>& BorderStyles();

// An entry's text: a separator as it stands, a key plain or with the
// routine's terms as the entry says.
QString TextOf(const OptionsListEntry& entry, cTranslator& translator);

// A page of the routine's scratch pad as the start-up contents list offers
// it.
struct ScratchPage {
    qint32 Id;
    QString Title;
    bool operator==(const ScratchPage&) const = default;
};
// The pages of the routine file that have a title, in Id order. Failures
// pass to the caller. Costs one opening of the file and a read of the
// table.
std::vector<ScratchPage> ScratchPadPages(const QString& routineFile);

// The row of table Times (its TimeSlot) that holds a stored time in
// minutes after midnight, and the minutes a row starts at.
short GetTimeIndex(short minutes);
short GetTimeMinutes(short slot);

} // namespace OptionsLists
