// Pictures of the three graphs and of the performance-tracking window for
// a person to look at:
//   GraphShots <folder>
// writes graph-<name>-2d.png and graph-<name>-3d.png for the success
// indicators, their history and a performance graph, each with its print
// (graph-<name>-2d-print.png, ...), and performance-window.png and
// performance-window-3d.png; then, in the running main window with a task
// selected, main-goals-menu.png (the goals menu with View Performance
// Graph), main-graph-from-menu.png and main-graph-from-calendar.png (the
// window that the goals menu's and a calendar item's command open). Run it
// under Xvfb to see them as shown.

#include "platform/db/Database.h"
#include "reports/cGraph.h"
#include "reports/frmPerformanceTracking.h"
#include "reports/ui/GraphChart.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/ui/MainWindowShell.h"
#include "routine/cGlobalSettings.h"
#include "routine/cRoutine.h"
#include "selection/cCurItem.h"
#include "selection/cCurOcc.h"
#include "schema/ItemTypes.h"
#include "services/cWindow.h"
#include "testsupport/RoutineBuilder.h"
#include "ui/ModalDialogPort.h"
#include "services/cTranslator.h"
#include "services/Goal.h"
#include "services/ProgramState.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/IsolatedProfile.h"
#include "testsupport/StandInPorts.h"
#include "testsupport/TemplateRoutine.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QDir>
#include <QPainter>
#include <QScreen>
#include <QLocale>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// A 3-D graph is drawn by OpenGL in a window of its own, which a widget's
// grab does not see: under X the picture is taken from the screen, once the
// graph had time to draw.
bool Save(QWidget& widget, const QDir& folder, const QString& name)
{
    widget.show();
    QApplication::processEvents();
    const QList<GraphChart*> charts = widget.findChildren<GraphChart*>();
    const bool deep = std::any_of(charts.begin(), charts.end(), [](GraphChart* c) { return c->ShowsThreeD(); })
        || (qobject_cast<GraphChart*>(&widget) && static_cast<GraphChart&>(widget).ShowsThreeD());
    QPixmap picture;
    if (deep && QGuiApplication::platformName() == QLatin1String("xcb")) {
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 1500)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        const QRect area(widget.mapToGlobal(QPoint(0, 0)), widget.size());
        picture = QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    } else {
        picture = widget.grab();
    }
    const QString shot = folder.filePath(name);
    const bool saved = picture.save(shot);
    std::printf("%s %s\n", saved ? "saved" : "FAILED", qPrintable(shot));
    return saved;
}

// The chart as it prints, on a white page of the print's layout size.
bool SavePrint(GraphChart& chart, const QDir& folder, const QString& name)
{
    QImage page(GraphChart::PrintWidth, GraphChart::PrintHeight, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        chart.Render(painter, QRectF(page.rect()));
    }
    const QString shot = folder.filePath(name);
    const bool saved = page.save(shot);
    std::printf("%s %s\n", saved ? "saved" : "FAILED", qPrintable(shot));
    return saved;
}

// Shows each modal dialog, takes its picture under the next name and
// closes it.
class PictureModal : public ModalDialogPort {
public:
    PictureModal(const QDir& folder)
        : m_folder(folder)
    {
    }
    int Run(QDialog& dialog) override
    {
        ok &= Save(dialog, m_folder, names.value(m_next++, QStringLiteral("dialog.png")));
        dialog.reject();
        return dialog.result();
    }
    QStringList names;
    bool ok = true;

private:
    QDir m_folder;
    qsizetype m_next = 0;
};

} // namespace

