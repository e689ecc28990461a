// The tree in its window: the QTreeWidget adapter filled by the builders,
// the icons of every tree image key at both sizes, and printing on a
// recording surface (page breaks, headers, the lines across pages).

#include "TreeFixture.h"

#include "tree/cTree.h"
#include "tree/TreeNodeList.h"
#include "tree/ui/basTreePrint.h"
#include "tree/ui/TreePrintOutput.h"
#include "ui/TreeWidgetSink.h"
#include "ui/BgrColor.h"
#include "ui/IconService.h"

#include "ui/frmPrint.h"
#include "testsupport/PdfTools.h"
#include "ui/UiTestSupport.h"

#include <QPrinter>
#include <QProxyStyle>
#include <QTreeWidget>
#include <memory>
#include <set>

using namespace treetest;

namespace {

// Holds the on-screen tree and its printing against results worked out by hand. The adapter test
// has cTree fill a TreeWidgetSink over a real QTreeWidget and compares it, node by node, with the
// same tree built into a TreeNodeList. The icon tests question the shared IconService directly.
// The printing tests fill the sink themselves and pass it to basTreePrint with a RecordingOutput,
// whose page and text sizes are fixed in twips so that positions can be calculated; the last two
// use a QPrinter that writes PDF files. Preferences live in the shared cRoutine instance, so the
// printing fixture resets them before and after each test.
class TreeWidget : public TreeRoutine {};

TEST_F(TreeWidget, AdapterHoldsWhatTheBuilderAdded)
{
    QTreeWidget widget;
    // Both signals are connected before the sink exists and before the two loads, so a notice let
    // out at any moment of the build is counted.
    int expandNotices = 0;
    QObject::connect(&widget, &QTreeWidget::itemExpanded, [&] { ++expandNotices; });
    QObject::connect(&widget, &QTreeWidget::itemCollapsed, [&] { ++expandNotices; });
    TreeWidgetSink sink(&widget, IconService::SmallTreeIcon);
    cTree tree;
    tree.TreeControl = &sink;
    tree.FileName = file;
    tree.LoadTree();
    tree.LoadTree();   // a second build replaces the first
    EXPECT_EQ(expandNotices, 0);

    // The same cTree is pointed at a plain list, which gives the expected nodes without any widget
    // in between.
    TreeNodeList list;
    tree.TreeControl = &list;
    tree.LoadTree();
    ASSERT_EQ(sink.NodeCount(), list.NodeCount());
    // Node numbers start at 1 in the sink and the list, while Nodes() starts at 0: node 1 is
    // Nodes()[0].
    for (int i = 1; i <= list.NodeCount(); ++i) {
        const TreeNodeList::Node& n = list.Nodes().at(size_t(i - 1));
        SCOPED_TRACE(n.Spec.Key.toStdString());
        QTreeWidgetItem* item = sink.ItemAt(i);
        EXPECT_EQ(sink.KeyAt(i), n.Spec.Key);
        EXPECT_EQ(item->text(0), n.Spec.Text);
        EXPECT_EQ(item->isExpanded(), n.Spec.Expanded);
        // A top-level item has no parent item; the empty string then stands for its key, as it
        // does in the list's ParentKey.
        EXPECT_EQ(item->parent() ? item->parent()->data(0, TreeWidgetSink::KeyRole).toString() : QString(), n.ParentKey);
        EXPECT_FALSE(item->icon(0).isNull());
        // The colour is optional. A node without one must have no brush at all, not a black one,
        // so that the widget's own text colour applies.
        if (n.Spec.Color)
            EXPECT_EQ(item->foreground(0).color(), ColorFromBgr(*n.Spec.Color));
        else
            EXPECT_EQ(item->foreground(0).style(), Qt::NoBrush);
    }
    // Keys keep their case: both nodes of the question under a goal.
    QTreeWidgetItem* group = sink.ItemByKey(ids.key("Q", "goalq"));
    QTreeWidgetItem* under = sink.ItemByKey(ids.key("q", "goalq"));
    ASSERT_TRUE(group && under);
    EXPECT_NE(group, under);
    EXPECT_EQ(group->parent()->data(0, TreeWidgetSink::KeyRole).toString(), QStringLiteral("HQ0"));

    // Selecting a node in a collapsed branch opens it and makes it current.
    tree.TreeControl = &sink;
    tree.HighlightParent(ids.key("G", "stretch"));
    EXPECT_EQ(widget.currentItem(), sink.ItemByKey(ids.key("G", "stretch")));
    EXPECT_TRUE(sink.ItemByKey(ids.key("G", "tenk"))->isExpanded());

    // A sink made later on the filled tree finds the nodes in the same order.
    TreeWidgetSink again(&widget, IconService::LargeTreeIcon);
    // The second sink receives no node through Add, so it has to number what the widget already
    // holds. An unequal count stops the test here, before KeyAt is asked for a number that may not
    // exist.
    ASSERT_EQ(again.NodeCount(), sink.NodeCount());
    for (int i = 1; i <= sink.NodeCount(); ++i)
        EXPECT_EQ(again.KeyAt(i), sink.KeyAt(i));
}

TEST(BgrColour, RedLivesInTheLowestByte)
{
    EXPECT_EQ(ColorFromBgr(0x000000FF), QColor(255, 0, 0));
    EXPECT_EQ(ColorFromBgr(0x00FF0000), QColor(0, 0, 255));
    // Grey reads the same in either byte order; the red and blue lines above are the ones that
    // notice a swap.
    EXPECT_EQ(ColorFromBgr(0x00808080), QColor(128, 128, 128));
    // The way back: 0x12 red stays in the lowest byte, 0x34 green moves up 8 bits and 0x56 blue 16
    // bits, which gives 0x00563412.
    EXPECT_EQ(BgrFromColor(QColor(0x12, 0x34, 0x56)), 0x00563412);
}

TEST(Icons, EveryTreeImageKeyResolvesAtBothSizes)
{
    const QStringList& keys = IconService::TreeImageKeys();
    // The fixed count keeps the loop from passing on a shortened list; a new image key has to be
    // counted here too.
    EXPECT_EQ(keys.size(), 54);
    for (const QString& key : keys) {
        for (int size : {IconService::SmallTreeIcon, IconService::LargeTreeIcon}) {
            SCOPED_TRACE(key.toStdString() + " at " + std::to_string(size));
            const QPixmap pm = IconService::instance().TreePixmap(key, size);
            ASSERT_FALSE(pm.isNull());
            EXPECT_EQ(pm.size(), QSize(size, size));
            // Something is drawn.
            const QImage image = pm.toImage();
            // Counts pixels with any alpha above zero, soft edges included. More than a fifth of
            // the square must be drawn: at size 16 the limit is 256 / 5 = 51, so 52 pixels pass.
            int opaque = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    opaque += qAlpha(image.pixel(x, y)) > 0;
            EXPECT_GT(opaque, size * size / 5);
        }
    }
    // An unknown key gives a null picture instead of a substitute. Near misses count as unknown:
    // the suffixes in the wrong order, a state the root does not have, and a known word in
    // capitals.
    for (const char* unknown : {"", "nothing", "obj_search_archived", "root_comp", "OBJ"})
        EXPECT_TRUE(IconService::instance().TreePixmap(QLatin1String(unknown), 16).isNull()) << unknown;
    EXPECT_TRUE(IconService::instance().TreeIcon(QStringLiteral("nothing"), 32).isNull());
}

TEST(Icons, EveryStateOfAKindLooksDifferent)
{
    for (const char* word : {"obj", "goal", "task", "app", "creed", "question", "stimulant"}) {
        for (int size : {IconService::SmallTreeIcon, IconService::LargeTreeIcon}) {
            // A fresh set for each kind and size: insert reports false for bytes already present,
            // so a state that looks like an earlier one of its kind fails on its own name.
            std::set<QByteArray> seen;
            for (const char* part : {"", "_comp", "_notcomp", "_archived", "_comp_archived", "_notcomp_archived", "_search"}) {
                const QImage image = IconService::instance().TreePixmap(QLatin1String(word) + QLatin1String(part), size).toImage();
                // Given a pointer and a length, QByteArray copies the pixels, so the set's entries
                // outlive the image of this round.
                const QByteArray bytes(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
                EXPECT_TRUE(seen.insert(bytes).second) << word << part << " at " << size;
            }
        }
    }
}

TEST(Icons, CommandIconsComeFromTheThemeOrAreDrawn)
{
    IconService& icons = IconService::instance();
    // The themes are asked directly here, because CommandIcon gives an icon even for a name no
    // theme has and would hide a missing one.
    for (const char* name : {"document-new", "document-open", "window-close", "document-print", "edit-find",
                             "help-contents", "x-office-calendar", "document-properties"})
        EXPECT_FALSE(QIcon::fromTheme(QLatin1String(name)).isNull()) << name << " is missing from the themes";
    EXPECT_FALSE(icons.CommandIcon(QStringLiteral("no-such-command-icon")).isNull());
    QPixmap drawn(16, 16);
    drawn.fill(Qt::red);
    icons.AddPicture(QStringLiteral("listbar-own-picture"), QIcon(drawn));
    EXPECT_EQ(icons.CommandIcon(QStringLiteral("listbar-own-picture")).pixmap(16).toImage().pixel(4, 4), QColor(Qt::red).rgb());
}

TEST(Icons, AStandardFallbackIsMadeOnceForItsStyleAndAgainForAnother)
{
    // Counts how often an icon is requested from the style. The override is const, hence the
    // mutable counter, and the fixed Fusion base keeps the pictures independent of the desktop's
    // style.
    class CountingStyle : public QProxyStyle {
    public:
        CountingStyle() : QProxyStyle(QStringLiteral("Fusion")) {}
        mutable int asked = 0;
        QIcon standardIcon(StandardPixmap pixmap, const QStyleOption* option, const QWidget* widget) const override
        {
            ++asked;
            return QProxyStyle::standardIcon(pixmap, option, widget);
        }
    };
    IconService& icons = IconService::instance();
    const QString none = QStringLiteral("no-such-command-icon");
    auto style = std::make_unique<CountingStyle>();
    const QIcon file = icons.CommandIcon(none, *style, QStyle::SP_FileIcon);
    ASSERT_FALSE(file.isNull());
    // This second request has to be answered from the stored icon. The expected picture is fetched
    // by the qualified base call, which goes past the override and leaves the counter alone, so it
    // still stands at 1 below.
    EXPECT_EQ(icons.CommandIcon(none, *style, QStyle::SP_FileIcon).pixmap(16).toImage(),
              style->QProxyStyle::standardIcon(QStyle::SP_FileIcon).pixmap(16).toImage());
    EXPECT_EQ(style->asked, 1);
    // The same name with another standard picture is a separate entry: a store that went by name
    // and style alone would hand back the file icon and leave the counter at 1.
    icons.CommandIcon(none, *style, QStyle::SP_TrashIcon);
    EXPECT_EQ(style->asked, 2);
    // A new style, which may well stand where the old one stood.
    style.reset();
    // The new style's counter starts at 0. If the store knew a style by its address only, the old
    // icon could be returned and the counter would stay there.
    style = std::make_unique<CountingStyle>();
    EXPECT_FALSE(icons.CommandIcon(none, *style, QStyle::SP_FileIcon).isNull());
    EXPECT_EQ(style->asked, 1);
}

// --- Printing on a recording surface

struct Drawn {
    enum Kind { Text, Picture, Line } kind;
    int page;
    // For a text both points are the same, for a picture they are the top left and bottom right
    // corners, for a line its two ends.
    QPointF from;
    QPointF to;
    QString text;
};

// A page of 12240 by 3500 twips whose printable area starts at the corner.
// Text is 20 twips a point high and 10 twips a point and character wide.
class RecordingOutput : public TreePrintOutput {
public:
    bool IsSystemPrinter() const override { return true; }
    bool Ready() override { return ready; }
    QSizeF PageSize() const override { return {12240, 3500}; }
    QPointF PhysicalOffset() const override { return {0, 0}; }
    // The text itself plays no part: 12 points are 240 twips high, 14 points 280.
    double TextHeight(const QFont& font, const QString&) const override { return font.pointSize() * 20.0; }
    // "Page 1" in 10 points is 6 * 10 * 10 = 600 twips wide, which the heading test uses to find
    // where the page number starts.
    double TextWidth(const QFont& font, const QString& text) const override { return text.size() * font.pointSize() * 10.0; }
    void DrawText(const QPointF& at, const QString& text, const QFont&, const QColor&) override
    {
        drawn.push_back({Drawn::Text, pages, at, at, text});
    }
    void DrawPixmap(const QRectF& target, const QPixmap& pm) override
    {
        EXPECT_FALSE(pm.isNull());
        drawn.push_back({Drawn::Picture, pages, target.topLeft(), target.bottomRight(), QString()});
    }
    void DrawLine(const QPointF& from, const QPointF& to) override { drawn.push_back({Drawn::Line, pages, from, to, QString()}); }
    // What is drawn afterwards is recorded under the new number, so a NewPage that comes too early
    // or too late shows up as items on the wrong page.
    void NewPage() override { ++pages; }
    void EndDoc() override { ++ends; }

    std::vector<Drawn> Of(Drawn::Kind kind) const
    {
        std::vector<Drawn> r;
        for (const Drawn& d : drawn)
            if (d.kind == kind)
                r.push_back(d);
        return r;
    }
    QStringList TextsOn(int page) const
    {
        QStringList r;
        for (const Drawn& d : Of(Drawn::Text))
            if (d.page == page)
                r << d.text;
        return r;
    }

    bool ready = true;
    // Starts at 1 since NewPage is called between pages and not ahead of the first.
    int pages = 1;
    int ends = 0;
    std::vector<Drawn> drawn;
};

class TreePrinting : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Assigning through the base reference replaces just the preferences part of the shared
        // routine and leaves its other members as they are.
        static_cast<RoutinePreferences&>(cRoutine::instance()) = RoutinePreferences();  // Verdana 12: 240 twips
        // In pixels; at 15 twips a pixel each level is set in by 300 twips.
        widget.setIndentation(20);
    }
    void TearDown() override { static_cast<RoutinePreferences&>(cRoutine::instance()) = RoutinePreferences(); }

