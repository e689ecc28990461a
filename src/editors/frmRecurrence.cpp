/*
 * Edits one recurrence in two tabs, the pattern with its date range and the performance tracking.
 * The constructor builds the controls, gives them the names by which tables find them, loads the
 * recurrence into them and only then connects the handlers. From there the user's changes to the
 * pattern or the range lead through the trigger table to Recompute, which works out start, end and
 * count on a copy of the recurrence and shows them in the same controls. The caller's object
 * carries the outcome in WasCancelled and WasRemoved. m_loading marks the time in which values are
 * filled in by code rather than by the user.
 */
#include "editors/frmRecurrence.h"

#include "editors/AppointmentDuration.h"
#include "editors/NumberFieldRules.h"
#include "ui/Background.h"
#include "ui/DayDateEdit.h"
#include "editors/ui/EditorButtonBar.h"
#include "editors/ui/NumericEdit.h"
#include "editors/ui/RecurrenceFieldBindings.h"
#include "editors/ui/UnsavedChangesGuard.h"
#include "engine/RecurrenceRange.h"
#include "items/DatePresets.h"
#include "items/RecurrenceEditorPort.h"
#include "items/cMonthly.h"
#include "items/cRecurrence.h"
#include "services/HelpTopics.h"
#include "services/ProgramState.h"
#include "services/TrappedSlot.h"
#include "services/cTranslator.h"
#include "ui/ComboFill.h"
#include "ui/DialogSupport.h"
#include "ui/Mnemonics.h"
#include "ui/OptionKeys.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>

#include <functional>
#include <limits>

using DialogSupport::TwipsToPixels;

namespace {

// The smallest size of the dialog in twips, 1440 to the inch, so the width is about 5.8 inches
// before conversion to pixels.
constexpr int kWidthTwips = 8355;
constexpr int kHeightTwips = 6630;
constexpr int kQuestionLength = 255;

// Reports a number field's key and mouse releases and its loss of focus,
// those of `events` only. The field's text sits in a child line edit,
// which takes the mouse; the keys and the focus reach the field itself.
class NumberFieldEvents : public QObject {
public:
    // The field is the parent and deletes this object with itself, so whoever creates one need not
    // keep the pointer. The handler must not outlive what it captures, which holds for handlers of
    // the dialog that owns the field.
    NumberFieldEvents(NumericEdit* field, int events, std::function<void()> handler)
        : QObject(field)
        , m_events(events)
        , m_handler(std::move(handler))
    {
        field->installEventFilter(this);
        if (auto* text = field->findChild<QLineEdit*>())
            text->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::KeyRelease && (m_events & frmRecurrence::OnKeyRelease))
            || (type == QEvent::MouseButtonRelease && (m_events & frmRecurrence::OnMouseRelease))
            || (type == QEvent::FocusOut && (m_events & frmRecurrence::OnFocusOut)))
            m_handler();
        // The event goes on to the field in every case. As a filter runs before its target, the
        // handler sees the field before the field itself has dealt with the release or the loss of
        // focus.
        return false;
    }

private:
    int m_events;
    std::function<void()> m_handler;
};

// Splits a blank-separated list of control names. Empty parts are skipped, so a list written as
// two joined string literals needs at least one blank at the seam, and more do no harm.
QStringList namesIn(const char* controls)
{
    return QString::fromLatin1(controls).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QFrame* patternPanel(QWidget* parent)
{
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    return panel;
}

// The shared make of the pattern's number fields: whole numbers between floor and ceiling, all of
// one width. The occurrence count is built by hand instead, as it is wider and not held to digits.
NumericEdit* numberField(double floor, double ceiling, QWidget* parent)
{
    auto* field = new NumericEdit(floor, ceiling, parent);
    field->setDigitsOnly(true);
    field->setFixedWidth(TwipsToPixels(855));
    return field;
}

// Selects a list entry by its code instead of its row. A change made this way does not emit
// activated, so the handlers for a choice by the user stay quiet.
void selectCode(QComboBox* combo, int code)
{
    combo->setCurrentIndex(modFuncs::FindIndex(code, *combo));
}

} // namespace

// Keeps the address of the caller's recurrence, not a copy, so that object must live as long as
// the dialog. The steps below depend on their order: building, naming, loading, wiring.
frmRecurrence::frmRecurrence(cRecurrence& recurrence, EditorMode mode, QWidget* parent)
    : EditorDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , pubRecurrence(&recurrence)
    , pubMode(mode)
{
    setWindowTitle(QStringLiteral("Recurrence Schedule"));

    picBtnBar = new EditorButtonBar(this);
    // The buttons start without captions; SetCaptions fills them in while loading.
    btnOK = picBtnBar->AddOKButton(QString());
    btnCancel = picBtnBar->AddCancelButton(QString());
    btnRemove = picBtnBar->AddButton(QString(), "edit-delete", QStyle::SP_TrashIcon);
    btnHelp = picBtnBar->AddHelpButton(QString());
    // A push button in a dialog is auto-default unless told otherwise and would take Enter once it
    // had the focus. With these three switched off, Enter stays with OK.
    for (QPushButton* button : {btnCancel, btnRemove, btnHelp})
        button->setAutoDefault(false);

    tabRecurrence = new QTabWidget(this);
    auto* pattern = new QWidget(tabRecurrence);
    auto* patternLayout = new QVBoxLayout(pattern);
    patternLayout->setContentsMargins(TwipsToPixels(150), TwipsToPixels(120), TwipsToPixels(150), TwipsToPixels(120));
    // The frequency frame has to come before the date range frame, which sends the Enter key of
    // two of its number fields on to the start date.
    BuildAppointmentFrame(pattern);
    BuildFrequencyFrame(pattern);
    BuildDateRangeFrame(pattern);
    patternLayout->addWidget(fraAppointment);
    patternLayout->addWidget(fraFrequency);
    patternLayout->addWidget(fraDateRange);
    patternLayout->addStretch(1);
    tabRecurrence->addTab(pattern, QString());
    BuildTrackingTab();

    picBtnBar->PlaceOver(tabRecurrence, QMargins(315, 285, 315, 285));
    setMinimumSize(TwipsToPixels(kWidthTwips, kHeightTwips));

    // The frames' captions stand out in dark red.
    for (QGroupBox* frame : {fraAppointment, fraFrequency, fraDateRange})
        frame->setStyleSheet(QStringLiteral("QGroupBox::title { color: #800000; font-size: 9.75pt; }"));

    // The binding tables and the recompute triggers find the controls by
    // these names.
#define VANTREL_NAMED(widget) std::pair<QWidget*, const char*>(widget, #widget)
    // The macro spells each name from the member itself, so the two cannot drift apart, but the
    // strings in RecomputeTriggers must follow when a member is renamed. A control that a trigger
    // names and this list lacks fails the assertion in WireHandlers, and in a release build it is
    // left unconnected.
    const std::pair<QWidget*, const char*> names[] = {
        VANTREL_NAMED(cboStartTime), VANTREL_NAMED(txtDurationHours), VANTREL_NAMED(cboDuration),
        VANTREL_NAMED(rdoDaily), VANTREL_NAMED(rdoWeekly), VANTREL_NAMED(rdoMonthly), VANTREL_NAMED(rdoYearly),
        VANTREL_NAMED(picDaily), VANTREL_NAMED(picWeekly), VANTREL_NAMED(picMonthly), VANTREL_NAMED(picYearly),
        VANTREL_NAMED(rdoDailyEvery), VANTREL_NAMED(txtDailyEvery), VANTREL_NAMED(rdoDailyWeekdays),
        VANTREL_NAMED(txtWeeklyEvery), VANTREL_NAMED(chkSunday), VANTREL_NAMED(chkMonday), VANTREL_NAMED(chkTuesday),
        VANTREL_NAMED(chkWednesday), VANTREL_NAMED(chkThursday), VANTREL_NAMED(chkFriday), VANTREL_NAMED(chkSaturday),
        VANTREL_NAMED(rdoMonthEvery), VANTREL_NAMED(txtMonthEvery), VANTREL_NAMED(lblMonthSchedule),
        VANTREL_NAMED(btnMonthSchedule), VANTREL_NAMED(rdoMonthThe), VANTREL_NAMED(cboMonthRepetition),
        VANTREL_NAMED(cboMonthDOW), VANTREL_NAMED(txtMonthTheEvery), VANTREL_NAMED(rdoYearlyEvery),
        VANTREL_NAMED(cboYearlyMOY), VANTREL_NAMED(txtYearlyDOM), VANTREL_NAMED(rdoYearlyThe),
        VANTREL_NAMED(cboYearlyTheRepetition), VANTREL_NAMED(cboYearlyTheDOW), VANTREL_NAMED(cboYearlyTheMOY),
        VANTREL_NAMED(cboSDatePreset), VANTREL_NAMED(dtpSDate), VANTREL_NAMED(rdoADatePreset),
        VANTREL_NAMED(cboADatePreset), VANTREL_NAMED(rdoEndDate), VANTREL_NAMED(dtpEndDate),
        VANTREL_NAMED(rdoOccurrences), VANTREL_NAMED(txtNumOccurrences), VANTREL_NAMED(chkPerformanceTracking),
        VANTREL_NAMED(txtContributionQuestion), VANTREL_NAMED(cboNumberStyle), VANTREL_NAMED(txtDestinationGoal),
        VANTREL_NAMED(txtContributionGoal), VANTREL_NAMED(cboContributionStyle), VANTREL_NAMED(cboIncreaseStyle),
        VANTREL_NAMED(txtIncreaseRate), VANTREL_NAMED(cboIncreaseFrom), VANTREL_NAMED(txtMax), VANTREL_NAMED(txtMin)};
#undef VANTREL_NAMED
    for (const auto& [widget, name] : names)
        widget->setObjectName(QString::fromLatin1(name));

    // Loading comes before wiring, so filling the fields sets off none of the handlers. Measure
    // comes last and therefore sees the fields as loaded, with the dates already worked out.
    Load();
    WireHandlers();
    Changes().Measure();
}

