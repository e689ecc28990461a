// The reports window, headless: the dispatch of a build over every report
// type, the report list and its current entry, the options button's pages,
// the motivating image, the graphs and the image keeping the caption, the
// playback after an item report, a failing body, the session bar during a
// run, the bar's height over the report, and the main window's and the
// coach's openers.

#include "listview/ListViewFixture.h"

#include "services/CoachWindows.h"
#include "mainwindow/MainCommands.h"
#include "mainwindow/MainMenuTable.h"
#include "testsupport/RecordingMedia.h"
#include "ui/HelpKey.h"
#include "platform/MediaTestPort.h"
#include "platform/RandomSource.h"
#include "reports/ReportWindowRules.h"
#include "reports/frmReport.h"
#include "reports/ui/GraphChart.h"
#include "ui/ReportView.h"
#include "review/cDRManager.h"
#include "routine/ImageListsPort.h"
#include "selection/cCurItem.h"
#include "services/cWindow.h"
#include "testsupport/ScriptedDRManager.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

#include <memory>

namespace {

using namespace listviewtest;
using namespace ReportWindowRules;

// Draws 0 every time: the first file of a list, the first built-in picture.
class ZeroRandom : public RandomSource {
public:
    void Reseed() override {}
    double Next() override { return 0; }
};

// The main window's and the coach's entries, filled by the reports
// window's openers for as long as it lives.
struct InstalledOpeners {
    InstalledOpeners() { frmReport::InstallOpeners(); }
    MainWindowParts parts;
    MainWindowParts::Override partsInstalled{parts};
    CoachWindows coach;
    CoachWindows::Override coachInstalled{coach};
};

class frmReportTest : public ListViewRoutine {
protected:
    void SetUp() override
    {
        ListViewRoutine::SetUp();
        cWindow::instance().reset();
    }
    void TearDown() override
    {
        windows.clear();
        for (const QPointer<frmReport>& w : opened)
            delete w.data();
        cWindow::instance().reset();
        cCurItem::instance().Sound.clear();
        cCurItem::instance().Video.clear();
        ListViewRoutine::TearDown();
    }

    // A loaded window on a report, laid out at a fixed size.
    frmReport& Loaded(qint32 type)
    {
        windows.push_back(std::make_unique<frmReport>());
        frmReport& w = *windows.back();
        w.pubReportType = type;
        w.resize(900, 600);
        w.Load();
        return w;
    }

    static Area Shown(const frmReport& w)
    {
        EXPECT_EQ(int(!w.ssReport->isHidden()) + int(!w.chtGraph->isHidden()) + int(!w.picMotImageBack->isHidden()),
                  1)
            << "one view of the report area at a time";
        if (!w.chtGraph->isHidden())
            return Area::Chart;
        if (!w.picMotImageBack->isHidden())
            return Area::Image;
        return Area::Grid;
    }

    // The text of a document row's first block; "" for none.
    static QString RowText(const frmReport& w, int row)
    {
        const ReportDocument& d = w.Document();
        if (row > d.RowCount() || d.Row(row).Blocks.empty())
            return QString();
        return d.Row(row).Blocks.front().Text;
    }

    void Steps(qint32 session, const std::vector<qint32>& steps)
    {
        cDRManager s;
        s.Id = session;
        ASSERT_TRUE(s.ReplaceSteps(steps));
    }

    int TimesPerformed(qint32 session) const
    {
        db::Database d = db::Database::open(file);
        return d.scalar(QStringLiteral("SELECT COALESCE(SUM(TimesPerformed), 0) FROM DRResults WHERE SessionId = ?"),
                        {session})
            .toInt();
    }

