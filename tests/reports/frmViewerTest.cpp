// The item viewer over a routine: the report it builds for each item type
// and when it offers the unscheduled contribution, the attachments box of
// the selected item with its buttons and markers, the autoplay after the
// report, the unscheduled contribution and the change of a recorded one
// (each rebuilding the viewer's own report), and the openers that reach it.

#include "items/ItemKinds.h"
#include "reports/ItemReportFixture.h"

#include "items/ItemViewerPort.h"
#include "mainwindow/MainCommands.h"
#include "reports/ReportAttachments.h"
#include "reports/frmViewer.h"
#include "ui/AttachmentsBoxFrame.h"
#include "ui/ReportLayout.h"
#include "ui/ReportView.h"
#include "selection/cCurItem.h"
#include "selection/cCurOcc.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>
#include <optional>

namespace {

using namespace itemreporttest;

// Opens a frmViewer on an item of a test routine and checks what it leaves behind. Rows are read
// back through Document(), sounds and links through the media and shell recorders, edits through
// the scripted dialog and a query on the routine's file. The item shown and the selected item are
// separate state: Open sets the first, Select the second, and the attachments box follows the
// selection. Cell clicks are simulated by handing a cell straight to PlayAttachmentAtCell or
// EditContributionAt.
class ViewerTest : public ItemReportRoutine {
protected:
    // The id and type have to be set before Load, because Load builds the report from them. The
    // caller owns the viewer, which is destroyed with the returned pointer.
    std::unique_ptr<frmViewer> Open(qint32 id, qint32 type)
    {
        auto w = std::make_unique<frmViewer>();
        w->pubItemId = id;
        w->pubItemType = type;
        w->Load();
        return w;
    }

