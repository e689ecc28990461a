// The coach pane in the main window: the sections a routine opens with and
// a header's clicks, the checklist's marks and the session its first step
// runs on a weekday and a weekend day, the caption after opening a routine
// has moved today to a Saturday, "Show Coach on Startup" storing the
// preference only when the user changes it, a missing sample, and the
// pane built only when it is first shown.

#include "ui/UiTestSupport.h"

#include "mainwindow/mdiMain.h"
#include "mainwindow/ui/SidePanel.h"
#include "mainwindow/ui/CoachPane.h"
#include "platform/db/Database.h"
#include "routine/cGlobalSettings.h"
#include "routine/cRoutine.h"
#include "services/cTranslator.h"
#include "services/cWindow.h"
#include "testsupport/MainWindowFixture.h"
#include "testsupport/PinnedToday.h"
#include "testsupport/RoutineBuilder.h"
#include "testsupport/ScriptedPorts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

using CoachLayout::Group;

namespace {

const DayNumber kWednesday = Days::Make(2026, 12, 16);
const DayNumber kSaturday = Days::Make(2026, 12, 19);
const DayNumber kSunday = Days::Make(2026, 12, 20);
const DayNumber kMonday = Days::Make(2026, 12, 21);

class CoachPaneTest : public MainWindowFixture {
protected:
    void exec(const QString& sql, const QVariantList& params = {})
    {
        db::Database d = db::Database::open(plan);
        d.execute(sql, params);
    }
    int storedShowCoach()
    {
        db::Database d = db::Database::open(plan);
        // Yes/No fields keep True as -1.
        return d.scalar(QStringLiteral("SELECT ShowCoach FROM Preferences")).toInt() != 0 ? 1 : 0;
    }

    static QStringList names(std::initializer_list<const char*> list)
    {
        QStringList out;
        for (const char* n : list)
            out << QString::fromLatin1(n);
        return out;
    }

    // The windows the coach of the test's main window opens: none unless
    // the test adds them.
    CoachWindows windows;
    CoachWindows::Override windowsInstalled{windows};
};

} // namespace

TEST_F(CoachPaneTest, TheSectionsShownFollowTheFlagsTheDayAndAHeadersClicks)
{
    const QStringList openedOnAWeekday = names({"btnCoachHeader(0)", "btnCoachGS(0)", "btnCoachHeader(1)",
                                                "btnCoachDC(0)", "btnCoachDC(1)", "btnCoachDC(2)", "btnCoachDC(3)",
                                                "btnCoachDC(4)", "btnCoachDC(5)", "btnCoachHeader(2)",
                                                "btnCoachHeader(3)"});
    {
        PinnedToday today(kWednesday);
        mdiMain window;
        ASSERT_EQ(window.Load(plan), mdiMain::StartOutcome::Started);
        ASSERT_TRUE(window.Panel().picCoach->isVisible());
        CoachPane& coach = window.Panel().Coach();
        EXPECT_EQ(coach.ShownButtons(), openedOnAWeekday);
        // The panel's buttons stand at their twips, 15 to a pixel.
        EXPECT_EQ(coach.btnCoachDC[5]->y(), 4200 / 15);

        // All collapsed, then all expanded.
        window.SetCoachSections(false, false, false, false);
        window.DrawCoach();
        EXPECT_EQ(coach.ShownButtons(),
                  names({"btnCoachHeader(0)", "btnCoachHeader(1)", "btnCoachHeader(2)", "btnCoachHeader(3)"}));
        window.SetCoachSections(true, true, true, true);
        window.DrawCoach();
        EXPECT_EQ(coach.ShownButtons().size(), 4 + 1 + 6 + 6 + 3);
        EXPECT_EQ(coach.ShownButtons().last(), QStringLiteral("btnCoachRes(2)"));
        // The panel is tall enough to scroll to the last button.
        EXPECT_GE(coach.picCoachPanel->height(), 7920 / 15);

        // A header clicked twice gives back the first layout.
        window.SetCoachSections(true, true, false, false);
        window.DrawCoach();
        coach.btnCoachHeader[2]->click();
        EXPECT_TRUE(window.Panel().pubCoachShowSam);
        EXPECT_TRUE(coach.ShownButtons().contains(QStringLiteral("btnCoachSam(5)")));
        coach.btnCoachHeader[2]->click();
        EXPECT_EQ(coach.ShownButtons(), openedOnAWeekday);
    }
    {
        PinnedToday today(kSaturday);
        mdiMain window;
        ASSERT_EQ(window.Load(plan), mdiMain::StartOutcome::Started);
        window.SetCoachSections(false, true, false, false);
        window.DrawCoach();
        EXPECT_EQ(window.Panel().Coach().ShownButtons(),
                  names({"btnCoachHeader(0)", "btnCoachHeader(1)", "btnCoachDC(0)", "btnCoachDC(1)", "btnCoachDC(2)",
                         "btnCoachDC(3)", "btnCoachDC(4)", "btnCoachHeader(2)", "btnCoachHeader(3)"}));
        EXPECT_EQ(window.Panel().Coach().btnCoachHeader[2]->y(), (3630 + 345) / 15);
    }
}