    // Adds nodes "parent>key" in order; small icons of 240 twips, so lines
    // are 300 twips apart and five fit between the margins of 1000.
    void Fill(std::initializer_list<const char*> nodes)
    {
        for (const char* n : nodes) {
            const QString spec = QLatin1String(n);
            // "r>a" gives parent r and key a; ">z0" gives an empty parent, which makes a top-level
            // node. A parent has to come before its children in the list.
            const QString parent = spec.section(QLatin1Char('>'), 0, 0), key = spec.section(QLatin1Char('>'), 1, 1);
            TreeNodeSpec s;
            s.Key = key;
            s.Text = key;
            s.IconKey = QStringLiteral("goal");
            // A failed ASSERT leaves this helper only; the test that called it goes on.
            ASSERT_TRUE(sink.Add(parent, s));
        }
    }
    void Print(const QString& heading)
    {
        basTreePrint::PrintTreeView(sink, &out, 1000, 1000, 1000, 1000, heading, 14);
    }

    RecordingFeedbackPort feedback;
    QTreeWidget widget;
    TreeWidgetSink sink{&widget, IconService::SmallTreeIcon};
    RecordingOutput out;
};

TEST_F(TreePrinting, OneNodeWithItsHeadingAndPageOne)
{
    Fill({">z0"});
    Print(QStringLiteral("Success Tree"));
    ASSERT_EQ(out.Of(Drawn::Text).size(), 3u);
    // The fixed places rely on the drawing order: heading, page number, then the nodes.
    const Drawn heading = out.Of(Drawn::Text)[0], page = out.Of(Drawn::Text)[1], node = out.Of(Drawn::Text)[2];
    EXPECT_EQ(heading.text, QStringLiteral("Success Tree"));
    EXPECT_EQ(heading.from, QPointF(1000, 1000));
    EXPECT_EQ(page.text, QStringLiteral("Page 1"));
    EXPECT_EQ(page.from, QPointF(12240 - 1000 - 6 * 100, 1000));   // ends at the right edge
    // The 14-point heading (280 twips) takes line 0; the node stands on line 2.
    EXPECT_EQ(out.Of(Drawn::Picture).at(0).from, QPointF(1000, 1000 + 2 * 300));
    // Across: the margin, the 240-twip icon and a gap of 60, so 1300. Down: icon and text are both
    // 240 high, so their halves cancel and 1600 + 30 remains.
    EXPECT_EQ(node.from, QPointF(1000 + 240 + 60, 1600 + 120 - 120 + 30));
    EXPECT_TRUE(out.Of(Drawn::Line).empty());
    EXPECT_EQ(out.pages, 1);
    EXPECT_EQ(out.ends, 1);
}

