/*
 * Declares the Preferences row once, as a macro that hands the seven columns of each field to a
 * macro of the caller's choosing, and supplies what an expansion needs. The type macros give the
 * C++ type, the Lit and TermKey makers and the named constants fill the two value columns, and
 * FromValue turns a stored or literal value into the property's type. The list writes these names
 * unqualified, so an expansion that evaluates them must see the names of Prefs. Position and
 * ReadOrder are independent: ObjectiveTerm stands seventh but is read 101st.
 */
#pragma once
// The one declaration of the Preferences row: its 178 fields in table order,
// each with its column type and size, the value a new routine gets, the
// value of the in-memory reset, its place in the order in which a routine's
// row is read, and the partial saver that writes it besides the whole-row
// save. The members of RoutinePreferences and the field table
// (PreferenceFields.h) are made from this list.

#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <type_traits>

// X(Name, Type, Size, NewRoutineValue, ResetValue, ReadOrder, Savers)
// Type is a column type of the engine: YesNo, Integer (16-bit), Long
// (32-bit), Single or Text (Size characters).
// New-routine values: Lit(v); Given (the creation's names and password);
// Today; UserTerm (the user's default term); Kept (the property keeps its
// value and the row stores it); KeptStoreReset (the property keeps its
// value and the row stores the reset value).
// Reset values: Lit(v); TermKey(key) (the interface text of the key).
#define VANTREL_PREFERENCE_FIELDS(X) \
    X(First,                          Text,     20, Given,                 Lit(u""),                1, SavesAll) \
    X(Last,                           Text,     20, Given,                 Lit(u""),                2, SavesAll) \
    X(Password,                       Text,    255, Given,                 Lit(u""),                3, SavesAll) \
    X(CurrencyChar,                   Text,      1, Lit(u"$"),             Lit(u"$"),               4, SavesAll) \
    X(DecimalChar,                    Text,      1, Lit(u"."),             Lit(u"."),               5, SavesAll) \
    X(SepChar,                        Text,      1, Lit(u","),             Lit(u","),               6, SavesAll) \
    X(ObjectiveTerm,                  Text,     20, UserTerm,              TermKey(u"Objective"), 101, SavesAll) \
    X(GoalTerm,                       Text,     20, UserTerm,              TermKey(u"Goal"),      102, SavesAll) \
    X(TaskTerm,                       Text,     20, UserTerm,              TermKey(u"Task"),      103, SavesAll) \
    X(AppointmentTerm,                Text,     20, UserTerm,              TermKey(u"Appointment"), 104, SavesAll) \
    X(CreedTerm,                      Text,     20, UserTerm,              TermKey(u"Creed"),     105, SavesAll) \
    X(QuestionTerm,                   Text,     20, UserTerm,              TermKey(u"Question"),  106, SavesAll) \
    X(StimulantTerm,                  Text,     20, UserTerm,              TermKey(u"Stimulant"), 107, SavesAll) \
    X(IncludeQuestionsUnderParent,    YesNo,     0, Lit(true),             Lit(true),             108, SavesAll) \
    X(UseExternalVideoPlayer,         YesNo,     0, Lit(false),            Lit(false),            109, SavesAll) \
    X(ShowCoach,                      YesNo,     0, Lit(true),             Lit(true),             110, SavesInterface) \
    X(ShowTreePanel,                  YesNo,     0, Lit(true),             Lit(true),             111, SavesInterface) \
    X(TreePanelWidth,                 Long,      0, Lit(250),              Lit(115),              112, SavesInterface) \
    X(ListBarWidth,                   Long,      0, Lit(85),               Lit(75),               113, SavesInterface) \
    X(DefFontName,                    Text,     40, Lit(u"Verdana"),       Lit(u"Verdana"),         7, SavesAll) \
    X(DefFontSize,                    Integer,   0, Lit(12),               Lit(12),                 8, SavesAll) \
    X(DefFontBold,                    YesNo,     0, Lit(false),            Lit(false),              9, SavesAll) \
    X(DefFontItal,                    YesNo,     0, Lit(false),            Lit(false),             10, SavesAll) \
    X(TitleColor,                     Long,      0, Lit(0x00808080),       Lit(0x00808080),        11, SavesAll) \
    X(TitleFont,                      Text,     60, Lit(u"Verdana"),       Lit(u"Verdana"),        12, SavesAll) \
    X(TitleSize,                      Integer,   0, Lit(14),               Lit(14),                13, SavesAll) \
    X(TitleBold,                      YesNo,     0, Lit(true),             Lit(true),              14, SavesAll) \
    X(TitleItalic,                    YesNo,     0, Lit(false),            Lit(false),             15, SavesAll) \
    X(TitleUnderline,                 YesNo,     0, Lit(true),             Lit(true),              16, SavesAll) \
    X(TitleBackColor,                 Long,      0, Lit(0x00FFFFFF),       Lit(0x00FFFFFF),        17, SavesAll) \
    X(TitleBorderStyle,               Integer,   0, Lit(0),                Lit(0),                 18, SavesAll) \
    X(TitleBorderColor,               Long,      0, Lit(0x00000000),       Lit(0x00000000),        19, SavesAll) \
    X(GoalColor,                      Long,      0, Lit(0x00000000),       Lit(0x00000000),        20, SavesAll) \
    X(GoalFont,                       Text,     60, Lit(u"Verdana"),       Lit(u"Verdana"),        21, SavesAll) \
    X(GoalSize,                       Integer,   0, Lit(10),               Lit(10),                22, SavesAll) \
    X(GoalBold,                       YesNo,     0, Lit(false),            Lit(false),             23, SavesAll) \
    X(GoalItalic,                     YesNo,     0, Lit(false),            Lit(false),             24, SavesAll) \
    X(GoalUnderline,                  YesNo,     0, Lit(false),            Lit(false),             25, SavesAll) \
    X(GoalBackColor,                  Long,      0, Lit(0x00FFD9D9),       Lit(0x00FFD9D9),        26, SavesAll) \
    X(GoalBorderStyle,                Integer,   0, Lit(0),                Lit(0),                 27, SavesAll) \
    X(GoalBorderColor,                Long,      0, Lit(0x00000000),       Lit(0x00000000),        28, SavesAll) \
    X(HeaderColor,                    Long,      0, Lit(0x00000080),       Lit(0x00000080),        29, SavesAll) \
    X(HeaderFont,                     Text,     60, Lit(u"Verdana"),       Lit(u"Verdana"),        30, SavesAll) \
    X(HeaderSize,                     Integer,   0, Lit(10),               Lit(10),                31, SavesAll) \
    X(HeaderBold,                     YesNo,     0, Lit(true),             Lit(true),              32, SavesAll) \
    X(HeaderItalic,                   YesNo,     0, Lit(false),            Lit(false),             33, SavesAll) \
    X(HeaderUnderline,                YesNo,     0, Lit(false),            Lit(false),             34, SavesAll) \
    X(HeaderBackColor,                Long,      0, Lit(0x00FFFFFF),       Lit(0x00FFFFFF),        35, SavesAll) \
    X(HeaderBorderStyle,              Integer,   0, Lit(0),                Lit(0),                 36, SavesAll) \
    X(HeaderBorderColor,              Long,      0, Lit(0x00000000),       Lit(0x00000000),        37, SavesAll) \
    X(HeaderDataColor,                Long,      0, Lit(0x00800000),       Lit(0x00800000),        38, SavesAll) \
    X(HeaderDataFont,                 Text,     60, Lit(u"Verdana"),       Lit(u"Verdana"),        39, SavesAll) \
    X(HeaderDataSize,                 Integer,   0, Lit(10),               Lit(10),                40, SavesAll) \
    X(HeaderDataBold,                 YesNo,     0, Lit(true),             Lit(true),              41, SavesAll) \
    X(HeaderDataItalic,               YesNo,     0, Lit(false),            Lit(false),             42, SavesAll) \
    X(HeaderDataUnderline,            YesNo,     0, Lit(false),            Lit(false),             43, SavesAll) \
    X(HeaderDataBackColor,            Long,      0, Lit(0x009DDFFF),       Lit(0x009DDFFF),        44, SavesAll) \
    X(HeaderDataBorderStyle,          Integer,   0, Lit(0),                Lit(0),                 45, SavesAll) \
    X(HeaderDataBorderColor,          Long,      0, Lit(0x00000000),       Lit(0x00000000),        46, SavesAll) \
    X(DateColor,                      Long,      0, Lit(0x00808080),       Lit(0x00808080),        47, SavesAll) \
    X(DateFont,                       Text,     60, Lit(u"Verdana"),       Lit(u"Verdana"),        48, SavesAll) \
    X(DateSize,                       Integer,   0, Lit(10),               Lit(10),                49, SavesAll) \
    X(DateBold,                       YesNo,     0, Lit(true),             Lit(true),              50, SavesAll) \
    X(DateItalic,                     YesNo,     0, Lit(false),            Lit(false),             51, SavesAll) \
    X(DateUnderline,                  YesNo,     0, Lit(false),            Lit(false),             52, SavesAll) \
    X(DateBackColor,                  Long,      0, Lit(0x00FFFFFF),       Lit(0x00FFFFFF),        53, SavesAll) \
    X(DateBorderStyle,                Integer,   0, Lit(0),                Lit(0),                 54, SavesAll) \
    X(DateBorderColor,                Long,      0, Lit(0x00000000),       Lit(0x00000000),        55, SavesAll) \
    X(DateDataColor,                  Long,      0, Lit(0x00800000),       Lit(0x00800000),        56, SavesAll) \
    X(DateDataFont,                   Text,     60, Lit(u"Verdana"),       Lit(u"Verdana"),        57, SavesAll) \
    X(DateDataSize,                   Integer,   0, Lit(10),               Lit(10),                58, SavesAll) \
    X(DateDataBold,                   YesNo,     0, Lit(true),             Lit(true),              59, SavesAll) \
    X(DateDataItalic,                 YesNo,     0, Lit(false),            Lit(false),             60, SavesAll) \
    X(DateDataUnderline,              YesNo,     0, Lit(false),            Lit(false),             61, SavesAll) \
    X(DateDataBackColor,              Long,      0, Lit(0x00D5D5FF),       Lit(0x00D5D5FF),        62, SavesAll) \
    X(DateDataBorderStyle,            Integer,   0, Lit(0),                Lit(0),                 63, SavesAll) \
    X(DateDataBorderColor,            Long,      0, Lit(0x00000000),       Lit(0x00000000),        64, SavesAll) \
    X(MemoColor,                      Long,      0, Lit(0x00808080),       Lit(0x00808080),        65, SavesAll) \
    X(MemoFont,                       Text,     60, Lit(u"Verdana"),       Lit(u"Verdana"),        66, SavesAll) \
    X(MemoSize,                       Integer,   0, Lit(10),               Lit(10),                67, SavesAll) \
    X(MemoBold,                       YesNo,     0, Lit(false),            Lit(false),             68, SavesAll) \
    X(MemoItalic,                     YesNo,     0, Lit(false),            Lit(false),             69, SavesAll) \
    X(MemoUnderline,                  YesNo,     0, Lit(false),            Lit(false),             70, SavesAll) \
    X(MemoBackColor,                  Long,      0, Lit(0x00FFFFFF),       Lit(0x00FFFFFF),        71, SavesAll) \
    X(MemoBorderStyle,                Integer,   0, Lit(0),                Lit(0),                 72, SavesAll) \
    X(MemoBorderColor,                Long,      0, Lit(0x00000000),       Lit(0x00000000),        73, SavesAll) \
    X(MemoDataColor,                  Long,      0, Lit(0x00800000),       Lit(0x00800000),        74, SavesAll) \
    X(MemoDataFont,                   Text,     60, Lit(u"Verdana"),       Lit(u"Verdana"),        75, SavesAll) \
    X(MemoDataSize,                   Integer,   0, Lit(10),               Lit(10),                76, SavesAll) \
    X(MemoDataBold,                   YesNo,     0, Lit(false),            Lit(false),             77, SavesAll) \
    X(MemoDataItalic,                 YesNo,     0, Lit(false),            Lit(false),             78, SavesAll) \
    X(MemoDataUnderline,              YesNo,     0, Lit(false),            Lit(false),             79, SavesAll) \
    X(MemoDataBackColor,              Long,      0, Lit(0x00FFFFFF),       Lit(0x00FFFFFF),        80, SavesAll) \
    X(MemoDataBorderStyle,            Integer,   0, Lit(0),                Lit(0),                 81, SavesAll) \
    X(MemoDataBorderColor,            Long,      0, Lit(0x00000000),       Lit(0x00000000),        82, SavesAll) \
    X(MiscColor,                      Long,      0, Lit(0x00808080),       Lit(0x00808080),        83, SavesAll) \
    X(MiscFont,                       Text,     60, Lit(u"Verdana"),       Lit(u"Verdana"),        84, SavesAll) \
    X(MiscSize,                       Integer,   0, Lit(10),               Lit(10),                85, SavesAll) \
    X(MiscBold,                       YesNo,     0, Lit(false),            Lit(false),             86, SavesAll) \
    X(MiscItalic,                     YesNo,     0, Lit(false),            Lit(false),             87, SavesAll) \
    X(MiscUnderline,                  YesNo,     0, Lit(false),            Lit(false),             88, SavesAll) \
    X(MiscBackColor,                  Long,      0, Lit(0x00FFFFFF),       Lit(0x00FFFFFF),        89, SavesAll) \
    X(MiscBorderStyle,                Integer,   0, Lit(0),                Lit(0),                 90, SavesAll) \
    X(MiscBorderColor,                Long,      0, Lit(0x00000000),       Lit(0x00000000),        91, SavesAll) \
    X(MiscDataColor,                  Long,      0, Lit(0x00800000),       Lit(0x00800000),        92, SavesAll) \
    X(MiscDataFont,                   Text,     60, Lit(u"Verdana"),       Lit(u"Verdana"),        93, SavesAll) \
    X(MiscDataSize,                   Integer,   0, Lit(10),               Lit(10),                94, SavesAll) \
    X(MiscDataBold,                   YesNo,     0, Lit(false),            Lit(false),             95, SavesAll) \
    X(MiscDataItalic,                 YesNo,     0, Lit(false),            Lit(false),             96, SavesAll) \
    X(MiscDataUnderline,              YesNo,     0, Lit(false),            Lit(false),             97, SavesAll) \
    X(MiscDataBackColor,              Long,      0, Lit(0x00FFFFFF),       Lit(0x00FFFFFF),        98, SavesAll) \
    X(MiscDataBorderStyle,            Integer,   0, Lit(0),                Lit(0),                 99, SavesAll) \
    X(MiscDataBorderColor,            Long,      0, Lit(0x00000000),       Lit(0x00000000),       100, SavesAll) \
    X(ShowImagesInReports,            YesNo,     0, Lit(true),             Lit(true),             114, SavesAll) \
    X(ShowArchivedItemsInReports,     YesNo,     0, Lit(true),             Lit(true),             115, SavesAll) \
    X(ShowCompletedItemsInReports,    YesNo,     0, Lit(true),             Lit(true),             116, SavesAll) \
    X(ShowNotCompletedItemsInReports, YesNo,     0, Lit(true),             Lit(true),             117, SavesAll) \
    X(ShowArchivedItemsInTree,        YesNo,     0, Lit(true),             Lit(true),             126, SavesAll) \
    X(ShowCompletedItemsInTree,       YesNo,     0, Lit(true),             Lit(true),             127, SavesAll) \
    X(ShowNotCompletedItemsInTree,    YesNo,     0, Lit(true),             Lit(true),             128, SavesAll) \
    X(ShowAppTasksInReports,          YesNo,     0, Lit(true),             Lit(true),             118, SavesAll) \
    X(ShowAppTasksInTree,             YesNo,     0, Lit(true),             Lit(true),             129, SavesAll) \
    X(DefaultReport,                  Integer,   0, Lit(1),                Lit(1),                130, SavesAll) \
    X(ReportTimeFrame,                Integer,   0, Lit(1),                Lit(1),                131, SavesAll) \
    X(ReportSDate,                    Long,      0, Today,                 Today,                 132, SavesAll) \
    X(ReportEDate,                    Long,      0, Today,                 Today,                 133, SavesAll) \
    X(ShowNotesInReports,             YesNo,     0, Lit(false),            Lit(false),            119, SavesAll) \
    X(ShowBenefitsInReports,          YesNo,     0, Lit(false),            Lit(false),            120, SavesAll) \
    X(ShowReasonsInReports,           YesNo,     0, Lit(false),            Lit(false),            121, SavesAll) \
    X(ShowRORsInReports,              YesNo,     0, Lit(false),            Lit(false),            122, SavesAll) \
    X(ShowItemSettingsInReports,      YesNo,     0, Lit(false),            Lit(false),            123, SavesAll) \
    X(ShowFullScreenGraphs,           YesNo,     0, Lit(false),            Lit(false),            124, SavesAll) \
    X(Show3DGraphs,                   YesNo,     0, Lit(false),            Lit(false),            125, SavesAll) \
    X(CalendarPrimeTimeStart,         Integer,   0, Lit(360),              Lit(360),              134, SavesAll) \
    X(CalendarPrimeTimeEnd,           Integer,   0, Lit(1020),             Lit(1020),             135, SavesAll) \
    X(ExportOptions,                  Integer,   0, Lit(0),                Lit(0),                140, SavesAll) \
    X(GlimmoraSize,                   Integer,   0, Lit(1),                Lit(1),                141, SavesAll) \
    X(GlimmoraBGColor,                Long,      0, Lit(0x00000000),       Lit(0x00000000),       142, SavesAll) \
    X(NewTaskEndDateStyle,            Integer,   0, Lit(2),                Lit(2),                143, SavesAll) \
    X(ShowDCTutorialAMSession,        YesNo,     0, Lit(true),             Lit(true),             146, SavesInterface) \
    X(ShowDCTutorialWeekendSession,   YesNo,     0, Lit(true),             Lit(true),             147, SavesInterface) \
    X(ShowDCTutorialPastDue,          YesNo,     0, Lit(true),             Lit(true),             148, SavesInterface) \
    X(ShowDCTutorialInsufficient,     YesNo,     0, Lit(true),             Lit(true),             149, SavesInterface) \
    X(ShowDCTutorialTodaysEvents,     YesNo,     0, Lit(true),             Lit(true),             150, SavesInterface) \
    X(ShowDCTutorialJournalEntry,     YesNo,     0, Lit(true),             Lit(true),             151, SavesInterface) \
    X(ShowDCTutorialPMSession,        YesNo,     0, Lit(true),             Lit(true),             152, SavesInterface) \
    X(StartUpWindow,                  Integer,   0, Lit(1),                Lit(1),                144, SavesAll) \
    X(StartUpWindowContents,          Long,      0, Lit(1),                Lit(1),                145, SavesAll) \
    X(ColorStyle,                     Integer,   0, Lit(2),                Lit(2),                153, SavesColors) \
    X(ColorCurrent,                   Long,      0, Lit(0x00000000),       Lit(0x0000FF00),       154, SavesColors) \
    X(ColorCompleted,                 Long,      0, Lit(0x00FF0000),       Lit(0x00FF0000),       155, SavesColors) \
    X(ColorNotCompleted,              Long,      0, Lit(0x00FF00FF),       Lit(0x00FF00FF),       156, SavesColors) \
    X(ColorPastDue,                   Long,      0, Lit(0x000000FF),       Lit(0x000000FF),       157, SavesColors) \
    X(ColorArchived,                  Long,      0, Lit(0x00808080),       Lit(0x00808080),       158, SavesColors) \
    X(ColorSuccessTree,               YesNo,     0, Lit(true),             Lit(true),             159, SavesColors) \
    X(ColorReports,                   YesNo,     0, Lit(true),             Lit(true),             160, SavesColors) \
    X(ColorCalendar,                  YesNo,     0, Lit(true),             Lit(true),             161, SavesColors) \
    X(ColorListView,                  YesNo,     0, Lit(true),             Lit(true),             162, SavesColors) \
    X(ShowNotesInTaskList,            YesNo,     0, Lit(true),             Lit(true),             163, SavesAll) \
    X(ShowParentInTaskList,           YesNo,     0, Lit(false),            Lit(false),            164, SavesAll) \
    X(PreferredCalendarSize,          Single,    0, Lit(5000.0f),          Lit(5000.0f),          166, SavesSizes) \
    X(PreferredJournalSize,           Single,    0, Lit(5000.0f),          Lit(5000.0f),          167, SavesSizes) \
    X(TaskListNotesColor,             Long,      0, Lit(0x00808080),       Lit(0x00808080),       165, SavesAll) \
    X(SoundFilesToShow,               Text,    255, Lit(u"Sound Files (*.avi;*.wav;*.mpg;*.mp3)|*.avi;*.wav;*.mpg;*.mp3"), Lit(u"Sound Files (*.avi;*.wav;*.mpg;*.mp3)|*.avi;*.wav;*.mpg;*.mp3"), 168, SavesAll) \
    X(VideoFilesToShow,               Text,    255, Lit(u"Video Files (*.avi;*.mov;*.mpg;*.mpeg;*.wmv)|*.avi;*.mov;*.mpg;*.mpeg;*.wmv"), Lit(u"Video Files (*.avi;*.mov;*.mpg;*.mpeg;*.wmv)|*.avi;*.mov;*.mpg;*.mpeg;*.wmv"), 169, SavesAll) \
    X(CalendarTimeUnits,              Integer,   0, Lit(2),                Lit(2),                172, SavesAll) \
    X(CalendarShowRoutineCol,         YesNo,     0, Lit(true),             Lit(true),             173, SavesAll) \
    X(ListViewShowParents,            YesNo,     0, Lit(true),             Lit(true),             174, SavesAll) \
    X(ListViewParentColor,            Long,      0, Lit(0x00808080),       Lit(0x00808080),       175, SavesAll) \
    X(SoundFilesAutoPlay,             YesNo,     0, Lit(false),            Lit(false),            170, SavesAll) \
    X(VideoFilesAutoPlay,             YesNo,     0, Lit(false),            Lit(false),            171, SavesAll) \
    X(DateFormat,                     Integer,   0, Lit(7),                Lit(7),                176, SavesAll) \
    X(ShowBusyDays,                   YesNo,     0, Lit(true),             Lit(true),             177, SavesAll) \
    X(UseLargeIconsInTree,            YesNo,     0, KeptStoreReset,        Lit(false),            178, SavesAll) \
    X(CalendarTimeStart,              Integer,   0, Kept,                  Lit(0),                136, SavesAll) \
    X(CalendarTimeEnd,                Integer,   0, Kept,                  Lit(0),                137, SavesAll) \
    X(Calendar24Hour,                 YesNo,     0, Kept,                  Lit(false),            139, SavesAll) \
    X(CalendarShowBusyBar,            YesNo,     0, Kept,                  Lit(true),             138, SavesAll)

