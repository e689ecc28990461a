// The export manager window on a routine made by the program's own
// creation code: the texts and help topic of each target, the grids as the
// lists left them, a click selecting and deselecting a row, and Escape.

#include "ExportFixture.h"

#include "export/frmExporter.h"
#include "items/cEvent.h"
#include "schema/ItemTypes.h"
#include "services/cTranslator.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

using namespace exporttest;

namespace {

// Drives the export manager window with synthetic key and mouse events and button clicks, on a
// routine that holds two appointments and a task. A test sets ExportOptions, the mode and the date
// before it calls LoadWindow and shows the window, since the texts and lists depend on those
// settings. The checks read the visible grids and, beside them, the row lists the window keeps,
// because the two have to agree on what is selected. Help pages are caught by the recording shell
// port, where the test reads their addresses.
void press(QWidget& target, int key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&target, &down);
}

class ExportWindow : public ExportRoutine {
protected:
    void SetUp() override
    {
        ExportRoutine::SetUp();
        ProgramState::current().HelpFilePath = QStringLiteral(VANTREL_BUILD_DIR "/help/");
        // Gym is flagged as exported to the three targets at once, so it counts as exported
        // whichever one a test picks. No date is set here: the items take what SetDefaults gives,
        // and the grid test expects that to show as 2025-03-12.
        for (const auto& [style, text, exported] :
             {std::tuple{ItemTypeCode::Appointment, "Dentist", false}, std::tuple{ItemTypeCode::Appointment, "Gym", true},
              std::tuple{ItemTypeCode::Task, "Call Ann", false}}) {
            cEvent e;
            e.SetDefaults();
            e.FileName = file;
            e.EventStyle = short(style);
            e.Contents = QString::fromLatin1(text);
            e.ExportedToPalm = e.ExportedToOutlook = e.ExportedToAct = exported;
            e.AddToDatabase();
        }
    }
    // isRowSelected asks for the whole row, so a single marked cell is not reported. The texts
    // come in row order, which the comparisons with fixed lists rely on.
    static QStringList Selected(QTableWidget& grid)
    {
        QStringList texts;
        for (int row = 0; row < grid.rowCount(); ++row) {
            if (grid.selectionModel()->isRowSelected(row, QModelIndex()))
                texts << grid.item(row, 1)->text();
        }
        return texts;
    }
    static void click(QTableWidget& grid, int row)
    {
        // visualItemRect answers in viewport coordinates, and the viewport is also where the view
        // receives its mouse events, so the point needs mapping just for the global position.
        const QPoint at = grid.visualItemRect(grid.item(row, 1)).center();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // The left button is named in both events as the one that changed; the set of buttons
            // held down is empty by the time of the release.
            QMouseEvent event(type, at, grid.viewport()->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(grid.viewport(), &event);
        }
    }
    RecordingShellPort shell;
};

