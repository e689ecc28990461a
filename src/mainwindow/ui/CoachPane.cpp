/*
 * Builds the coach pane, a scrolling column of collapsible sections with buttons, and keeps its
 * marks, captions, enabled states and positions in step with the open routine and today's date. A
 * redraw may first run the checklist tests and store their marks, then places the shown buttons,
 * hides the rest and sets which can be clicked. Which sections are expanded lives in the shared
 * side panel state, so a header click flips a flag there and asks the main window to redraw. The
 * other clicks go out through callbacks and ports that open windows or help topics, and a
 * checklist click first closes the windows that stand in its way. Captions are collected in a map
 * keyed by group and index before they are put on the buttons.
 */
#include "mainwindow/ui/CoachPane.h"

#include "services/CoachWindows.h"
#include "mainwindow/MainMenuTable.h"
#include "ui/SidePanelState.h"
#include "mainwindow/ui/CoachPictures.h"
#include "routine/cGlobalSettings.h"
#include "routine/cRoutine.h"
#include "routine/GettingStartedWizardPort.h"
#include "routine/OneOpening.h"
#include "services/cTranslator.h"
#include "services/cWindow.h"
#include "services/HelpTopics.h"
#include "services/modFuncs.h"
#include "services/MainWindowPort.h"
#include "services/ProgramState.h"
#include "services/TrappedSlot.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using CoachLayout::Group;

namespace {

// The groups' trace labels, as the click handlers are named.
const char* clickLabel(Group group)
{
    // The switch has no default, so a compiler can warn when a new group lacks a label; the return
    // after it serves a value outside the enumeration.
    switch (group) {
    case Group::Header: return "mdiMain - btnCoachHeader_Click";
    case Group::GettingStarted: return "mdiMain - btnCoachGS_Click";
    case Group::Checklist: return "mdiMain - btnCoachDC_Click";
    case Group::Samples: return "mdiMain - btnCoachSam_Click";
    case Group::Resources: return "mdiMain - btnCoachRes_Click";
    }
    return "mdiMain - btnCoach_Click";
}

} // namespace

// Needs picCoach to have a layout already and a child frame named picCoachBody, since both are
// used directly. The references to the window and the state are kept, so both must outlive the
// pane.
CoachPane::CoachPane(QFrame& picCoach, MainWindowPort& window, SidePanelState& state,
                     std::function<void()> showAbout)
    : QWidget(&picCoach)
    , m_window(window)
    , m_state(state)
    , m_showAbout(std::move(showAbout))
{
    setObjectName(QStringLiteral("coachPane"));
    auto* body = picCoach.findChild<QFrame*>(QStringLiteral("picCoachBody"));
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    // Adding the pane to the body's layout also makes it a child of the body, replacing the parent
    // given to the base class.
    bodyLayout->addWidget(this);

    auto* own = new QVBoxLayout(this);
    own->setContentsMargins(0, 0, 0, 0);
    scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrCoachPanel"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The scroll area must not resize the panel: placeSections gives it a fixed size worked out
    // from the sections, and the scroll bars follow from that.
    scroll->setWidgetResizable(false);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QPalette white = scroll->palette();
    white.setColor(QPalette::Window, Qt::white);
    scroll->setPalette(white);
    // The viewport paints the area around the panel, so it needs the white palette and its own
    // background fill as well; otherwise the grey would show wherever the panel is smaller than
    // the view.
    scroll->viewport()->setPalette(white);
    scroll->viewport()->setAutoFillBackground(true);
    own->addWidget(scroll);

    picCoachPanel = new QWidget;
    picCoachPanel->setObjectName(QStringLiteral("picCoachPanel"));
    picCoachPanel->setPalette(white);
    picCoachPanel->setAutoFillBackground(true);
    picture = new QLabel(picCoachPanel);
    picture->setObjectName(QStringLiteral("imgCoachPicture"));
    picture->setPixmap(CoachPictures::Panel().pixmap(118, 110));
    picture->setGeometry(0, 0, 118, 110);
    scroll->setWidget(picCoachPanel);

    // Layout lengths are in twips and are divided down to whole pixels, dropping any fraction: at
    // 15 twips per pixel, 1000 twips become 66 pixels.
    const int tpp = m_window.TwipsPerPixel();
    for (int i = 0; i < 4; ++i) {
        auto* header = new QToolButton(picCoachPanel);
        header->setObjectName(CoachLayout::Name(Group::Header, i));
        header->setAutoRaise(true);
        header->setFocusPolicy(Qt::TabFocus);
        header->setFixedSize(CoachLayout::HeaderWidth / tpp, CoachLayout::HeaderHeight / tpp);
        // The icon is as large as the button and the style sheet removes border and padding, so
        // the picture that placeSections sets fills the whole header.
        header->setIconSize(header->size());
        header->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; }"));
        // The index is captured by value because the slot runs long after this loop has ended.
        connect(header, &QToolButton::clicked, this, TrappedSlot(clickLabel(Group::Header), [this, i] { HeaderClick(i); }));
        btnCoachHeader[size_t(i)] = header;
    }
    btnCoachGS[0] = makeButton(Group::GettingStarted, 0);
    for (int i = 0; i < 6; ++i)
        btnCoachDC[size_t(i)] = makeButton(Group::Checklist, i);
    for (int i = 0; i < 6; ++i)
        btnCoachSam[size_t(i)] = makeButton(Group::Samples, i);
    for (int i = 0; i < 3; ++i)
        btnCoachRes[size_t(i)] = makeButton(Group::Resources, i);
    // makeButton leaves this group's button unconnected, so its click is wired here. The port is
    // looked up at the click, not now, so one installed later is still found.
    connect(btnCoachGS[0], &QPushButton::clicked, this,
            TrappedSlot(clickLabel(Group::GettingStarted), [] { GettingStartedWizardPort::current().ShowGSWizard(); }));

    // The box stands on the pane's grey, below the panel.
    chkShowCoach = new QCheckBox(QStringLiteral("Show Coach on Startup"), &picCoach);
    chkShowCoach->setObjectName(QStringLiteral("chkShowCoach"));
    picCoach.layout()->addWidget(chkShowCoach);
    // stateChanged also fires when code sets the box, not just on a user's click; ShowCoachClick
    // checks for that before it stores anything.
    connect(chkShowCoach, &QCheckBox::stateChanged, this,
            TrappedSlot("mdiMain - chkShowCoach_Click", [this](int) { ShowCoachClick(); }));

    // A first placing as for a weekday, without the checklist tests, so building the pane does not
    // read the routine. The next draw places everything again with the real day.
    placeSections(false);
}

