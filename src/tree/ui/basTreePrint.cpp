/*
 * Prints a tree in two passes. Layout measures the font and icons and plans the page breaks, which
 * gives the page count before the job starts; Run then draws the nodes depth first and records
 * where each one landed. The connecting lines are drawn from those records when a page is full and
 * once more after the last node, so a line can run over several pages. All positions are twips
 * from the corner of the printable area.
 */
#include "tree/ui/basTreePrint.h"

#include "platform/FeedbackPort.h"
#include "platform/print/PagePlan.h"
#include "routine/OpenRoutine.h"
#include "ui/DialogSupport.h"
#include "ui/PrintJob.h"
#include "tree/ui/TreePrintOutput.h"
#include "ui/TreeWidgetSink.h"
#include "ui/BgrColor.h"
#include "ui/IconService.h"

#include <QHash>
#include <QPrinter>
#include <QTreeWidget>
#include <cmath>
#include <vector>

namespace basTreePrint {

namespace {

constexpr double kScreenTwipsPerPixel = DialogSupport::TwipsPerPixel;
const QString kPathSeparator = QStringLiteral("\\");

// Halves to even, as the layout's whole-number rules ask.
double RoundHalfEven(double v)
{
    // With the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(v);
}

// Where each node was printed, by its index (1 to the node count).
struct NodePosition {
    // Positions count from the origin of the node's own page, so those of two nodes can be
    // compared only when their Page is the same.
    double IconLeft = 0;
    double IconMiddleY = 0;
    double IconMiddleX = 0;
    double IconBottom = 0;
    int Page = 0;              // 0 while not printed
    // Set once the line has reached this node as a child, so that later pages do not draw it
    // again.
    bool ConnectorDrawn = false;
};

// One print of one tree: Layout first, then Run, once. The tree needs at least one node, because
// the constructor takes the widget from ItemAt(1), and it must not change during the run, since
// nodes are looked up by item pointer.
class PrintRun {
public:
    PrintRun(TreeWidgetSink& tree, TreePrintOutput& output, const QString& heading, short headingSize)
        : m_tree(tree)
        , m_widget(*tree.ItemAt(1)->treeWidget())
        , m_out(output)
        , m_heading(heading)
        , m_headingSize(headingSize)
    {
        for (int i = 1; i <= tree.NodeCount(); ++i)
            m_indexOf.insert(tree.ItemAt(i), i);
        // Node indexes start at 1, so slot 0 stays unused.
        m_positions.assign(size_t(tree.NodeCount()) + 1, NodePosition());
    }

    // Lays the tree out on the output's pages; nothing is drawn yet.
    void Layout(short top, short bottom, short left, short right)
    {
        // The plan is built from the line height and the lines per page, so the measuring comes
        // first.
        InitPrintLayout(top, bottom, left, right);
        PlanPages();
    }

    int PageCount() const { return m_plan.PageCount(); }

    void Run()
    {
        PrintPageHeader();
        for (int i = FindFirstRootNode(); i < m_widget.topLevelItemCount(); ++i) {
            QTreeWidgetItem* root = m_widget.topLevelItem(i);
            PrintNode(root);
            PrintChildNodes(root);
        }
        // The last page is usually not full, so its lines and page number are still to be drawn
        // here. If the last node did fill its page, PrintNode has done both: the connectors are
        // marked as drawn and m_pageHasHeader is set, so nothing is printed twice.
        if (!m_out.Stopped()) {
            DrawPageConnectors();
            if (!m_pageHasHeader)
                PrintPageHeader();
        }
        if (m_out.IsSystemPrinter())
            m_out.EndDoc();
    }

private:
    // The routine's default font, solid lines (the surface draws them so).
    void SetUpPage()
    {
        const RoutinePreferences& prefs = OpenRoutinePreferences();
        m_font = QFont(prefs.DefFontName);
        m_font.setPointSize(qMax<int>(1, prefs.DefFontSize));
    }

