#pragma once
// The journal: a maximised child window in which the user writes one rich-
// text entry per topic and date. A month calendar chooses the date (days
// with entries coloured), the topics list the topic, and the editor holds
// that topic's entry on that date, stored as the user works. Registered with
// cWindow as "Journal" of type 3; the registry's refresh redraws it.
//
// Over the editor a toolbar formats the selection (font, size, bold,
// italic, underline, alignment, bullets, colour), checks the spelling and
// prints; the editor's pop-up is the main window's "Journal" menu. The entry
// is stored at every key release and every format applied.
//
// The choice of the entry, its storing and the day colouring are
// JournalWindowRules and JournalTopicsList, the pane sizes JournalLayout;
// this class wires the controls to them.

#include "journal/JournalTopicsList.h"
#include "journal/JournalWindowRules.h"
#include "journal/cJournal.h"
#include "services/cWindow.h"
#include "ui/StoreNotice.h"
#include "ui/WindowRegistration.h"

#include <QKeySequence>
#include <QWidget>

#include <utility>
#include <vector>

class ColorButton;
class cJournalTopic;
class MonthCalendar;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class SpellChecker;
class QSplitter;
class QTextEdit;
class QToolButton;
class QTreeWidget;

class frmJournal : public QWidget, public cWindowClient {
    Q_OBJECT
public:
    explicit frmJournal(QWidget* parent = nullptr);
    ~frmJournal() override;

    // The entry the editor shows; its file is always the open routine's.
    cJournal pubJournal;
    // True while the window sets the calendar's date itself: the date-changed
    // and day-picked handling then do nothing.
    bool pubLoading = false;

    // The load: the entry of the journal date, the list and the calendar.
    // The window is shown first (the calendar asks for its colours then).
    void Load();

    // The topics list's title and columns, emptied.
    void PrepareEntriesList();
    // The default topic and the routine's topics, none selected, no marks.
    void LoadJournalEntriesList();
    // Each row's entry mark and entry Id for the journal date.
    void UpdateJournalEntriesList();
    // Points pubJournal at the entry the selection and the marks give.
    void LoadFirstJournalEntryFromTopicsList();
    // Shows pubJournal in the editor as it is, with the title and caption.
    void LoadJournalEntry();
    // Stores the editor's contents: added, written over, or deleted when
    // the text is blank, as one user action. Answers whether it was
    // stored; a failure has been told, and the editor keeps the text.
    bool SaveJournalEntry();
    // Stores the editor's contents, then shows the journal date's entry
    // again from the file (marks, entry, editor).
    void Redraw() override;
    void Unload() override { m_registration.Unload(); }

    // The handlers, callable as the controls call them.
    enum class DateButton { YearBack, FiveYearsBack, Today, FiveYearsNext, YearNext };
    void DateButtonClick(DateButton button);
    // The user picked the calendar's day.
    void DayPicked();
    // A row of the topics list was selected (-1: none).
    void TopicSelected(int row);
    void FilterClick();
    void AddTopic();
    void EditTopic();
    void DeleteTopic();

    // The selected row of the topics list, -1 when none.
    int SelectedRow() const;
    // Selects a row (-1: none) without running the selection's handling.
    void SelectRow(int row);
    const JournalTopicsList& Topics() const { return m_topics; }

    // --- Editing ---
    // The toolbar shows the formats of the editor's selection.
    void UpdateToolbar();
    // The main window's Journal menu: Cut and Copy with a selection, Paste
    // with something to paste; Undo when the editor can undo.
    void UpdateCutCopyPaste();
    void UpdateUndo();
    // The toolbar's formats, applied to the selection; the entry is stored,
    // except when a click only releases the pressed alignment button.
    enum class Format { Bold, Italic, Underline, Left, Centre, Right, Bullet };
    void FormatClick(Format format);
    // The format buttons a key presses while the editor has the focus.
    std::vector<std::pair<QToolButton*, QKeySequence::StandardKey>> FormatKeys() const;
    void FontChosen();
    void FontSizeChosen();
    void ColourChosen(qint32 bgr);
    // The spell check of the entry in place with the checker, then the
    // entry stored, then the box that the check is complete.
    void CheckSpelling(const SpellChecker& checker);
    // The main window's Journal menu at a point of the screen.
    void ShowEditMenu(const QPoint& globalPos);