// Makes one flat text button for a section, hidden and without a caption. placeSections later
// moves, shows and widens it, and SetCaptions gives it its text.
QPushButton* CoachPane::makeButton(Group group, int index)
{
    const int tpp = m_window.TwipsPerPixel();
    auto* button = new QPushButton(picCoachPanel);
    button->setObjectName(CoachLayout::Name(group, index));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(CoachLayout::ButtonWidth / tpp, CoachLayout::ButtonHeight / tpp);
    button->setIconSize(QSize(13, 13));
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0 2px; text-align: left; color: #1c3c73; }"
                                         "QPushButton:hover { color: #b07800; text-decoration: underline; }"
                                         "QPushButton:disabled { color: #8c8c8c; }"));
    // An explicit hide keeps the button hidden when the panel itself is shown, so it appears only
    // once placeSections has given it a place.
    button->hide();
    // Group and index are captured by value, so each button keeps its own pair. The two empty
    // cases keep the switch complete for groups whose clicks are connected in the constructor.
    const auto run = [this, group, index] {
        switch (group) {
        case Group::Checklist: ChecklistClick(index); break;
        case Group::Samples: SampleClick(index); break;
        case Group::Resources: ResourceClick(index); break;
        case Group::Header:
        case Group::GettingStarted: break;
        }
    };
    if (group != Group::GettingStarted)
        connect(button, &QPushButton::clicked, this, TrappedSlot(clickLabel(group), run));
    return button;
}

// Gives the button for a group and index, or null when there is none; callers that pass indexes
// from outside the layout must check for null.
QAbstractButton* CoachPane::Button(Group group, int index) const
{
    // The conversion turns a negative index into a very large one, so the single upper bound check
    // below also rejects -1.
    const size_t i = size_t(index);
    switch (group) {
    case Group::Header: return i < btnCoachHeader.size() ? btnCoachHeader[i] : nullptr;
    case Group::GettingStarted: return i < btnCoachGS.size() ? btnCoachGS[i] : nullptr;
    case Group::Checklist: return i < btnCoachDC.size() ? btnCoachDC[i] : nullptr;
    case Group::Samples: return i < btnCoachSam.size() ? btnCoachSam[i] : nullptr;
    case Group::Resources: return i < btnCoachRes.size() ? btnCoachRes[i] : nullptr;
    }
    return nullptr;
}