TEST_F(TreePrinting, LastNodeFillingItsPageLeavesNoBlankPage)
{
    // Between the margins are 3500 - 2000 = 1500 twips, five lines of 300. The new page has to be
    // started by the node that needs it; started after each fifth node, it would leave a third
    // page.
    Fill({">r", "r>a", "r>b", "r>c", "r>d", "r>e", "r>f", "r>g", "r>h", "r>i"});  // ten nodes, two full pages
    Print(QString());
    EXPECT_EQ(out.pages, 2);
    // The lists are in drawing order: the first page's number comes before its nodes, the second
    // page's after them.
    EXPECT_EQ(out.TextsOn(1), QStringList({QStringLiteral("Page 1"), "r", "a", "b", "c", "d"}));
    EXPECT_EQ(out.TextsOn(2), QStringList({"e", "f", "g", "h", "i", QStringLiteral("Page 2")}));
    // Without a heading the first node shares the top line with the page number.
    EXPECT_EQ(out.Of(Drawn::Picture).at(0).from, QPointF(1000, 1000));
    EXPECT_EQ(out.ends, 1);
}

TEST_F(TreePrinting, TrunkCrossesTwoPageBreaks)
{
    // r, x and its ten children, then y: y stands on page 3.
    Fill({">r", "r>x", "x>1", "x>2", "x>3", "x>4", "x>5", "x>6", "x>7", "x>8", "x>9", "x>10", "r>y"});
    // Five lines a page put r, x and 1 to 3 on page 1, 4 to 8 on page 2, and 9, 10 and y on page
    // 3.
    Print(QString());
    ASSERT_EQ(out.pages, 3);
    const double rMiddleX = 1000 + 120;   // r's icon middle
    const double rBottom = 1000 + 240;
    const double yMiddle = 1000 + 2 * 300 + 120;   // y on page 3, line 2
    const double bottomEdge = 3500 - 1000;
    std::vector<std::pair<int, std::pair<double, double>>> trunk;
    // Keeps the vertical lines below r's icon, at 1120. The line joining x's children runs one
    // level further in, at 1420. The positions are whole numbers, so comparing doubles exactly
    // works.
    for (const Drawn& d : out.Of(Drawn::Line))
        if (d.from.x() == rMiddleX && d.to.x() == rMiddleX)
            trunk.push_back({d.page, {d.from.y(), d.to.y()}});
    const auto has = [&](int page, double from, double to) {
        return std::find(trunk.begin(), trunk.end(), std::pair{page, std::pair{from, to}}) != trunk.end();
    };
    EXPECT_TRUE(has(1, rBottom, bottomEdge));   // from r to the bottom edge
    EXPECT_TRUE(has(2, 1000, bottomEdge));      // the whole page in between
    EXPECT_TRUE(has(3, 1000, yMiddle));         // from the top edge to y
    // ... and the stroke to y's icon.
    bool stroke = false;
    // From r's middle at 1120 across to 1300, where the icon of a node one level in begins.
    for (const Drawn& d : out.Of(Drawn::Line))
        stroke |= d.page == 3 && d.from == QPointF(rMiddleX, yMiddle) && d.to == QPointF(1000 + 20 * 15, yMiddle);
    EXPECT_TRUE(stroke);
    // No line joins r to anything above it, and no line is drawn on r's own row.
    for (const Drawn& d : out.Of(Drawn::Line))
        EXPECT_GE(std::min(d.from.y(), d.to.y()), d.page == 1 ? rBottom : 1000.0);
}

