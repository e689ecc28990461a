// Pictures of the support wizard for a person to look at: its list page and
// the support page of one goal, SupportWizardShot <list.png> <support.png>.
// Run it under Xvfb; it makes its routine in a temporary folder.

#include "platform/db/Database.h"
#include "review/frmSupportWizard.h"
#include "routine/cGlobalSettings.h"
#include "routine/cRoutine.h"
#include "services/cTranslator.h"
#include "services/ProgramState.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/RoutineBuilder.h"
#include "testsupport/StandInPorts.h"
#include "testsupport/TemplateRoutine.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>

// Builds a small routine, opens the support wizard on its list and saves two pictures from timers
// that run inside the event loop. The first timer saves the list, presses the button that leads to
// the support page and starts the second, which saves that page and quits. The exit code is 0 if
// both pictures were written, 1 if one was not, and 2 for missing arguments.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    StandInPorts ports;
    if (argc < 3) {
        std::fprintf(stderr, "usage: SupportWizardShot <list.png> <support.png>\n");
        return 2;
    }
    QTemporaryDir folder;
    const QString routine = OpenNewUsersRoutine(folder.path());
    {
        db::Database d = db::Database::open(routine);
        d.execute(QStringLiteral("DELETE FROM Goals"));
        // Id, title, parent and desired goals, all as text. Each row also wants two events, so all
        // three goals fall short and are listed.
        const char* rows[][4] = {
            {"1", "Be healthy and strong", "0", "2"},
            {"2", "Build a secure retirement", "0", "2"},
            {"3", "Run a marathon this autumn", "1", "0"},
        };
        for (const auto& r : rows) {
            const QString title = QString::fromLatin1(r[1]);
            const QString text = QStringLiteral("%1, training four days a week and keeping a log of every run.");
            RoutineBuilder::AddGoal(
                routine, {.title = title, .text = text.arg(title),
                          .parentId = QString::fromLatin1(r[2]).toInt(), .status = ItemStatus::Active, .due = 0,
                          .priority = 5, .goalSupport = short(QString::fromLatin1(r[3]).toInt()), .eventSupport = 2,
                          .more = {{QStringLiteral("Id"), QString::fromLatin1(r[0]).toInt()}}});
        }
        // The parent is the Id given to the third row above. One task of the two wanted gives the
        // support page a count above zero.
        RoutineBuilder::AddTask(routine, {.text = QStringLiteral("Long run"), .parentId = 3,
                                          .parentType = ItemTypeCode::Goal, .status = ItemStatus::Active,
                                          .archived = false});
    }

    frmSupportWizard window;
    window.pubId = -1;
    window.Start();
    // Objectives are listed ahead of goals, so the third row is the marathon goal.
    window.ctList->setCurrentItem(window.ctList->topLevelItem(2));
    window.show();
    bool saved = true;
    QTimer::singleShot(500, [&] {
        // The save stands before saved in the condition, so it is carried out even after an
        // earlier failure.
        saved = window.grab().save(QString::fromLocal8Bit(argv[1])) && saved;
        window.btnDevelopSupport->click();
        QTimer::singleShot(300, [&] {
            saved = window.grab().save(QString::fromLocal8Bit(argv[2])) && saved;
            std::printf("%s\n", saved ? "saved" : "FAILED");
            app.quit();
        });
    });
    app.exec();
    // The routine object outlives the temporary folder, so it lets go of the path first.
    cRoutine::instance().FileName.clear();
    return saved ? 0 : 1;
}