// The full redraw: the checklist tests run again whatever marks are held.
void CoachPane::Draw()
{
    draw(true);
}

// A redraw for a change of size or position. It reuses the marks already taken, which spares
// reading the routine file again.
void CoachPane::DrawAfterLayout()
{
    // The marks hold for one file on one day. Opening another routine or passing midnight makes
    // either comparison fail, and the tests run again.
    const bool stillValid = m_marksTaken && m_marksFile == cRoutine::instance().FileName
                            && m_marksDay == ProgramState::current().TodayDate;
    draw(!stillValid);
}

void CoachPane::draw(bool runTests)
{
    // The day is read once, so the tests, the first step's caption and the weekend layout of one
    // redraw agree with each other.
    const DayNumber today = ProgramState::current().TodayDate;
    const bool weekendDay = CoachLayout::IsWeekendDay(today);

    // The marks: each test reads the routine afresh, all of them in one
    // opening of the file.
    if (runTests) {
        cRoutine& routine = cRoutine::instance();
        // Cleared before the test for an open routine, so marks of a routine since closed do not
        // stay on the buttons.
        m_marks = {};
        if (routine.IsOpen()) {
            // Holds the file open until the end of this block, which must therefore enclose the
            // call that runs the tests.
            const OneOpening checklist(routine.FileName);
            // The order of the tests matters, as the structure is filled by position. They capture
            // by reference, so they must not be kept beyond this block.
            const CoachLayout::ChecklistTests tests{
                [&](DayNumber day) { return routine.ChecklistWasAMSessionPerformed(day); },
                [&](DayNumber day) { return routine.ChecklistWasWeekendSessionPerformed(day); },
                [&](DayNumber day) { return routine.ChecklistWasPMSessionPerformed(day); },
                [&] { return routine.ChecklistArePastDueItemsManaged(); },
                [&] { return routine.ChecklistIsSupportStructureMaintained(); },
                [&] { return routine.ChecklistAreTodaysEventsCompleted(); },
                [&] { return routine.ChecklistWasJournalEntryMade(); },
            };
            m_marks = CoachLayout::ChecklistMarks(tests, today);
        }
        // Recorded even when no routine is open: empty marks are then a valid result, and a later
        // layout redraw need not try again until the file name or the day changes.
        m_marksTaken = true;
        m_marksFile = routine.FileName;
        m_marksDay = today;
    }

    // The first step and the PM step follow the day at every redraw, so the
    // caption, the mark and the click always name the same session.
    {
        cTranslator t;
        // Set here as well as in Translate, because the caption depends on the day and a redraw
        // may come after the day has changed without any new translation.
        btnCoachDC[0]->setText(t.GetContents(CoachLayout::FirstStepCaptionKey(today)));
    }
    placeSections(weekendDay);
}