frmRecurrence::~frmRecurrence() = default;

// Sunday is place 0 and Saturday place 6. The grid, the captions and the default working week all
// count on this order. The pointers are copied at the time of the call, so BuildWeeklyPanel calls
// it only after making the boxes.
std::array<QCheckBox*, 7> frmRecurrence::dayBoxes() const
{
    return {chkSunday, chkMonday, chkTuesday, chkWednesday, chkThursday, chkFriday, chkSaturday};
}

// Built for tasks too, though Load hides it then: the naming list and the trigger table refer to
// its controls whatever the item is.
void frmRecurrence::BuildAppointmentFrame(QWidget* page)
{
    fraAppointment = new QGroupBox(page);
    lblStartTime = new QLabel(fraAppointment);
    cboStartTime = new QComboBox(fraAppointment);
    lblStartTime->setBuddy(cboStartTime);
    lblDuration = new QLabel(fraAppointment);
    txtDurationHours = numberField(0, 99, fraAppointment);
    lblDuration->setBuddy(txtDurationHours);
    lblMinutes = new QLabel(fraAppointment);
    cboDuration = new QComboBox(fraAppointment);
    lblMinutes->setBuddy(cboDuration);
    txtDurationHours->setEnterTarget(cboDuration);
    auto* row = new QHBoxLayout(fraAppointment);
    row->addWidget(lblStartTime);
    row->addWidget(cboStartTime);
    row->addSpacing(TwipsToPixels(300));
    row->addWidget(lblDuration);
    row->addWidget(txtDurationHours);
    row->addWidget(lblMinutes);
    row->addWidget(cboDuration);
    row->addStretch(1);
}

// Puts the four kinds on the left and a stack of four panels on the right, of which one shows at a
// time. Panels are brought up by widget, not by index, so their order in the stack carries no
// meaning.
void frmRecurrence::BuildFrequencyFrame(QWidget* page)
{
    fraFrequency = new QGroupBox(page);
    rdoDaily = new QRadioButton(fraFrequency);
    rdoWeekly = new QRadioButton(fraFrequency);
    rdoMonthly = new QRadioButton(fraFrequency);
    rdoYearly = new QRadioButton(fraFrequency);
    picPatterns = new QStackedWidget(fraFrequency);
    picPatterns->setMinimumSize(TwipsToPixels(5685, 1245));
    BuildDailyPanel();
    BuildWeeklyPanel();
    BuildMonthlyPanel();
    BuildYearlyPanel();
    for (QFrame* panel : {picDaily, picWeekly, picMonthly, picYearly})
        picPatterns->addWidget(panel);

    // The kinds share their frame with the panels' own options, which Qt's
    // automatic exclusivity would count among them: a click on the chosen
    // kind would find a panel's option chosen too and uncheck the kind.
    auto* kindGroup = new QButtonGroup(fraFrequency);
    auto* kinds = new QVBoxLayout;
    for (QRadioButton* kind : {rdoDaily, rdoWeekly, rdoMonthly, rdoYearly}) {
        kindGroup->addButton(kind);
        kinds->addWidget(kind);
    }
    kinds->addStretch(1);
    auto* row = new QHBoxLayout(fraFrequency);
    row->addLayout(kinds);
    row->addWidget(picPatterns, 1);
}

void frmRecurrence::BuildDailyPanel()
{
    picDaily = patternPanel(fraFrequency);
    // Radio buttons with the same parent exclude each other. With the panel as parent, the two
    // daily rules form a pair of their own, and each panel keeps its choice while another one is
    // showing.
    rdoDailyEvery = new QRadioButton(picDaily);
    txtDailyEvery = numberField(1, 999, picDaily);
    lblDailyEvery = new QLabel(picDaily);
    rdoDailyWeekdays = new QRadioButton(picDaily);
    txtDailyEvery->setEnterTarget(rdoDailyWeekdays);
    auto* grid = new QGridLayout(picDaily);
    grid->addWidget(rdoDailyEvery, 0, 0);
    grid->addWidget(txtDailyEvery, 0, 1);
    grid->addWidget(lblDailyEvery, 0, 2);
    grid->addWidget(rdoDailyWeekdays, 1, 0, 1, 3);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(2, 1);
}