TEST_F(CoachPaneTest, MarksAgreeWithTheChecklistAndTheFirstStepRunsTheSessionOfTheDayOfTheClick)
{
    PinnedToday today(kWednesday);
    // Today's AM session done, a journal entry today, nothing past due; a
    // task due today still active.
    exec(QStringLiteral("INSERT INTO DRResults (SessionId, PerformDate) VALUES (1, ?)"), {kWednesday});
    exec(QStringLiteral("INSERT INTO Journal (EntryDate) VALUES (?)"), {kWednesday});
    RoutineBuilder::AddTask(plan, {.text = QStringLiteral("Call"), .parentId = 0, .parentType = 8, .due = kWednesday,
                                   .preset = 1, .status = ItemStatus::Active, .archived = false, .recurring = false,
                                   .priority = 5});

    std::vector<short> sessions;
    windows.DailyReviewSession = [&](short session) { sessions.push_back(session); };
    mdiMain window;
    ASSERT_EQ(window.Load(plan), mdiMain::StartOutcome::Started);
    CoachPane& coach = window.Panel().Coach();
    cRoutine& routine = cRoutine::instance();

    const bool expected[6] = {true, true, true, false, true, false};
    const bool fromRoutine[6] = {
        routine.ChecklistWasAMSessionPerformed(0), routine.ChecklistArePastDueItemsManaged(),
        routine.ChecklistIsSupportStructureMaintained(), routine.ChecklistAreTodaysEventsCompleted(),
        routine.ChecklistWasJournalEntryMade(), routine.ChecklistWasPMSessionPerformed(0),
    };
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(coach.IsMarkedDone(i), expected[i]);
        EXPECT_EQ(coach.IsMarkedDone(i), fromRoutine[i]);
    }
    EXPECT_EQ(messages.count(), 0);

    // The session is decided at the click, from TodayDate then.
    ASSERT_TRUE(coach.btnCoachDC[0]->isEnabled());
    coach.btnCoachDC[0]->click();
    ProgramState::current().TodayDate = kSaturday;
    coach.btnCoachDC[0]->click();
    coach.btnCoachDC[5]->click();
    EXPECT_EQ(sessions, (std::vector<short>{1, 3, 2}));

    // The past-due step opens the list view, and a sample the import
    // window; the program has both.
    EXPECT_TRUE(coach.btnCoachDC[1]->isEnabled());
    EXPECT_TRUE(coach.btnCoachSam[0]->isEnabled());
}

TEST_F(CoachPaneTest, ASettledLayoutKeepsTheMarksUntilTheRoutineOrTheDayChanges)
{
    PinnedToday today(kWednesday);
    mdiMain window;
    ASSERT_EQ(window.Load(plan), mdiMain::StartOutcome::Started);
    CoachPane& coach = window.Panel().Coach();
    const int journal = 4;
    ASSERT_FALSE(coach.IsMarkedDone(journal));

    // Written behind the window's back: a resize's settling does not test
    // again, a redraw the program asks for does.
    exec(QStringLiteral("INSERT INTO Journal (EntryDate) VALUES (?)"), {kWednesday});
    window.Panel().SettleLayout();
    EXPECT_FALSE(coach.IsMarkedDone(journal));
    // The checklist's tests read the routine in one opening of the file.
    const int openings = db::Database::openingsOf(plan);
    window.DrawCoach();
    EXPECT_EQ(db::Database::openingsOf(plan) - openings, 1);
    EXPECT_TRUE(coach.IsMarkedDone(journal));

    // Another day: tested again at the settling.
    ProgramState::current().TodayDate = Days::Make(2026, 12, 17);
    window.Panel().SettleLayout();
    EXPECT_FALSE(coach.IsMarkedDone(journal));

    // The same routine closed and opened again with the tree shown: the
    // coach chosen later shows marks tested afresh.
    exec(QStringLiteral("INSERT INTO Journal (EntryDate) VALUES (?)"), {Days::Make(2026, 12, 17)});
    cRoutine::instance().CloseRoutine();
    exec(QStringLiteral("UPDATE Preferences SET ShowCoach = 0"));
    today.SetDay(Days::Make(2026, 12, 17));
    cRoutine::instance().OpenThisRoutine(plan);
    ASSERT_TRUE(cRoutine::instance().IsOpen());
    window.Panel().ChoosePane(2);
    window.Panel().SettleLayout();
    EXPECT_TRUE(coach.IsMarkedDone(journal));
}