// Puts the buttons where the layout says, given the four expanded flags and the kind of day. It
// uses the marks as they stand, so draw must renew them first when they are out of date.
void CoachPane::placeSections(bool weekendDay)
{
    const int tpp = m_window.TwipsPerPixel();
    // The flags go in the order of the header indexes, 0 to 3, the same order HeaderClick uses;
    // changing one without the other would make a header open the wrong section.
    const std::vector<CoachLayout::Placed> placed = CoachLayout::Layout(
        {m_state.pubCoachShowGS, m_state.pubCoachShowDC, m_state.pubCoachShowSam, m_state.pubCoachShowRes},
        weekendDay);
    // Only the buttons no section shows now are hidden: a button hidden
    // and shown again would lose the focus to the next control of the
    // window at every redraw (after a dialog's OK, a refused command).
    for (const auto group : {Group::GettingStarted, Group::Checklist, Group::Samples, Group::Resources})
        for (int i = 0; i < CoachLayout::Count(group); ++i)
            if (std::none_of(placed.begin(), placed.end(),
                             [&](const CoachLayout::Placed& p) { return p.group == group && p.index == i; }))
                Button(group, i)->hide();

    for (const CoachLayout::Placed& p : placed) {
        QAbstractButton* button = Button(p.group, p.index);
        if (p.group == Group::Header) {
            QIcon look;
            const QSize size(CoachLayout::HeaderWidth / tpp, CoachLayout::HeaderHeight / tpp);
            // A header carries two pictures for its present state, expanded or not: the normal one
            // and the one an auto-raised tool button shows under the mouse. Both are set again at
            // each placing, as a click changes the state.
            look.addPixmap(CoachPictures::Picture(CoachPictures::HeaderPicture(p.index, p.expanded, false))
                               .pixmap(size),
                           QIcon::Normal);
            look.addPixmap(CoachPictures::Picture(CoachPictures::HeaderPicture(p.index, p.expanded, true))
                               .pixmap(size),
                           QIcon::Active);
            button->setIcon(look);
        } else if (p.group == Group::Checklist) {
            // The mark is found by the button's index in its group, not by its place on the pane,
            // so steps left out of the layout do not shift the marks of the others.
            button->setIcon(
                CoachPictures::Picture(m_marks[size_t(p.index)] ? CoachPictures::Done : CoachPictures::NotDone));
        }
        button->move(CoachLayout::Left / tpp, p.top / tpp);
        button->show();
    }
    setEnabledStates(weekendDay);

    // The panel is as wide as the pane shows it, so the sections fit
    // without a horizontal scroll bar: the buttons narrow with the pane,
    // down to the headers' width.
    const int bottom = (CoachLayout::Bottom(placed) + CoachLayout::SectionGap) / tpp;
    const int left = CoachLayout::Left / tpp;
    // The usable width is that of the scroll area less its frame on both sides. When the content
    // is taller than the view, the vertical scroll bar's width comes off too, or the bar would
    // cover the buttons' right edge and call up a horizontal one.
    int shown = scroll->width() - 2 * scroll->frameWidth();
    if (bottom > scroll->height() - 2 * scroll->frameWidth())
        shown -= scroll->verticalScrollBar()->sizeHint().width();
    // With 180 pixels shown and a left margin of 10, the buttons want 160. Limits of 150 and 200
    // would keep that, while 120 shown would want 100 and get 150. The header width must not
    // exceed the button width, as std::clamp needs its limits in order.
    const int buttonWidth =
        std::clamp(shown - 2 * left, CoachLayout::HeaderWidth / tpp, CoachLayout::ButtonWidth / tpp);
    // Hidden buttons get the width too, so they already fit when their section is expanded.
    for (const auto group : {Group::GettingStarted, Group::Checklist, Group::Samples, Group::Resources})
        for (int i = 0; i < CoachLayout::Count(group); ++i)
            Button(group, i)->setFixedWidth(buttonWidth);
    picCoachPanel->setFixedSize(2 * left + std::max(CoachLayout::HeaderWidth / tpp, buttonWidth), bottom);
}

// Turns off the buttons whose window has no opener set in CoachWindows. The click handlers make
// the same checks again before they act.
void CoachPane::setEnabledStates(bool weekendDay)
{
    const CoachWindows& windows = CoachWindows::current();
    btnCoachGS[0]->setEnabled(GettingStartedWizardPort::installed() != nullptr);
    // One entry for each checklist button, in index order. Steps 0 and 5 open the same session
    // window, but step 5, the PM session, is also off on a weekend day. The calendar step needs
    // both of its callbacks.
    const bool steps[] = {
        bool(windows.DailyReviewSession),
        bool(windows.PastDueList),
        bool(windows.SupportWizard),
        windows.ShowCalendar && windows.CalendarShowDay,
        bool(windows.ShowJournal),
        bool(windows.DailyReviewSession) && !weekendDay,
    };
    for (size_t i = 0; i < btnCoachDC.size(); ++i)
        btnCoachDC[i]->setEnabled(steps[i]);
    // The sixth sample button is left out because it opens a help topic and needs no import
    // window.
    for (int i = 0; i < 5; ++i)
        btnCoachSam[size_t(i)]->setEnabled(bool(windows.OpenImportFile));
}

