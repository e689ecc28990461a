// The reports window's grid and attachments box over a routine: a click
// selects the row's item by the row's kind and updates the box and the
// main window's commands, a right click selects it, leaves the box and pops
// up the item's menu, a double click on a performance-tracking record
// changes that contribution; the box follows the selected item and hides
// while a graph is shown; its buttons play and open the selected item's
// attachments; the unscheduled contribution; the buttons' tips.

#include "reports/ItemReportFixture.h"

#include "reports/ReportWindowRules.h"
#include "reports/frmReport.h"
#include "ui/AttachmentsBoxFrame.h"
#include "ui/ReportView.h"
#include "services/cWindow.h"
#include "items/ItemKinds.h"
#include "testsupport/StandInMainWindow.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

namespace {

using namespace itemreporttest;
using ReportWindowRules::ReportType::IndividualItem;

// The main window's command refresh and pop-ups, in the order asked.
class RecordingMainWindow : public StandInMainWindow {
public:
    void UpdateInterface() override { log << QStringLiteral("update"); }
    // As the main window, which pops up nothing for a kind without a menu.
    void ShowItemPopup(short kind, const QPoint&) override
    {
        if (const QString menu = ItemKinds::PopupMenuOf(kind); !menu.isEmpty())
            log << QStringLiteral("popup ") + menu;
    }
    QStringList log;
};

class ReportClicksTest : public ReportWindowRoutine {
protected:
    RecordingMainWindow main;
    MainWindowPort::Override mainInstalled{main};
};

TEST_F(ReportClicksTest, ClicksSelectByTheRowsKindAndRightClicksPopUpTheMenuOfTheSelection)
{
    const int goal = Goal(0, sound);
    const int task = SingleTask();
    const int creed = Enhancement(ItemTypeCode::Creed);
    const int record = Recorded(Recurring(ItemTypeCode::Task, true), kToday - 2, 1);
    frmReport& w = Loaded(IndividualItem, goal, 1);

    struct Case {
        const char* name;
        qint32 kind, id;
        qint32 type, selectedId;
        bool boxShown;
        const char* menu;
    };
    const std::vector<Case> cases = {
        {"a spacer", 0, 0, 0, 0, false, ""},
        {"an objective's row", 1, goal, 2, goal, true, "mnuGoals"},
        {"a goal's row", 2, goal, 2, goal, true, "mnuGoals"},
        {"a task's row", 3, task, 3, task, false, "mnuGoals"},
        {"a creed's row", 5, creed, 5, creed, false, "mnuEnhancements"},
        {"the routine", 8, 77, 8, 0, false, "mnuRoutine"},
        {"a performance record", 11, record, 0, 0, false, ""},
        {"an empty tag", 0, 0, 0, 0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A click: the selection, the box, then the commands.
        Select(2, goal);
        w.UpdateAttachmentsFrame();
        main.log.clear();
        w.SelectRow({3, 20, c.kind, c.id, QString()});
        const cCurItem& item = cCurItem::instance();
        EXPECT_EQ(item.CurType(), c.type);
        EXPECT_EQ(item.Id(), c.selectedId);
        EXPECT_EQ(item.FileName(), file);
        EXPECT_EQ(item.Filetype(), 1);
        EXPECT_EQ(!w.picAttachments->isHidden(), c.boxShown);
        EXPECT_EQ(main.log, QStringList{"update"});

        // A right click: the same selection, the box left as the goal
        // showed it, then the menu of the selection.
        Select(2, goal);
        w.UpdateAttachmentsFrame();
        main.log.clear();
        w.PopupRow({3, 20, c.kind, c.id, QString()}, QPoint(5, 5));
        EXPECT_EQ(item.CurType(), c.type);
        EXPECT_EQ(item.Id(), c.selectedId);
        EXPECT_FALSE(w.picAttachments->isHidden()) << "a right click leaves the box";
        QStringList wanted{"update"};
        if (*c.menu)
            wanted << QStringLiteral("popup ") + QLatin1String(c.menu);
        EXPECT_EQ(main.log, wanted);

        // A double click acts only on a performance record.
        w.EditContributionAt({3, 20, c.kind, c.id, QString()});
        EXPECT_EQ(dialog.modes.size(), c.kind == ReportRowKind::PerformanceRecord ? 1u : 0u);
        dialog.modes.clear();
    }

    // A point below the rows changes nothing.
    Select(5, creed);
    main.log.clear();
    w.SelectRow({});
    w.PopupRow({}, QPoint());
    EXPECT_EQ(cCurItem::instance().CurType(), 5);
    EXPECT_TRUE(main.log.isEmpty());

    // The grid's own click reaches the handler: the report's heading row
    // of the goal selects the goal.
    Select(0, 0);
    w.show();
    const int row = RowOf(w.Document(), ItemTypeCode::Goal, goal);
    ASSERT_GT(row, 0);
    const QRectF cell = w.ssReport->Layout()->CellRect(20, row, 20, row);
    QMouseEvent press(QEvent::MouseButtonPress, cell.center(), w.ssReport->viewport()->mapToGlobal(cell.center()),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.ssReport->viewport(), &press);
    EXPECT_EQ(cCurItem::instance().CurType(), 2);
    EXPECT_EQ(cCurItem::instance().Id(), goal);
    EXPECT_FALSE(w.picAttachments->isHidden());
}

TEST_F(ReportClicksTest, TheBoxFollowsTheSelectionOnTheGridOnlyAndItsButtonsPlayIt)
{
    const int goal = Goal(0, sound, QString(), QStringLiteral("WWW.example.org"));
    Select(2, goal);
    // A graph: hidden whatever is selected.
    frmReport& graph = Loaded(ReportWindowRules::ReportType::SuccessIndicatorsGraph);
    EXPECT_TRUE(graph.picAttachments->isHidden());

    // A whole-routine report shows the selected item's box.
    frmReport& w = Loaded(ReportWindowRules::ReportType::Objectives);
    EXPECT_FALSE(w.picAttachments->isHidden());
    EXPECT_TRUE(w.btnSound->isEnabled());
    EXPECT_FALSE(w.btnVideo->isEnabled());
    EXPECT_TRUE(w.btnLink->isHidden());
    EXPECT_FALSE(w.hypWebLink->isHidden());
    w.btnSound->click();
    EXPECT_EQ(media.log, QStringList{"sound " + sound});
    w.hypWebLink->click();
    ASSERT_EQ(shell.opened.size(), 1);
    EXPECT_EQ(shell.opened.front().toString(), QStringLiteral("http://www.example.org"));

    // Choosing a graph from the list hides it again.
    w.ChooseReport(ReportWindowRules::ListPosition(ReportWindowRules::ReportType::SuccessIndicatorsGraph));
    EXPECT_TRUE(w.picAttachments->isHidden());
}

TEST_F(ReportClicksTest, AnUnscheduledContributionAndAChangedRecordAreStoredAndTheReportRebuilt)
{
    const int event = Recurring(ItemTypeCode::Task, true);
    const int record = Recorded(event, kToday - 5, 2);
    frmReport& w = Loaded(IndividualItem, event, 3);
    ASSERT_FALSE(w.btnAddUnscheduled->isHidden());
    const int rowsBefore = w.Document().RowCount();
    const int stored = OccurrenceCount();

    w.btnAddUnscheduled->click();
    EXPECT_EQ(dialog.modes, std::vector<EditorMode>{EditorMode::Add});
    EXPECT_EQ(OccurrenceCount(), stored) << "cancelled";
    EXPECT_EQ(w.Document().RowCount(), rowsBefore);

    const DayNumber day = kToday - 3;
    dialog.answer = std::make_pair(day, 6.0f);
    w.btnAddUnscheduled->click();
    ASSERT_EQ(OccurrenceCount(), stored + 1);
    {
        db::Database db = db::Database::open(file);
        db::Query q(db, QStringLiteral("SELECT Id, ADate, SDate, OrigADate, Status, Event, EventId "
                                       "FROM Occurrences ORDER BY Id DESC LIMIT 1"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(1).toInt(), day);
        EXPECT_EQ(q.value(2).toInt(), day);
        EXPECT_EQ(q.value(3).toInt(), day);
        EXPECT_EQ(q.value(4).toInt(), 3);
        EXPECT_EQ(q.value(5).toString(), QStringLiteral("(Unscheduled) Swim"));
        EXPECT_EQ(q.value(6).toInt(), event);
        EXPECT_GT(RowOf(w.Document(), ReportRowKind::PerformanceRecord, q.value(0).toInt()), 0)
            << "the rebuilt report lists it";
    }

    // A double click on the recorded contribution moves its date only.
    dialog.answer = std::make_pair(kToday - 1, 1.5f);
    dialog.modes.clear();
    const int row = RowOf(w.Document(), ReportRowKind::PerformanceRecord, record);
    ASSERT_GT(row, 0);
    w.EditContributionAt({row, 20, ReportRowKind::PerformanceRecord, record, QString()});
    EXPECT_EQ(dialog.modes, std::vector<EditorMode>{EditorMode::Edit});
    db::Database db = db::Database::open(file);
    db::Query q(db, QStringLiteral("SELECT ADate, OrigADate, SDate FROM Occurrences WHERE Id = ?"), {record});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), kToday - 1);
    EXPECT_EQ(q.value(1).toInt(), kToday - 5);
    EXPECT_EQ(q.value(2).toInt(), kToday - 5);
    EXPECT_FALSE(w.btnAddUnscheduled->isHidden()) << "the rebuilt report offers it again";
}

TEST_F(ReportClicksTest, TheBoxsControlsShowTheirTipsAndTheBoxItselfClearsIt)
{
    frmReport& w = Loaded(ReportWindowRules::ReportType::Objectives);
    const auto enter = [](QWidget* target) {
        QEvent event(QEvent::Enter);
        QApplication::sendEvent(target, &event);
    };
    const std::vector<std::pair<QWidget*, QString>> controls = {
        {w.btnSound, w.pubTipsPlaySound},
        {w.btnVideo, w.pubTipsPlayVideo},
        {w.btnLink, w.pubTipsPlayLink},
        {w.hypWebLink, w.pubTipsPlayWebLink},
        {w.btnAddUnscheduled, w.pubTipsAddUnscheduled},
    };
    for (const auto& [control, tip] : controls) {
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_FALSE(tip.isEmpty());
        EXPECT_EQ(control->toolTip(), tip);
        enter(control);
        EXPECT_EQ(w.pubTips, tip);
        enter(w.picAttachments);
        EXPECT_TRUE(w.pubTips.isEmpty());
    }
}

} // namespace