TEST_F(CoachPaneTest, ARoutineOpenedAfterTodayMovedToASaturdayShowsTheWeekendSession)
{
    PinnedToday today(kWednesday);
    mdiMain window;
    ASSERT_EQ(window.Load(QString()), mdiMain::StartOutcome::Started);
    CoachPane& coach = window.Panel().Coach();
    EXPECT_EQ(coach.btnCoachDC[0]->text(), uitest::text("mdiMain.btnCoachDCAMSession"));

    today.SetDay(kSaturday);
    cRoutine::instance().OpenThisRoutine(plan);
    ASSERT_TRUE(cRoutine::instance().IsOpen());
    ASSERT_EQ(ProgramState::current().TodayDate, kSaturday);
    EXPECT_EQ(coach.btnCoachDC[0]->text(), uitest::text("mdiMain.btnCoachDCWeekendSession"));
    EXPECT_FALSE(coach.btnCoachDC[5]->isVisibleTo(coach.picCoachPanel));
    EXPECT_FALSE(coach.btnCoachDC[5]->isEnabled());
}

TEST_F(CoachPaneTest, TheFirstStepAndThePMStepByTheDayTheWindowIsTranslated)
{
    const struct {
        DayNumber day;
        const char* firstKey;
        bool pmShown;
    } days[] = {
        {kSaturday, "mdiMain.btnCoachDCWeekendSession", false},
        {kSunday, "mdiMain.btnCoachDCWeekendSession", false},
        {kMonday, "mdiMain.btnCoachDCAMSession", true},
    };
    windows.DailyReviewSession = [](short) {};
    for (const auto& d : days) {
        SCOPED_TRACE(d.firstKey);
        PinnedToday today(d.day);
        mdiMain window;
        ASSERT_EQ(window.Load(plan), mdiMain::StartOutcome::Started);
        CoachPane& coach = window.Panel().Coach();
        EXPECT_EQ(coach.btnCoachDC[0]->text(), uitest::text(d.firstKey));
        EXPECT_EQ(coach.btnCoachDC[5]->text(), uitest::text("mdiMain.btnCoachDCPMSession"));
        EXPECT_EQ(coach.btnCoachDC[5]->isVisibleTo(coach.picCoachPanel), d.pmShown);
        EXPECT_EQ(coach.btnCoachDC[5]->isEnabled(), d.pmShown);
        cRoutine::instance().CloseRoutine();
    }
}

TEST_F(CoachPaneTest, TheCoachIsBuiltWhenItsPaneIsFirstShownWithTheTextsAndTheBoxItWasGiven)
{
    PinnedToday today(kWednesday);
    exec(QStringLiteral("UPDATE Preferences SET ShowCoach = 0"));
    mdiMain window;

    // The start-up to the routine manager builds no coach.
    ASSERT_EQ(window.Load(QString()), mdiMain::StartOutcome::Started);
    EXPECT_FALSE(window.Panel().IsCoachBuilt());
    EXPECT_EQ(window.findChild<CoachPane*>(), nullptr);

    // A routine that opens on the tree: the redraws, the box set from code
    // and the settled layout build none either.
    cRoutine::instance().OpenThisRoutine(plan);
    ASSERT_EQ(cRoutine::instance().FileName, plan);
    ASSERT_TRUE(window.Panel().picTree->isVisible());
    cWindow::instance().RefreshAllWindows(0);
    window.Panel().SettleLayout();
    EXPECT_FALSE(window.Panel().IsCoachBuilt());

    // Its list-bar button shows it, built with the start-up's texts, the
    // samples in the routine's terms and the box as the opening set it;
    // showing it stores nothing.
    window.Panel().btnViewCoach->click();
    ASSERT_TRUE(window.Panel().IsCoachBuilt());
    EXPECT_TRUE(window.Panel().picCoach->isVisible());
    CoachPane& coach = window.Panel().Coach();
    EXPECT_EQ(coach.btnCoachDC[1]->text(), uitest::text("mdiMain.btnCoachDCPastDue"));
    EXPECT_EQ(coach.btnCoachRes[2]->text(), uitest::text("mdiMain.btnCoachResAboutVantrel6"));
    EXPECT_EQ(coach.btnCoachSam[0]->text(),
              cTranslator().GetTranslatedContents(QStringLiteral("mdiMain.btnCoachSamplesObjGoals")));
    EXPECT_FALSE(coach.btnCoachSam[0]->text().isEmpty());
    EXPECT_EQ(coach.chkShowCoach->checkState(), Qt::Unchecked);
    EXPECT_EQ(storedShowCoach(), 0);
    EXPECT_FALSE(coach.ShownButtons().isEmpty());
    EXPECT_EQ(window.findChildren<CoachPane*>().size(), 1);

    // Shown again later, it is the same pane.
    window.Panel().btnViewTree->click();
    window.Panel().btnViewCoach->click();
    EXPECT_EQ(&window.Panel().Coach(), &coach);
    EXPECT_EQ(window.findChildren<CoachPane*>().size(), 1);
}