TEST_F(TreePrinting, HeadingOnPageOneOnlyAndEachPageNumberOnce)
{
    Fill({">r", "r>a", "r>b", "r>c", "r>d", "r>e", "r>f"});
    Print(QStringLiteral("Found"));
    ASSERT_EQ(out.pages, 2);
    EXPECT_EQ(out.TextsOn(1).count(QStringLiteral("Found")), 1);
    EXPECT_EQ(out.TextsOn(2).count(QStringLiteral("Found")), 0);
    EXPECT_EQ(out.TextsOn(1).count(QStringLiteral("Page 1")), 1);
    EXPECT_EQ(out.TextsOn(2).count(QStringLiteral("Page 2")), 1);
    EXPECT_EQ(out.TextsOn(1).count(QStringLiteral("Page 2")), 0);
}

TEST_F(TreePrinting, EmptyTreeBeepsAndPrintsNothing)
{
    Print(QStringLiteral("Success Tree"));
    EXPECT_EQ(feedback.beeps, 1);
    EXPECT_TRUE(out.drawn.empty());
    EXPECT_EQ(out.ends, 0);
}

TEST_F(TreePrinting, APrinterThatCannotStartIsToldAndPrintsNothing)
{
    TempFolder tmp;
    // The expected title and prompt are looked up in these strings, so they must be in place
    // before Print has anything to tell.
    uitest::useBuiltStrings(tmp);
    ScriptedMessagePort messages;
    Fill({">z0", "z0>G1"});
    out.ready = false;
    Print(QStringLiteral("Success Tree"));
    EXPECT_TRUE(out.drawn.empty());
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().title, uitest::text("PrintJob.NotPrintedTitle"));
    EXPECT_EQ(messages.last().prompt, uitest::text("PrintJob.NotPrintedMsg"));
}