    void InitPrintLayout(short topMargin, short bottomMargin, short leftMargin, short rightMargin)
    {
        SetUpPage();
        const QPointF offset = m_out.PhysicalOffset();
        const double offsetX = RoundHalfEven(offset.x()), offsetY = RoundHalfEven(offset.y());
        const QSizeF page = m_out.PageSize();
        // Margins count from the paper's edge but drawing starts at the printable area, so the
        // offset is taken off: a margin of 1000 twips with an offset of 240 puts the left edge at
        // 760.
        m_left = leftMargin - offsetX;
        m_top = topMargin - offsetY;
        m_right = page.width() - rightMargin - offsetX;
        m_bottom = page.height() - bottomMargin - offsetY;

        m_textHeight = RoundHalfEven(m_out.TextHeight(m_font, QStringLiteral("W")));
        m_iconHeight = RoundHalfEven(m_tree.IconSize() * kScreenTwipsPerPixel);
        m_iconWidth = RoundHalfEven(m_tree.IconSize() * kScreenTwipsPerPixel);
        // Text taller than the icon sets the line height alone; otherwise the icon gets 4 screen
        // pixels of room, so a 16-pixel icon makes a line of 20 pixels.
        m_lineHeight = m_textHeight > m_iconHeight ? m_textHeight
                                                   : RoundHalfEven(m_iconHeight + 4 * kScreenTwipsPerPixel);
        m_page = 1;
        m_printed = 0;
        m_line = 0;
        // The quotient is rounded to the nearest whole number, so 48.6 lines count as 49; the
        // floor of 1 lets even a tiny page take a node.
        m_linesPerPage = qMax(1, int(RoundHalfEven((m_bottom - m_top) / m_lineHeight)));
    }

    // The page plan takes the breaks: every node a line, and on the first
    // page the lines the heading takes. A heading that would fill the
    // first page leaves a line for a node.
    void PlanPages()
    {
        m_headingLines = 0;
        // The added line keeps a gap below the heading: a height of 400 twips on lines of 300
        // rounds to 1 and takes 2 lines.
        if (!m_heading.isEmpty())
            m_headingLines = int(RoundHalfEven(m_out.TextHeight(HeadingFont(), m_heading.trimmed()) / m_lineHeight)) + 1;
        const int headingRows = std::min(m_headingLines, m_linesPerPage - 1);
        std::vector<double> rows;
        // The heading enters the plan as one row of its full height, which shifts the nodes by
        // one: the first node is row 1 with a heading and row 0 without. EndsPage depends on this
        // offset.
        if (headingRows > 0)
            rows.push_back(headingRows * m_lineHeight);
        m_firstNodeRow = int(rows.size());
        rows.insert(rows.end(), size_t(m_tree.NodeCount()), m_lineHeight);
        m_plan = PagePlan(rows, m_linesPerPage * m_lineHeight, m_heading, 0);
    }

    // Whether the node printed as the n-th (from 0) is the last on its page.
    bool EndsPage(int printed) const
    {
        // With a heading row, a page whose last slice is row 40 ends with the node printed as
        // number 39, counted from 0.
        const std::vector<PlannedSlice>& slices = m_plan.Page(m_page).Slices;
        return !slices.empty() && slices.back().Row == m_firstNodeRow + printed;
    }

    QFont HeadingFont() const
    {
        QFont headingFont = m_font;
        headingFont.setPointSize(qMax<int>(1, m_headingSize));
        headingFont.setBold(true);
        headingFont.setUnderline(true);
        return headingFont;
    }

    // The first sibling of the lowest-indexed node without a parent.
    int FindFirstRootNode() const { return 0; }

    void PrintPageHeader()
    {
        const QString pageText = QStringLiteral("Page ") + QString::number(m_page);
        // Only page 1 gets its header before its nodes, so only there may m_line move, to start
        // the nodes below the heading. Later pages get theirs after their nodes, when the line
        // count must stay as it is.
        if (m_page == 1 && !m_heading.isEmpty()) {
            m_line = m_headingLines;
            m_out.DrawText(QPointF(m_left, m_top), m_heading, HeadingFont(), Qt::black);
        }
        QFont pageFont = m_font;
        pageFont.setPointSize(10);
        pageFont.setBold(false);
        pageFont.setUnderline(false);
        // The text's own width is taken off the right edge, so the page number ends at the margin
        // however many digits it has.
        m_out.DrawText(QPointF(m_right - m_out.TextWidth(pageFont, pageText), m_top), pageText, pageFont, Qt::black);
        m_pageHasHeader = true;
    }

