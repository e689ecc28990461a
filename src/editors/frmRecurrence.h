#pragma once
// The recurrence editor "Recurrence Schedule": the modal dialog behind
// cRecurrence::Add and cRecurrence::Edit in which a task or an appointment
// gets its pattern, its date range, an appointment's start time and length,
// and its performance tracking. It works on its controls while open and
// writes the recurrence only at OK; it stores nothing in the routine.
//
// Leaving it: OK writes every entry and clears WasCancelled and WasRemoved;
// Remove sets WasRemoved and clears WasCancelled; Cancel, Escape and the
// close box set WasCancelled and leave WasRemoved as it was. Loading sets
// WasCancelled, so a dialog closed any other way counts as cancelled.
//
// The date range is recomputed on a cRecurrence filled from the controls
// (RecurrenceRange::CalcDateRangeInfo with the dialog's rules); the checks of OK
// and the write-back live in frmRecurrenceConfirm.cpp.

#include "editors/ui/EditorDialog.h"
#include "schema/ItemTypes.h"
#include "services/DayNumber.h"

#include <array>
#include <span>

class DayDateEdit;
class EditorButtonBar;
class NumericEdit;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class cRecurrence;

class frmRecurrence : public EditorDialog {
    Q_OBJECT
public:
    // Loads the recurrence into the dialog; its EventStyle (3 task,
    // 4 appointment) and FileName must be set.
    frmRecurrence(cRecurrence& recurrence, EditorMode mode, QWidget* parent = nullptr);
    ~frmRecurrence() override;

    cRecurrence* pubRecurrence;
    EditorMode pubMode;

    enum TabIndex { TabPattern = 0, TabTracking = 1 };

    EditorButtonBar* picBtnBar = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnRemove = nullptr;
    QPushButton* btnHelp = nullptr;
    QTabWidget* tabRecurrence = nullptr;

    // Appointment time
    QGroupBox* fraAppointment = nullptr;
    QLabel* lblStartTime = nullptr;
    QComboBox* cboStartTime = nullptr;
    QLabel* lblDuration = nullptr;
    NumericEdit* txtDurationHours = nullptr;
    QLabel* lblMinutes = nullptr;
    QComboBox* cboDuration = nullptr;

    // Frequency
    QGroupBox* fraFrequency = nullptr;
    QRadioButton* rdoDaily = nullptr;
    QRadioButton* rdoWeekly = nullptr;
    QRadioButton* rdoMonthly = nullptr;
    QRadioButton* rdoYearly = nullptr;
    QStackedWidget* picPatterns = nullptr;
    QFrame* picDaily = nullptr;
    QFrame* picWeekly = nullptr;
    QFrame* picMonthly = nullptr;
    QFrame* picYearly = nullptr;

    QRadioButton* rdoDailyEvery = nullptr;
    NumericEdit* txtDailyEvery = nullptr;
    QLabel* lblDailyEvery = nullptr;
    QRadioButton* rdoDailyWeekdays = nullptr;

    QLabel* lblWeeklyEvery = nullptr;
    NumericEdit* txtWeeklyEvery = nullptr;
    QLabel* lblWeekOn = nullptr;
    QCheckBox* chkSunday = nullptr;
    QCheckBox* chkMonday = nullptr;
    QCheckBox* chkTuesday = nullptr;
    QCheckBox* chkWednesday = nullptr;
    QCheckBox* chkThursday = nullptr;
    QCheckBox* chkFriday = nullptr;
    QCheckBox* chkSaturday = nullptr;

    QRadioButton* rdoMonthEvery = nullptr;
    NumericEdit* txtMonthEvery = nullptr;
    QLabel* lblMonthOn = nullptr;
    QLabel* lblMonthSchedule = nullptr;
    QPushButton* btnMonthSchedule = nullptr;
    QRadioButton* rdoMonthThe = nullptr;
    QComboBox* cboMonthRepetition = nullptr;
    QComboBox* cboMonthDOW = nullptr;
    QLabel* lblMonthOfEvery = nullptr;
    NumericEdit* txtMonthTheEvery = nullptr;
    QLabel* lblMonthMonth = nullptr;

    QRadioButton* rdoYearlyEvery = nullptr;
    QComboBox* cboYearlyMOY = nullptr;
    NumericEdit* txtYearlyDOM = nullptr;
    QRadioButton* rdoYearlyThe = nullptr;
    QComboBox* cboYearlyTheRepetition = nullptr;
    QComboBox* cboYearlyTheDOW = nullptr;
    QLabel* lblYearlyOf = nullptr;
    QComboBox* cboYearlyTheMOY = nullptr;

    // Date range
    QGroupBox* fraDateRange = nullptr;
    QLabel* lblStartDate = nullptr;
    QComboBox* cboSDatePreset = nullptr;
    DayDateEdit* dtpSDate = nullptr;
    QRadioButton* rdoADatePreset = nullptr;
    QComboBox* cboADatePreset = nullptr;
    QRadioButton* rdoEndDate = nullptr;
    DayDateEdit* dtpEndDate = nullptr;
    QRadioButton* rdoOccurrences = nullptr;
    NumericEdit* txtNumOccurrences = nullptr;
    QLabel* lblOccurrences = nullptr;