TEST_F(ExportWindow, EachTargetsTextsAndHelp)
{
    struct Case {
        int target;
        const char* mode;
        const char* topic;
    };
    const Case cases[] = {
        {1, "frmExporter.lblExportToPalm", "Vantrel6/How_To_Export_To_Palm.htm"},
        {2, "frmExporter.lblExportToOutlook", "Vantrel6/How_To_Export_To_Microsoft_Outlook.htm"},
        {3, "frmExporter.lblExportToAct", "Vantrel6/How_To_Export_To_Act_.htm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // The target is kept in the shared routine object, so each case has to set it anew, before
        // its window is built.
        cRoutine::instance().ExportOptions = c.target;
        shell.clear();
        frmExporter w;
        w.pubMode = 1;
        w.pubCurDate = kToday;
        w.LoadWindow();
        w.show();
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Export Manager"));
        EXPECT_EQ(w.lblExportMode->text(), cTranslator().GetContents(QString::fromLatin1(c.mode)));
        EXPECT_EQ(w.tabExport->currentIndex(), 0);
        EXPECT_EQ(w.tabExport->tabText(0), cTranslator().GetTranslatedContents(QStringLiteral("frmExporter.AppTab")));
        EXPECT_EQ(w.tabExport->tabText(1), cTranslator().GetTranslatedContents(QStringLiteral("frmExporter.TaskTab")));
        // A label that still reads n/a fails the test, and its object name is printed to tell
        // which one it was.
        for (QLabel* label : w.findChildren<QLabel*>())
            EXPECT_FALSE(label->text().contains(QStringLiteral("n/a"))) << label->objectName().toStdString();

        // F1 is sent to a grid inside the window, not to the window itself, and the button is
        // clicked after it: both ways must open the same page.
        press(*w.ssAppointmentsGrid, Qt::Key_F1);
        w.btnHelp->click();
        ASSERT_EQ(shell.opened.size(), 2);
        EXPECT_EQ(shell.opened[0], QUrl::fromLocalFile(QStringLiteral(VANTREL_BUILD_DIR "/help/") + QString::fromLatin1(c.topic)));
        EXPECT_EQ(shell.opened[1], shell.opened[0]);
        EXPECT_EQ(messages.count(), 0);

        press(w, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
    }
}

TEST_F(ExportWindow, TheGridsShowTheRowsAndAClickTogglesARow)
{
    cRoutine::instance().ExportOptions = 2;
    frmExporter w;
    w.pubMode = 3;
    w.pubCurDate = kToday;
    w.LoadWindow();
    w.show();
    ASSERT_EQ(w.ssAppointmentsGrid->rowCount(), 2);
    ASSERT_EQ(w.ssTasksGrid->rowCount(), 1);
    // Columns 3 to 6 must stay hidden while column 2, which holds the date, is visible in this
    // mode.
    for (int column = 3; column < 7; ++column)
        EXPECT_TRUE(w.ssAppointmentsGrid->isColumnHidden(column));
    EXPECT_FALSE(w.ssAppointmentsGrid->isColumnHidden(2));
    EXPECT_EQ(w.ssAppointmentsGrid->item(0, 2)->text(), QStringLiteral("2025-03-12"));
    // The rows not yet exported, selected at first.
    EXPECT_EQ(Selected(*w.ssAppointmentsGrid), QStringList{QStringLiteral("Dentist")});
    EXPECT_EQ(Selected(*w.ssTasksGrid), QStringList{QStringLiteral("Call Ann")});

    // A click selects a row, a click on a selected row deselects it; the
    // rules follow.
    click(*w.ssAppointmentsGrid, 1);
    EXPECT_EQ(Selected(*w.ssAppointmentsGrid), (QStringList{QStringLiteral("Dentist"), QStringLiteral("Gym")}));
    // The click lands on the grid widget, but the row list behind it must have taken over the
    // change as well.
    EXPECT_TRUE(w.ssAppointments.IsSelected(1));
    click(*w.ssAppointmentsGrid, 0);
    EXPECT_EQ(Selected(*w.ssAppointmentsGrid), QStringList{QStringLiteral("Gym")});
    EXPECT_FALSE(w.ssAppointments.IsSelected(0));

    // Selecting and deselecting everything works on both grids, although just one tab is in front.
    w.btnSelectAll->click();
    EXPECT_EQ(Selected(*w.ssAppointmentsGrid).size(), 2);
    EXPECT_EQ(Selected(*w.ssTasksGrid).size(), 1);
    w.btnDeselect->click();
    EXPECT_TRUE(Selected(*w.ssAppointmentsGrid).isEmpty());
    EXPECT_TRUE(Selected(*w.ssTasksGrid).isEmpty());
    EXPECT_FALSE(w.ssTasks.IsSelected(0));
    // The selection is empty at this point, so Dentist has to be selected anew, and Gym is passed
    // over because of its exported flags.
    w.btnSelectNotExported->click();
    EXPECT_EQ(Selected(*w.ssAppointmentsGrid), QStringList{QStringLiteral("Dentist")});

    w.btnExit->click();
    EXPECT_FALSE(w.isVisible());
}

} // namespace
