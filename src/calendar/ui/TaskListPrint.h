#pragma once
// The calendar's task list printed: its columns fitted to the printable
// width, its rows (with their second lines) in the print font, planned on
// pages and drawn through the page printer. Each page is headed by the
// captions and the column titles; its footer names the first caption and
// the page.

#include "calendar/TaskListPrintSetup.h"
#include "platform/print/PagePlan.h"
#include "ui/PagePrinter.h"

#include <QFont>
#include <memory>
#include <vector>

class QPrinter;
class TaskListModel;
class TaskListView;

class TaskListPrint {
public:
    // The list's rows as they stand, planned on the printer's pages in the
    // list's column widths and second-line settings.
    static std::unique_ptr<TaskListPrint> Of(const TaskListView& list, QPrinter& printer,
                                             const TaskListPrintSetup& setup);
    // Prints the rows on as many pages as they take, each headed by the
    // captions and the column titles, in the font given; goOn is asked
    // before each page. False when the printer cannot be started or the
    // print was stopped.
    static bool Print(const TaskListView& list, QPrinter& printer, const TaskListPrintSetup& setup,
                      const PagePrinter::GoOn& goOn = {});
    // The same through the print job, on the printer the user picks.
    static void PrintWithDialog(TaskListView& list, const TaskListPrintSetup& setup);

    // columnWidths are the list's own, in pixels; they are scaled together
    // to the page's width.
    TaskListPrint(const TaskListModel& model, const std::vector<int>& columnWidths, double secondLinePoints,
                  qint32 secondLineColour, QPrinter& printer, const TaskListPrintSetup& setup);

    const PagePlan& Plan() const { return m_plan; }
    // goOn is asked before each page. False when the printer cannot be
    // started or the print was stopped.
    bool Print(const PagePrinter::GoOn& goOn = {});

private:
    void DrawPage(QPainter& painter, const PlannedPage& page) const;
    void DrawHead(QPainter& painter) const;
    void DrawRow(QPainter& painter, int row, double top) const;
    double ColumnLeft(int column) const;

    const TaskListModel& m_model;
    PagePrinter m_printer;
    TaskListPrintSetup m_setup;
    QFont m_font;
    QFont m_captionFont;
    QFont m_secondFont;
    qint32 m_secondColour;
    std::vector<double> m_widths;   // printer pixels
    double m_width = 0;
    double m_captionHeight = 0;
    double m_titleHeight = 0;       // the column titles
    double m_lineHeight = 0;        // a row's first line
    double m_secondHeight = 0;      // a line of a second line
    std::vector<double> m_rowHeights;
    PagePlan m_plan;
};
