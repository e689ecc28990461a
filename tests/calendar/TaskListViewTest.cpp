// The calendar's task list as the window's handlers use it: set-up before
// the first fill, the reports of the user's clicks (marks, headers, rows,
// right clicks, double clicks), second lines growing their rows, the hidden
// key, the task column taking the width left, calendar drags over the list
// and a long list printed to PDF page by page under its caption.

#include "calendar/CalendarDrag.h"
#include "calendar/ui/TaskListModel.h"
#include "calendar/ui/TaskListPrint.h"
#include "calendar/ui/TaskListView.h"
#include "services/ProgramState.h"
#include "testsupport/PdfText.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QPageSize>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The six columns the calendar gives its list: three picture columns, the
// priority, the task taking the width left, and the date.
void SixColumns(TaskListView& list)
{
    list.RemoveAllRows();
    list.RemoveAllColumns();
    list.AddColumn(QString(), 20, true, CalendarPicture::StatusHeader);
    list.AddColumn(QString(), 20, true, CalendarPicture::OccurrenceHeader);
    list.AddColumn(QString(), 20, true, CalendarPicture::PerformanceHeader);
    list.AddColumn(QStringLiteral("P"), 20, true, 0);
    list.AddColumn(QStringLiteral("Task"), 80, false, 0);
    list.AddColumn(QStringLiteral("Date"), 80, false, 0);
    list.SetTickColumn(1);
    list.SetFillColumn(5, 80);
}

int AddTask(TaskListView& list, const QString& text, const QString& key, short mark = 0)
{
    const int row = list.AddRow({QString(), QString(), QString(), QStringLiteral("5"), text,
                                 QStringLiteral("12/14/2026")});
    list.SetRowKey(row, key);
    list.SetCheckMark(row, mark);
    return row;
}

struct Reports {
    int setUps = 0;
    std::vector<int> selected;
    std::vector<std::pair<int, short>> marks;
    std::vector<int> headers;
    std::vector<int> rightClicks;
    int doubleClicks = 0;

    explicit Reports(TaskListView& list)
    {
        QObject::connect(&list, &TaskListView::setUp, [this, &list] {
            ++setUps;
            SixColumns(list);
        });
        QObject::connect(&list, &TaskListView::rowSelected, [this](int index) { selected.push_back(index); });
        QObject::connect(&list, &TaskListView::checkMarkChanged,
                         [this](int index, short mark) { marks.emplace_back(index, mark); });
        QObject::connect(&list, &TaskListView::columnHeaderClicked, [this](int column) { headers.push_back(column); });
        QObject::connect(&list, &TaskListView::rightClick,
                         [this](int index, const QPoint&) { rightClicks.push_back(index); });
        QObject::connect(&list, &TaskListView::doubleClick, [this] { ++doubleClicks; });
    }
};

class TaskList : public ::testing::Test {
protected:
    void SetUp() override
    {
        list = std::make_unique<TaskListView>();
        reports = std::make_unique<Reports>(*list);
        list->resize(500, 300);
        AddTask(*list, QStringLiteral("Clear task"), QStringLiteral("T1"), TaskListMark::Clear);
        AddTask(*list, QStringLiteral("Ticked task"), QStringLiteral("O2"), TaskListMark::Ticked);
        AddTask(*list, QStringLiteral("Not completed task"), QStringLiteral("R3"), TaskListMark::Third);
        list->show();
        QApplication::processEvents();
    }

    QPoint CellCentre(int row, int column) const
    {
        return list->visualRect(list->Model().index(row, column - 1)).center();
    }

    std::unique_ptr<TaskListView> list;
    std::unique_ptr<Reports> reports;
};

// The window builds the columns in its set-up handler, so set-up comes once,
// before the first row goes in, and not again when the list is shown.
TEST_F(TaskList, SetUpComesOnceBeforeTheFirstFill)
{
    EXPECT_EQ(reports->setUps, 1);
    EXPECT_EQ(list->ColumnCount(), 6);
    EXPECT_EQ(list->RowCount(), 3) << "the rows added after the set-up stay";
    EXPECT_EQ(list->CellText(0, 5), QStringLiteral("Clear task"));
    list->hide();
    list->show();
    AddTask(*list, QStringLiteral("Fourth"), QStringLiteral("T4"));
    EXPECT_EQ(reports->setUps, 1);

    TaskListView shownFirst;
    Reports second(shownFirst);
    shownFirst.show();
    EXPECT_EQ(second.setUps, 1) << "a list shown before any fill is set up when shown";
    AddTask(shownFirst, QStringLiteral("Later"), QStringLiteral("T5"));
    EXPECT_EQ(second.setUps, 1);
}