void frmRecurrence::BuildWeeklyPanel()
{
    picWeekly = patternPanel(fraFrequency);
    lblWeeklyEvery = new QLabel(picWeekly);
    txtWeeklyEvery = numberField(1, 999, picWeekly);
    lblWeeklyEvery->setBuddy(txtWeeklyEvery);
    lblWeekOn = new QLabel(picWeekly);
    for (QCheckBox** box : {&chkSunday, &chkMonday, &chkTuesday, &chkWednesday, &chkThursday, &chkFriday, &chkSaturday})
        *box = new QCheckBox(picWeekly);
    txtWeeklyEvery->setEnterTarget(chkSunday);
    auto* grid = new QGridLayout(picWeekly);
    auto* every = new QHBoxLayout;
    every->addWidget(lblWeeklyEvery);
    every->addWidget(txtWeeklyEvery);
    every->addWidget(lblWeekOn);
    every->addStretch(1);
    grid->addLayout(every, 0, 0, 1, 4);
    const auto boxes = dayBoxes();
    // Four boxes to a row, starting in row 1 under the interval: Sunday to Wednesday (0 to 3) fill
    // row 1, and Thursday (4) starts row 2, where Saturday (6) lands in column 2.
    for (int i = 0; i < 7; ++i)
        grid->addWidget(boxes[size_t(i)], 1 + i / 4, i % 4);
    grid->setRowStretch(3, 1);
}

void frmRecurrence::BuildMonthlyPanel()
{
    picMonthly = patternPanel(fraFrequency);
    rdoMonthEvery = new QRadioButton(picMonthly);
    txtMonthEvery = numberField(1, 99, picMonthly);
    lblMonthOn = new QLabel(picMonthly);
    // This label is more than a display. Its text is the month's schedule itself, which
    // MonthScheduleClicked reads back as the starting point of the next edit, so nothing else may
    // be written into it.
    lblMonthSchedule = new QLabel(picMonthly);
    FillBackground(*lblMonthSchedule, Qt::white);
    lblMonthSchedule->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblMonthSchedule->setMinimumWidth(TwipsToPixels(1800));
    btnMonthSchedule = new QPushButton(QStringLiteral("..."), picMonthly);
    btnMonthSchedule->setAutoDefault(false);
    btnMonthSchedule->setFixedWidth(TwipsToPixels(450));
    txtMonthEvery->setEnterTarget(btnMonthSchedule);
    rdoMonthThe = new QRadioButton(picMonthly);
    cboMonthRepetition = new QComboBox(picMonthly);
    cboMonthDOW = new QComboBox(picMonthly);
    lblMonthOfEvery = new QLabel(picMonthly);
    txtMonthTheEvery = numberField(1, 99, picMonthly);
    lblMonthMonth = new QLabel(picMonthly);

    auto* grid = new QGridLayout(picMonthly);
    auto* every = new QHBoxLayout;
    every->addWidget(txtMonthEvery);
    every->addWidget(lblMonthOn);
    every->addWidget(lblMonthSchedule, 1);
    every->addWidget(btnMonthSchedule);
    grid->addWidget(rdoMonthEvery, 0, 0);
    grid->addLayout(every, 0, 1);
    auto* the = new QHBoxLayout;
    the->addWidget(cboMonthRepetition);
    the->addWidget(cboMonthDOW);
    the->addWidget(lblMonthOfEvery);
    the->addWidget(txtMonthTheEvery);
    the->addWidget(lblMonthMonth);
    the->addStretch(1);
    grid->addWidget(rdoMonthThe, 1, 0);
    grid->addLayout(the, 1, 1);
    grid->setRowStretch(2, 1);
}

void frmRecurrence::BuildYearlyPanel()
{
    picYearly = patternPanel(fraFrequency);
    rdoYearlyEvery = new QRadioButton(picYearly);
    cboYearlyMOY = new QComboBox(picYearly);
    // 31 is only the first ceiling; WireHandlers lowers it to the length of the chosen month.
    txtYearlyDOM = numberField(0, 31, picYearly);
    rdoYearlyThe = new QRadioButton(picYearly);
    cboYearlyTheRepetition = new QComboBox(picYearly);
    cboYearlyTheDOW = new QComboBox(picYearly);
    lblYearlyOf = new QLabel(picYearly);
    cboYearlyTheMOY = new QComboBox(picYearly);

    auto* grid = new QGridLayout(picYearly);
    auto* every = new QHBoxLayout;
    every->addWidget(cboYearlyMOY);
    every->addWidget(txtYearlyDOM);
    every->addStretch(1);
    grid->addWidget(rdoYearlyEvery, 0, 0);
    grid->addLayout(every, 0, 1);
    auto* the = new QHBoxLayout;
    the->addWidget(cboYearlyTheRepetition);
    the->addWidget(cboYearlyTheDOW);
    the->addWidget(lblYearlyOf);
    the->addWidget(cboYearlyTheMOY);
    the->addStretch(1);
    grid->addWidget(rdoYearlyThe, 1, 0);
    grid->addLayout(the, 1, 1);
    grid->setRowStretch(2, 1);
}

void frmRecurrence::BuildDateRangeFrame(QWidget* page)
{
    fraDateRange = new QGroupBox(page);
    lblStartDate = new QLabel(fraDateRange);
    cboSDatePreset = new QComboBox(fraDateRange);
    lblStartDate->setBuddy(cboSDatePreset);
    dtpSDate = new DayDateEdit(fraDateRange);
    rdoADatePreset = new QRadioButton(fraDateRange);
    cboADatePreset = new QComboBox(fraDateRange);
    rdoEndDate = new QRadioButton(fraDateRange);
    dtpEndDate = new DayDateEdit(fraDateRange);
    dtpSDate->setCaption(lblStartDate);
    dtpEndDate->setCaption(rdoEndDate);
    rdoOccurrences = new QRadioButton(fraDateRange);
    // Made without setDigitsOnly, unlike the pattern's numbers, so CalcDateRangeInfo has to cope
    // with a count such as 2.5.
    txtNumOccurrences = new NumericEdit(1, 99999, fraDateRange);
    txtNumOccurrences->setFixedWidth(TwipsToPixels(1100));
    lblOccurrences = new QLabel(fraDateRange);
    // These two fields were built with their panels, before the start date existed, so their Enter
    // target can only be set here.
    txtYearlyDOM->setEnterTarget(dtpSDate);
    txtMonthTheEvery->setEnterTarget(dtpSDate);
    // One end rule has to hold from the start. ShowRecurrence checks another only if it knows the
    // stored end style, so with an unknown one this choice remains.
    rdoEndDate->setChecked(true);

    auto* grid = new QGridLayout(fraDateRange);
    grid->addWidget(lblStartDate, 0, 0);
    grid->addWidget(cboSDatePreset, 0, 1);
    grid->addWidget(dtpSDate, 0, 2);
    grid->addWidget(rdoADatePreset, 1, 0);
    grid->addWidget(cboADatePreset, 1, 1);
    grid->addWidget(rdoEndDate, 2, 0);
    grid->addWidget(dtpEndDate, 2, 1);
    grid->addWidget(rdoOccurrences, 3, 0);
    auto* count = new QHBoxLayout;
    count->addWidget(txtNumOccurrences);
    count->addWidget(lblOccurrences);
    count->addStretch(1);
    grid->addLayout(count, 3, 1);
    grid->setColumnStretch(3, 1);
}

