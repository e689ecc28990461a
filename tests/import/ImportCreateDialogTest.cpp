// The create dialog's OK when the import file cannot be made: one plain
// message naming the file, no file under its name, no import file open,
// and the dialog open with the user's entries; OK again once the cause is
// gone makes the file from those entries.

#include "ImportTestSupport.h"

#include "import/frmImpSetup.h"
#include "routine/RoutineFiles.h"
#include "routine/cGlobalSettings.h"
#include "services/cTranslator.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace importtest;

namespace {

class ImportCreateDialog : public ImportFixture {};

TEST_F(ImportCreateDialog, AFileThatCannotBeMadeKeepsTheDialogWithItsEntries)
{
    const QString folder = tmp.path() + QLatin1Char('/');
    cGlobalSettings::instance().ImportFilesFolder = folder;
    const QString created = folder + QStringLiteral("Shared.vti");
    // A folder where the creation's work file goes: it cannot be made.
    const QString blocker = RoutineFiles::CreationWorkPath(created);
    ASSERT_TRUE(QDir().mkpath(blocker + QStringLiteral("/inside")));

    auto* dialog = new frmImpSetup;
    dialog->txtFilename->setText(QStringLiteral("Shared"));
    dialog->txtFirstName->setText(QStringLiteral("Ann"));
    dialog->txtNotes->setPlainText(QStringLiteral("For the team"));
    dialog->OK();

    ASSERT_EQ(messages.count(), 1);
    cTranslator t;
    EXPECT_EQ(messages.last().title, t.GetContents(QStringLiteral("cImportFile.CreateNew.NotCreatedTitle")));
    EXPECT_TRUE(messages.last().prompt.contains(QDir::toNativeSeparators(created))) << messages.last().prompt.toStdString();
    EXPECT_FALSE(QFileInfo::exists(created));
    EXPECT_TRUE(cImportFile::instance().FileName().isEmpty());
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->txtFirstName->text(), QStringLiteral("Ann"));

    ASSERT_TRUE(QDir(blocker).removeRecursively());
    dialog->OK();
    EXPECT_EQ(messages.count(), 1);
    EXPECT_EQ(cImportFile::instance().FileName(), created);
    EXPECT_EQ(scalar(created, QStringLiteral("SELECT First || '|' || Filenotes FROM Preferences")),
              QStringLiteral("Ann|For the team"));
}

} // namespace