    // The level is the number of path separators in the node's full path,
    // so a text that holds one indents its node a level further.
    double GetNodeIndent(QTreeWidgetItem* item) const
    {
        QStringList path;
        for (QTreeWidgetItem* p = item; p; p = p->parent())
            path.prepend(p->text(0));
        // A root has level 0, and a node with the path A\B\C has level 2. Ancestors' texts are
        // part of the path, so a separator in one of them indents its whole branch.
        const int level = int(path.join(kPathSeparator).count(kPathSeparator));
        return RoundHalfEven(m_widget.indentation() * kScreenTwipsPerPixel * level);
    }

    void PrintNode(QTreeWidgetItem* item)
    {
        // After a stop the walk through the tree goes on, but draws and records nothing.
        if (m_out.Stopped())
            return;
        const double x = RoundHalfEven(m_left + GetNodeIndent(item));
        const double y = RoundHalfEven(m_top + m_line * m_lineHeight);
        const QString imageKey = item->data(0, TreeWidgetSink::ImageKeyRole).toString();
        m_out.DrawPixmap(QRectF(x, y, m_iconWidth, m_iconHeight),
                         IconService::instance().TreePixmap(imageKey, m_tree.IconSize()));

        // The connectors are drawn later from this record; a Page other than 0 marks the node as
        // printed.
        NodePosition& pos = m_positions[size_t(m_indexOf.value(item))];
        pos.IconLeft = x;
        pos.IconMiddleY = y + m_iconHeight * 0.5;
        pos.IconMiddleX = x + m_iconWidth * 0.5;
        pos.IconBottom = y + m_iconHeight;
        pos.Page = m_page;
        pos.ConnectorDrawn = false;

        QFont nodeFont = m_font;
        // pointSize() is -1 for a font sized in pixels, and setPointSize needs a value above 0.
        nodeFont.setPointSize(qMax(1, m_widget.font().pointSize()));
        const QBrush foreground = item->foreground(0);
        // An item without a foreground of its own has a brush of style NoBrush and prints black.
        const QColor colour = foreground.style() == Qt::NoBrush ? QColor(Qt::black) : foreground.color();
        // The text is centred on the icon and then lowered by 2 screen pixels: with an icon of 240
        // twips and text of 200 it starts 20 twips plus those 2 pixels below y.
        m_out.DrawText(QPointF(x + m_iconWidth + 4 * kScreenTwipsPerPixel,
                               y + m_iconHeight * 0.5 - m_textHeight * 0.5 + 2 * kScreenTwipsPerPixel),
                       item->text(0), nodeFont, colour);

        // Asked before m_printed goes up, because EndsPage counts nodes from 0.
        const bool endsPage = EndsPage(m_printed);
        ++m_printed;
        ++m_line;
        // An output that is not the system printer gets no page breaks: all its nodes stay on page
        // 1 and m_line keeps growing.
        if (m_out.IsSystemPrinter() && endsPage) {
            // The lines belong to the page being left, so they must be drawn before NewPage and
            // before m_page changes.
            DrawPageConnectors();
            if (m_page != 1)
                PrintPageHeader();
            // After the last node no page is started, so the print does not end on an empty one.
            if (m_printed < m_tree.NodeCount()) {
                m_out.NewPage();
                ++m_page;
                m_line = 0;
                m_pageHasHeader = false;
            }
        }
    }

    void PrintChildNodes(QTreeWidgetItem* parent)
    {
        for (int c = 0; c < parent->childCount(); ++c) {
            QTreeWidgetItem* child = parent->child(c);
            PrintNode(child);
            if (child->childCount() > 0)
                PrintChildNodes(child);
        }
    }