void frmRecurrence::BuildTrackingTab()
{
    auto* page = new QWidget(tabRecurrence);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(TwipsToPixels(150), TwipsToPixels(120), TwipsToPixels(150), TwipsToPixels(120));
    chkPerformanceTracking = new QCheckBox(page);
    fraPerformanceTracking = new QFrame(page);
    fraPerformanceTracking->setFrameStyle(QFrame::StyledPanel);
    layout->addWidget(chkPerformanceTracking);
    layout->addWidget(fraPerformanceTracking, 1);

    QWidget* frame = fraPerformanceTracking;
    lblContributionQuestion = new QLabel(frame);
    txtContributionQuestion = new QPlainTextEdit(frame);
    txtContributionQuestion->setTabChangesFocus(true);
    txtContributionQuestion->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtContributionQuestion->setMaximumHeight(TwipsToPixels(900));
    lblContributionQuestion->setBuddy(txtContributionQuestion);
    // Makes a label and its field as a pair and writes both into the members passed by reference.
    // The field's class is taken from the type of the member pointer, so the same call makes a
    // combo box or an edit field. The order of the calls is the order of creation, which Qt uses
    // as the tab order by default.
    const auto labelled = [frame](QLabel*& label, auto*& field) {
        label = new QLabel(frame);
        field = new std::remove_reference_t<decltype(*field)>(frame);
        label->setBuddy(field);
    };
    labelled(lblNumberStyle, cboNumberStyle);
    labelled(lblDestinationGoal, txtDestinationGoal);
    labelled(lblContributionGoal, txtContributionGoal);
    labelled(lblContributionStyle, cboContributionStyle);
    labelled(lblIncreaseStyle, cboIncreaseStyle);
    labelled(lblIncreaseRate, txtIncreaseRate);
    labelled(lblIncreaseFrom, cboIncreaseFrom);
    labelled(lblMax, txtMax);
    labelled(lblMin, txtMin);
    // SetCaptions has no words for these two labels, so the text given here is what the user sees.
    lblMax->setText(QStringLiteral("Maximum:"));
    lblMin->setText(QStringLiteral("Minimum:"));

    auto* grid = new QGridLayout(frame);
    grid->addWidget(lblContributionQuestion, 0, 0, 1, 4);
    grid->addWidget(txtContributionQuestion, 1, 0, 1, 4);
    const std::pair<QLabel*, QWidget*> left[] = {{lblNumberStyle, cboNumberStyle},
                                                 {lblDestinationGoal, txtDestinationGoal},
                                                 {lblContributionGoal, txtContributionGoal},
                                                 {lblContributionStyle, cboContributionStyle}};
    const std::pair<QLabel*, QWidget*> right[] = {
        {lblIncreaseStyle, cboIncreaseStyle}, {lblIncreaseRate, txtIncreaseRate}, {lblIncreaseFrom, cboIncreaseFrom},
        {lblMax, txtMax}, {lblMin, txtMin}};
    int row = 2;
    for (const auto& [label, field] : left) {
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row++, 1);
    }
    // The right column starts again beside the left one. It is the longer of the two, with five
    // rows against four, so row ends at 7, and the stretch below goes to the first empty row. A
    // longer left column would need the larger of both ends.
    row = 2;
    for (const auto& [label, field] : right) {
        grid->addWidget(label, row, 2);
        grid->addWidget(field, row++, 3);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(row, 1);
    // This tab must be added after the pattern tab, as TabPattern and TabTracking are used as tab
    // indexes.
    tabRecurrence->addTab(page, QString());
}

