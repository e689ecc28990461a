// The lists of a routine's items that a failed read left empty (the
// getting-started wizard's "Your Major Goals", the support wizard's list,
// the calendar's choice of objectives, a daily-review session's steps): once the routine reads again, the
// window's next showing, click or key fills them again; while it does not,
// those tell nothing more, the first failure having been told once.

#include "calendar/frmObjShowInCalendar.h"
#include "review/cDRManager.h"
#include "review/frmDRManager.h"
#include "review/frmGettingStarted.h"
#include "review/frmSupportWizard.h"
#include "schema/ItemTypes.h"
#include "testsupport/RoutineBuilder.h"
#include "testsupport/SuiteRoutineFixture.h"
#include "testsupport/ui/ShownRows.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A window with a list of the routine's rows, and how it fills it.
struct Door {
    const char* name;
    // Builds a new window on every call and hands its ownership to the caller, so no case starts
    // with the widgets of the one before.
    std::function<std::unique_ptr<QWidget>()> open;
    std::function<QWidget*(QWidget&)> list;
    // Leaves out a row that does not come from the file: the calendar's list has one at its top,
    // so with two goals it shows three rows and this gives two.
    std::function<QStringList(QWidget&)> rows;  // the rows of the file it lists
    std::function<void(QWidget&)> fill;
};

// The session the daily-review manager edits, for as long as it shows.
cDRManager& morningSession()
{
    // Static, so the reference stays good after this function returns. One object serves every
    // caller, so it is cleared each time, with its Id set after Clear.
    static cDRManager session;
    session.Clear();
    session.Id = cDRManager::AMSessionId;
    return session;
}

const Door kDoors[] = {
    {"the getting-started wizard's objectives",
     [] {
         auto w = std::make_unique<frmGettingStarted>();
         w->pubCurStep = 14;
         w->Start();
         return std::unique_ptr<QWidget>(std::move(w));
     },
     [](QWidget& w) -> QWidget* { return static_cast<frmGettingStarted&>(w).ctChosen; },
     [](QWidget& w) { return ShownRows(*static_cast<frmGettingStarted&>(w).ctChosen); },
     [](QWidget& w) { static_cast<frmGettingStarted&>(w).DrawStep(); }},
    {"the support wizard's list",
     [] {
         auto w = std::make_unique<frmSupportWizard>();
         w->pubId = 0;
         w->Start();
         return std::unique_ptr<QWidget>(std::move(w));
     },
     [](QWidget& w) -> QWidget* { return static_cast<frmSupportWizard&>(w).ctList; },
     [](QWidget& w) { return ShownRows(*static_cast<frmSupportWizard&>(w).ctList); },
     [](QWidget& w) { static_cast<frmSupportWizard&>(w).DrawStep(); }},
    {"the calendar's objectives to show",
     [] { return std::unique_ptr<QWidget>(std::make_unique<frmObjShowInCalendar>()); },
     [](QWidget& w) -> QWidget* { return static_cast<frmObjShowInCalendar&>(w).ctObjectives; },
     [](QWidget& w) { return ShownRows(*static_cast<frmObjShowInCalendar&>(w).ctObjectives).mid(1); },
     [](QWidget& w) { static_cast<frmObjShowInCalendar&>(w).LoadObjectiveList(); }},
    {"the daily-review manager's steps",
     [] { return std::unique_ptr<QWidget>(std::make_unique<frmDRManager>(morningSession())); },
     [](QWidget& w) -> QWidget* { return static_cast<frmDRManager&>(w).ctDRSelected; },
     [](QWidget& w) { return ShownRows(*static_cast<frmDRManager&>(w).ctDRSelected); },
     [](QWidget& w) { static_cast<frmDRManager&>(w).SwitchSession(cDRManager::AMSessionId); }},
};

// What brings a window's list back once the routine reads.
struct Use {
    const char* name;
    std::function<void(QWidget& window, QWidget& list)> give;
};

