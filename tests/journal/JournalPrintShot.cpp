// Pictures of the print-journal dialog and the scratch pad on a new routine,
// and a printed journal page, for a person to look at:
// JournalPrintShot <dialog.png> <scratchpad.png> <journal.pdf>. Run it under
// Xvfb; it makes its routine in a temporary folder, as a new user would,
// and writes two journal entries and a second scratch pad page into it.

#include "journal/cJournal.h"
#include "journal/cScratchPad.h"
#include "journal/frmJournalPrint.h"
#include "journal/frmScratchPad.h"
#include "routine/cRoutine.h"
#include "services/ProgramState.h"
#include "testsupport/StandInPorts.h"
#include "testsupport/TemplateRoutine.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <cstdio>

namespace {

bool shoot(QApplication& app, QWidget& window, const char* path)
{
    window.show();
    bool saved = false;
    QTimer::singleShot(500, [&] {
        saved = window.grab().save(QString::fromLocal8Bit(path));
        std::printf("%s %s\n", saved ? "saved" : "FAILED", path);
        app.quit();
    });
    // A window that deletes itself on close has gone with the quit.
    const QPointer<QWidget> still(&window);
    app.exec();
    if (still)
        window.hide();
    return saved;
}

void addEntry(const QString& routine, DayNumber date, const QString& html)
{
    cJournal entry;
    entry.SetDefaults();
    entry.FileName = routine;
    entry.EntryDate = date;
    entry.FContents = html;
    entry.AddToDatabase();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    StandInPorts ports;
    if (argc < 4) {
        std::fprintf(stderr, "usage: JournalPrintShot <dialog.png> <scratchpad.png> <journal.pdf>\n");
        return 2;
    }
    QTemporaryDir folder;
    const QString routine = OpenNewUsersRoutine(folder.path());
    const DayNumber today = ProgramState::current().TodayDate;
    addEntry(routine, today - 1, QStringLiteral("<p>Ran <b>five miles</b> before work.</p>"));
    addEntry(routine, today, QStringLiteral("<p>Planned the <i>garden</i> for spring.</p><p>Called the bank.</p>"));

    cScratchPad second;
    second.SetDefaults();
    second.FileName = routine;
    second.Title = QStringLiteral("Holiday ideas");
    second.Contents = QStringLiteral("Lisbon in May\nBook the train");
    second.AddToDatabase();

    frmJournalPrint dialog(QStringLiteral("Planned the garden"), today);
    dialog.lstEntries->item(0)->setCheckState(Qt::Checked);
    const bool dialogSaved = shoot(app, dialog, argv[1]);

    // The journal's date printed to PDF, as the Print button prints it.
    dialog.Printer().setOutputFormat(QPrinter::PdfFormat);
    dialog.Printer().setOutputFileName(QString::fromLocal8Bit(argv[3]));
    dialog.chkSeparate->setChecked(false);
    dialog.btnPrint->click();

    // Made as the main window makes it: the window deletes itself on close.
    QPointer<frmScratchPad> pad = new frmScratchPad;
    pad->resize(1000, 650);
    const bool padSaved = shoot(app, *pad, argv[2]);
    if (pad)
        pad->close();
    cRoutine::instance().FileName.clear();
    return dialogSaved && padSaved ? 0 : 1;
}