// Collects the captions of the buttons below the headers without touching a widget. The headers
// have none, since their pictures fill them.
void CoachPane::Translate(cTranslator& t, Captions& captions)
{
    captions[{Group::GettingStarted, 0}] = t.GetContents(QStringLiteral("mdiMain.btnCoachGSGettingStartedWizard"));
    captions[{Group::Checklist, 0}] = t.GetContents(CoachLayout::FirstStepCaptionKey(ProgramState::current().TodayDate));
    captions[{Group::Checklist, 1}] = t.GetContents(QStringLiteral("mdiMain.btnCoachDCPastDue"));
    captions[{Group::Checklist, 2}] = t.GetTranslatedContents(QStringLiteral("mdiMain.btnCoachDCMaintainSupport"));
    captions[{Group::Checklist, 3}] = t.GetContents(QStringLiteral("mdiMain.btnCoachDCTodaysEvents"));
    captions[{Group::Checklist, 4}] = t.GetContents(QStringLiteral("mdiMain.btnCoachDCJournalEntry"));
    captions[{Group::Checklist, 5}] = t.GetContents(QStringLiteral("mdiMain.btnCoachDCPMSession"));
    // Fills samples 0 to 4. They stand in a method of their own so that they can be renewed
    // without translating the rest.
    ApplyTerms(t, captions);
    captions[{Group::Samples, 5}] = t.GetContents(QStringLiteral("mdiMain.btnCoachSamplesHowTo"));
    captions[{Group::Resources, 0}] = t.GetContents(QStringLiteral("mdiMain.btnCoachResTraining"));
    captions[{Group::Resources, 1}] = t.GetContents(QStringLiteral("mdiMain.btnCoachResHelp"));
    captions[{Group::Resources, 2}] = t.GetContents(QStringLiteral("mdiMain.btnCoachResAboutVantrel6"));
}

void CoachPane::ApplyTerms(cTranslator& t, Captions& captions)
{
    captions[{Group::Samples, 0}] = t.GetTranslatedContents(QStringLiteral("mdiMain.btnCoachSamplesObjGoals"));
    captions[{Group::Samples, 1}] = t.GetTranslatedContents(QStringLiteral("mdiMain.btnCoachSamplesTaskApps"));
    captions[{Group::Samples, 2}] = t.GetTranslatedContents(QStringLiteral("mdiMain.btnCoachSamplesCreeds"));
    captions[{Group::Samples, 3}] = t.GetTranslatedContents(QStringLiteral("mdiMain.btnCoachSamplesQuestions"));
    captions[{Group::Samples, 4}] = t.GetTranslatedContents(QStringLiteral("mdiMain.btnCoachSamplesStimulants"));
}

// Sets just the captions present in the map, so a partial map leaves the other buttons' texts
// alone. A key without a button is passed over.
void CoachPane::SetCaptions(const Captions& captions)
{
    for (const auto& [button, caption] : captions)
        if (QAbstractButton* b = Button(button.first, button.second))
            b->setText(caption);
}

void CoachPane::Translate(cTranslator& t)
{
    Captions captions;
    Translate(t, captions);
    SetCaptions(captions);
}

// Renews the five sample captions on the buttons and leaves all others as they are.
void CoachPane::ApplyTerms(cTranslator& t)
{
    Captions captions;
    ApplyTerms(t, captions);
    SetCaptions(captions);
}

void CoachPane::HeaderClick(int index)
{
    // The array holds addresses, so the flip below writes to the shared state itself: header 1
    // changes pubCoachShowDC, for example.
    bool* const flags[] = {&m_state.pubCoachShowGS, &m_state.pubCoachShowDC, &m_state.pubCoachShowSam,
                           &m_state.pubCoachShowRes};
    if (index < 0 || index > 3)
        return;
    *flags[index] = !*flags[index];
    // The redraw is asked of the main window, not done here; the new flag takes effect when
    // placeSections next reads the state.
    m_window.DrawCoach();
}

