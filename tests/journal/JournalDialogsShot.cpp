// Pictures of the topic dialog and the page-title dialog on a new routine,
// for a person to look at: JournalDialogsShot <topic.png> <page.png>. Run it
// under Xvfb to see the dialogs as shown; it makes its routine in a
// temporary folder, as a new user would.

#include "journal/cJournalTopic.h"
#include "journal/cScratchPad.h"
#include "journal/frmJournalTopic.h"
#include "journal/frmScratchPadTitle.h"
#include "routine/cGlobalSettings.h"
#include "routine/cRoutine.h"
#include "services/ProgramState.h"
#include "services/cTranslator.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/StandInPorts.h"
#include "testsupport/TemplateRoutine.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

bool shoot(QApplication& app, QDialog& dialog, const char* path)
{
    dialog.show();
    bool saved = false;
    QTimer::singleShot(500, [&] {
        saved = dialog.grab().save(QString::fromLocal8Bit(path));
        std::printf("%s %s\n", saved ? "saved" : "FAILED", path);
        app.quit();
    });
    app.exec();
    dialog.hide();
    return saved;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    StandInPorts ports;
    if (argc < 3) {
        std::fprintf(stderr, "usage: JournalDialogsShot <topic.png> <page.png>\n");
        return 2;
    }
    QTemporaryDir folder;
    const QString routine = OpenNewUsersRoutine(folder.path());

    // A new topic, its name being typed.
    cJournalTopic topic;
    topic.SetDefaults();
    topic.FileName = routine;
    frmJournalTopic topicDialog(topic, EditorMode::Add);
    topicDialog.txtTopic->setText(QStringLiteral("Health and fitness"));
    const bool topicSaved = shoot(app, topicDialog, argv[1]);

    // The first page of the new routine, being retitled.
    cScratchPad page;
    page.SetDefaults();
    page.FileName = routine;
    page.GetDefaultId();
    page.LoadFromId();
    frmScratchPadTitle pageDialog(page, EditorMode::Edit);
    const bool pageSaved = shoot(app, pageDialog, argv[2]);

    cRoutine::instance().FileName.clear();
    return topicSaved && pageSaved ? 0 : 1;
}
