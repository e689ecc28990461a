// The edition-5 import window, headless: how it opens, Browse's folder and
// file, Import Now refusing an empty box or an unreadable file and staying
// open, and Escape closing it without importing.

#include "Edition5Fixture.h"

#include "import/frmVantrel5Import.h"
#include "platform/FileDialogPort.h"
#include "routine/cRoutine.h"
#include "testsupport/Edition5JetFile.h"
#include "ui/HelpKey.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

using namespace edition5test;

namespace {

// Drives the edition-5 import window through its own widgets and methods, with a scripted answer
// in place of the real file dialog. The fixture installs the script before a window is built;
// Browse then takes its answer from it and leaves its request in asked. ImportNow is judged by
// what it leaves behind: the dialog's result, the beep count, the messages and the rows in the
// routine. Reading runs in a child process while events go on, so one test steps in from a timer
// during the call.
class ScriptedFileDialog : public FileDialogPort {
public:
    ChosenFile chooseFile(const QString& title, const QString& filter, const QString& startFolder) override
    {
        // The three arguments are joined into one string, so a single list comparison checks
        // title, filter, start folder and the number of calls.
        asked << title + QLatin1Char('|') + filter + QLatin1Char('|') + startFolder;
        return answer;
    }
    // Left as built, it stands for a dialog closed without a choice.
    ChosenFile answer;
    QStringList asked;
};

class Vantrel5ImportWindow : public Edition5Routine {
protected:
    ScriptedFileDialog files;
    // Declared after files, so it is built later and destroyed first: the override never outlives
    // the dialog it was given.
    FileDialogPort::Override filesInstalled{files};
};

TEST_F(Vantrel5ImportWindow, OpensEmptyWithEveryBoxTickedAndEscapeClosesWithoutImporting)
{
    frmVantrel5Import window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Vantrel 5.0 Import Utility"));
    EXPECT_TRUE(window.txtVantrel5File->text().isEmpty());
    EXPECT_TRUE(window.txtVantrel5File->isReadOnly());
    for (QCheckBox* box : {window.chkImportObjectiveBranches, window.chkImportCreed, window.chkImportQuestion,
                           window.chkImportStimulant, window.chkImportJournal, window.chkImportScratchPad})
        EXPECT_TRUE(box->isChecked()) << box->text().toStdString();
    // Either property would let Enter start an import.
    EXPECT_FALSE(window.btnImport->isDefault() || window.btnImport->autoDefault());
    EXPECT_EQ(HelpKey::TopicAt(&window), QStringLiteral("Vantrel6/Importing_Vantrel_5_Data.htm"));

    const QString sqlite = tmp.file(QStringLiteral("plans.rtn"));
    ASSERT_TRUE(QFile::copy(routine, sqlite));
    // With a path in the box, an import would show a message, and with an empty box it would beep,
    // so the zero counts below prove that Escape started none.
    window.txtVantrel5File->setText(sqlite);
    window.show();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&window, &escape);
    // Rejected is 0, which is also the result of a dialog never closed, so the visibility check is
    // what shows that it did close.
    EXPECT_EQ(window.result(), QDialog::Rejected);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(feedback.beeps, 0);
}

TEST_F(Vantrel5ImportWindow, BrowseOpensInTheChosenFilesFolderElseInTheDocuments)
{
    frmVantrel5Import window;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    window.Browse();  // cancelled: the box stays empty
    EXPECT_TRUE(window.txtVantrel5File->text().isEmpty());

    const QString chosen = tmp.file(QStringLiteral("old.rtn"));
    QFile(chosen).open(QIODevice::WriteOnly);
    // Browse joins folder and name, which gives the same path as tmp.file("old.rtn").
    files.answer = {tmp.path(), QStringLiteral("old.rtn")};
    window.Browse();
    EXPECT_EQ(window.txtVantrel5File->text(), chosen);

    files.answer = {};
    window.Browse();  // closed without a name: the box keeps its file
    EXPECT_EQ(window.txtVantrel5File->text(), chosen);

    const QString prefix = QStringLiteral("Vantrel 5.0 Routine|Vantrel 5.0 Routines (*.rtn)|");
    // The second request still starts in the documents, because the cancelled first one left the
    // box empty; the third starts in the folder of the file chosen by the second.
    EXPECT_EQ(files.asked, QStringList({prefix + documents, prefix + documents, prefix + tmp.path()}));
}