int main(int argc, char** argv)
{
    IsolatedProfile profile;
    QApplication app(argc, argv);
    StandInPorts ports;
    if (argc < 2) {
        std::fprintf(stderr, "usage: GraphShots <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QTemporaryDir tmp;
    ProgramState::current().StringsDBPath = CopyBuiltStrings(tmp.filePath(QStringLiteral("strings.vtt")));
    cTranslator::SetUserCopyPath(tmp.filePath(QStringLiteral("user.vtt")));
    const QString file = tmp.filePath(QStringLiteral("Plans.vtr"));
    CreateTemplateRoutine(file);
    ProgramState::current().TodayDate = Days::Make(2025, 3, 12);

    cRoutine& routine = cRoutine::instance();
    routine.FileName = file;
    routine.StatSIMotivation = 64;
    routine.StatSIFocus = 48;
    routine.StatSISupport = 75;
    routine.StatSISuccess = 57;
    routine.StatSIEfficiency = 81;
    const DayNumber first = Days::Make(2024, 12, 1);
    routine.ReportSDate = first;
    routine.ReportEDate = Days::Make(2025, 3, 12);
    int event = 0;
    {
        db::Database db = db::Database::open(file);
        for (int i = 0; i < 60; ++i) {
            const double t = i / 8.0;
            db.append(QStringLiteral("LogInfo"),
                      {QStringLiteral("LoginDate"), QStringLiteral("Motivation"), QStringLiteral("Focus"),
                       QStringLiteral("Support"), QStringLiteral("Success"), QStringLiteral("Efficiency")},
                      {first + i + i / 3, 55 + 20 * std::sin(t), 45 + i / 2.0, 70 + 10 * std::cos(t),
                       50 + 15 * std::sin(t / 2), 80 - i / 4.0});
        }
    }
    event = RoutineBuilder::AddTask(file, {.text = QStringLiteral("Read"), .recurring = true});
    RoutineBuilder::AddRecurrence(file, {.eventId = event, .tracked = true,
                                         .question = QStringLiteral("How many pages did you read today?"),
                                         .contributionStyle = 2});
    for (int i = 0; i < 12; ++i) {
        RoutineBuilder::AddOccurrence(file, {.eventId = event, .style = ItemTypeCode::Task,
                                             .date = Days::Make(2025, 2, 1) + 3 * i, .deleted = false, .made = true,
                                             .goal = 20, .actual = double(12 + (i * 7) % 15)});
    }

    bool ok = true;
    cTranslator words;
    const struct {
        const char* key;
        const char* name;
    } graphs[] = {{"SuccessIndicatorsGraph", "indicators"},
                  {"SuccessIndicatorsHistoryGraph", "history"},
                  {"PerformanceTrackingGraph", "performance"}};
    for (const auto& g : graphs)
        for (const bool deep : {false, true}) {
            GraphChart chart;
            chart.resize(720, 460);
            cGraph graph;
            graph.SetCurGraph(&chart);
            graph.Name = words.GetContents(QString::fromLatin1(g.key));
            graph.EventId = event;
            graph.Make3D = deep;
            graph.Build();
            const QString look = deep ? QStringLiteral("3d") : QStringLiteral("2d");
            ok &= Save(chart, folder, QStringLiteral("graph-%1-%2.png").arg(QString::fromLatin1(g.name), look));
            ok &= SavePrint(chart, folder, QStringLiteral("graph-%1-%2-print.png").arg(QString::fromLatin1(g.name), look));
        }
    for (const bool deep : {false, true}) {
        routine.Show3DGraphs = deep;
        frmPerformanceTracking window(event);
        ok &= Save(window, folder, deep ? QStringLiteral("performance-window-3d.png") : QStringLiteral("performance-window.png"));
    }
    routine.Show3DGraphs = false;
    routine.FileName.clear();

    // The running main window on the routine, the task selected.
    cTranslator::SetUserCopyPath(ProgramState::current().StringsDBPath);
    cWindow::instance().reset();
    cGlobalSettings::instance().LoadData();
    cGlobalSettings::instance().LoadOnStartUp.clear();
    PictureModal modal(folder);
    modal.names = {QStringLiteral("main-graph-from-menu.png"), QStringLiteral("main-graph-from-calendar.png")};
    ModalDialogPort::Override modalInstalled(modal);
    {
        mdiMain main;
        if (main.Load(file) != mdiMain::StartOutcome::Started) {
            std::fprintf(stderr, "the main window did not start\n");
            return 1;
        }
        main.resize(1100, 700);
        main.show();
        ProgramState::current().SelectedItem = {file, 1, event, ItemTypeCode::Task};
        cCurItem::instance().Load();
        main.UpdateInterface();
        QAction* viewGraph = main.Shell().Action(QStringLiteral("mnuGoalsViewGraph"));
        for (QObject* owner : viewGraph->associatedObjects())
            if (auto* menu = qobject_cast<QMenu*>(owner)) {
                menu->popup(main.mapToGlobal(QPoint(40, 40)));
                ok &= Save(*menu, folder, QStringLiteral("main-goals-menu.png"));
                menu->hide();
                break;
            }
        std::printf("View Performance Graph is %s\n", viewGraph->isEnabled() ? "enabled" : "DISABLED");
        viewGraph->trigger();
        cCurOcc::instance().SetKey(QStringLiteral("R%1").arg(event));
        main.Shell().Action(QStringLiteral("mnuOccurrencesViewGraph"))->trigger();
        cCurOcc::instance().Clear();
        ProgramState::current().SelectedItem = {};
        cRoutine::instance().CloseRoutine();
    }
    return ok && modal.ok ? 0 : 1;
}
