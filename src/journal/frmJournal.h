#pragma once
// The journal: a maximised child window in which the user writes one rich-
// text entry per topic and date. A month calendar chooses the date (days
// with entries coloured), the topics list the topic, and the editor holds
// that topic's entry on that date, stored as the user works. Registered with
// cWindow as "Journal" of type 3; the registry's refresh redraws it.
//
// The choice of the entry, its storing and the day colouring are
// JournalWindowRules and JournalTopicsList; this class wires the controls
// to them.

#include "journal/JournalTopicsList.h"
#include "journal/cJournal.h"
#include "services/cWindow.h"

#include <QWidget>

class MonthCalendar;
class QCheckBox;
class QLabel;
class QPushButton;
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
    // the text is blank.
    void SaveJournalEntry();
    // Stores the editor's contents, then shows the journal date's entry
    // again from the file (marks, entry, editor).
    void Redraw() override;
    void Unload() override;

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
    QToolButton* btnPrint = nullptr;
    QSplitter* imgVSplitter = nullptr;
    QSplitter* imgHSplitter = nullptr;
    QLabel* lblJournalTitle = nullptr;
    QTextEdit* rtfJournal = nullptr;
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
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void LoadTexts();
    void ConnectHandlers();
    void ShowTopicRows();
    void ShowEntryMarks();
    void LoadDayInfo(int month, int year);
    void CurrentDateChanged();
    // The journal date's entry shown again, without storing first.
    void Reload();
    QString RoutineFile() const;
    bool TopicGuard(const char* nothingSelectedMsg, const char* nothingSelectedTitle);
    void unregister();

    JournalTopicsList m_topics;
    bool m_registered = false;
    bool m_unloaded = false;
    // Set from an input event on the calendar until the event has been
    // handled: a date change meanwhile is the user's pick.
    bool m_userOnCalendar = false;
};