    std::vector<std::unique_ptr<frmReport>> windows;
    // Windows the openers made; they delete themselves when closed.
    std::vector<QPointer<frmReport>> opened;
    ScriptedDRManager manager;
    ZeroRandom random;
    RandomSource::Override randomInstalled{random};
    FixedImageLists noImages;
    ImageListsPort::Override imagesInstalled{noImages};
};

TEST_F(frmReportTest, EachReportTypeRunsItsBuilderOnItsAreaSetsTheListEntryAndNamesItselfInTheCaption)
{
    Goal({.title = QStringLiteral("Health")});
    manager.cancel = true;
    frmReport& w = Loaded(2);
    ASSERT_EQ(w.cboReports->count(), 16);
    const QString supportTitle = w.cboReports->itemText(1);
    EXPECT_EQ(w.windowTitle(), supportTitle);

    struct Case {
        qint32 type;
        Area area;
        qint32 typeAfter;
        int entry;   // the list's current entry afterwards
    };
    std::vector<Case> cases = {
        {0, Area::Grid, 1, 0},  {13, Area::Chart, 13, 12}, {14, Area::Chart, 14, 13},
        {15, Area::Grid, 2, 1}, {16, Area::Image, 16, 15}, {17, Area::Grid, 17, -1},
        {18, Area::Grid, 1, 0}, {-3, Area::Grid, 1, 0},
    };
    for (qint32 type = 1; type <= 12; ++type)
        cases.push_back({type, Area::Grid, type, type - 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The support report first: each report's caption replaces its
        // title, and a cancelled session goes back to it.
        w.pubReportType = 2;
        w.BuildReport();
        w.pubLastReportType = 2;
        w.pubReportType = c.type;
        w.pubItemId = 1;
        w.pubItemType = 1;
        w.BuildReport();
        EXPECT_EQ(Shown(w), c.area);
        EXPECT_EQ(w.pubReportType, c.typeAfter);
        EXPECT_EQ(w.cboReports->currentIndex(), c.entry);
        switch (c.area) {
        case Area::Grid:
            if (c.typeAfter == 17) {
                EXPECT_EQ(w.windowTitle(), QStringLiteral("Individual Item Report"));
                EXPECT_EQ(w.Document().Row(2).Kind, ItemTypeCode::Goal);
            } else {
                // The report's own title: the list's name of it.
                EXPECT_EQ(w.windowTitle(), w.cboReports->itemText(c.typeAfter - 1));
                EXPECT_EQ(RowText(w, 2), w.windowTitle());
            }
            break;
        case Area::Chart:
            EXPECT_EQ(w.chtGraph->Shown().Title, w.cboReports->itemText(c.type - 1));
            EXPECT_EQ(w.windowTitle(), w.cboReports->itemText(c.type - 1)) << "a graph names itself";
            break;
        case Area::Image:
            EXPECT_FALSE(w.picMotImage->pixmap().isNull());
            EXPECT_EQ(w.windowTitle(), w.cboReports->itemText(c.type - 1)) << "the image names itself";
            break;
        case Area::Session: break;
        }
    }
    EXPECT_EQ(manager.shownFor, std::vector<qint32>{0}) << "the window was loaded without a session";

    // A window whose first report is a graph or the image names that
    // report, not the window.
    for (qint32 type : {13, 14, 16}) {
        SCOPED_TRACE(type);
        frmReport& first = Loaded(type);
        EXPECT_EQ(first.windowTitle(), first.cboReports->itemText(type - 1));
    }
}

TEST_F(frmReportTest, AWindowOpenedOnAnItemReportShowsNoListEntryAndTheListNamesEveryReport)
{
    const int goal = Goal({.title = QStringLiteral("Walk")});
    frmReport& w = Loaded(0);
    w.ChooseItem(goal, 2);
    frmReport& item = Loaded(17);
    EXPECT_EQ(item.cboReports->currentIndex(), -1);
    EXPECT_EQ(item.windowTitle(), QStringLiteral("Individual Item Report"));

    // Types 1 to 16 in order, with the routine's terms put in.
    for (int i = 0; i < w.cboReports->count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(w.cboReports->itemData(i).toInt(), i + 1);
        EXPECT_FALSE(w.cboReports->itemText(i).contains(QStringLiteral("[*_")));
        EXPECT_NE(w.cboReports->itemText(i), QStringLiteral("n/a"));
    }

    // An item type outside 1 to 7 shows the caption over an empty grid.
    w.ChooseItem(goal, 9);
    w.BuildReport();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Individual Item Report"));
    EXPECT_EQ(w.Document().RowCount(), 1);
}

TEST_F(frmReportTest, TheUsersChoiceInTheListBuildsAndTheWindowsOwnSettingsDoNot)
{
    frmReport& w = Loaded(2);
    const int before = w.Document().RowCount();
    Goal({.title = QStringLiteral("Health")});
    w.cboReports->setCurrentIndex(3);
    EXPECT_EQ(w.pubReportType, 2) << "a current entry set by the window builds nothing";
    EXPECT_EQ(w.Document().RowCount(), before);

    w.ChooseReport(0);
    EXPECT_EQ(w.pubReportType, 1);
    EXPECT_EQ(w.pubLastReportType, 2);
    EXPECT_GT(w.Document().RowCount(), before);

    // The session entry opens the manager on the AM session, whatever the
    // day; cancelled, the window goes back to the report chosen before.
    manager.cancel = true;
    w.pubDRManager->Id = 3;
    w.ChooseReport(14);
    EXPECT_EQ(manager.shownFor, std::vector<qint32>{1});
    EXPECT_EQ(w.pubReportType, 1);
    EXPECT_EQ(w.pubLastReportType, 1);
    EXPECT_EQ(w.cboReports->currentIndex(), 0);
}

TEST_F(frmReportTest, TheOptionsButtonOpensThePageOfTheReportAndRebuildsAfterOkOnly)
{
    MainWindowParts parts;
    MainWindowParts::Override partsInstalled{parts};
    std::vector<short> pages;
    bool confirm = false;
    parts.PreferencesOnPage = [&](short page) {
        pages.push_back(page);
        return confirm;
    };
    frmReport& w = Loaded(1);
    EXPECT_TRUE(w.btnOptions->isEnabled());

    const std::vector<std::pair<qint32, short>> table = {
        {1, 13},  {2, 13},  {3, 12},  {4, 12},  {5, 12},  {6, 12},  {7, 14},  {8, 12},  {9, 12}, {10, 12},
        {11, 1},  {12, 14}, {13, 17}, {14, 14}, {15, 1},  {16, 19}, {17, 12}, {0, 13},  {18, 13},
    };
    for (const auto& [type, page] : table) {
        SCOPED_TRACE(type);
        pages.clear();
        w.pubReportType = type;
        w.Options();
        EXPECT_EQ(pages, std::vector<short>{page});
        EXPECT_EQ(w.pubReportType, type) << "Cancel builds nothing";
    }

    w.pubReportType = 1;
    w.BuildReport();
    const int rows = w.Document().RowCount();
    Goal({.title = QStringLiteral("Health")});
    w.Options();
    EXPECT_EQ(w.Document().RowCount(), rows) << "Cancel leaves the report as it was";
    confirm = true;
    w.Options();
    EXPECT_GT(w.Document().RowCount(), rows) << "OK rebuilds it";

    // Without the preferences dialog the button is off.
    MainWindowParts none;
    MainWindowParts::Override noneInstalled{none};
    w.BuildReport();
    EXPECT_FALSE(w.btnOptions->isEnabled());
}

TEST_F(frmReportTest, TheMotivatingImageStandsCentredOnItsBackgroundOrAtTheEdgeWhenLarger)
{
    const QString folder = tmp.file(QStringLiteral("images"));
    QDir().mkpath(folder);
    cRoutine::instance().GlimmoraSize = 1;
    cRoutine::instance().GlimmoraBGColor = 0x00FF8000;
    struct Case {
        const char* name;
        QSize image;
        bool larger;
    };
    for (const Case c : {Case{"smaller", {120, 80}, false}, Case{"larger", {3000, 2400}, true}}) {
        SCOPED_TRACE(c.name);
        const QString name = QStringLiteral("motimg%1r.jpg").arg(c.larger ? 2 : 1);
        QImage picture(c.image, QImage::Format_RGB32);
        picture.fill(Qt::green);
        ASSERT_TRUE(picture.save(folder + QLatin1Char('/') + name, "JPG"));
        MotivationalImages::Lists lists;
        lists.folder = folder;
        lists.names[1] = QStringList{name};
        FixedImageLists images(lists);
        ImageListsPort::Override installed{images};

        frmReport& w = Loaded(16);
        w.show();
        w.layout()->activate();
        w.BuildReport();
        EXPECT_EQ(w.picMotImage->size(), c.image);
        EXPECT_EQ(w.picMotImageBack->palette().color(QPalette::Window), QColor(0x00, 0x80, 0xFF));
        const QSize area = w.picMotImageBack->size();
        ASSERT_GT(area.width(), 200);
        const QPoint expected = c.larger ? QPoint(0, 0)
                                         : QPoint((area.width() - 120) / 2, (area.height() - 80) / 2);
        EXPECT_EQ(w.picMotImage->pos(), expected);
        w.hide();
    }
    // Without image files, a built-in picture of the size.
    frmReport& w = Loaded(16);
    EXPECT_FALSE(w.picMotImage->pixmap().isNull());
}

TEST_F(frmReportTest, AnItemReportPlaysTheSoundOfANewlyChosenItemOnly)
{
    RecordingMedia media;
    MediaTestPort::Override mediaInstalled{media};
    const auto makeFile = [&](const char* name) {
        const QString path = tmp.file(QString::fromLatin1(name));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("x");
        return path;
    };
    const QString sound = makeFile("cheer.wav");
    const QString video = makeFile("run.mp4");
    const QString other = makeFile("bell.wav");
    cRoutine::instance().SoundFilesAutoPlay = true;
    cRoutine::instance().VideoFilesAutoPlay = true;
    const int goal = Goal({.title = QStringLiteral("Walk")});
    cCurItem& item = cCurItem::instance();

    frmReport& w = Loaded(1);
    item.Sound = sound;
    item.Video = video;
    w.ChooseItem(goal, 2);
    w.BuildReport();
    EXPECT_EQ(media.log, QStringList{QStringLiteral("sound ") + sound}) << "the sound, and no video";

    media.log.clear();
    w.Redraw();
    EXPECT_TRUE(media.log.isEmpty()) << "a refresh of the same item's report plays nothing";

    item.Sound = other;
    w.ChooseItem(goal, 2);
    w.BuildReport();
    EXPECT_EQ(media.log, QStringList{QStringLiteral("sound ") + other});

    media.log.clear();
    item.Sound = QStringLiteral("   ");
    item.Video.clear();
    w.ChooseItem(goal, 2);
    w.BuildReport();
    EXPECT_TRUE(media.log.isEmpty()) << "a path of blanks is no sound";

    // Other reports play nothing, even with a chosen item pending.
    item.Sound = sound;
    w.pubReportType = 1;
    w.BuildReport();
    EXPECT_TRUE(media.log.isEmpty());
}

TEST_F(frmReportTest, AFailingBodyIsReportedOnceAndLeavesItsRowsAndTheListEntry)
{
    frmReport& w = Loaded(2);
    ASSERT_EQ(w.cboReports->currentIndex(), 1);
    messages.clear();
    {
        db::Database d = db::Database::open(file);
        d.execute(QStringLiteral("DROP TABLE Goals"));
    }
    w.pubReportType = 1;
    w.BuildReport();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("frmReport - BuildReport")));
    EXPECT_EQ(w.cboReports->currentIndex(), 1) << "the list's entry is not changed";
    EXPECT_EQ(w.windowTitle(), w.cboReports->itemText(0));
    // The title block written before the failure stays on the grid.
    EXPECT_EQ(w.Document().RowCount(), 7);
    EXPECT_EQ(RowText(w, 2), w.windowTitle());
    EXPECT_EQ(w.ssReport->Document(), &w.Document());
}

