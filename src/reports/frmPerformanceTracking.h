#pragma once
// The performance-tracking window: the graph of one recurring task's or
// appointment's contributions (goal and actual at each occurrence with a
// contribution), drawn once when the window loads, with Close and Print.
// Modal; the goals menu's View Performance Graph and the selected calendar
// item's ViewGraph open it through PerformanceGraphPort.

#include <QDialog>

class GraphChart;
class QFrame;
class QPushButton;
class QToolButton;

class frmPerformanceTracking : public QDialog {
    Q_OBJECT
public:
    // pubId: the event whose graph is shown; the graph is built here.
    explicit frmPerformanceTracking(qint32 pubId, QWidget* parent = nullptr);

    qint32 pubId;
    // The print button's tool tip, looked up once; Qt shows it while the
    // mouse rests on the button.
    QString pubTips;
    QString pubTipsPrint;
    short intMarginH = 0;
    short intMarginV = 0;

    QFrame* picBtnBar = nullptr;
    QPushButton* btnClose = nullptr;
    QFrame* picPrintBtn = nullptr;
    QToolButton* btnPrint = nullptr;
    GraphChart* chtGraph = nullptr;

    void BuildPerformanceGraph();
    // The margins around the chart, from intMarginH and intMarginV.
    void ResizeXs();
    void Print();
    void ShowHelp();

    // The window's least width and height: 4000 twips, in whole pixels.
    static int MinimumSidePixels();

protected:
    // F1 opens the window's help topic; Escape closes it, as Close does.
    void keyPressEvent(QKeyEvent* event) override;
};

// Makes frmPerformanceTracking the program's performance graph window, for
// the calendar's items and for the goals menu alike.
void InstallPerformanceTracking();