    void DrawPageConnectors()
    {
        // Every parent is looked at again for each page, since one printed pages ago may still
        // have children to come. A parent with Page 0 can be skipped with its children, because
        // parents print before them.
        for (int i = 1; i < int(m_positions.size()); ++i) {
            QTreeWidgetItem* parent = m_tree.ItemAt(i);
            if (parent->childCount() == 0 || m_positions[size_t(i)].Page == 0)
                continue;
            for (int c = 0; c < parent->childCount(); ++c) {
                const int child = m_indexOf.value(parent->child(c));
                if (!m_positions[size_t(child)].ConnectorDrawn)
                    DrawConnector(child, i);
            }
        }
    }

    void DrawConnector(int child, int parent)
    {
        const NodePosition& p = m_positions[size_t(parent)];
        NodePosition& c = m_positions[size_t(child)];
        const double px = p.IconMiddleX;
        // A child with a page but no connector yet was printed on the page now being finished. For
        // a parent on page 1 and its child on page 3, page 1 gets a line from the icon to the
        // bottom, page 2 one from top to bottom, and page 3 one from the top to the child's
        // middle, then across to its icon.
        if (c.Page != 0) {
            const double from = p.Page == c.Page ? p.IconBottom : m_top;
            m_out.DrawLine(QPointF(px, from), QPointF(px, c.IconMiddleY));
            m_out.DrawLine(QPointF(px, c.IconMiddleY), QPointF(c.IconLeft, c.IconMiddleY));
            c.ConnectorDrawn = true;
        } else {
            // The child is still to come, so the line runs on to the bottom and ConnectorDrawn
            // stays false for the next page to continue it.
            const double from = p.Page == m_page ? p.IconBottom : m_top;
            m_out.DrawLine(QPointF(px, from), QPointF(px, m_bottom));
        }
    }

    TreeWidgetSink& m_tree;
    QTreeWidget& m_widget;
    TreePrintOutput& m_out;
    QString m_heading;
    short m_headingSize;
    QFont m_font;
    QHash<QTreeWidgetItem*, int> m_indexOf;
    std::vector<NodePosition> m_positions;

    double m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
    double m_textHeight = 0, m_iconHeight = 0, m_iconWidth = 0, m_lineHeight = 1;
    int m_linesPerPage = 1;
    int m_headingLines = 0;   // on the first page
    int m_firstNodeRow = 0;   // of the plan
    PagePlan m_plan{{}, 1, QString()};
    int m_page = 1, m_line = 0, m_printed = 0;
    bool m_pageHasHeader = false;
};

} // namespace

void PrintTreeView(TreeWidgetSink& tree, TreePrintOutput* output, short topMargin, short bottomMargin,
                   short leftMargin, short rightMargin, const QString& heading, short headingFontSize)
{
    // This check has to come before PrintRun is built, which needs a first node.
    if (tree.NodeCount() == 0) {
        FeedbackPort::current().beep();
        return;
    }
    if (!output)
        return;
    PrintRun run(tree, *output, heading, headingFontSize);
    run.Layout(topMargin, bottomMargin, leftMargin, rightMargin);
    // The count must be known before Ready, because the printer output passes it on when it starts
    // the job.
    output->ExpectPages(run.PageCount());
    if (!output->Ready()) {
        PrintJob::TellNotPrinted();
        return;
    }
    run.Run();
}

void PrintWithDialog(QWidget* parent, TreeWidgetSink& tree, const QString& heading)
{
    // The page choice handed to the callback is ignored, as the tree is printed whole.
    PrintJob::Run(parent, heading, PrintJob::Form::Whole,
                  [&](QPrinter& printer, const PrintJob::Pages&, const PagePrinter::GoOn& goOn) {
                      PrinterOutput output(printer, goOn);
                      PrintTreeView(tree, &output, 1000, 1000, 1000, 1000, heading, 14);
                      // An empty tree has beeped and a printer that did not
                      // start has been told: only a job that failed after
                      // its start is left to tell.
                      return !output.Failed();
                  });
}

} // namespace basTreePrint