// A click on a mark: clear and the third mark become ticked, ticked becomes
// clear, and the new mark is reported with the row's index.
TEST_F(TaskList, ClickOnAMarkReportsTheNewMark)
{
    struct Case {
        const char* name;
        int row;
        short expected;
    };
    const Case cases[] = {
        {"clear to ticked", 0, TaskListMark::Ticked},
        {"ticked to clear", 1, TaskListMark::Clear},
        {"the third mark to ticked", 2, TaskListMark::Ticked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reports->marks.clear();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, CellCentre(c.row, 1));
        ASSERT_EQ(reports->marks.size(), 1u);
        EXPECT_EQ(reports->marks[0], std::make_pair(c.row, c.expected));
        EXPECT_EQ(list->CheckMark(c.row), c.expected);
    }
    reports->marks.clear();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, CellCentre(0, 5));
    EXPECT_TRUE(reports->marks.empty()) << "a click on the text leaves the mark";
    QTest::keyClick(list.get(), Qt::Key_Space);
    ASSERT_EQ(reports->marks.size(), 1u) << "Space switches the selected row's mark";
    EXPECT_EQ(reports->marks[0], std::make_pair(0, short(TaskListMark::Clear)));
}

TEST_F(TaskList, HeaderClicksReportTheirColumnFromOne)
{
    QHeaderView* header = list->header();
    for (int column = 1; column <= 6; ++column) {
        const int section = column - 1;
        const QPoint point(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                           header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, point);
    }
    EXPECT_EQ(reports->headers, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(list->CellText(0, 5), QStringLiteral("Clear task")) << "the list sorts nothing itself";
}

// Clicks, selections from code and a new fill report the selected index;
// a cleared selection reports -1.
TEST_F(TaskList, SelectionReportsTheIndex)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, CellCentre(2, 5));
    list->SetSelectedIndex(0);
    list->clearSelection();
    list->SetSelectedIndex(1);
    list->RemoveAllRows();
    EXPECT_EQ(reports->selected, (std::vector<int>{2, 0, -1, 1, -1}));
    EXPECT_EQ(list->SelectedIndex(), -1);
}

TEST_F(TaskList, RightAndDoubleClicksReportTheRow)
{
    const auto rightClick = [this](QPoint point) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, list->viewport()->mapToGlobal(point));
        QApplication::sendEvent(list->viewport(), &event);
    };
    rightClick(CellCentre(1, 5));
    rightClick(QPoint(100, list->viewport()->height() - 5));
    list->SetSelectedIndex(2);
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(0, 0), list->mapToGlobal(QPoint(0, 0)));
    QApplication::sendEvent(list.get(), &key);
    EXPECT_EQ(reports->rightClicks, (std::vector<int>{1, -1, 2})) << "beside the rows -1; the menu key the selection";
    // Shift+F10 as a real key press does what the menu key does; F10 alone
    // and Ctrl+Shift+F10 open nothing.
    list->SetSelectedIndex(1);
    QTest::keyClick(list.get(), Qt::Key_F10, Qt::ShiftModifier);
    QTest::keyClick(list.get(), Qt::Key_F10);
    QTest::keyClick(list.get(), Qt::Key_F10, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(reports->rightClicks, (std::vector<int>{1, -1, 2, 1})) << "Shift+F10 on the selected row";

    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, CellCentre(1, 5));
    EXPECT_EQ(reports->doubleClicks, 1);
    EXPECT_EQ(list->SelectedIndex(), 1);
}

// The key is kept with its row and never shown; rows that do not exist
// have none.
TEST_F(TaskList, RowKeysReadBackAndStayHidden)
{
    EXPECT_EQ(list->RowKey(0), QStringLiteral("T1"));
    EXPECT_EQ(list->RowKey(1), QStringLiteral("O2"));
    EXPECT_EQ(list->RowKey(2), QStringLiteral("R3"));
    EXPECT_EQ(list->RowKey(-1), QString());
    EXPECT_EQ(list->RowKey(3), QString());
    for (int column = 1; column <= 6; ++column)
        EXPECT_NE(list->Model().index(0, column - 1).data().toString(), QStringLiteral("T1"));
}

