// Pictures of the getting-started wizard for a person to look at: the menu,
// the first page of each section, the pages with the longest texts and the
// sample panels, GettingStartedShot <folder> writes gs-<page>.png there.
// Run it under Xvfb; it makes a new user's routine in a temporary folder.

#include "review/frmGettingStarted.h"
#include "routine/cRoutine.h"
#include "testsupport/RoutineBuilder.h"
#include "testsupport/StandInPorts.h"
#include "testsupport/TemplateRoutine.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    StandInPorts ports;
    if (argc < 2) {
        std::fprintf(stderr, "usage: GettingStartedShot <folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir folder;
    const QString routine = OpenNewUsersRoutine(folder.path());
    RoutineBuilder::AddGoal(routine, {.title = QStringLiteral("Be healthy and strong"), .parentId = 0, .priority = 5});

    const std::vector<short> pages{100, 1, 3, 5, 10, 11, 13, 14, 15, 22, 23, 30, 31, 38, 39, 44, 45, 46, 47, 67};
    frmGettingStarted window;
    window.Start();
    window.show();
    bool saved = true;
    size_t next = 0;
    std::function<void()> shoot = [&] {
        window.pubCurStep = pages[next];
        window.DrawStep();
        if (pages[next] == 14)
            window.ctSamples->setCurrentItem(window.ctSamples->topLevelItem(4));
        QTimer::singleShot(200, [&] {
            saved = window.grab().save(out.filePath(QStringLiteral("gs-%1.png").arg(pages[next]))) && saved;
            if (++next < pages.size()) {
                shoot();
                return;
            }
            std::printf("%s\n", saved ? "saved" : "FAILED");
            app.quit();
        });
    };
    QTimer::singleShot(300, shoot);
    app.exec();
    cRoutine::instance().FileName.clear();
    return saved ? 0 : 1;
}