    // --- Layout ---
    // Lays the panes out from the routine's PreferredJournalSize and the
    // window's calendar height, both bounded by the window's size.
    void ResizeXs();
    // A splitter released: the left pane's width (stored in the routine)
    // or the calendar's height (kept while the window is open), in pixels.
    void ViewSplitterReleased(int viewWidthPixels);
    void CalendarSplitterReleased(int calendarHeightPixels);
    // The layout's working sizes and margins, in twips.
    double sngViewSize = 0;
    double sngTaskSize = 0;
    double sngCalendarSize = 0;
    int intMarginH = 0;
    int intMarginV = 0;
    // The height of the date header and calendar chosen with the splitter
    // for this window's life; each load starts it at 200 pixels.
    double JournalCalendarSize = 0;

    // The tool tips of the ten toolbar controls.
    QString pubTipsFontBold, pubTipsFontItal, pubTipsFontUnder, pubTipsFontColor, pubTipsLeft, pubTipsCenter,
        pubTipsRight, pubTipsBullet, pubTipsSpellCheck, pubTipsPrint;

    // The journal window when one is open.
    static frmJournal* OpenWindow();
    // The journal among the main window's children (the open one brought
    // forward), loaded on JournalCurrentDate and given the focus.
    static frmJournal* Open();
    // View Entry: the open or a new journal on a stored entry of
    // JournalCurrentDate, shown whatever row is selected.
    static frmJournal* ShowEntry(qint32 entryId);
    // Fills the main window's View menu, toolbar and start-up entry, its
    // View Entry command and the coach's journal step where they are empty.
    static void InstallOpeners();

    // The window's controls, named as the program names them.
    QWidget* picBtnBar = nullptr;
    QWidget* picFont = nullptr;
    QComboBox* cboFonts = nullptr;
    QComboBox* cboFontSizes = nullptr;
    QToolButton* btnBold = nullptr;
    QToolButton* btnItalic = nullptr;
    QToolButton* btnUnderline = nullptr;
    QToolButton* btnLeft = nullptr;
    QToolButton* btnCenter = nullptr;
    QToolButton* btnRight = nullptr;
    QToolButton* btnBullet = nullptr;
    ColorButton* ctColor = nullptr;
    QToolButton* btnSpellCheck = nullptr;
    QToolButton* btnPrint = nullptr;
    QSplitter* imgVSplitter = nullptr;
    QSplitter* imgHSplitter = nullptr;
    QLabel* lblJournalTitle = nullptr;
    QTextEdit* rtfJournal = nullptr;
    // Shown while the entry as typed is not stored.
    StoreNotice* lblNotSaved = nullptr;
    QWidget* picCurDateHeader = nullptr;
    QToolButton* btnYearBack = nullptr;
    QToolButton* btn5YearBack = nullptr;
    QPushButton* btnToday = nullptr;
    QToolButton* btn5YearNext = nullptr;
    QToolButton* btnYearNext = nullptr;
    MonthCalendar* ctCurDate = nullptr;
    QLabel* lblTopicsTitle = nullptr;
    QTreeWidget* ctJournalEntries = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnDelete = nullptr;
    QCheckBox* chkFilter = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildControls();
    void BuildToolbar();
    void ConnectEditing();
    void LoadTexts();
    void ConnectHandlers();
    void ShowTopicRows();
    void ShowEntryMarks();
    void LoadDayInfo(int month, int year);
    void CurrentDateChanged();
    // The journal date's entry shown again, without storing first.
    void Reload();
    QString RoutineFile() const;
    // The day whose entries the window shows.
    DayNumber JournalDate() const;
    // Loads the highlighted topic into topic and answers whether it may be
    // edited or deleted; the default topic and no selection are told why not.
    bool LoadSelectedTopic(cJournalTopic& topic, const char* nothingSelectedMsg, const char* nothingSelectedTitle);
    // The entry stored as the editor holds it, as one user action.
    StoreNotice::Outcome StoreEntry();

    JournalTopicsList m_topics;
    // Set from an input event on the calendar until the event has been
    // handled: a date change meanwhile is the user's pick.
    bool m_userOnCalendar = false;
    // The toolbar is being set from the selection: its changes apply nothing.
    bool m_updatingToolbar = false;
    // A store of the entry shown that the file may or may not hold, found
    // out before the entry is stored again.
    JournalWindowRules::EntryInDoubt m_inDoubt;
    WindowRegistration m_registration{*this, *this};
};