// Each case checks its callback before closing anything, so a step without a window leaves the
// open windows untouched.
void CoachPane::ChecklistClick(int index)
{
    const CoachWindows& windows = CoachWindows::current();
    ProgramState& state = ProgramState::current();
    cWindow& registry = cWindow::instance();
    // Each entry's window takes the place of the others; when one of them
    // cannot let go (text it could not store, told), the entry stops there.
    switch (index) {
    case 0:
    // Both session buttons share this path. Button 5 passes session 2, while button 0 passes the
    // session that FirstStepSession gives for today.
    case 5:
        if (!windows.DailyReviewSession)
            return;
        if (!registry.CloseAllWindows(cWindow::AllWindows))
            return;
        // The kind of day is decided at the click.
        windows.DailyReviewSession(index == 0 ? CoachLayout::FirstStepSession(state.TodayDate) : short(2));
        break;
    case 1:
        if (!windows.PastDueList)
            return;
        if (!registry.CloseAllWindows(cWindow::AllWindows))
            return;
        windows.PastDueList();
        break;
    case 2:
        if (!windows.SupportWizard)
            return;
        if (!registry.CloseAllWindows(cWindow::AllWindows))
            return;
        windows.SupportWizard();
        break;
    case 3:
        if (!windows.ShowCalendar || !windows.CalendarShowDay)
            return;
        // The active calendar stays, with the other windows; any other
        // window makes way for it.
        if (registry.CurrentKey() != QLatin1String(MainMenuTable::CalendarKey)) {
            // This close and the opening below are skipped when the calendar is already the
            // current window; the date is then moved in the calendar that is open.
            if (!registry.CloseAllWindows(cWindow::AllWindows))
                return;
            windows.ShowCalendar();
        }
        // The date goes into the program state before the call, so it is in place when the
        // calendar is told to show the day.
        state.CalendarCurrentDate = state.TodayDate;
        windows.CalendarShowDay();
        break;
    case 4:
        if (!windows.ShowJournal)
            return;
        if (!registry.CloseAllWindows(cWindow::AllWindows))
            return;
        // Set before the journal opens, so today's date is already in place when the window starts
        // up.
        state.JournalCurrentDate = state.TodayDate;
        windows.ShowJournal();
        break;
    default:
        break;
    }
}

// Opens the sample file for the button from the import files folder, or tells the user when it is
// not there.
void CoachPane::SampleClick(int index)
{
    if (index == 5) {
        HelpTopics::Show(QStringLiteral("Vantrel6/How_To_Import_Samples.htm"));
        return;
    }
    const QString file = CoachLayout::SampleFileName(index);
    // An empty name means the index has no sample file. Leaving here keeps the folder's own path
    // from being tested as if it were a file.
    if (file.isEmpty() || !CoachWindows::current().OpenImportFile)
        return;
    const QString path = QDir(cGlobalSettings::instance().ImportFilesFolder).filePath(file);
    if (modFuncs::FileExists(path)) {
        CoachWindows::current().OpenImportFile(path);
        return;
    }
    cTranslator t;
    modFuncs::ShowErrorMessage(t.GetContents(QStringLiteral("mdiMain.btnCoachSam.NoSampleMsg")),
                               t.GetContents(QStringLiteral("mdiMain.btnCoachSam.NoSampleTitle")));
}

void CoachPane::ResourceClick(int index)
{
    switch (index) {
    case 0: HelpTopics::Show(QStringLiteral("Vantrel6/Vantrel_Training_Resources.htm")); break;
    case 1: HelpTopics::Show(QStringLiteral("Vantrel6/Welcome.htm")); break;
    // The callback given to the constructor must not be empty, as calling an empty std::function
    // throws.
    case 2: m_showAbout(); break;
    default: break;
    }
}

void CoachPane::ShowCoachClick()
{
    cRoutine& routine = cRoutine::instance();
    // While pubSettingCoachOption is set, a change of the box is not taken as the user's choice
    // and is not stored. Without a loaded routine there is nothing to store it in.
    if (m_state.pubSettingCoachOption || !routine.IsLoaded())
        return;
    switch (chkShowCoach->checkState()) {
    case Qt::Checked: routine.ShowCoach = true; break;
    case Qt::Unchecked: routine.ShowCoach = false; break;
    case Qt::PartiallyChecked: return;  // the grey box stores nothing
    }
    // Reached only for a plain checked or unchecked box, after the routine has taken the new
    // value.
    routine.SaveInterfaceSettings();
}

// Lists the object names of the shown buttons from top to bottom, as they stand on the panel.
QStringList CoachPane::ShownButtons() const
{
    std::vector<std::pair<int, QString>> shown;
    for (const auto group : {Group::Header, Group::GettingStarted, Group::Checklist, Group::Samples, Group::Resources})
        for (int i = 0; i < CoachLayout::Count(group); ++i)
            if (QAbstractButton* button = Button(group, i); button->isVisibleTo(picCoachPanel))
                shown.emplace_back(button->y(), button->objectName());
    // Sorted by height on the panel, because the groups are gathered one after another while their
    // headers stand between them. Heights 10, 90, 30 come out as 10, 30, 90; equal heights keep
    // the order in which they were gathered.
    std::stable_sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList names;
    for (const auto& s : shown)
        names << s.second;
    return names;
}

// Answers from the marks of the last test run, without reading the routine again. An index outside
// 0 to 5 counts as not done.
bool CoachPane::IsMarkedDone(int index) const
{
    return index >= 0 && index < 6 && m_marks[size_t(index)];
}