TEST_F(frmReportTest, ASessionRunsUnderItsBarThroughRefreshesAndItemReports)
{
    InstalledOpeners openers;
    Steps(1, {4, 8});
    const int goal = Goal({.title = QStringLiteral("Walk")});

    opened.push_back(frmReport::StartSession(1));
    frmReport& w = *opened.back();
    EXPECT_EQ(manager.shownFor, std::vector<qint32>{1}) << "the manager opens once";
    EXPECT_FALSE(w.picDR->isHidden());
    EXPECT_TRUE(w.picReportMenu->isHidden());
    EXPECT_FALSE(w.picReportMenu->isEnabled());
    EXPECT_EQ(w.pubReportType, 4);
    EXPECT_EQ(w.staDR->maximum(), 2);
    EXPECT_EQ(w.staDR->value(), 1);
    EXPECT_FALSE(w.btnDRBack->isEnabled());
    EXPECT_FALSE(w.btnCancelDR->isHidden());
    EXPECT_TRUE(w.btnFinishDR->isHidden());
    EXPECT_EQ(w.lblSessionName->text(), w.pubDRManager->Title);

    // A refresh rebuilds the step under the bar; a success-tree click
    // shows the item until the next step.
    cWindow::instance().RefreshAllWindows(3);
    EXPECT_EQ(w.pubReportType, 4);
    EXPECT_FALSE(w.picDR->isHidden());
    openers.parts.ItemReport(goal, 2);
    EXPECT_EQ(w.pubReportType, 17);
    EXPECT_FALSE(w.picDR->isHidden());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Individual Item Report"));

    w.DRNext();
    EXPECT_EQ(w.pubReportType, 8);
    EXPECT_EQ(TimesPerformed(1), 1);
    EXPECT_FALSE(w.btnDRNext->isEnabled());
    EXPECT_FALSE(w.btnFinishDR->isHidden());
    EXPECT_TRUE(w.btnCancelDR->isHidden());

    // Done ends the run on the step's report, with the list on it.
    w.FinishDR();
    EXPECT_TRUE(w.picDR->isHidden());
    EXPECT_FALSE(w.picReportMenu->isHidden());
    EXPECT_EQ(w.pubReportType, 8);
    EXPECT_EQ(w.cboReports->currentIndex(), 7);
    EXPECT_EQ(TimesPerformed(1), 1);

    // Cancel in the middle of a second run likewise.
    Steps(2, {3, 5, 12});
    manager.switchTo = 2;   // the manager loads the session it shows
    openers.coach.DailyReviewSession(2);
    EXPECT_EQ(manager.shownFor, (std::vector<qint32>{1, 2})) << "the open window runs the session asked for";
    EXPECT_EQ(w.pubReportType, 3);
    w.DRNext();
    w.CancelDR();
    EXPECT_EQ(w.pubReportType, 5);
    EXPECT_EQ(w.cboReports->currentIndex(), 4);
    EXPECT_EQ(TimesPerformed(2), 0);
}

