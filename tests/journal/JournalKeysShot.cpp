// A picture of the running program for a person to look at: the main window
// at 1280x800 with the journal opened from View > Journal, a sentence typed
// and two of its words made bold with Ctrl+B: JournalKeysShot <folder>,
// best under Xvfb with a screen of 1280x800.

#include "journal/frmJournal.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/ui/MainWindowShell.h"
#include "routine/cRoutine.h"
#include "testsupport/StandInPorts.h"
#include "testsupport/ui/PictureRoutine.h"
#include "testsupport/ui/PicturingModal.h"
#include "testsupport/ui/ShotFolder.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest/QTest>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    StandInPorts ports;
    ShotFolder shots;
    if (!shots.Open(argc, argv, "JournalKeysShot"))
        return 2;
    QTemporaryDir folder;
    const QString routine = MakePictureRoutine(folder);

    // The main window starts only with a runner of modal dialogs; none is
    // expected here, and one that shows is pictured and cancelled.
    PicturingModal modal(shots);
    ModalDialogPort::Override modalInstalled(modal);
    mdiMain window;
    if (window.Load(routine) != mdiMain::StartOutcome::Started)
        return 1;
    window.resize(1280, 800);
    window.showMaximized();
    ShotFolder::Settle();
    window.Shell().Action(QStringLiteral("mnuViewJournal"))->trigger();
    ShotFolder::Settle();
    frmJournal* journal = window.findChild<frmJournal*>();
    if (!journal) {
        std::printf("FAILED the journal did not open\n");
        return 1;
    }
    journal->activateWindow();
    journal->rtfJournal->setFocus();
    QTest::keyClicks(journal->rtfJournal, QStringLiteral("Ran five miles before work, then planned the garden."));
    const QString text = journal->rtfJournal->toPlainText();
    const int bold = int(text.indexOf(QStringLiteral("five miles")));
    QTextCursor cursor(journal->rtfJournal->document());
    cursor.setPosition(bold);
    cursor.setPosition(bold + 10, QTextCursor::KeepAnchor);
    journal->rtfJournal->setTextCursor(cursor);
    QTest::keyClick(journal->rtfJournal, Qt::Key_B, Qt::ControlModifier);
    ShotFolder::Settle();
    if (!journal->btnBold->isChecked()) {
        std::printf("FAILED Ctrl+B did not press the bold button\n");
        shots.Fail();
    }
    // The cursor left inside the bold words, unselected, so the picture
    // shows them bold and the bold button pressed.
    cursor.setPosition(bold + 5);
    journal->rtfJournal->setTextCursor(cursor);
    ShotFolder::Settle();
    shots.Save(ShotFolder::ScreenOr(window), QStringLiteral("journal-ctrl-b"));
    if (modal.opened != 0) {
        std::printf("FAILED %d dialog(s) showed\n", modal.opened);
        shots.Fail();
    }
    window.close();
    cRoutine::instance().CloseRoutine();
    return shots.ExitCode();
}