// A second line grows its row by its lines, in the second lines' font;
// the row without one keeps its height.
TEST_F(TaskList, SecondLinesGrowTheirRows)
{
    const int plain = list->RowHeight(0);
    ASSERT_GT(plain, 0);
    list->SetSettings({.Title = QString(), .SecondLineFontPoints = 8});
    list->SetSecondLine(1, QStringLiteral("Goal: Run a marathon"));
    list->SetSecondLine(2, QStringLiteral("Goal: Run a marathon\r\nNotes: twice a week"));
    const int one = list->RowHeight(1);
    const int two = list->RowHeight(2);
    EXPECT_EQ(list->RowHeight(0), plain);
    EXPECT_GT(one, plain);
    EXPECT_GT(two, one);
    EXPECT_NEAR(two - one, one - plain, 2) << "each line adds the same height";

    list->SetSettings({.Title = QString(), .SecondLineFontPoints = 16});
    EXPECT_GT(list->RowHeight(1), one) << "a larger font grows the row again";
    list->SetSecondLine(1, QString());
    EXPECT_EQ(list->RowHeight(1), plain);
}

// The task column takes what the other columns leave, and never less than
// 80 pixels: a list exactly 160 pixels wide does not leave it 0.
TEST_F(TaskList, TheTaskColumnTakesTheWidthLeft)
{
    struct Case {
        int list, others, expected;
    };
    for (const Case& c : {Case{500, 160, 340}, Case{240, 160, 80}, Case{160, 160, 80}, Case{100, 160, 80}})
        EXPECT_EQ(TaskListTarget::FillColumnWidth(c.list, c.others, 80), c.expected) << c.list;

    list->resize(600, 300);
    QApplication::processEvents();
    int others = 0;
    for (const int column : {1, 2, 3, 4, 6})
        others += list->ColumnWidth(column);
    EXPECT_EQ(list->ColumnWidth(5), list->viewport()->width() - others);
    list->resize(150, 300);
    QApplication::processEvents();
    EXPECT_EQ(list->ColumnWidth(5), 80);
}

// The columns beside the task's own show their titles and texts whole (a
// priority column of 20 pixels cut "Priority" to "iori"); the task column
// takes what they leave, and the list's least width holds them all.
TEST_F(TaskList, TheColumnsBesideTheTaskWidenToTheirTitlesAndTexts)
{
    list->RemoveAllRows();
    list->RemoveAllColumns();
    for (short picture : {CalendarPicture::StatusHeader, CalendarPicture::OccurrenceHeader,
                          CalendarPicture::PerformanceHeader})
        list->AddColumn(QString(), 20, true, picture);
    list->AddColumn(QStringLiteral("Priority"), 20, true, 0);
    list->AddColumn(QStringLiteral("Task"), 80, false, 0);
    list->AddColumn(QStringLiteral("Date"), 80, false, 0);
    list->SetTickColumn(1);
    list->SetFillColumn(5, 80);
    const QFontMetrics header(list->header()->font());
    EXPECT_GE(list->ColumnWidth(4), header.horizontalAdvance(QStringLiteral("Priority")));
    EXPECT_EQ(list->ColumnWidth(6), 80) << "a title narrower than the column leaves it";

    const QString date = QStringLiteral("Wednesday, September 30, 2026");
    list->AddRow({QString(), QString(), QString(), QStringLiteral("Very High"), QStringLiteral("A task"), date});
    QApplication::processEvents();
    const QFontMetrics cells(list->font());
    EXPECT_GE(list->ColumnWidth(4), cells.horizontalAdvance(QStringLiteral("Very High")));
    EXPECT_GE(list->ColumnWidth(6), cells.horizontalAdvance(date));
    for (int picture : {1, 2, 3})
        EXPECT_EQ(list->ColumnWidth(picture), 20);
    // The print lays the columns out as shown.
    EXPECT_EQ(list->Model().Columns()[3].Width, list->ColumnWidth(4));
    EXPECT_EQ(list->Model().Columns()[5].Width, list->ColumnWidth(6));

    int others = 0;
    for (const int column : {1, 2, 3, 4, 6})
        others += list->ColumnWidth(column);
    EXPECT_EQ(list->ColumnWidth(5), std::max(80, list->viewport()->width() - others));
    EXPECT_GE(list->ReadableWidth(), others + 80);
    list->resize(list->ReadableWidth(), 300);
    QApplication::processEvents();
    EXPECT_GE(list->viewport()->width(), others + 80 - list->verticalScrollBar()->sizeHint().width());
}