// On the printer the job learns the page count first, and the stop box's
// answer at a page break ends the print there: nothing after it is drawn,
// and a stopped print is no failure to tell.
TEST_F(TreePrinting, ThePrinterIsToldThePagesAndAStopAtAPageBreakEndsThePrint)
{
    TempFolder tmp;
    uitest::useBuiltStrings(tmp);
    ScriptedMessagePort messages;
    TreeNodeSpec root;
    root.Key = root.Text = QStringLiteral("r");
    root.IconKey = QStringLiteral("goal");
    ASSERT_TRUE(sink.Add(QString(), root));
    for (int i = 1; i <= 150; ++i) {
        TreeNodeSpec s = root;
        s.Key = s.Text = QStringLiteral("node %1").arg(i);
        ASSERT_TRUE(sink.Add(QStringLiteral("r"), s));
    }
    // 0 lets the print run to its end, 1 stops it once one page is printed.
    for (const int stopAfter : {0, 1}) {
        SCOPED_TRACE(stopAfter);
        const QString pdf = tmp.file(QStringLiteral("stopped-%1.pdf").arg(stopAfter));
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        std::vector<std::pair<int, int>> asked;   // printed so far, pages
        const bool stopping = stopAfter > 0;
        // Returning false stops the print. With stopAfter 1 the answers are true at 0 printed
        // pages and false at 1, so two questions are recorded.
        PrinterOutput output(printer, [&](int printed, int pages) {
            asked.push_back({printed, pages});
            return !stopping || printed < stopAfter;
        });
        basTreePrint::PrintTreeView(sink, &output, 1000, 1000, 1000, 1000, QStringLiteral("Found"), 14);
        ASSERT_FALSE(asked.empty());
        const int pages = asked.front().second;
        EXPECT_GE(pages, 3) << "151 nodes take several pages";
        if (stopping) {
            EXPECT_EQ(asked.size(), size_t(stopAfter) + 1) << "asked again at no page after the stop";
            EXPECT_TRUE(output.Stopped());
        } else {
            ASSERT_EQ(int(asked.size()), pages) << "asked before every page";
            // For three pages the questions would be (0, 3), (1, 3) and (2, 3): the total is known
            // from the first one on.
            for (int i = 0; i < pages; ++i)
                EXPECT_EQ(asked[size_t(i)], std::make_pair(i, pages));
            EXPECT_EQ(pdftools::PageCount(pdf), pages);
        }
        EXPECT_FALSE(output.Failed());
        EXPECT_EQ(messages.count(), 0);
    }
}