// Puts the translated words on the controls. It has to run before GiveAccessKeys, which picks its
// keys from the letters of these captions. Group boxes and tabs have no setText, so they are
// captioned apart from the helper.
void frmRecurrence::SetCaptions()
{
    cTranslator words;
    const auto set = [&words](auto* control, const char* key) {
        control->setText(words.GetContents(QString::fromLatin1(key)));
    };
    setWindowTitle(words.GetContents(QStringLiteral("frmRecurrence.Caption")));
    tabRecurrence->setTabText(TabTracking, words.GetContents(QStringLiteral("frmRecurrence.tab1")));
    tabRecurrence->setTabText(TabPattern, words.GetContents(QStringLiteral("frmRecurrence.tab0")));
    set(btnOK, "btnOK");
    set(btnCancel, "btnCancel");
    set(btnRemove, "frmRecurrence.btnRemoveRecurrence");
    set(btnHelp, "btnHelp");
    words.TranslateDropDownDate(*dtpSDate);
    words.TranslateDropDownDate(*dtpEndDate);

    fraAppointment->setTitle(words.GetContents(QStringLiteral("frmRecurrence.fraAppointment")));
    fraFrequency->setTitle(words.GetContents(QStringLiteral("frmRecurrence.fraFrequency")));
    fraDateRange->setTitle(words.GetContents(QStringLiteral("frmRecurrence.fraDateRange")));
    set(lblStartTime, "frmRecurrence.lblStartTime");
    set(lblDuration, "frmRecurrence.lblDuration");
    set(lblMinutes, "frmRecurrence.lblMinutes");
    set(rdoDaily, "frmRecurrence.rdoDaily");
    set(rdoWeekly, "frmRecurrence.rdoWeekly");
    set(rdoMonthly, "frmRecurrence.rdoMonthly");
    set(rdoYearly, "frmRecurrence.rdoYearly");
    for (auto* every : {rdoDailyEvery, rdoMonthEvery, rdoYearlyEvery})
        set(every, "frmRecurrence.Every");
    set(lblWeeklyEvery, "frmRecurrence.Every");
    set(lblDailyEvery, "frmRecurrence.lblDailyEvery");
    set(rdoDailyWeekdays, "frmRecurrence.rdoDailyWeekdays");
    set(lblWeekOn, "frmRecurrence.lblWeekOn");
    // In the order of dayBoxes, Sunday first; the two are matched by place alone.
    const char* const dayKeys[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    const auto boxes = dayBoxes();
    for (size_t i = 0; i < boxes.size(); ++i)
        set(boxes[i], dayKeys[i]);
    set(lblMonthOn, "frmRecurrence.lblMonthOn");
    set(rdoMonthThe, "frmRecurrence.The");
    set(rdoYearlyThe, "frmRecurrence.The");
    set(lblMonthOfEvery, "frmRecurrence.lblMonthOfEvery");
    set(lblMonthMonth, "frmRecurrence.lblMonthMonth");
    set(lblYearlyOf, "frmRecurrence.Of");
    set(lblStartDate, "frmRecurrence.lblStartDate");
    set(rdoADatePreset, "frmRecurrence.rdoADatePreset");
    set(rdoEndDate, "frmRecurrence.rdoEndDate");
    set(rdoOccurrences, "frmRecurrence.rdoOccurrences");
    set(lblOccurrences, "frmRecurrence.lblOccurrences");
    set(chkPerformanceTracking, "frmRecurrence.chkPerformanceTracking");
    set(lblContributionQuestion, "frmRecurrence.lblContributionQuestion");
    set(lblNumberStyle, "frmRecurrence.lblNumberStyle");
    set(lblDestinationGoal, "frmRecurrence.lblDestinationGoal");
    set(lblContributionGoal, "frmRecurrence.lblContributionGoal");
    set(lblContributionStyle, "frmRecurrence.lblContributionStyle");
    set(lblIncreaseStyle, "frmRecurrence.lblIncreaseStyle");
    set(lblIncreaseRate, "frmRecurrence.lblIncreaseRate");
    set(lblIncreaseFrom, "frmRecurrence.lblIncreaseFrom");
}

void frmRecurrence::GiveAccessKeys()
{
    // Each page the user sees at a time takes keys of its own: what stands
    // on the pattern tab beside the pattern panels, each panel (one shows
    // at a time, so they may share keys), and the tracking tab, whose
    // controls never show with the pattern tab's. The pattern tab holds
    // more captions than their letters can key, so the choices come first:
    // the commands, the pattern kinds and end rules, each panel's rules;
    // then the fields' labels and the days, while letters last.
    Mnemonics::Give(*this, {btnOK, btnCancel, btnRemove, btnHelp});
    QWidget& patternTab = *tabRecurrence->widget(TabPattern);
    Mnemonics::Give(*this, {rdoDaily, rdoWeekly, rdoMonthly, rdoYearly, rdoADatePreset, rdoEndDate, rdoOccurrences},
                    patternTab);
    const std::pair<QFrame*, QList<QWidget*>> rules[] = {
        {picDaily, {rdoDailyEvery, rdoDailyWeekdays}},
        {picWeekly, {}},
        {picMonthly, {rdoMonthEvery, rdoMonthThe}},
        {picYearly, {rdoYearlyEvery, rdoYearlyThe}},
    };
    for (const auto& [panel, choices] : rules)
        Mnemonics::Give(*this, choices, *panel);
    QList<QWidget*> besidePanels;
    // findChildren goes down through all levels and so returns the panels' controls as well. They
    // are left out here, because the panels get their keys in passes of their own and may repeat
    // one another's.
    for (QWidget* widget : patternTab.findChildren<QWidget*>()) {
        if (widget != picPatterns && !picPatterns->isAncestorOf(widget))
            besidePanels << widget;
    }
    Mnemonics::Give(*this, besidePanels, patternTab);
    for (const auto& [panel, choices] : rules)
        Mnemonics::Give(*this, panel->findChildren<QWidget*>(), *panel);
    QWidget& trackingTab = *tabRecurrence->widget(TabTracking);
    Mnemonics::Give(*this, trackingTab.findChildren<QWidget*>(), trackingTab);

    // A rule whose value stands beside it: its key goes on into the value.
    const std::pair<QRadioButton*, QWidget*> valued[] = {
        {rdoDailyEvery, txtDailyEvery},         {rdoMonthEvery, txtMonthEvery},
        {rdoMonthThe, cboMonthRepetition},      {rdoYearlyEvery, cboYearlyMOY},
        {rdoYearlyThe, cboYearlyTheRepetition}, {rdoADatePreset, cboADatePreset},
        {rdoEndDate, dtpEndDate},               {rdoOccurrences, txtNumOccurrences},
    };
    for (const auto& [option, field] : valued)
        OptionKeys::LeadInto(*option, *field);
}

void frmRecurrence::Load()
{
    m_loading = true;
    cRecurrence& r = *pubRecurrence;
    // Until OK, leaving the dialog in any way counts as cancelling it.
    r.WasCancelled = true;

    // 1. Captions; the dialog opens on the pattern tab.
    SetCaptions();
    GiveAccessKeys();
    tabRecurrence->setCurrentIndex(TabPattern);

    // 2. The appointment frame is an appointment's only.
    const bool appointment = r.EventStyle == ItemTypeCode::Appointment;
    if (r.EventStyle == ItemTypeCode::Task) {
        // The fields are disabled and hidden but not deleted, so WireHandlers still finds
        // txtDurationHours by name. Their lists stay empty for a task.
        for (QWidget* field : std::initializer_list<QWidget*>{cboStartTime, txtDurationHours, cboDuration})
            field->setEnabled(false);
        fraAppointment->setVisible(false);
    } else if (appointment) {
        modFuncs::LoadTimesCombo(*cboStartTime, r.FileName);
        modFuncs::LoadDurationMinutesCombo(*cboDuration);
    }

    // 3. The coded lists.
    modFuncs::LoadRepetitionCombo(*cboMonthRepetition);
    // All the lists have to be filled before ShowDefaults and ShowRecurrence, which select entries
    // in them by row or by code.
    modFuncs::LoadRepetitionCombo(*cboYearlyTheRepetition);
    modFuncs::LoadDayOfWeekCombo(*cboMonthDOW);
    modFuncs::LoadDayOfWeekCombo(*cboYearlyTheDOW);
    modFuncs::LoadMonthCombo(*cboYearlyMOY);
    modFuncs::LoadMonthCombo(*cboYearlyTheMOY);
    modFuncs::LoadADatePresetsCombo(*cboADatePreset, true, false);
    modFuncs::LoadADatePresetsCombo(*cboSDatePreset, false, true);
    modFuncs::LoadNumberStyleCombo(*cboNumberStyle);
    modFuncs::LoadContributionStyleCombo(*cboContributionStyle);
    modFuncs::LoadIncreaseStyleCombo(*cboIncreaseStyle);
    modFuncs::LoadIncreaseFromCombo(*cboIncreaseFrom);

    // 5. to 10. The defaults, then the recurrence over them.
    ShowDefaults(ProgramState::current().TodayDate);
    // Whatever the recurrence does not set keeps its default. A weekly recurrence, for example,
    // leaves the monthly and yearly panels on today's date, ready for a user who switches the
    // kind.
    ShowRecurrence();

    // 11. Tracking's fields follow its check box.
    SetTrackingEnabled(chkPerformanceTracking->isChecked());
    m_loading = false;

    // 12. and 14.
    CalcDateRangeInfo();
    // This has to follow SetTrackingEnabled, which enables the growth fields along with the rest;
    // here they are switched off again if no growth is chosen.
    UpdateIncreaseControls();

    // Taken once the loading has settled both fields, so the two members record the length with
    // which the dialog opened.
    m_loadedHours = txtDurationHours->value();
    m_loadedQuarter = cboDuration->currentIndex();

    // Long captions may ask for more room than the designed minimum, so the dialog opens at the
    // larger of the two in each direction.
    resize(minimumSizeHint().expandedTo(minimumSize()));
    // The focus starts in the first field: the start time, or the kind.
    if (appointment) {
        cboStartTime->setFocus();
    } else {
        // ShowDefaults checked the daily kind and the kinds exclude each other, so exactly one of
        // them takes the focus.
        for (QRadioButton* kind : {rdoDaily, rdoWeekly, rdoMonthly, rdoYearly})
            if (kind->isChecked())
                kind->setFocus();
    }
}

// Gives every pattern panel sensible values, not just the visible one, since ShowRecurrence fills
// in only the form that the recurrence uses. Entries that depend on the date follow the day passed
// in.
void frmRecurrence::ShowDefaults(DayNumber today)
{
    if (pubRecurrence->EventStyle == ItemTypeCode::Appointment) {
        // Row 36 exists only in a list of at least 37 times; with a shorter one no time is
        // selected. The rows are counted from 0.
        cboStartTime->setCurrentIndex(cboStartTime->count() > 36 ? 36 : -1);
        txtDurationHours->setValue(QString());
        cboDuration->setCurrentIndex(1);
    }
    rdoDaily->setChecked(true);
    picPatterns->setCurrentWidget(picDaily);
    rdoDailyEvery->setChecked(true);
    txtDailyEvery->setNumber(1);
    txtWeeklyEvery->setNumber(1);
    const auto boxes = dayBoxes();
    // Places 1 to 5 are Monday to Friday, and both days of the weekend are unchecked.
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setChecked(i >= 1 && i <= 5);
    rdoMonthEvery->setChecked(true);
    txtMonthEvery->setNumber(1);
    lblMonthSchedule->clear();
    cboMonthRepetition->setCurrentIndex(1);
    selectCode(cboMonthDOW, Days::Weekday(today));
    txtMonthTheEvery->setNumber(1);
    rdoYearlyEvery->setChecked(true);
    // With 14 March as today, the yearly rule starts out as month 3 and day 14. The day field
    // still has its ceiling of 31 at this point, so any day of a month fits.
    selectCode(cboYearlyMOY, Days::Month(today));
    txtYearlyDOM->setNumber(Days::DayOfMonth(today));
    cboYearlyTheRepetition->setCurrentIndex(1);
    selectCode(cboYearlyTheDOW, Days::Weekday(today));
    selectCode(cboYearlyTheMOY, Days::Month(today));
    cboADatePreset->setCurrentIndex(1);
}

// Lays the stored recurrence over the defaults. The values are taken from it once, and each
// binding table then shows its rows in the controls of the same names. Runs only while loading,
// before any handler is connected, so it must do itself what a click would otherwise bring about.
void frmRecurrence::ShowRecurrence()
{
    namespace Bindings = RecurrenceFieldBindings;
    const cRecurrence& r = *pubRecurrence;
    const FieldBinding::Values values = Bindings::ValuesOf(r);

    // 6. Start time and length.
    if (r.EventStyle == ItemTypeCode::Appointment) {
        FieldBinding::Show(*this, Bindings::Appointment(), values);
        // The stored length is a single value, while the dialog shows it in two controls. Split
        // parts it into whole hours and a place in the list of quarters, which is used as a row
        // and not as a code.
        const AppointmentDuration::Parts length = AppointmentDuration::Split(r.Duration);
        txtDurationHours->setNumber(length.Hours);
        cboDuration->setCurrentIndex(length.QuarterPlace);
    }

    // 7. The pattern: its kind's option and panel, then its form's option
    // and fields; a form no row names leaves the defaults of its kind.
    if (const Bindings::PatternForm* kind = Bindings::KindOf(r.Pattern.RecStyle)) {
        // Checking the kind does not switch the panel here, because KindChosen is not connected
        // yet; the next line does it.
        Check(kind->KindOption);
        picPatterns->setCurrentWidget(findChild<QWidget*>(QString::fromLatin1(kind->Panel)));
    }
    if (const Bindings::PatternForm* form = Bindings::FormOf(r.Pattern.RecStyle, r.Pattern.RecSubStyle)) {
        // A form may have no option of its own, as on the weekly panel, which has no radio
        // buttons. Its fields are still shown.
        if (form->FormOption)
            Check(form->FormOption);
        FieldBinding::Show(*this, form->Rows, values);
    }

    // 8. The date range.
    FieldBinding::Show(*this, Bindings::Common(), values);
    FieldBinding::Show(*this, Bindings::EndPresetShown(), values);
    if (const Bindings::EndRule* rule = Bindings::EndRuleOf(r.Pattern.ADateStyle)) {
        Check(rule->Option);
        FieldBinding::Show(*this, rule->Rows, values);
    }

    // 9. The tracking lists always hold a valid code.
    selectCode(cboNumberStyle, r.NumberStyle == 1 ? 1 : 2);
    // A stored code outside the list falls back to a valid one: a contribution style of 0 is shown
    // as 1, and an increase style of 3 as 0, which stands for no growth and keeps the growth
    // fields disabled.
    selectCode(cboContributionStyle, r.ContributionStyle == 2 ? 2 : 1);
    selectCode(cboIncreaseStyle, r.IncreaseStyle == 1 || r.IncreaseStyle == 2 ? r.IncreaseStyle : 0);
    selectCode(cboIncreaseFrom, r.IncreaseFrom == 2 ? 2 : 1);

    // 10. With tracking on, the stored values as they are.
    if (r.PerformanceTrack) {
        // With tracking off the stored values are not shown, and the fields keep the state in
        // which they were built.
        FieldBinding::Show(*this, Bindings::Tracking(), values);
        FieldBinding::Show(*this, Bindings::Growth(), values);
    }
}

// Looks a button up by its object name, so it works only after the constructor has named the
// controls. An unknown name stops a debug build and counts as unchecked in a release build.
bool frmRecurrence::IsChecked(const char* option) const
{
    const auto* button = findChild<const QAbstractButton*>(QString::fromLatin1(option));
    Q_ASSERT(button);
    return button && button->isChecked();
}

// Once the handlers are connected, checking a radio button from here would run its handler as a
// click does. During loading it only sets the state.
void frmRecurrence::Check(const char* option)
{
    auto* button = findChild<QAbstractButton*>(QString::fromLatin1(option));
    Q_ASSERT(button);
    if (button)
        button->setChecked(true);
}

// Besides the frame, each field is set on its own, so its own state is right too when the frame
// comes back on. Enabling reaches the growth fields as well, whatever the increase style, so
// UpdateIncreaseControls has to be called afterwards; both callers do.
void frmRecurrence::SetTrackingEnabled(bool enabled)
{
    fraPerformanceTracking->setEnabled(enabled);
    for (QWidget* w : std::initializer_list<QWidget*>{
             lblContributionQuestion, txtContributionQuestion, lblNumberStyle, cboNumberStyle, lblDestinationGoal,
             txtDestinationGoal, lblContributionGoal, txtContributionGoal, lblContributionStyle, cboContributionStyle,
             lblIncreaseRate, txtIncreaseRate, lblIncreaseStyle, cboIncreaseStyle, lblIncreaseFrom, cboIncreaseFrom,
             lblMax, txtMax, lblMin, txtMin})
        w->setEnabled(enabled);
}

// The growth fields need tracking to be on and an increase style other than code 0; an empty
// selection counts as none. The style list itself is not touched here, so the user can always
// choose growth again while tracking is on.
void frmRecurrence::UpdateIncreaseControls()
{
    const bool growing = chkPerformanceTracking->isChecked() && cboIncreaseStyle->currentIndex() >= 0
                         && cboIncreaseStyle->currentData().toInt() != 0;
    for (QWidget* w : std::initializer_list<QWidget*>{lblIncreaseRate, txtIncreaseRate, lblIncreaseFrom, cboIncreaseFrom,
                                                      lblMax, txtMax, lblMin, txtMin})
        w->setEnabled(growing);
}

// Each row ties one or more named controls to the events that matter, the handler to run and the
// label for the trace. A control may stand in several rows, as the occurrence count does: its
// edits choose the end rule, while leaving it only recomputes. The table is static, so the span
// returned stays valid.
std::span<const frmRecurrence::RecomputeTrigger> frmRecurrence::RecomputeTriggers()
{
    // Each end rule has a field (the preset, the end date, the count), and
    // the user who changes one means its rule: typing, pasting or spinning
    // the count, setting or typing over the end date and choosing a preset
    // each choose their rule, so a count typed under "End by" is the count
    // OK stores. The count is what "End after" walks to, so it moves the end
    // date at once; a count put in without the user (by code) is walked when
    // the field is left. A start date set by hand makes the start preset
    // custom.
    static const RecomputeTrigger triggers[] = {
        {"rdoDaily rdoWeekly rdoMonthly rdoYearly", OnChecked, &frmRecurrence::KindChosen,
         "frmRecurrence - rdoKind_Click"},
        {"rdoDailyEvery rdoDailyWeekdays rdoMonthEvery rdoMonthThe rdoYearlyEvery rdoYearlyThe rdoADatePreset "
         "rdoEndDate rdoOccurrences",
         OnChecked, &frmRecurrence::Recompute, "frmRecurrence - rdoOption_Click"},
        {"chkSunday chkMonday chkTuesday chkWednesday chkThursday chkFriday chkSaturday", OnClicked,
         &frmRecurrence::Recompute, "frmRecurrence - chkDay_Click"},
        {"cboMonthRepetition cboMonthDOW cboYearlyMOY cboYearlyTheRepetition cboYearlyTheDOW cboYearlyTheMOY", OnChosen,
         &frmRecurrence::Recompute, "frmRecurrence - cboPattern_Click"},
        {"btnMonthSchedule", OnClicked, &frmRecurrence::MonthScheduleClicked, "frmRecurrence - btnMonthSchedule_Click"},
        {"cboSDatePreset", OnChosen, &frmRecurrence::Recompute, "frmRecurrence - cboSDatePreset_Click"},
        {"cboADatePreset", OnChosen, &frmRecurrence::ADatePresetChosen, "frmRecurrence - cboADatePreset_Click"},
        {"dtpSDate", OnDaySet, &frmRecurrence::SDateSetByUser, "frmRecurrence - dtpSDate_Change"},
        {"dtpEndDate", OnDaySet | OnEdited, &frmRecurrence::EndDateChanged, "frmRecurrence - dtpEndDate_Change"},
        {"txtDailyEvery txtWeeklyEvery txtMonthEvery", OnSpun | OnKeyRelease | OnMouseRelease,
         &frmRecurrence::Recompute, "frmRecurrence - txtNumber_KeyUp"},
        {"txtMonthTheEvery", OnSpun | OnKeyRelease, &frmRecurrence::Recompute, "frmRecurrence - txtNumber_KeyUp"},
        {"txtYearlyDOM", OnSpun | OnKeyRelease | OnFocusOut, &frmRecurrence::Recompute,
         "frmRecurrence - txtNumber_KeyUp"},
        {"txtNumOccurrences", OnSpun | OnEdited, &frmRecurrence::CountChanged, "frmRecurrence - txtNumber_Change"},
        {"txtNumOccurrences", OnFocusOut, &frmRecurrence::CountLeft, "frmRecurrence - txtNumber_LostFocus"},
        {"txtDurationHours", OnSpun, &frmRecurrence::Recompute, "frmRecurrence - txtNumber_Change"},
    };
    return triggers;
}

// Turns the trigger table into connections. An event is connected only if the control is of the
// class that has it, so an unsuitable pairing in the table, such as OnChecked for a check box,
// passes without a word and never fires.
void frmRecurrence::WireHandlers()
{
    for (const RecomputeTrigger& trigger : RecomputeTriggers()) {
        // Nothing recomputes while the dialog loads.
        const auto handler = [this, handle = trigger.Handler] {
            if (Handling())
                (this->*handle)();
        };
        for (const QString& name : namesIn(trigger.Controls)) {
            QWidget* control = findChild<QWidget*>(name);
            Q_ASSERT(control);
            if (!control)
                continue;
            const char* label = trigger.TraceLabel;
            // Choosing an option from code runs its handler as a click
            // does: the end-date preset relies on it.
            if (auto* option = qobject_cast<QRadioButton*>(control); option && (trigger.Events & OnChecked))
                connect(option, &QRadioButton::toggled, this, TrappedSlot(label, [handler](bool checked) {
                            // Switching from one option to another toggles both. Only the newly
                            // checked one may run the handler; otherwise a single click would
                            // recompute twice, the first time halfway through the change.
                            if (checked)
                                handler();
                        }));
            if (auto* button = qobject_cast<QAbstractButton*>(control); button && (trigger.Events & OnClicked))
                connect(button, &QAbstractButton::clicked, this, TrappedSlot(label, handler));
            // activated is emitted for a choice by the user alone, so a list set from code, as in
            // SDateSetByUser, does not come back here.
            if (auto* combo = qobject_cast<QComboBox*>(control); combo && (trigger.Events & OnChosen))
                connect(combo, &QComboBox::activated, this, TrappedSlot(label, handler));
            if (auto* day = qobject_cast<DayDateEdit*>(control); day && (trigger.Events & OnDaySet))
                connect(day, &DayDateEdit::dayChangedByUser, this, TrappedSlot(label, handler));
            if (auto* number = qobject_cast<NumericEdit*>(control)) {
                if (trigger.Events & OnSpun)
                    connect(number, &NumericEdit::spun, this, TrappedSlot(label, handler));
                // One watcher serves all the events asked for. It belongs to the field, so the
                // pointer is not kept.
                if (const int events = trigger.Events & (OnKeyRelease | OnMouseRelease | OnFocusOut))
                    new NumberFieldEvents(number, events, TrappedSlot(label, handler));
            }
            // The text of a number or date field sits in its own line edit,
            // which tells the user's edits from the text the dialog shows.
            if (trigger.Events & OnEdited) {
                // Only a direct child will do: it is the field's own text, not a line edit nested
                // deeper, such as one inside a popup.
                auto* text = control->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
                Q_ASSERT(text);
                if (text)
                    connect(text, &QLineEdit::textEdited, this, TrappedSlot(label, handler));
            }
        }
    }

    // The yearly day spins up to the length of the month chosen.
    const auto monthCeiling = [this] {
        const int month = cboYearlyMOY->currentIndex() >= 0 ? cboYearlyMOY->currentData().toInt() : 0;
        // The year 2000 is a leap year, so February allows 29, April 30 and a list without a
        // selection 31. A yearly date has no year of its own, which is why the longest February is
        // used.
        txtYearlyDOM->setCeiling(month >= 1 && month <= 12 ? Days::DaysInMonth(Days::Make(2000, month, 1)) : 31);
    };
    connect(cboYearlyMOY, &QComboBox::currentIndexChanged, this, monthCeiling);
    // Loading chose the month before the connection above existed, so the ceiling has to be set
    // once by hand.
    monthCeiling();

    // The question box takes at most 255 characters, typed or pasted.
    connect(txtContributionQuestion, &QPlainTextEdit::textChanged, this, [this] {
        const QString question = txtContributionQuestion->toPlainText();
        if (question.size() > kQuestionLength) {
            QTextCursor end = txtContributionQuestion->textCursor();
            // This emits textChanged again, but the nested call finds 255 characters and does
            // nothing. Of a pasted text of 300 characters the first 255 remain, and the cursor,
            // which setPlainText puts at the start, is moved to the end.
            txtContributionQuestion->setPlainText(question.left(kQuestionLength));
            end.movePosition(QTextCursor::End);
            txtContributionQuestion->setTextCursor(end);
        }
    });
    connect(chkPerformanceTracking, &QCheckBox::clicked, this,
            TrappedSlot("frmRecurrence - chkPerformanceTracking_Click", [this] { PerformanceTrackingClicked(); }));
    connect(cboIncreaseStyle, &QComboBox::activated, this,
            TrappedSlot("frmRecurrence - cboIncreaseStyle_Click", [this] { UpdateIncreaseControls(); }));

    connect(btnOK, &QPushButton::clicked, this, TrappedSlot("frmRecurrence - btnOK_Click", [this] { OK(); }));
    connect(btnCancel, &QPushButton::clicked, this, TrappedSlot("frmRecurrence - btnCancel_Click", [this] { reject(); }));
    connect(btnRemove, &QPushButton::clicked, this, TrappedSlot("frmRecurrence - btnRemove_Click", [this] { Remove(); }));
    picBtnBar->OnHelp("frmRecurrence - btnHelp_Click", [this] { ShowHelp(); });
}

// Goes through the pattern table to find the panel of the checked kind. Forms of the same kind
// name the kind's panel, so setting it more than once changes nothing. The recompute follows
// because the other kind brings its own interval and days into the walk.
void frmRecurrence::KindChosen()
{
    for (const RecurrenceFieldBindings::PatternForm& form : RecurrenceFieldBindings::Patterns())
        if (IsChecked(form.KindOption))
            picPatterns->setCurrentWidget(findChild<QWidget*>(QString::fromLatin1(form.Panel)));
    Recompute();
}

// Makes a rule the current one and recomputes once either way. Checking an unchecked option emits
// toggled, whose handler recomputes; an option that is already checked emits nothing, so the
// recompute is called directly. Calling it in both cases would do the work twice.
void frmRecurrence::ChooseEndRule(QRadioButton* rule)
{
    if (!rule->isChecked())
        rule->setChecked(true);
    else
        Recompute();
}

void frmRecurrence::ADatePresetChosen()
{
    ChooseEndRule(rdoADatePreset);
}

// The preset must turn custom before the recompute, which reads the controls and then puts the
// resulting start day back into dtpSDate. Setting the list from code does not emit activated, so
// only the recompute at the end runs.
void frmRecurrence::SDateSetByUser()
{
    const int custom = modFuncs::FindIndex(DatePreset::Custom, *cboSDatePreset);
    if (cboSDatePreset->currentIndex() != custom)
        cboSDatePreset->setCurrentIndex(custom);
    dtpSDate->setFocus();
    Recompute();
}

void frmRecurrence::EndDateChanged()
{
    ChooseEndRule(rdoEndDate);
}

// Typing 5 while "End by" is chosen switches to "End after", and the recompute that follows moves
// the end date to the fifth occurrence if the walk gets that far.
void frmRecurrence::CountChanged()
{
    ChooseEndRule(rdoOccurrences);
}

// Under the other two rules the count is a result and not an entry, so leaving the field has
// nothing to work out.
void frmRecurrence::CountLeft()
{
    if (rdoOccurrences->isChecked())
        Recompute();
}

void frmRecurrence::PerformanceTrackingClicked()
{
    SetTrackingEnabled(chkPerformanceTracking->isChecked());
    UpdateIncreaseControls();
}

// Hands the schedule now on the label to the month editor and puts the answer back on the label,
// where the next recompute finds it. Surrounding blanks are trimmed first.
void frmRecurrence::MonthScheduleClicked()
{
    cMonthly monthly;
    monthly.OriginalSchedule = DialogSupport::TrimSpaces(lblMonthSchedule->text());
    lblMonthSchedule->setText(monthly.GetSchedule());
    Recompute();
}

// The way in for the handlers, which have no use for the result. Load calls CalcDateRangeInfo
// directly, since it needs the dates before anything is connected.
void frmRecurrence::Recompute()
{
    if (Handling())
        CalcDateRangeInfo();
}

// Works out the date range from what the controls say now and shows it in them. Returns whether
// the walk reached its end, as reported by RecurrenceRange.
bool frmRecurrence::CalcDateRangeInfo()
{
    ++m_recomputes;
    // The entries go into a copy, so the caller's recurrence does not change while the user is
    // still trying things out and may yet cancel.
    cRecurrence range = *pubRecurrence;
    WriteEntries(range);
    // The count walked to is the count as typed, 2.5 reaching the third
    // date; a count the walk cannot give keeps the field's text.
    RecurrenceRange::Rules rules;
    rules.Count = NumberFieldRules::LeadingNumber(txtNumOccurrences->value());
    rules.Horizon = ProgramState::MaxDate;
    rules.IntervalBelowOneWalks = true;
    rules.StartAlwaysCounts = true;
    rules.RecountWithoutEnd = false;
    rules.ReportsUnreachedCount = false;
    // A marker that no real count can equal. If it is still there after the walk, no count was
    // worked out, and the field keeps the text as typed; a count of 12 would replace the marker
    // and be shown as "12".
    constexpr int kNotCounted = std::numeric_limits<int>::min();
    range.Pattern.NumOccurrences = kNotCounted;
    const bool reached = RecurrenceRange::CalcDateRangeInfo(range, rules);

    const RecurrencePattern& pattern = range.Pattern;
    // The start day is shown under every rule, so that a start preset displays the day it stands
    // for.
    dtpSDate->setDay(pattern.SDate);
    // Under "End by" the end date is the user's, which the recompute only
    // counts up to: shown again, it would put the day back over a date the
    // user is still typing.
    if (rdoOccurrences->isChecked() || rdoADatePreset->isChecked())
        dtpEndDate->setDay(pattern.ADate);
    if (pattern.NumOccurrences != kNotCounted)
        txtNumOccurrences->setValue(QString::number(pattern.NumOccurrences));
    return reached;
}

// Ends the dialog as accepted, with WasRemoved telling the caller to drop the recurrence, so that
// flag has to be looked at as well as WasCancelled. Naming QDialog::done outright passes by any
// override of it, and the entries in the fields are not written back here.
void frmRecurrence::Remove()
{
    pubRecurrence->WasCancelled = false;
    pubRecurrence->WasRemoved = true;
    QDialog::done(QDialog::Accepted);
}

// Marks the edit as cancelled again, whatever the flag held before; the recurrence's other values
// are not touched.
void frmRecurrence::Leave()
{
    pubRecurrence->WasCancelled = true;
}

// The topic depends on both the kind of item and the tab in front, which makes four. For any other
// kind of item the button opens nothing.
void frmRecurrence::ShowHelp()
{
    const bool pattern = tabRecurrence->currentIndex() == TabPattern;
    switch (pubRecurrence->EventStyle) {
    case ItemTypeCode::Appointment:
        HelpTopics::Show(pattern ? QStringLiteral("Vantrel6/Create_a_Recurring_Appointment.htm")
                                 : QStringLiteral("Vantrel6/Create_a_Performance_Tracking_Appointment.htm"));
        break;
    case ItemTypeCode::Task:
        HelpTopics::Show(pattern ? QStringLiteral("Vantrel6/Create_a_Recurring_Task.htm")
                                 : QStringLiteral("Vantrel6/Create_a_Performance_Tracking_Task.htm"));
        break;
    default:
        break;
    }
}

// Makes frmRecurrence the editor behind RecurrenceEditorPort, so it has to run before a recurrence
// is opened through that port. The last two types are those that the dialog's constructor takes
// ahead of the parent, and must change with it.
void InstallRecurrenceEditor()
{
    DialogSupport::InstallModalEditor<RecurrenceEditorPort, frmRecurrence, cRecurrence, EditorMode>();
}