// Calendar drags: the list takes a drag only where the handler gives
// feedback, and reports the drop with what was dragged; other data is
// refused without a report.
TEST_F(TaskList, CalendarDragsOverTheList)
{
    std::vector<std::pair<short, TaskListView::DragState>> overs;
    std::vector<QString> drops;
    QObject::connect(list.get(), &TaskListView::dragOver,
                     [&](short source, const QPoint& position, TaskListView::DragState state) {
                         overs.emplace_back(source, state);
                         if (source == CalendarDrag::FromView)
                             list->ShowDragFeedback(position, state);
                     });
    QObject::connect(list.get(), &TaskListView::dropped,
                     [&](short source, const QString& key, DayNumber date) {
                         drops.push_back(QStringLiteral("%1 %2 %3").arg(source).arg(key).arg(date));
                     });
    const QPoint over = CellCentre(1, 5);
    const auto dragOnto = [&](QMimeData* data) {
        std::unique_ptr<QMimeData> owned(data);
        QDragEnterEvent enter(over, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &enter);
        QDragMoveEvent move(over, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &move);
        const bool accepted = move.isAccepted();
        if (accepted) {
            EXPECT_EQ(list->DropRow(), 1) << "the row under the point is marked";
            QDropEvent drop(over, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(list->viewport(), &drop);
        }
        return accepted;
    };

    const DayNumber date = Days::Make(2026, 12, 14);
    EXPECT_TRUE(dragOnto(CalendarDrag::Encode(CalendarDrag::FromView, QStringLiteral("A 7"), date)));
    EXPECT_FALSE(dragOnto(CalendarDrag::Encode(CalendarDrag::FromTaskList, QStringLiteral("T1"), date)));
    auto* text = new QMimeData;
    text->setText(QStringLiteral("plain text"));
    EXPECT_FALSE(dragOnto(text));

    EXPECT_EQ(drops, (std::vector<QString>{QStringLiteral("4 A 7 %1").arg(date)}));
    EXPECT_EQ(list->DropRow(), -1);
    ASSERT_GE(overs.size(), 3u);
    EXPECT_EQ(overs[0], std::make_pair(short(CalendarDrag::FromView), TaskListView::DragState::Enter));
    EXPECT_EQ(overs[1], std::make_pair(short(CalendarDrag::FromView), TaskListView::DragState::Over));
    for (size_t i = 2; i < overs.size(); ++i)
        EXPECT_EQ(overs[i].first, CalendarDrag::FromTaskList) << "plain text is no calendar drag";
}

// 120 rows, some with second lines, printed to PDF: the pages the plan
// gives, each headed with the caption and the column titles, the rows the
// plan puts on it, and the footer with the page's number.
TEST_F(TaskList, ALongListPrintsOverThePlannedPages)
{
    list->RemoveAllRows();
    for (int i = 1; i <= 120; ++i) {
        const int row = AddTask(*list, QStringLiteral("Task number %1").arg(i, 3, 10, QLatin1Char('0')),
                                QStringLiteral("T%1").arg(i), short(i % 3));
        if (i % 10 == 0)
            list->SetSecondLine(row, QStringLiteral("Goal: Row %1\r\nNotes: a second line").arg(i));
    }
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("tasks.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    TaskListPrintSetup setup;
    setup.Caption = QStringLiteral("Monday, Dec. 14. 2026");

    const std::unique_ptr<TaskListPrint> planned = TaskListPrint::Of(*list, printer, setup);
    const int pages = planned->Plan().PageCount();
    ASSERT_GE(pages, 2);
    ASSERT_TRUE(TaskListPrint::Print(*list, printer, setup));

    ASSERT_EQ(pdftext::PageCount(pdf), pages);
    for (int page = 1; page <= pages; ++page) {
        SCOPED_TRACE(page);
        const QString text = pdftext::PageText(pdf, page);
        EXPECT_TRUE(text.trimmed().startsWith(setup.Caption)) << "headed by the caption";
        EXPECT_TRUE(text.contains(QStringLiteral("Task"))) << "the column titles";
        EXPECT_TRUE(text.contains(PagePlan::Footer(setup.Caption, page, pages)));
        for (int row : planned->Plan().RowsStartingOn(page))
            EXPECT_TRUE(text.contains(QStringLiteral("Task number %1").arg(row + 1, 3, 10, QLatin1Char('0')))) << row;
    }
    EXPECT_TRUE(pdftext::PageText(pdf, 1).contains(QStringLiteral("Notes: a second line")));
}

} // namespace