// The print buttons' command: the print dialog first; a cancelled dialog
// prints nothing and says nothing, one without a printer or a file says
// that no printer is available.
TEST_F(TreePrinting, PrintDialogDecidesWhereTheTreeGoes)
{
    TempFolder tmp;
    uitest::useBuiltStrings(tmp);
    ScriptedMessagePort messages;
    Fill({">z0", "z0>G1"});
    const QString pdf = tmp.file(QStringLiteral("tree.pdf"));
    struct Case {
        const char* name;
        std::function<void(frmPrint&)> step;
        bool printed;
        // How many modal dialogs the case must show, the print dialog included.
        size_t dialogs = 1;
    };
    const Case cases[] = {
        {"cancelled", [](frmPrint& d) { d.Cancel(); }, false},
        {"neither a printer nor a file: the set-up first, cancelled",
         [](frmPrint& d) {
             d.Printer().setOutputFormat(QPrinter::NativeFormat);
             // With no such printer and no file name, Print leads to a second dialog instead of a
             // print, hence the 2 below.
             d.Printer().setPrinterName(QStringLiteral("no such printer here"));
             d.Printer().setOutputFileName(QString());
             d.Print();
         },
         false, 2},
        {"to a PDF file",
         [&](frmPrint& d) {
             d.Printer().setOutputFormat(QPrinter::PdfFormat);
             d.Printer().setOutputFileName(pdf);
             d.Print();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed each round, so that a file found afterwards comes from this case. The case that
        // prints has to stay last, because its file is read after the loop.
        QFile::remove(pdf);
        uitest::ScriptedModal modal;
        // The cast is unchecked: the dialog that receives this step has to be a frmPrint.
        modal.then([&](QDialog& d) { c.step(static_cast<frmPrint&>(d)); });
        basTreePrint::PrintWithDialog(nullptr, sink, QStringLiteral("Success Tree"));
        ASSERT_EQ(modal.shown.size(), c.dialogs);
        EXPECT_EQ(QFile::exists(pdf), c.printed);
        EXPECT_EQ(messages.count(), 0);
    }
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(4) == "%PDF");
}

} // namespace