TEST_F(CoachPaneTest, ShowCoachOnStartupIsStoredOnlyWhenTheUserChangesIt)
{
    PinnedToday today(kWednesday);
    mdiMain window;
    ASSERT_EQ(window.Load(plan), mdiMain::StartOutcome::Started);
    QCheckBox& box = *window.Panel().Coach().chkShowCoach;
    ASSERT_EQ(box.checkState(), Qt::Checked);
    ASSERT_EQ(storedShowCoach(), 1);

    // Set from code while the setting flag is on: nothing stored.
    window.SetSettingCoachOption(true);
    window.SetShowCoachChecked(false);
    window.SetSettingCoachOption(false);
    EXPECT_EQ(box.checkState(), Qt::Unchecked);
    EXPECT_EQ(storedShowCoach(), 1);

    // Clicked: stored at once, both ways.
    box.click();
    EXPECT_EQ(storedShowCoach(), 1);
    EXPECT_TRUE(cRoutine::instance().ShowCoach);
    box.click();
    EXPECT_EQ(storedShowCoach(), 0);
    EXPECT_FALSE(cRoutine::instance().ShowCoach);

    // Grey: nothing stored.
    box.setTristate(true);
    box.setCheckState(Qt::PartiallyChecked);
    EXPECT_EQ(storedShowCoach(), 0);
    EXPECT_FALSE(cRoutine::instance().ShowCoach);
}

TEST_F(CoachPaneTest, AMissingSampleIsToldAndOpensNothingAPresentOneOpens)
{
    PinnedToday today(kWednesday);
    std::vector<QString> opened;
    windows.OpenImportFile = [&](const QString& path) { opened.push_back(path); };
    const QString folder = tmp.file(QStringLiteral("Import Files"));
    QDir().mkpath(folder);
    mdiMain window;
    ASSERT_EQ(window.Load(plan), mdiMain::StartOutcome::Started);
    const QString savedFolder = cGlobalSettings::instance().ImportFilesFolder;
    cGlobalSettings::instance().ImportFilesFolder = folder + QLatin1Char('/');
    CoachPane& coach = window.Panel().Coach();
    window.SetCoachSections(false, false, true, false);
    window.DrawCoach();
    ASSERT_TRUE(coach.btnCoachSam[2]->isEnabled());

    messages.clear();
    coach.btnCoachSam[2]->click();
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().icon, MsgIcon::Critical);
    EXPECT_EQ(messages.last().prompt, uitest::text("mdiMain.btnCoachSam.NoSampleMsg"));
    EXPECT_EQ(messages.last().title, uitest::text("mdiMain.btnCoachSam.NoSampleTitle"));

    QFile sample(folder + QStringLiteral("/Success Creed Samples.vts"));
    ASSERT_TRUE(sample.open(QIODevice::WriteOnly));
    sample.close();
    coach.btnCoachSam[2]->click();
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_EQ(opened.front(), folder + QStringLiteral("/Success Creed Samples.vts"));
    EXPECT_EQ(messages.count(), 1);
    cGlobalSettings::instance().ImportFilesFolder = savedFolder;
}

TEST_F(CoachPaneTest, AtTheDefaultWidthTheSectionsFitWithoutAHorizontalScrollBar)
{
    mdiMain window;
    window.resize(1024, 768);
    ASSERT_EQ(window.Load(plan), mdiMain::StartOutcome::Started);
    ASSERT_TRUE(window.Panel().picCoach->isVisible());
    ASSERT_EQ(window.Panel().intTreeViewSize / window.TwipsPerPixel(), cRoutine::instance().TreePanelWidth);
    window.SetCoachSections(true, true, true, true);
    window.DrawCoach();
    QApplication::processEvents();
    CoachPane& coach = window.Panel().Coach();
    EXPECT_LE(coach.picCoachPanel->width(), coach.scroll->viewport()->width());
    EXPECT_FALSE(coach.scroll->horizontalScrollBar()->isVisible());
    window.close();
}