const Use kUses[] = {
    {"shown again",
     [](QWidget& window, QWidget&) {
         // Hidden first because show() on a window already visible sends no show event.
         window.hide();
         window.show();
     }},
    {"a click in its list",
     [](QWidget&, QWidget& list) {
         // A scroll area takes mouse events through its viewport, so a click sent to the list
         // itself would miss the rows.
         auto* view = qobject_cast<QAbstractScrollArea*>(&list);
         QTest::mouseClick(view ? view->viewport() : &list, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
     }},
    {"a key in its list", [](QWidget&, QWidget& list) { QTest::keyClick(&list, Qt::Key_Down); }},
};

// Gives each test a fresh routine with exactly two goals, so row counts are known, and lets it
// take the file away and bring it back under an open window.
class ListsAfterAFailedRead : public SuiteRoutineFixture {
protected:
    void SetUp() override
    {
        openFresh();
        exec(QStringLiteral("DELETE FROM Goals"));
        RoutineBuilder::AddGoal(file, {.title = QStringLiteral("Health"), .parentId = 0, .status = ItemStatus::Active, .priority = 3, .goalSupport = 2});
        RoutineBuilder::AddGoal(file, {.title = QStringLiteral("Career"), .parentId = 0, .status = ItemStatus::Active, .priority = 1, .goalSupport = 2});
    }

    // The routine's disk gone: its file no longer there to be read.
    void gone() { ASSERT_TRUE(QFile::rename(file, file + QStringLiteral(".away"))); }
    // Undoes gone(), so the two must alternate: QFile::rename refuses a target that exists. A
    // failed assertion ends only this helper; the test itself runs on.
    void back() { ASSERT_TRUE(QFile::rename(file + QStringLiteral(".away"), file)); }

    // Runs what the last action put off until the event loop. Deferred deletes are sent by hand,
    // since processEvents() alone may leave them queued when no event loop is running.
    static void nextTurn()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace

TEST_F(ListsAfterAFailedRead, TheWindowsNextShowingClickOrKeyFillsTheListAgainOnceTheRoutineReads)
{
    for (const Door& door : kDoors) {
        for (const Use& use : kUses) {
            SCOPED_TRACE(std::string(door.name) + ", " + use.name);
            const std::unique_ptr<QWidget> window = door.open();
            window->show();
            // Taken once and used for both tries below, so a refill has to keep the same list
            // widget and change only its rows.
            QWidget& list = *door.list(*window);
            // What a good read gives, kept for comparison at the end. It must not be empty, or a
            // list never refilled would match it too.
            const QStringList whole = door.rows(*window);
            ASSERT_FALSE(whole.isEmpty());

            // Lets events from the first showing finish while the file is still there, so the one
            // message counted below comes from fill.
            nextTurn();
            messages.clear();
            gone();
            door.fill(*window);
            ASSERT_EQ(messages.count(), 1);
            EXPECT_TRUE(messages.last().prompt.contains(QFileInfo(file).fileName()))
                << messages.last().prompt.toStdString();
            EXPECT_TRUE(door.rows(*window).isEmpty());

            // Still gone: the window's use reads again and tells nothing.
            nextTurn();
            use.give(*window, list);
            nextTurn();
            EXPECT_TRUE(door.rows(*window).isEmpty());
            EXPECT_EQ(messages.count(), 1);

            back();
            use.give(*window, list);
            nextTurn();
            EXPECT_EQ(door.rows(*window), whole);
            EXPECT_EQ(messages.count(), 1);
        }
    }
    // Beeps are not reset in the loop, so this covers all twelve pairs of window and use.
    EXPECT_EQ(feedback.beeps, 0);
}

TEST_F(ListsAfterAFailedRead, MarksSetWhileTheCalendarsListWasShortAreKeptWhenItFillsAgain)
{
    frmObjShowInCalendar dialog;
    dialog.show();
    gone();
    dialog.LoadObjectiveList();
    back();
    ASSERT_EQ(dialog.ctObjectives->count(), 1);
    const Qt::CheckState routineMark = dialog.ctObjectives->item(0)->checkState();
    // The opposite of what the routine gives: if it gave Checked, the mark becomes Unchecked, so a
    // refill that took the mark from the file again would show.
    const Qt::CheckState flipped = routineMark == Qt::Checked ? Qt::Unchecked : Qt::Checked;
    dialog.ctObjectives->item(0)->setCheckState(flipped);
    QTest::keyClick(dialog.ctObjectives, Qt::Key_Down);
    QCoreApplication::processEvents();
    // The fixed row and the two goals: proof that the refill took place, without which the kept
    // mark would mean nothing.
    ASSERT_EQ(dialog.ctObjectives->count(), 3);
    EXPECT_EQ(dialog.ctObjectives->item(0)->checkState(), flipped);
}

TEST_F(ListsAfterAFailedRead, StepsTheUserSetInTheEmptiedListAreNotReplacedByTheSessionsRead)
{
    frmDRManager dialog(morningSession());
    dialog.show();
    gone();
    dialog.SwitchSession(cDRManager::AMSessionId);
    back();
    ASSERT_EQ(dialog.ctDRSelected->topLevelItemCount(), 0);
    dialog.ctDRAvailable->setCurrentItem(dialog.ctDRAvailable->topLevelItem(0));
    dialog.AddStep();
    const QStringList made = ShownRows(*dialog.ctDRSelected);
    ASSERT_EQ(made.size(), 1);
    // The same key refills an empty list in the first test; here the list holds the user's step,
    // so it must be left alone.
    QTest::keyClick(dialog.ctDRSelected, Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_EQ(ShownRows(*dialog.ctDRSelected), made);
}
