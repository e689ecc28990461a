// A picture of the daily-review manager on a new routine's AM session, for
// a person to look at: DRManagerShot <file.png>. Run it under Xvfb to see
// the dialog as shown; it makes its routine in a temporary folder.

#include "review/cDRManager.h"
#include "review/frmDRManager.h"
#include "routine/cGlobalSettings.h"
#include "routine/cRoutine.h"
#include "services/Goal.h"
#include "services/cTranslator.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/StandInPorts.h"
#include "testsupport/TemplateRoutine.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    StandInPorts ports;
    if (argc < 2) {
        std::fprintf(stderr, "usage: DRManagerShot <file.png>\n");
        return 2;
    }
    QTemporaryDir folder;
    const QString routine = OpenNewUsersRoutine(folder.path());

    cDRManager session;
    session.Clear();
    session.Id = cDRManager::AMSessionId;
    frmDRManager window(session);
    // A report highlighted, as the user would before adding it.
    window.ctDRAvailable->setCurrentItem(window.ctDRAvailable->topLevelItem(9));
    window.show();
    bool saved = false;
    QTimer::singleShot(500, [&] {
        saved = window.grab().save(QString::fromLocal8Bit(argv[1]));
        std::printf("%s %s\n", saved ? "saved" : "FAILED", argv[1]);
        app.quit();
    });
    app.exec();
    cRoutine::instance().FileName.clear();
    return saved ? 0 : 1;
}
