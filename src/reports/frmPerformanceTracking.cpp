/*
 * A modal dialog with a button bar above one chart. The constructor creates the widgets, sets the
 * margins and has a short-lived cGraph fill the chart, so the graph is complete before the window
 * is first shown. Afterwards the window only reacts to its two buttons and to keys. The port
 * object at the end lets other code open the window by event id without knowing this class.
 */
#include "reports/frmPerformanceTracking.h"

#include "ui/ButtonBarStyle.h"
#include "items/PerformanceGraphPort.h"
#include "reports/cGraph.h"
#include "reports/ui/GraphChart.h"
#include "reports/ui/GraphPrint.h"
#include "routine/OpenRoutine.h"
#include "services/cKVError.h"
#include "ui/HelpKey.h"
#include "services/cTranslator.h"
#include "services/HelpTopics.h"
#include "services/TrappedSlot.h"
#include "ui/DialogSupport.h"
#include "ui/IconService.h"
#include "ui/PrintButton.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QKeyEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const char* const HelpTopic = "Vantrel6/Performance_Tracking_Graph.htm";

} // namespace

// Adding one twip less than a pixel before converting makes a truncating division round up: at 15
// twips to the pixel, 4014 / 15 gives 267 where 4000 / 15 would give 266, which is only 3990
// twips.
int frmPerformanceTracking::MinimumSidePixels()
{
    // Rounded up, so that no side comes out below 4000 twips.
    return DialogSupport::TwipsToPixels(4000 + DialogSupport::TwipsPerPixel - 1);
}

frmPerformanceTracking::frmPerformanceTracking(qint32 id, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , pubId(id)
{
    setObjectName(QStringLiteral("frmPerformanceTracking"));
    cTranslator words;
    setWindowTitle(words.GetContents(QStringLiteral("frmPerformanceTracking.Caption")));
    pubTips.clear();
    pubTipsPrint = words.GetContents(QStringLiteral("frmPerformanceTracking.btnPrint.Tips"));
    // Both margins are kept in twips, worth seven pixels each; ResizeXs turns them back into
    // pixels.
    intMarginV = short(7 * DialogSupport::TwipsPerPixel);
    intMarginH = short(7 * DialogSupport::TwipsPerPixel);

    // The white button bar across the top, with its raised edge.
    picBtnBar = new QFrame(this);
    picBtnBar->setObjectName(QStringLiteral("picBtnBar"));
    StyleAsButtonBar(*picBtnBar);

    btnClose = new QPushButton(words.GetContents(QStringLiteral("frmPerformanceTracking.btnClose")), picBtnBar);
    btnClose->setIcon(IconService::instance().CommandIcon(QStringLiteral("window-close"), *style(),
                                                          QStyle::SP_DialogCloseButton));
    btnClose->setMinimumSize(DialogSupport::TwipsToPixels(1545, 855 / 2));
    // As the default button, it also answers the Enter key.
    btnClose->setDefault(true);

    picPrintBtn = new QFrame(picBtnBar);
    picPrintBtn->setObjectName(QStringLiteral("picPrintBtn"));
    btnPrint = NewPrintButton(picPrintBtn);
    btnPrint->setText(words.GetContents(QStringLiteral("frmPerformanceTracking.btnPrint")));
    btnPrint->setFixedSize(DialogSupport::TwipsToPixels(795, 795));
    btnPrint->setToolTip(pubTipsPrint);
    auto* printLayout = new QHBoxLayout(picPrintBtn);
    printLayout->setContentsMargins(0, 0, 0, 0);
    printLayout->addWidget(btnPrint);

    auto* bar = new QHBoxLayout(picBtnBar);
    bar->setContentsMargins(DialogSupport::TwipsToPixels(1020), 4, 0, 4);
    bar->addWidget(btnClose);
    bar->addStretch(1);
    bar->addWidget(picPrintBtn);

    chtGraph = new GraphChart(this);
    chtGraph->setObjectName(QStringLiteral("chtGraph"));

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->addWidget(picBtnBar);
    // The stretch factor gives the chart the height the bar doesn't need when the window grows.
    layout->addWidget(chtGraph, 1);

    const int least = MinimumSidePixels();
    setMinimumSize(least, least);
    resize(DialogSupport::TwipsToPixels(8355, 5100));

    connect(btnClose, &QPushButton::clicked, this,
            TrappedSlot("frmPerformanceTracking - btnClose_Click", [this] { accept(); }));
    connect(btnPrint, &QToolButton::clicked, this,
            TrappedSlot("frmPerformanceTracking - btnPrint_Click", [this] { Print(); }));

    // Must come after both layouts exist, because ResizeXs reaches them through layout() without a
    // check.
    ResizeXs();
    BuildPerformanceGraph();
    btnClose->setFocus();
}

void frmPerformanceTracking::ResizeXs()
{
    const int h = DialogSupport::TwipsToPixels(intMarginH);
    const int v = DialogSupport::TwipsToPixels(intMarginV);
    // The side margins stay 0 here so that the bar runs the full width of the window; the chart
    // gets its side margins from its own contents margins.
    layout()->setContentsMargins(0, 0, 0, v);
    // The chart stands a margin below the bar and inside the window's sides.
    chtGraph->setContentsMargins(h, v, h, 0);
    // Replaces the margins set in the constructor: the right one changes from 0 to h, which moves
    // the print button in from the edge.
    picBtnBar->layout()->setContentsMargins(DialogSupport::TwipsToPixels(1020), 4, h, 4);
}

void frmPerformanceTracking::BuildPerformanceGraph()
{
    cTranslator words;
    cGraph graph;
    graph.SetCurGraph(chtGraph);
    // Build compares this text with translated names, so it has to come from the same key; with a
    // text that matches none of them nothing would be drawn.
    graph.Name = words.GetContents(QStringLiteral("PerformanceTrackingGraph"));
    graph.EventId = pubId;
    graph.Make3D = OpenRoutinePreferences().Show3DGraphs;
    // Canvas, name, id and the 3-D choice must all be set by now, as Build reads them while it
    // runs. The builder can go afterwards, since the chart belongs to the window.
    graph.Build();
    chtGraph->setVisible(true);
}

void frmPerformanceTracking::Print()
{
    GraphPrint::PrintWithDialog(this, *chtGraph);
    // Releases the button's pressed look once the print dialog is finished.
    btnPrint->setDown(false);
}

void frmPerformanceTracking::ShowHelp()
{
    HelpTopics::Show(QString::fromLatin1(HelpTopic));
}

void frmPerformanceTracking::keyPressEvent(QKeyEvent* event)
{
    if (HelpKey::OpenOnKey(*event, "frmPerformanceTracking - Form_KeyDown", [this] { ShowHelp(); }))
        return;
    // Keys that the help check did not take go on to QDialog, which handles Escape and Enter.
    QDialog::keyPressEvent(event);
}

namespace {

class PerformanceTrackingWindow : public PerformanceGraphPort {
public:
    void Show(qint32 eventId) override
    {
        // A new window for each call, so the graph is worked out again from the data as it stands;
        // it is destroyed when the modal run returns.
        frmPerformanceTracking window(eventId);
        DialogSupport::RunModal(window);
    }
};

} // namespace

void InstallPerformanceTracking()
{
    // Static because the port is given its address, which has to stay valid after this function
    // returns.
    static PerformanceTrackingWindow window;
    PerformanceGraphPort::install(&window);
}