TEST_F(frmReportTest, TheReportStartsRightUnderABarNoHigherThanWhatItShows)
{
    InstalledOpeners openers;
    Steps(1, {4, 8});
    opened.push_back(frmReport::StartSession(1));
    frmReport& w = *opened.back();
    w.resize(900, 600);
    w.show();
    QApplication::processEvents();
    const QFrame& bar = *w.picBtnBar;
    const auto inner = [&] { return bar.contentsRect().height(); };
    const auto gapUnderBar = [&] { return w.ssReport->mapTo(&w, QPoint(0, 0)).y() - (bar.geometry().bottom() + 1); };
    // The bar's room around its row, and the report area's margin.
    constexpr int rowPadding = 4;
    constexpr int areaMargin = 7;

    // A session: its name over its steps, both whole.
    ASSERT_FALSE(w.picDR->isHidden());
    EXPECT_GE(w.picDR->height(), w.picDR->sizeHint().height());
    EXPECT_LE(inner(), w.picDR->height() + rowPadding) << "no empty band in the bar";
    EXPECT_LE(gapUnderBar(), areaMargin);

    // A report once the session is done: one row of controls, each whole.
    w.FinishDR();
    QApplication::processEvents();
    ASSERT_FALSE(w.picReportMenu->isHidden());
    int row = 0;
    for (const QWidget* control : {static_cast<const QWidget*>(w.cboReports), static_cast<const QWidget*>(w.btnOptions),
                                   static_cast<const QWidget*>(w.btnPrint)}) {
        EXPECT_GE(control->height(), control->sizeHint().height()) << control->objectName().toStdString();
        row = std::max(row, control->height());
    }
    EXPECT_LE(inner(), row + rowPadding) << "no empty band in the bar";
    EXPECT_LE(gapUnderBar(), areaMargin);
}