TEST_F(Vantrel5ImportWindow, ImportNowWithNoFileBeepsAndAnUnreadableFileIsToldOnceAndTheWindowStays)
{
    frmVantrel5Import window;
    window.ImportNow();
    EXPECT_EQ(feedback.beeps, 1);
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(window.result(), 0);

    const QString sqlite = tmp.file(QStringLiteral("plans.rtn"));
    ASSERT_TRUE(QFile::copy(routine, sqlite));
    // The name ends in .rtn but the content is a copy of the current routine, which the edition-5
    // reader cannot read.
    window.txtVantrel5File->setText(sqlite);
    window.ImportNow();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().icon, MsgIcon::Critical);
    EXPECT_EQ(window.result(), 0);
    EXPECT_TRUE(window.pubVantrel5Filename.isEmpty());
}

// The file is read in a process of its own while the window's events run:
// the window answers, only Exit stays, as Cancel, and Cancel (or the close
// box) ends the reading with nothing imported and the window as it was.
TEST_F(Vantrel5ImportWindow, WhileTheFileIsReadExitCancelsTheReadingAndTheWindowStays)
{
    Edition5JetFile file(JetWriter::Version::Jet4);
    file.add("Journal", {{"Id", 1}, {"EntryDate", Days::Make(2004, 1, 5)}, {"SearchText", QStringLiteral("Ran")}});
    const QString path = tmp.file(QStringLiteral("old.rtn"));
    ASSERT_TRUE(file.write(path));
    frmVantrel5Import window;
    window.txtVantrel5File->setText(path);
    window.Reading.program = QStringLiteral(VANTREL_EDITION5_FAKE_READER);
    // The child process inherits this variable, so it must be set before ImportNow starts the
    // reader.
    qputenv("EDITION5_FAKE_READER", "sleep");
    window.show();

    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "the close box" : "Exit");
        bool seen = false;
        // Armed before ImportNow, which does not return until the reading has ended. The seen flag
        // proves that the checks inside ran at all.
        QTimer::singleShot(300, &window, [&] {
            seen = true;
            EXPECT_FALSE(window.btnImport->isEnabled());
            EXPECT_FALSE(window.btnBrowse->isEnabled());
            EXPECT_FALSE(window.chkImportJournal->isEnabled());
            EXPECT_TRUE(window.btnExit->isEnabled());
            EXPECT_EQ(window.btnExit->text(), QStringLiteral("&Cancel"));
            if (closeBox)
                window.close();
            else
                window.btnExit->click();
        });
        window.ImportNow();
        EXPECT_TRUE(seen);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.result(), 0);
        EXPECT_TRUE(window.btnImport->isEnabled());
        EXPECT_EQ(window.btnExit->text(), QStringLiteral("E&xit"));
        EXPECT_EQ(messages.count(), 0);
        EXPECT_EQ(count(QStringLiteral("Journal")), 0);
    }

    // The program's own reader: the file is imported into the open routine
    // and the window closes.
    qunsetenv("EDITION5_FAKE_READER");
    window.Reading.program.clear();
    // The import needs an open routine as its target. The name is cleared again before the first
    // ASSERT, which could leave the test early with the shared instance still set.
    cRoutine::instance().FileName = routine;
    window.ImportNow();
    cRoutine::instance().FileName.clear();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().icon, MsgIcon::Information);
    EXPECT_EQ(count(QStringLiteral("Journal")), 1);
}

} // namespace