    // Performance tracking
    QCheckBox* chkPerformanceTracking = nullptr;
    QFrame* fraPerformanceTracking = nullptr;
    QLabel* lblContributionQuestion = nullptr;
    QPlainTextEdit* txtContributionQuestion = nullptr;
    QLabel* lblNumberStyle = nullptr;
    QComboBox* cboNumberStyle = nullptr;
    QLabel* lblDestinationGoal = nullptr;
    QLineEdit* txtDestinationGoal = nullptr;
    QLabel* lblContributionGoal = nullptr;
    QLineEdit* txtContributionGoal = nullptr;
    QLabel* lblContributionStyle = nullptr;
    QComboBox* cboContributionStyle = nullptr;
    QLabel* lblIncreaseStyle = nullptr;
    QComboBox* cboIncreaseStyle = nullptr;
    QLabel* lblIncreaseRate = nullptr;
    QLineEdit* txtIncreaseRate = nullptr;
    QLabel* lblIncreaseFrom = nullptr;
    QComboBox* cboIncreaseFrom = nullptr;
    QLabel* lblMax = nullptr;
    QLineEdit* txtMax = nullptr;
    QLabel* lblMin = nullptr;
    QLineEdit* txtMin = nullptr;

    // The day boxes from Sunday to Saturday.
    std::array<QCheckBox*, 7> dayBoxes() const;

    // The date range: the start date from its preset, then by the end rule
    // the end date from the count or the count up to the end date. False,
    // without a word, for a count the walk does not reach: the end date
    // shown stays, and OK tells it.
    bool CalcDateRangeInfo();
    // The growing goal's fields are enabled while tracking is on and an
    // increase style is chosen.
    void UpdateIncreaseControls();
    // How many recomputes the dialog has run since it loaded.
    int RecomputeCount() const { return m_recomputes; }

    // The buttons' handlers.
    void OK();
    void Remove();
    void ShowHelp();

    // What makes the dialog recompute the date range: which controls (by
    // object name, space-separated), on which of their events, through
    // which handler. Every control a recomputed field depends on is in it.
    enum RecomputeOn {
        OnChecked = 1,       // an option becomes the chosen one, by the user or by code
        OnClicked = 2,
        OnChosen = 4,        // an entry of a list is chosen by the user
        OnDaySet = 8,        // a date set by the user
        OnSpun = 16,         // a number field's spin buttons or arrow keys
        OnKeyRelease = 32,
        OnMouseRelease = 64,
        OnFocusOut = 128,
        OnEdited = 256,      // the text typed, pasted or deleted by the user
    };
    struct RecomputeTrigger {
        const char* Controls;
        int Events;
        void (frmRecurrence::*Handler)();
        const char* TraceLabel;
    };
    static std::span<const RecomputeTrigger> RecomputeTriggers();


    // The tests of OK, in order; the first that fails names its message
    // keys, the tab and the control it shows. Runs no message.
    struct CheckFailure {
        const char* messageKey;
        const char* titleKey;
        TabIndex tab;
        QWidget* focus;
    };
    const CheckFailure* FirstFailedCheck() const;
    // Writes the entries into the recurrence in the confirmation's order:
    // the pattern of the chosen kind (the other kinds' fields kept), the
    // start, the end rule, then tracking.
    void WriteEntries(cRecurrence& recurrence) const;

protected:
    // Cancel, Escape and the close box, once the closing check let them.
    void Leave() override;

private:
    // Every control its own access key among those shown with it.
    void GiveAccessKeys();
    void BuildAppointmentFrame(QWidget* page);
    void BuildFrequencyFrame(QWidget* page);
    void BuildDailyPanel();
    void BuildWeeklyPanel();
    void BuildMonthlyPanel();
    void BuildYearlyPanel();
    void BuildDateRangeFrame(QWidget* page);
    void BuildTrackingTab();
    void WireHandlers();
    void Load();
    void SetCaptions();
    void ShowDefaults(DayNumber today);
    void ShowRecurrence();
    void SetTrackingEnabled(bool enabled);
    bool IsChecked(const char* option) const;
    void Check(const char* option);

    // The recompute triggers' handlers.
    void KindChosen();
    void ADatePresetChosen();
    void SDateSetByUser();
    void EndDateChanged();
    void CountChanged();
    void CountLeft();
    // An end rule's field changed by the user chooses its rule, whose
    // option recomputes; under that rule already, the change recomputes.
    void ChooseEndRule(QRadioButton* rule);
    void PerformanceTrackingClicked();
    void MonthScheduleClicked();
    // Runs a handler unless the dialog is still loading.
    bool Handling() const { return !m_loading; }
    void Recompute();
    bool DurationChanged() const;
    // Whether the appointment's stored length is kept at OK.
    int DurationToWrite() const;

    bool m_loading = true;
    int m_recomputes = 0;
    QString m_loadedHours;
    int m_loadedQuarter = -1;
    mutable CheckFailure m_failure{};
};

// Makes frmRecurrence the program's recurrence editor.
void InstallRecurrenceEditor();