    // Kind and id of each row from row 2.
    static std::vector<std::pair<qint32, qint32>> Tags(const frmViewer& w)
    {
        std::vector<std::pair<qint32, qint32>> tags;
        // Rows count from 1, so the last one is RowCount() itself. A report with row 1 alone gives
        // an empty vector, on which front() must not be called.
        for (int r = 2; r <= w.Document().RowCount(); ++r)
            tags.emplace_back(w.Document().Row(r).Kind, w.Document().Row(r).ItemId);
        return tags;
    }
    static int RowOf(const frmViewer& w, qint32 kind, qint32 id)
    {
        // The qualified name is needed: this overload hides the base class's RowOf, which searches
        // a document rather than a viewer. The tests take a result above 0 as found.
        return ItemReportRoutine::RowOf(w.Document(), kind, id);
    }
};

TEST_F(ViewerTest, TheReportFollowsTheItemTypeAndOnlyATrackedRecurrenceOffersTheUnscheduledContribution)
{
    // Both items come from Goal; a parent of 0 makes this one the objective. It is opened as type
    // 1 and its child as type 2, yet both are expected under row kind 2.
    const int objective = Goal(0);
    const int goal = Goal(objective);
    const int tracked = Recurring(ItemTypeCode::Task, true);
    const int untracked = Recurring(ItemTypeCode::Appointment, false);
    const int single = SingleTask();
    struct Case {
        const char* name;
        qint32 id, type, kind;
        bool offered;
    };
    const std::vector<Case> cases = {
        {"objective", objective, 1, 2, false},
        {"goal", goal, 2, 2, false},
        {"tracked task", tracked, 3, 3, true},
        {"untracked appointment", untracked, 4, 4, false},
        {"single task", single, 3, 3, false},
        {"creed", Enhancement(ItemTypeCode::Creed), 5, 5, false},
        {"question", Enhancement(ItemTypeCode::Question), 6, 6, false},
        {"stimulant", Enhancement(ItemTypeCode::Stimulant), 7, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = Open(c.id, c.type);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Item Viewer"));
        // Stops the test here when row 2 is missing, since Tags would then be empty and front() on
        // the next line undefined.
        ASSERT_GE(w->Document().RowCount(), 2);
        EXPECT_EQ(Tags(*w).front(), std::make_pair(c.kind, c.id));
        // isHidden reads the button's own state, so it works although Open does not call show().
        // isVisible would also depend on the window being on screen.
        EXPECT_EQ(!w->btnAddUnscheduled->isHidden(), c.offered);
        EXPECT_EQ(w->btnAddUnscheduled->isEnabled(), c.offered);
        EXPECT_EQ(w->btnAddUnscheduled->text(), QStringLiteral("Add &Unscheduled"));
    }
    // A type outside 1 to 7: an empty report, the box still updated.
    Select(2, Goal(0, sound));
    auto w = Open(objective, 9);
    EXPECT_EQ(w->Document().RowCount(), 1);
    // The box shows because the selected goal has a sound, not because of the objective that was
    // opened.
    EXPECT_FALSE(w->picAttachments->isHidden());
}

TEST_F(ViewerTest, TheBoxShowsTheSelectedItemsAttachmentsAndItsButtonsAndMarkersPlayThem)
{
    // The empty third argument leaves the goal without a video, which is why the video button is
    // expected disabled below while sound and web link work.
    const int goal = Goal(0, sound, QString(), QStringLiteral("https://example.org/plan"));
    Select(2, goal);
    // The viewer shows another item; the box follows the selection.
    auto w = Open(SingleTask(), 3);
    EXPECT_FALSE(w->picAttachments->isHidden());
    EXPECT_TRUE(w->btnSound->isEnabled());
    EXPECT_FALSE(w->btnVideo->isEnabled());
    EXPECT_TRUE(w->btnLink->isHidden());
    EXPECT_FALSE(w->hypWebLink->isHidden());
    EXPECT_TRUE(media.log.isEmpty()) << "autoplay is off";

    w->btnSound->click();
    EXPECT_EQ(media.log, QStringList{"sound " + sound});
    w->hypWebLink->click();
    ASSERT_EQ(shell.opened.size(), 1);
    EXPECT_EQ(shell.opened.front().toString(), QStringLiteral("https://example.org/plan"));

    // The goal's own report: a click on its marker row plays the selected
    // item's attachment under the marker; a click elsewhere selects nothing.
    media.log.clear();
    // Emptied so that the count of one opened link further down covers the marker clicks alone.
    shell.clear();
    auto own = Open(goal, 1);
    int markerRow = 0;
    // Stops at the first row with a marker. 0 can stand for none, as the search starts at row 2.
    for (int r = 2; r <= own->Document().RowCount() && !markerRow; ++r)
        if (!own->Document().Row(r).Marker.isEmpty())
            markerRow = r;
    ASSERT_GT(markerRow, 0);
    const QString marker = own->Document().Row(markerRow).Marker;
    own->PlayAttachmentAtCell({markerRow, ReportAttachments::MarkerColumn(ReportAttachments::Marker::Sound), 2, goal, marker});
    own->PlayAttachmentAtCell({markerRow, ReportAttachments::MarkerColumn(ReportAttachments::Marker::WebLink), 2, goal, marker});
    // Column 30 of the marker row, and the row above with an empty marker, must both do nothing.
    // The single sound and single link expected below prove it for all four calls together.
    own->PlayAttachmentAtCell({markerRow, 30, 2, goal, marker});
    own->PlayAttachmentAtCell({markerRow - 1, 15, 2, goal, QString()});
    EXPECT_EQ(media.log, QStringList{"sound " + sound});
    ASSERT_EQ(shell.opened.size(), 1);
    EXPECT_EQ(shell.opened.front().toString(), QStringLiteral("https://example.org/plan"));
    EXPECT_EQ(cCurItem::instance().Id(), goal);
    // The report was opened as type 1, but the selection made earlier with type 2 must survive the
    // clicks.
    EXPECT_EQ(cCurItem::instance().CurType(), 2);
}

TEST_F(ViewerTest, AfterTheReportOnlyTheSoundPlaysWhenBothAreSetAndBothSwitchesOn)
{
    const int goal = Goal(0, sound, video);
    Select(2, goal);
    struct Case {
        bool soundOn, videoOn;
        QStringList played;
    };
    // With both switches on the sound wins and the video stays silent; the video plays just when
    // its switch is the one that is on.
    const std::vector<Case> cases = {
        {true, true, {"sound " + sound}},
        {false, true, {"video " + video}},
        {true, false, {"sound " + sound}},
        {false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.soundOn << c.videoOn);
        media.log.clear();
        // The switches must be set before Open, since the autoplay happens while the viewer loads.
        cRoutine::instance().SoundFilesAutoPlay = c.soundOn;
        cRoutine::instance().VideoFilesAutoPlay = c.videoOn;
        auto w = Open(goal, 1);
        EXPECT_EQ(media.log, c.played);
        w->BuildIndividualItemReport();
        // The log is not cleared after Open, so an equal list means the rebuild added nothing.
        // With both switches on it must still hold one sound, not two.
        EXPECT_EQ(media.log, c.played) << "a rebuild plays nothing";
    }
}

TEST_F(ViewerTest, AnUnscheduledContributionIsStoredOnItsDayAndTheReportRebuilt)
{
    const int event = Recurring(ItemTypeCode::Task, true);
    auto w = Open(event, 3);
    const int rowsBefore = w->Document().RowCount();
    const int stored = OccurrenceCount();

    // Cancelled: nothing stored, nothing rebuilt.
    w->btnAddUnscheduled->click();
    // No answer has been given to the dialog yet, which counts as a cancel; the mode is recorded
    // all the same.
    EXPECT_EQ(dialog.modes, std::vector<EditorMode>{EditorMode::Add});
    EXPECT_EQ(OccurrenceCount(), stored);
    EXPECT_EQ(w->Document().RowCount(), rowsBefore);

    const DayNumber day = kToday - 2;
    dialog.answer = std::make_pair(day, 4.5f);
    w->btnAddUnscheduled->click();
    // Has to hold before the query, which takes the row with the highest Id to be the one just
    // added.
    ASSERT_EQ(OccurrenceCount(), stored + 1);
    db::Database db = db::Database::open(file);
    db::Query q(db, QStringLiteral("SELECT Id, ADate, SDate, OrigADate, Status, Event, ActualContribution "
                                   "FROM Occurrences ORDER BY Id DESC LIMIT 1"));
    ASSERT_TRUE(q.next());
    const int id = q.value(0).toInt();
    // All three dates hold the chosen day, kToday - 2, for a new unscheduled record. They drift
    // apart once it is edited, as the next test shows.
    EXPECT_EQ(q.value(1).toInt(), day);
    EXPECT_EQ(q.value(2).toInt(), day);
    EXPECT_EQ(q.value(3).toInt(), day);
    EXPECT_EQ(q.value(4).toInt(), 3);
    EXPECT_EQ(q.value(5).toString(), QStringLiteral("(Unscheduled) Swim"));
    EXPECT_FLOAT_EQ(q.value(6).toFloat(), 4.5f);
    EXPECT_GT(RowOf(*w, ReportRowKind::PerformanceRecord, id), 0) << "the rebuilt report lists it";
    EXPECT_FALSE(w->btnAddUnscheduled->isHidden());
}

TEST_F(ViewerTest, ADoubleClickOnARecordChangesItsDateOnlyAndOtherRowsAreIgnored)
{
    const int event = Recurring(ItemTypeCode::Task, true);
    const int record = Recorded(event, kToday - 5, 2);
    auto w = Open(event, 3);
    const int row = RowOf(*w, ReportRowKind::PerformanceRecord, record);
    ASSERT_GT(row, 0);

    // Rows of other kinds, and no row, open nothing.
    w->EditContributionAt({2, 20, 3, event, QString()});
    w->EditContributionAt({});
    EXPECT_TRUE(dialog.modes.empty());

    // Copied before the edit, because the rebuild replaces the report's content. This block's text
    // is expected to differ once the date moves.
    const QString before = w->Document().Row(row).Blocks.at(1).Text;
    dialog.answer = std::make_pair(kToday - 1, 3.0f);
    w->EditContributionAt({row, 20, ReportRowKind::PerformanceRecord, record, QString()});
    EXPECT_EQ(dialog.modes, std::vector<EditorMode>{EditorMode::Edit});
    db::Database db = db::Database::open(file);
    db::Query q(db, QStringLiteral("SELECT ADate, OrigADate, SDate, ActualContribution FROM Occurrences WHERE Id = ?"),
                {record});
    ASSERT_TRUE(q.next());
    // Of the dates just ADate moves, from kToday - 5 to kToday - 1; OrigADate and SDate keep the
    // old day. The answered amount of 3.0 is stored as well.
    EXPECT_EQ(q.value(0).toInt(), kToday - 1);
    EXPECT_EQ(q.value(1).toInt(), kToday - 5);
    EXPECT_EQ(q.value(2).toInt(), kToday - 5);
    EXPECT_FLOAT_EQ(q.value(3).toFloat(), 3.0f);
    // Looked up again, since the record may sit on another row after the rebuild.
    const int after = RowOf(*w, ReportRowKind::PerformanceRecord, record);
    ASSERT_GT(after, 0);
    EXPECT_NE(w->Document().Row(after).Blocks.at(1).Text, before) << "rebuilt with the new date";
}

TEST_F(ViewerTest, F1OpensTheHelpTopicAndEscapeCloses)
{
    const QString helpBefore = ProgramState::current().HelpFilePath;
    ProgramState::current().HelpFilePath = QStringLiteral(VANTREL_BUILD_DIR "/help/");
    auto w = Open(Goal(0), 1);
    // Shown for real here, because the checks on F1 and Escape read isVisible().
    w->show();
    const auto press = [](QWidget& target, int key) {
        // sendEvent delivers the key before it returns, so the results can be checked at once
        // without running an event loop.
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&target, &down);
    };
    // Sent to the report view and not to the window, so help must also open when the key arrives
    // at this child.
    press(*w->ssReport, Qt::Key_F1);
    ASSERT_EQ(shell.opened.size(), 1);
    EXPECT_TRUE(shell.opened[0].toLocalFile().endsWith(QStringLiteral("Vantrel6/Item_Viewer.htm")));
    EXPECT_TRUE(w->isVisible());
    press(*w, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    ProgramState::current().HelpFilePath = helpBefore;
}

TEST_F(ViewerTest, EveryOpenerReachesTheOneInstalledViewer)
{
    MainWindowParts parts;
    MainWindowParts::Override partsInstalled{parts};
    // InstallItemViewer changes the installed port for the whole process. The destructor puts the
    // earlier one back on each way out, including the early return of a failed ASSERT. The member
    // reads that port when restore is created, so this must come before the install.
    struct Restore {
        ItemViewerPort* previous = ItemViewerPort::installed();
        ~Restore() { ItemViewerPort::install(previous); }
    } restore;
    InstallItemViewer();
    ASSERT_TRUE(parts.ItemViewer) << "the View commands are enabled by it";
    EXPECT_NE(ItemViewerPort::installed(), restore.previous);

    struct Recorder : ItemViewerPort {
        std::vector<std::pair<qint32, short>> shown;
        void Show(qint32 id, short type) override { shown.emplace_back(id, type); }
    } viewer;
    // Comes after InstallItemViewer, which would otherwise replace the recorder. From here on the
    // openers log the id and type they ask for.
    ItemViewerPort::Override viewerInstalled{viewer};

    const int objective = Goal(0);
    const int goal = Goal(objective);
    const int appointment = Recurring(ItemTypeCode::Appointment, false);
    const int occurrence = Recorded(appointment, kToday - 1, 0);
    using Shown = std::vector<std::pair<qint32, short>>;
    struct Case {
        const char* name;
        std::function<void()> open;
        Shown wanted;
    };
    auto viewGoal = [&](qint32 type, qint32 id, qint32 parent) {
        // The numbers are captured by value because the closure runs later, after viewGoal has
        // returned. parts is captured by reference, as it outlives the cases.
        return [&parts, type, id, parent] { parts.ItemViewer(id, ItemKinds::ViewerItemType(type, parent)); };
    };
    auto viewOcc = [](const QString& key) {
        return [key] {
            cCurOcc::instance().SetKey(key);
            cCurOcc::instance().View();
        };
    };
    // Type 2 becomes 1 when the parent is 0 and stays 2 otherwise; type 5 passes through. For
    // calendar keys the letter picks the route and the digits give the id, so T77 asks for item 77
    // as type 3. An O key names an occurrence, and the viewer gets the id of the item it belongs
    // to, with type 3 even for an appointment.
    const std::vector<Case> cases = {
        {"an objective", viewGoal(2, objective, 0), {{objective, 1}}},
        {"a goal", viewGoal(2, goal, objective), {{goal, 2}}},
        {"a creed", viewGoal(5, 9, 0), {{9, 5}}},
        {"calendar A", viewOcc(QStringLiteral("A%1").arg(appointment)), {{appointment, 4}}},
        {"calendar T", viewOcc(QStringLiteral("T77")), {{77, 3}}},
        {"calendar O", viewOcc(QStringLiteral("O%1").arg(occurrence)), {{appointment, 3}}},
        {"calendar R", viewOcc(QStringLiteral("R%1").arg(appointment)), {{appointment, 4}}},
        {"calendar other", viewOcc(QStringLiteral("X1")), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        viewer.shown.clear();
        c.open();
        // Compares the whole list, so an opener that asks twice fails too, and the unknown letter
        // X must leave it empty.
        EXPECT_EQ(viewer.shown, c.wanted);
    }

    // A part already in place (a test's) stays.
    bool own = false;
    parts.ItemViewer = [&](qint32, short) { own = true; };
    InstallItemViewer();
    parts.ItemViewer(1, 1);
    EXPECT_TRUE(own);
}

} // namespace