// C++ type of each column type.
#define VANTREL_PREF_CPP_YesNo bool
// The suffix repeats a Type word of the list exactly, so an expansion can paste the two together;
// a new column type needs its own line here. Sixteen bits hold -32768 to 32767, enough for font
// sizes, styles and values such as the 1020 of CalendarPrimeTimeEnd, but not for a colour.
#define VANTREL_PREF_CPP_Integer qint16
// Colours need this width: white, 0x00FFFFFF, is 16777215 and would not fit an Integer. qint32 has
// 32 bits on every platform, while the C++ long has 64 on some, so the property stays as wide as
// its column.
#define VANTREL_PREF_CPP_Long qint32
// Single precision matches the column, so a value keeps its precision on the way in and out. Whole
// numbers are exact up to 16777216, which covers the 5000.0f of the two preferred sizes; many
// fractions, such as 0.1, are only approximated.
#define VANTREL_PREF_CPP_Single float
// A QString has no limit of its own, so this type does not enforce the Size column: a First of 25
// characters fits the property although its column holds 20. Whatever fills the property or writes
// the row has to keep to Size, which is 0 for the other types because their width is fixed.
#define VANTREL_PREF_CPP_Text QString

namespace Prefs {

// A value of the new-routine or the reset list.
struct FieldValue {
    // Tells where the value of a field comes from. Only Literal and TermKey carry data with them;
    // for the other kinds the code that reads the list has to supply the value itself. The same
    // words recur below as names in Prefs, so keep the two apart: Prefs::Given is a ready
    // FieldValue, while FieldValue::Kind::Given is the tag inside it. A new kind has to be handled
    // wherever the two value columns are interpreted.
    enum class Kind { Literal, Given, Today, UserTerm, Kept, KeptStoreReset, TermKey };
    // The order of the three members matters, because the makers below fill them by position as
    // kind, literal, key. A FieldValue made without arguments is a Literal with an invalid
    // QVariant, which FromValue turns into false, 0 or an empty string.
    Kind kind = Kind::Literal;
    // Holds the type the maker was given, not the type of the column: Lit(12) for an Integer field
    // is a 32-bit int here and becomes a qint16 only in FromValue. For the other kinds it is an
    // invalid QVariant, so kind has to be looked at first; otherwise a Given field would read as
    // empty text and a Today field as 0.
    QVariant literal;   // Literal
    // A key into the interface texts and not the text itself, such as Objective for ObjectiveTerm.
    // The lookup is left to the reader of the list, so a term can follow the language in use at
    // that moment and building a FieldValue needs no translator. Empty for every other kind.
    QString key;        // TermKey
};

// The overload is chosen by the type of the literal. true and false match this one exactly;
// without it they would be promoted to int and stored as 1 and 0. A pointer converts to bool as
// well, so a text written without the u prefix, as in Lit("Verdana"), would compile, arrive here
// and store true. Text literals in the list therefore need the prefix.
inline FieldValue Lit(bool v) { return {FieldValue::Kind::Literal, QVariant(v), {}}; }
// Takes the numbers of the Integer and Long fields alike. The colours arrive here too, because a
// hexadecimal literal up to 0x7FFFFFFF is an int: 0x00FFD9D9 is stored as 16767449. The range is
// not compared with the column, so Lit(40000) in an Integer field would be accepted here and come
// out of FromValue as -25536.
inline FieldValue Lit(int v) { return {FieldValue::Kind::Literal, QVariant(v), {}}; }
// A hexadecimal literal above 0x7FFFFFFF is unsigned, and without this overload the call would be
// ambiguous, since unsigned converts equally well to bool, int and float. The cast keeps the 32
// bits and changes only how they are read: 0xFF000000 is stored as -16777216, which a signed Long
// can hold.
inline FieldValue Lit(unsigned v) { return {FieldValue::Kind::Literal, QVariant(qint32(v)), {}}; }
// The f suffix in the list is needed: 5000.0 without it is a double, which converts equally well
// to bool, int, unsigned and float, so the call would not compile. A plain 5000 would compile as
// an int, and FromValue would still make 5000.0f of it for a Single field.
inline FieldValue Lit(float v) { return {FieldValue::Kind::Literal, QVariant(v), {}}; }
// Reads the UTF-16 text up to its closing zero and copies it into a QString, so the QVariant does
// not depend on the literal. The length is not compared with the Size of the field, so a new
// default has to be checked by hand against it, for example 60 characters for TitleFont and 255
// for SoundFilesToShow.
inline FieldValue Lit(const char16_t* v) { return {FieldValue::Kind::Literal, QVariant(QString::fromUtf16(v)), {}}; }
// Leaves literal invalid and keeps only the key. It fills the reset column of the seven term
// fields, ObjectiveTerm to StimulantTerm, while their new-routine column says UserTerm: a reset
// goes back to the interface's wording, a new routine starts with the user's own.
inline FieldValue TermKey(const char16_t* key) { return {FieldValue::Kind::TermKey, {}, QString::fromUtf16(key)}; }
// This constant and the four after it carry a kind and no data. They are inline, so the header can
// be included in many files and still define one object for each name. Given stands in First, Last
// and Password, whose reset value is an empty text, so a reset does not bring the entries of the
// creation back.
inline const FieldValue Given{FieldValue::Kind::Given, {}, {}};
// Stands in both value columns of ReportSDate and ReportEDate, so code that applies the reset
// values meets this kind besides Lit and TermKey. Only the kind is stored, because the date has to
// be worked out when the value is applied; a date computed here would stay at the day the program
// was started.
inline const FieldValue Today{FieldValue::Kind::Today, {}, {}};
// Stands in the new-routine column of the seven term fields, each at most 20 characters long.
// Unlike TermKey it does not say which term is meant, so the reader of the list has to tell that
// from the field it is working on.
inline const FieldValue UserTerm{FieldValue::Kind::UserTerm, {}, {}};
// Used by the last four fields: CalendarTimeStart, CalendarTimeEnd, Calendar24Hour and
// CalendarShowBusyBar. What a new routine stores for them depends on what the property held
// before: a CalendarTimeStart of 480 in memory goes into the row as 480, not as the 0 of the reset
// column. Resetting the properties just before a creation would therefore change the row.
inline const FieldValue Kept{FieldValue::Kind::Kept, {}, {}};
// Used by UseLargeIconsInTree alone, where memory and row part: a property that is true stays
// true, while the row gets the reset value false. The two can then differ until the row is read
// again, which makes the property false, or saved as a whole, which stores the true.
inline const FieldValue KeptStoreReset{FieldValue::Kind::KeptStoreReset, {}, {}};

// Which partial saver writes a field; the whole-row save writes them all.
enum Saver { SavesAll, SavesSizes, SavesColors, SavesInterface };

// A value of the row or a literal, converted to a property's type.
template <typename T>
T FromValue(const QVariant& value)
{
    // if constexpr compiles only the branch for T; with a plain if, the QString branch would have
    // to compile for bool too and would fail. A bool accepts any non-zero number, so -1 is true,
    // and toBool() adds texts such as "true", for which toInt() gives 0. The casts keep the low
    // bits without a range check: 40000 becomes -25536 as a qint16. Going through toLongLong()
    // lets 4278190080 arrive as -16777216 even when held as text. A null value gives false, 0 or
    // an empty string. A type such as double needs its own branch, since the last one returns a
    // QString.
    if constexpr (std::is_same_v<T, bool>)
        return value.toInt() != 0 || value.toBool();
    else if constexpr (std::is_same_v<T, qint16>)
        return qint16(value.toInt());
    else if constexpr (std::is_same_v<T, qint32>)
        return qint32(value.toLongLong());
    else if constexpr (std::is_same_v<T, float>)
        return value.toFloat();
    else
        return value.toString();
}

} // namespace Prefs