TEST_F(frmReportTest, TheOpenersFillTheMainWindowsAndTheCoachsEntriesAndOpenTheWindow)
{
    InstalledOpeners openers;
    auto& view = openers.parts.ChildWindows[QString::fromLatin1(MainMenuTable::ReportKey)];
    ASSERT_TRUE(view);
    ASSERT_TRUE(openers.parts.ItemReport);
    ASSERT_TRUE(openers.coach.DailyReviewSession);

    // View > Reports opens the routine's default report, the start-up the
    // report it names.
    cRoutine::instance().DefaultReport = 5;
    view(std::nullopt);
    opened.push_back(frmReport::OpenWindow());
    ASSERT_TRUE(opened.back());
    EXPECT_EQ(opened.back()->pubReportType, 5);
    EXPECT_EQ(cWindow::instance().IsWindowOpen(QStringLiteral("Report")), opened.back()->pubId);
    EXPECT_EQ(opened.back()->pubType, 3);
    EXPECT_EQ(HelpKey::TopicAt(opened.back()->cboReports), QStringLiteral("Vantrel6/Reports_Window.htm"));

    // An item's report goes to the open window.
    const int goal = Goal({.title = QStringLiteral("Walk")});
    openers.parts.ItemReport(goal, 2);
    EXPECT_EQ(frmReport::OpenWindow(), opened.back());
    EXPECT_EQ(opened.back()->pubReportType, 17);
    EXPECT_EQ(opened.back()->cboReports->currentIndex(), -1);
    delete opened.back().data();
    EXPECT_EQ(cWindow::instance().IsWindowOpen(QStringLiteral("Report")), -1);

    view(std::optional<short>(13));
    opened.push_back(frmReport::OpenWindow());
    ASSERT_TRUE(opened.back());
    EXPECT_EQ(opened.back()->pubReportType, 13);
    delete opened.back().data();

    // Without a window, an item's report opens one on it.
    openers.parts.ItemReport(goal, 1);
    opened.push_back(frmReport::OpenWindow());
    ASSERT_TRUE(opened.back());
    EXPECT_EQ(opened.back()->pubReportType, 17);
    EXPECT_EQ(opened.back()->pubItemType, 1);
    EXPECT_EQ(opened.back()->cboReports->currentIndex(), -1);
    delete opened.back().data();

    // The coach's weekend session on a window of its own, cancelled.
    manager.cancel = true;
    openers.coach.DailyReviewSession(3);
    opened.push_back(frmReport::OpenWindow());
    ASSERT_TRUE(opened.back());
    EXPECT_EQ(manager.shownFor, std::vector<qint32>{3});
    EXPECT_EQ(opened.back()->pubReportType, 1) << "nothing chosen before: the objective report";
}

TEST_F(frmReportTest, OpeningDrawsTheWindowFirstAndBuildsItsReportRightAfter)
{
    Goal({.title = QStringLiteral("Walk"), .parentId = 0});
    opened.push_back(frmReport::Open(1));
    frmReport& w = *opened.back();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(frmReport::OpenWindow(), &w) << "registered at once";
    EXPECT_GE(w.Document().RowCount(), 1) << "shown with its first rows at least";
    while (w.Building())
        QApplication::processEvents();
    EXPECT_GT(w.Document().RowCount(), 1);
    EXPECT_EQ(RowText(w, 2), RowText(Loaded(1), 2));
    EXPECT_EQ(w.windowTitle(), Loaded(1).windowTitle());
}

} // namespace

namespace {

// A long report is written between the user's events: a new build asked
// for meanwhile (another report chosen, a refresh) drops what the last one
// had left, and what the window ends with is the report written at once.
TEST_F(frmReportTest, ANewBuildWhileAReportIsWrittenDropsTheRestOfTheOld)
{
    for (int i = 0; i < 300; ++i) {
        const int objective = Goal({.title = QStringLiteral("Objective %1").arg(i)});
        Goal({.title = QStringLiteral("Step %1").arg(i), .parentId = objective});
    }
    frmReport& once = Loaded(1);
    once.FinishBuild();
    EXPECT_FALSE(once.Building());

    frmReport& w = Loaded(2);
    w.pubReportType = 1;
    w.BuildReport();
    EXPECT_GE(w.Document().RowCount(), 7) << "the title block and the first rows at once";
    while (w.Building())
        QApplication::processEvents();
    EXPECT_EQ(w.Document().RowCount(), once.Document().RowCount());
    EXPECT_TRUE(w.Document().Rows() == once.Document().Rows());
    EXPECT_TRUE(w.Document().Borders() == once.Document().Borders());
    EXPECT_EQ(w.ssReport->Layout()->RowHeights(), ReportLayout(w.Document(), w.ssReport->Layout()->Dpi()).RowHeights())
        << "every row written is shown";

    // Another report asked for right after this one began: the grid lays
    // out the new report alone, from its first row.
    frmReport& twice = Loaded(2);
    twice.FinishBuild();
    w.BuildReport();
    w.pubReportType = 2;
    w.BuildReport();
    while (w.Building())
        QApplication::processEvents();
    EXPECT_TRUE(w.Document().Rows() == twice.Document().Rows());
    EXPECT_EQ(w.ssReport->Layout()->RowHeights(), ReportLayout(w.Document(), w.ssReport->Layout()->Dpi()).RowHeights());
}

} // namespace
