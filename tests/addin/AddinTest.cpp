// The handheld add-in, loaded from the built library by the test host:
// its registration, the transfer and clear commands, the To Do and Date
// Book transfers, the columns it reads against the program's golden
// exchange schema, and that it needs nothing of the program.

#include "AddinTestHost.h"
#include "ExchangeFixture.h"
#include "testsupport/FailingDisk.h"
#include "testsupport/ForeignSchema.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <utility>

#include <sqlite3.h>

using namespace addintest;
using desktop::MessageIcon;

namespace {

// Drives the built library through a fake host that logs the calls it receives, fails chosen ones
// on demand and keeps the items, records, settings and messages it was given. Most tests lay rows
// in an exchange database in a temporary folder, run the registered transfer command, and compare
// the host's log with the RecordAdded flags read back from the file, where -1 is moved and 0 is
// waiting. A path must be stored for the user or a dialog answer queued before a transfer can
// reach a file. The last tests look at the library's dependencies and the exchange schema instead.
const QString kTransferTexts =
    QStringLiteral("&Import from Vantrel\tAdd Vantrel dates and events to Palm DateBook and To Do List\tImport from Vantrel");
// Three texts in one string, parted by tabs; the expected SetupCommand entries carry the whole
// string between two bars.
const QString kClearTexts = QStringLiteral(
    "&Select New Vantrel Database\tSelect a new Vantrel database for the current user\tSelect New Vantrel Database");

// The folder of the library under test, where the toolbar image is expected when no ImagePath is
// set.
QString libraryFolder()
{
    return QFileInfo(QStringLiteral(VANTREL_ADDIN_LIBRARY)).absolutePath();
}

TEST(AddinRegistration, RegistersBothCommandsWithTheirEntriesInOrder)
{
    // imagePath is what the host's settings hold, with nullopt for no entry at all; image is the
    // path that must then reach SetupCommand.
    struct Case {
        const char* name;
        std::optional<QString> imagePath;
        QString image;
    };
    const Case cases[] = {
        {"ImagePath set", QStringLiteral("/opt/sync/vantrel.bmp"), QStringLiteral("/opt/sync/vantrel.bmp")},
        {"ImagePath missing", std::nullopt, libraryFolder() + QStringLiteral("/ToolBarImg.bmp")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeHost host;
        if (c.imagePath)
            host.settings[QStringLiteral("VantrelAddIn/AddinToolBarImage/ImagePath")] = *c.imagePath;
        // Starts at -1, a value neither outcome gives, so an initialisation that leaves it
        // untouched cannot pass for success (1) or refusal (0).
        qint32 success = -1;
        AddinObject addin = InitialisedAddin(host, &success);
        EXPECT_EQ(success, 1);
        // The whole log is compared, so an extra call or a changed order fails too. The image
        // setting is read between the registration and the setup of the first command; the second
        // is set up with 0 in the image's place and reads no setting.
        EXPECT_EQ(host.log.calls,
                  (QStringList{"CommandRegistry", "RegisterCommand 42 DateBookCommand", "Settings",
                               "ReadSetting VantrelAddIn/AddinToolBarImage/ImagePath",
                               "SetupCommand 1|" + c.image + "|" + kTransferTexts + "|12",
                               "RegisterCommand 42 ClearDBPath", "SetupCommand 2|0|" + kClearTexts + "|12"}));
        EXPECT_TRUE(host.messages.empty());
    }
}

TEST(AddinRegistration, ARefusedSecondRegistrationIsShownAndKeepsTheFirst)
{
    FakeHost host;
    // Only the second RegisterCommand is refused, which is the one for ClearDBPath; the text given
    // here must come back in the message after "An error occurred: ".
    host.log.failNth(QStringLiteral("RegisterCommand"), 2, 0x80004005u, QStringLiteral("No more commands."));
    qint32 success = -1;
    AddinObject addin = InitialisedAddin(host, &success);
    EXPECT_EQ(success, 0);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].Text, QStringLiteral("An error occurred: No more commands."));
    EXPECT_EQ(host.messages[0].Caption, QStringLiteral("VantrelAddIn"));
    EXPECT_EQ(host.messages[0].Icon, MessageIcon::Critical);
    ASSERT_EQ(host.commands.size(), 1u);
    EXPECT_EQ(host.commands[0].Name, QStringLiteral("DateBookCommand"));
    // One setup, that of the first command: the refused command must not be set up, and the first
    // is not taken back although success is 0.
    EXPECT_EQ(host.setups.size(), 1);
}

TEST(AddinRegistration, VersionAboutPropertiesAndTheInterfaceVersion)
{
    // A host of another interface version gets no object.
    EXPECT_EQ(AddinLibrary::Loaded().Create(desktop::kInterfaceVersion + 1), nullptr);
    // Both sides are built with the same constant; were the library's number to differ, its Create
    // would turn away this host as it did the one above.
    EXPECT_EQ(AddinLibrary::Loaded().InterfaceVersion(), desktop::kInterfaceVersion);

    FakeHost host;
    AddinObject addin = InitialisedAddin(host);
    qint32 version = 0;
    addin->GetFrameworkVersion(version);
    EXPECT_EQ(version, 2);
    addin->ShowAboutBox();
    addin->ShowProperties();
    // Adds no message of its own: the two expected below come from the about box and the
    // properties, in that order.
    addin->OnUninitialize();
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[0].Text, QStringLiteral("Vantrel Add in for Palm Version 1.0.81"));
    EXPECT_EQ(host.messages[1].Text, QStringLiteral("No custom properties"));
    for (const Message& m : host.messages) {
        EXPECT_EQ(m.Icon, MessageIcon::None);
        EXPECT_EQ(m.Caption, QStringLiteral("VantrelAddIn"));
    }
}

// A host with the add-in initialised, an exchange database with rows, and
// the program's settings file in a temporary folder.
class AddinCommands : public ::testing::Test {
protected:
    // The settings path is redirected before any QSettings object is made, so both the fixture and
    // the add-in work on an ini file in the temporary folder and not on the user's own settings.
    // The host's log is emptied last, which leaves the tests only the calls made after
    // registration.
    void SetUp() override
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        QDir(folder.path()).mkpath(QStringLiteral("Files"));
        setFilesFolder(folder.filePath(QStringLiteral("Files")));
        exchange = folder.filePath(QStringLiteral("Files/Plans.vtp"));
        CreateExchangeDatabase(exchange);
        addin = InitialisedAddin(host);
        host.log.calls.clear();
    }

    // An invalid QVariant removes the entry, which is how a test asks for "no setting". The
    // QSettings object writes its change out when it is destroyed at the end of the function,
    // before the add-in looks for it.
    void setFilesFolder(const QVariant& value)
    {
        QSettings program(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Kestova"),
                          QStringLiteral("Vantrel 6.5"));
        if (value.isValid())
            program.setValue(QStringLiteral("Folders/Files Folder"), value);
        else
            program.remove(QStringLiteral("Folders/Files Folder"));
    }

    // The row's columns with those of `more` in their place or added.
    static void merge(Columns& row, const Columns& more)
    {
        // A column already in the row keeps its place and takes the new value, even a Null one; an
        // unknown name is appended. So {"Priority", 1} replaces the default 3, while ExportKey,
        // which the defaults lack, becomes an extra column.
        for (const auto& m : more) {
            bool found = false;
            for (auto& column : row) {
                if (column.first == m.first) {
                    column.second = m.second;
                    found = true;
                }
            }
            if (!found)
                row.push_back(m);
        }
    }

    void addToDo(const QString& description, const Columns& more = {})
    {
        // The default row is one the add-in moves without complaint, and RecordAdded false marks
        // it as waiting. A test names only the columns it cares about in `more`.
        Columns row{{QStringLiteral("Category"), QStringLiteral("Vantrel")},
                    {QStringLiteral("Completed"), false},
                    {QStringLiteral("Description"), description},
                    {QStringLiteral("DueDate"), 45736.0},
                    {QStringLiteral("Note"), QStringLiteral(" ")},
                    {QStringLiteral("Priority"), 3},
                    {QStringLiteral("RecordAdded"), false}};
        merge(row, more);
        AddRow(exchange, QStringLiteral("tblToDo"), row);
    }

    void addAppointment(const QString& description, const Columns& more = {})
    {
        // Times are days with a fraction: .375 of a day is 9:00 and .4375 is 10:30. With repeat
        // type 0 and no alarm, this row leads to AddRecord, SetRecordNote and AddExceptionDate and
        // nothing more.
        Columns row{{QStringLiteral("Alarm"), false},
                    {QStringLiteral("AlarmUnit"), 0},
                    {QStringLiteral("AlarmAdvanceTime"), 1},
                    {QStringLiteral("Description"), description},
                    {QStringLiteral("StartTime"), 45736.375},
                    {QStringLiteral("EndTime"), 45736.4375},
                    {QStringLiteral("Note"), QStringLiteral(" ")},
                    {QStringLiteral("RepeatType"), 0},
                    {QStringLiteral("RepeatInterval"), 0},
                    {QStringLiteral("RepeatEndDate"), 0.0},
                    {QStringLiteral("RepeatExtraInfo"), 0},
                    {QStringLiteral("ExceptionDate"), 45736.0},
                    {QStringLiteral("RecordAdded"), false}};
        merge(row, more);
        AddRow(exchange, QStringLiteral("tblDateBook"), row);
    }

    // Stores the setting that a choice in the dialog would have stored, so the next transfer for
    // this user opens the file without asking.
    void chosen(const QString& user, const QString& path)
    {
        host.settings[QStringLiteral("VantrelAddIn/VantrelDB/") + user] = path;
    }

    // Runs the command as the host would, by its registered name. The transfer is over when the
    // call returns, so tests check its results straight after it.
    void transfer() { host.Command(QStringLiteral("DateBookCommand")).OnCommand(); }

    // Gives an empty array for a file that cannot be opened, so a missing file compares equal
    // before and after a transfer; whether it was created meanwhile has to be checked separately.
    QByteArray fileHash(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }

    // To Do items come first and Date Book records after them, each in the host's order; the list
    // says nothing of the order between the two kinds. The host is not emptied between transfers,
    // so it grows over the runs of a test.
    QStringList descriptions() const
    {
        QStringList out;
        for (const ToDoItem& i : host.toDo)
            out << i.Description;
        for (const DateBookRecord& r : host.dateBook)
            out << r.Description;
        return out;
    }

    // Members are destroyed in reverse order: the add-in object goes before the host it was
    // initialised with, and the folder with the files goes last. Keep this order when adding
    // members.
    QTemporaryDir folder;
    QString exchange;
    FakeHost host;
    AddinObject addin;
};

TEST_F(AddinCommands, TheFirstRunAsksStoresThePathBeforeOpeningAndMovesTheRows)
{
    addToDo(QStringLiteral("Call Bob"));
    addAppointment(QStringLiteral("Dentist"));
    // With no path stored for Ann the transfer has to ask, and this answer is what the dialog
    // returns.
    host.dialogAnswers.push_back(exchange);
    transfer();
    ASSERT_EQ(host.dialogRequests.size(), 1u);
    const desktop::OpenFileRequest& request = host.dialogRequests[0];
    EXPECT_EQ(request.Title, QStringLiteral("Select Ann's Vantrel file..."));
    EXPECT_EQ(request.FilterName, QStringLiteral("Vantrel Files(*.vtp)"));
    EXPECT_EQ(request.FilterPattern, QStringLiteral("*.vtp"));
    EXPECT_EQ(request.InitialFolder, folder.filePath(QStringLiteral("Files")));
    EXPECT_EQ(host.Setting(QStringLiteral("VantrelDB"), QStringLiteral("Ann")), exchange);
    // The log is cut down to three kinds of call to show their order: the path is stored before
    // the host is asked for either list, so a later failure cannot lose the choice.
    const QStringList order = host.log.callsOf({"WriteSetting", "ToDoList", "DateBook"});
    EXPECT_EQ(order, (QStringList{"WriteSetting VantrelAddIn/VantrelDB/Ann=" + exchange, "ToDoList", "DateBook"}));
    EXPECT_EQ(descriptions(), (QStringList{"Call Bob", "Dentist"}));
    EXPECT_EQ(Flags(exchange, QStringLiteral("tblToDo")), std::vector<qint64>{-1});
    EXPECT_EQ(Flags(exchange, QStringLiteral("tblDateBook")), std::vector<qint64>{-1});
    EXPECT_TRUE(host.messages.empty()) << host.MessageTexts().join(QLatin1Char('|')).toStdString();

    // A second run asks nothing and moves nothing.
    transfer();
    EXPECT_EQ(host.dialogRequests.size(), 1u);
    // Still the two from the first run: both rows are flagged, so the second run passes over them.
    EXPECT_EQ(descriptions().size(), 2);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(AddinCommands, EachUserHasAPathAndClearingAsksAgain)
{
    const QString bobs = folder.filePath(QStringLiteral("Files/Bob.vtp"));
    CreateExchangeDatabase(bobs);
    // This row has no due date and no note at all, and is still moved.
    AddRow(bobs, QStringLiteral("tblToDo"),
           {{"Category", "Vantrel"}, {"Completed", true}, {"Description", "Bob's"}, {"Priority", 1}, {"RecordAdded", false}});
    addToDo(QStringLiteral("Ann's"));
    // One answer for each user, used up in order. The third dialog, after the clear, finds none
    // left, and that serves as the cancelled dialog.
    host.dialogAnswers = {exchange, bobs};
    transfer();
    host.userName = QStringLiteral("Bob");
    transfer();
    EXPECT_EQ(host.Setting(QStringLiteral("VantrelDB"), QStringLiteral("Ann")), exchange);
    EXPECT_EQ(host.Setting(QStringLiteral("VantrelDB"), QStringLiteral("Bob")), bobs);
    EXPECT_EQ(host.dialogRequests.back().Title, QStringLiteral("Select Bob's Vantrel file..."));
    EXPECT_EQ(descriptions(), (QStringList{"Ann's", "Bob's"}));

    // Clears the path of the current user only, by now Bob; Ann's must stay.
    host.Command(QStringLiteral("ClearDBPath")).OnCommand();
    EXPECT_EQ(host.Setting(QStringLiteral("VantrelDB"), QStringLiteral("Bob")), QString());
    EXPECT_EQ(host.Setting(QStringLiteral("VantrelDB"), QStringLiteral("Ann")), exchange);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].Text, QStringLiteral("You will be prompted to select a Vantrel database\r the next "
                                                    "time you select to import from Vantrel."));
    EXPECT_EQ(host.messages[0].Icon, MessageIcon::None);

    // Cancelling the dialog ends quietly and stores nothing.
    transfer();
    EXPECT_EQ(host.dialogRequests.size(), 3u);
    // Still the single message of the clear command, so the cancelled dialog added none.
    EXPECT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.Setting(QStringLiteral("VantrelDB"), QStringLiteral("Bob")), QString());
}

TEST_F(AddinCommands, AFileThatCannotBeOpenedIsToldTwiceKeptAndLeftAlone)
{
    const QString text = folder.filePath(QStringLiteral("Files/notes.vtp"));
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Filled with one letter, so it lacks the header every SQLite database starts with,
        // although its name has the right ending.
        f.write(QByteArray(2048, 'x'));
    }
    // Written before the files below are copied from this one, so each changed copy has a waiting
    // row that could wrongly be sent.
    addToDo(QStringLiteral("Held"));
    // The messages show paths with the platform's own separators, so the expected texts need the
    // same.
    const auto in = [&](const QString& name) { return QDir::toNativeSeparators(folder.filePath(name)); };
    const QString gone = folder.filePath(QStringLiteral("Files/Gone.vtp"));
    const QString damaged = QStringLiteral("The exchange file %1 is damaged or was not made by Vantrel. It was left as it is.");
    // hold asks for a second connection that locks the file during the transfer; message is the
    // exact first message, while the second is the same in all cases.
    struct Case {
        std::string name;
        QString path;
        bool hold;
        QString message;
    };
    std::vector<Case> cases = {
        {"a file gone", gone, false,
         QStringLiteral("The exchange file %1 could not be found or opened.").arg(in(QStringLiteral("Files/Gone.vtp")))},
        {"not a database", text, false, damaged.arg(in(QStringLiteral("Files/notes.vtp")))},
        {"held by another program", exchange, true,
         QStringLiteral("The exchange file %1 is in use by another program, perhaps Vantrel. Try again once it has let "
                        "the file go.")
             .arg(in(QStringLiteral("Files/Plans.vtp")))},
    };
    // Exchange files changed by hand: nothing of what they hold runs, and
    // no table of another shape is taken for the program's own.
    std::vector<ForeignSchema::Change> changes =
        ForeignSchema::Changes(QStringLiteral("tblToDo"), QStringLiteral("Description"));
    // Bears the name of the add-in's table of host keys, but HostKey is an integer and there is no
    // primary key.
    changes.push_back({"host keys of another shape",
                       QStringLiteral("CREATE TABLE tblHostKeys (TableName TEXT, RowId INTEGER, HostKey INTEGER);")});
    // Here the columns and the primary key are joined by a CHECK on HostKey. The constraint alone
    // must be enough to have the file refused.
    changes.push_back({"host keys with a check", QStringLiteral("CREATE TABLE tblHostKeys (TableName TEXT NOT NULL, "
                                                                "RowId INTEGER NOT NULL, HostKey TEXT NOT NULL CHECK "
                                                                "(HostKey <> ''), PRIMARY KEY (TableName, RowId));")});
    int n = 0;
    // Each change gets a copy under its own number, because QFile::copy does not overwrite and
    // because the message must name the very file that was refused.
    for (const ForeignSchema::Change& change : changes) {
        const QString name = QStringLiteral("Files/changed%1.vtp").arg(++n);
        const QString path = folder.filePath(name);
        EXPECT_TRUE(QFile::copy(exchange, path));
        ForeignSchema::Run(path, change.sql);
        cases.push_back({std::string("a file with ") + change.name, path, false, damaged.arg(in(name))});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.messages.clear();
        chosen(QStringLiteral("Ann"), c.path);
        sqlite3* holder = nullptr;
        if (c.hold) {
            // The program holds its files with an exclusive lock.
            ASSERT_EQ(sqlite3_open(c.path.toUtf8().constData(), &holder), SQLITE_OK);
            // In exclusive locking mode the COMMIT does not give the lock back: the connection
            // keeps it until it is closed, so the file stays locked throughout the transfer.
            ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;", nullptr, nullptr,
                                   nullptr),
                      SQLITE_OK);
        }
        const QByteArray before = fileHash(c.path);
        transfer();
        // Told in plain words, without the engine's code or text.
        ASSERT_EQ(host.messages.size(), 2u);
        EXPECT_EQ(host.messages[0].Text, c.message);
        EXPECT_EQ(host.messages[0].Icon, MessageIcon::Critical);
        EXPECT_EQ(host.messages[1].Text, QStringLiteral("Could not open Ann's database"));
        EXPECT_EQ(host.messages[1].Icon, MessageIcon::None);
        // The stored path survives the failure, so the user is not asked again just because the
        // file was missing or busy for a while.
        EXPECT_EQ(host.Setting(QStringLiteral("VantrelDB"), QStringLiteral("Ann")), c.path);
        EXPECT_EQ(fileHash(c.path), before);
        EXPECT_FALSE(QFileInfo::exists(c.path + QStringLiteral("-journal")));
        // The host's items are not emptied between the cases, so a row let through by one case
        // fails this one and those after it.
        EXPECT_TRUE(host.toDo.empty());
        // holder is still null in the cases without a lock, and sqlite3_close does nothing for a
        // null pointer.
        sqlite3_close(holder);
    }
    // SQLite can create a missing database on opening it; the add-in must not leave an empty file
    // where the chosen one is gone.
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("Files/Gone.vtp"))));
}

// A trigger written into the file while a transfer runs, past the check of
// its opening, never fires on the add-in's connection: each flag is stored
// and the rows it would empty stay.
TEST_F(AddinCommands, ATriggerWrittenDuringATransferDoesNotRun)
{
    host.categories = {QStringLiteral("Vantrel")};
    chosen(QStringLiteral("Ann"), exchange);
    addToDo(QStringLiteral("Task 1"));
    addToDo(QStringLiteral("Task 2"));
    addAppointment(QStringLiteral("Dentist"));
    bool planted = false;
    host.onAdded = [&](const QString&, const QString&, const QString&) {
        // std::exchange sets planted and returns its former value, so the trigger is created at
        // the first add only. That is after the opening check and before the first row is flagged,
        // with the other rows still to come.
        if (std::exchange(planted, true))
            return;
        ForeignSchema::Run(exchange, QStringLiteral("CREATE TRIGGER Wipe AFTER UPDATE ON tblToDo BEGIN "
                                                    "DELETE FROM tblToDo; DELETE FROM tblDateBook; END;"));
    };
    transfer();
    // Without this, a transfer that added nothing would never have planted the trigger, and the
    // test would not have tried what it is about.
    ASSERT_TRUE(planted);
    EXPECT_TRUE(host.messages.empty()) << host.MessageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(descriptions(), (QStringList{"Task 1", "Task 2", "Dentist"}));
    // Two flags show that both rows are still there as well as moved: had the trigger run, the
    // first flag's update would have emptied both tables.
    EXPECT_EQ(Flags(exchange, QStringLiteral("tblToDo")), (std::vector<qint64>{-1, -1}));
    EXPECT_EQ(Flags(exchange, QStringLiteral("tblDateBook")), std::vector<qint64>{-1});
}

// A file in which the rows could not be marked as moved (here one that
// cannot be written, all of its rows keyed so that opening it writes
// nothing) is refused before any row goes to the handheld, in plain words,
// and left as it was: never a transfer that stops after its first item.
TEST_F(AddinCommands, AFileThatWouldRefuseTheFlagsIsRefusedBeforeAnyRowIsSent)
{
    host.categories = {QStringLiteral("Vantrel")};
    chosen(QStringLiteral("Ann"), exchange);
    const QString identity = QStringLiteral("0f0e0d0c-1111-4222-8333-444455556666");
    addToDo(QStringLiteral("Task 1"), {{QStringLiteral("ExportKey"), identity + QStringLiteral("/E1/45736")}});
    addToDo(QStringLiteral("Task 2"), {{QStringLiteral("ExportKey"), identity + QStringLiteral("/E2/45736")}});
    addAppointment(QStringLiteral("Dentist"), {{QStringLiteral("ExportKey"), identity + QStringLiteral("/E3/45736")}});
    const QByteArray before = fileHash(exchange);
    {
        // The block ends the life of readOnly right after the transfer, so the file is compared
        // below with the guard gone.
        const ReadOnlyRoutine readOnly(exchange);
        transfer();
    }
    EXPECT_TRUE(descriptions().isEmpty()) << descriptions().join(QLatin1Char('|')).toStdString();
    // The reason comes first and the general line second, the same pair as for a file that cannot
    // be opened.
    EXPECT_EQ(host.MessageTexts(),
              (QStringList{QStringLiteral("The exchange file %1 cannot be changed: it is read-only, or you may not "
                                          "write to it.")
                               .arg(QDir::toNativeSeparators(exchange)),
                           QStringLiteral("Could not open Ann's database")}));
    EXPECT_EQ(fileHash(exchange), before);
    // Read from the table itself: both rows are present and waiting for a later transfer.
    EXPECT_EQ(Flags(exchange, QStringLiteral("tblToDo")), (std::vector<qint64>{0, 0}));
}

TEST_F(AddinCommands, TheDialogStartsInTheFilesFolderOnlyWhenItNamesOne)
{
    struct Case {
        const char* name;
        QVariant setting;
        bool expected;
    };
    // Besides a missing entry, the word "default" and a folder that does not exist must also give
    // an empty InitialFolder, leaving the starting place to the dialog.
    const Case cases[] = {
        {"the folder", folder.filePath(QStringLiteral("Files")), true},
        {"no setting", QVariant(), false},
        {"default", QStringLiteral("default"), false},
        {"a folder gone", folder.filePath(QStringLiteral("Gone")), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setFilesFolder(c.setting);
        // No answer is queued, so each dialog counts as cancelled and no path is stored; that is
        // why the next case is asked again.
        transfer();
        ASSERT_FALSE(host.dialogRequests.empty());
        EXPECT_EQ(host.dialogRequests.back().InitialFolder, c.expected ? c.setting.toString() : QString());
    }
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(AddinCommands, ToDoRowsBecomeItemsInTheVantrelCategory)
{
    struct Case {
        const char* name;
        QStringList categories;
        Columns row;
        QStringList expectedCalls;
        QStringList messages;
        std::vector<qint64> flags;
    };
    // The calls one plain row leads to, in order. "SetItemNote  " ends in two blanks: one parts
    // the name from its argument, the other is the note itself, a single blank.
    const QStringList plain{"AddItem Vantrel/Task", "SetCompleted 0", "SetDueDate 45736", "SetItemNote  ", "SetPriority 3"};
    const QStringList fifteen = [] {
        QStringList names;
        for (int i = 1; i <= 15; ++i)
            names << QStringLiteral("Category %1").arg(i);
        return names;
    }();
    // Category names are compared with regard to case, so "vantrel" and "VANTREL" do not count and
    // the category is added. With 15 categories the add is tried and refused, and no item follows.
    // A Null due date is sent as 0 and a Null note is left out, but a Null priority ends the
    // transfer after the item was begun, so its flag stays 0.
    const Case cases[] = {
        {"the category present", {"Vantrel"}, {}, plain, {}, {-1}},
        {"the category missing", {"Business"}, {}, QStringList{"AddCategory Vantrel"} + plain, {}, {-1}},
        {"only in another case", {"vantrel", "VANTREL"}, {}, QStringList{"AddCategory Vantrel"} + plain, {}, {-1}},
        {"15 categories",
         fifteen,
         {},
         {"AddCategory Vantrel"},
         {"Error creating Vantrel category. \rMaximum of 15 categories already exist.\rDelete a category then import "
          "again."},
         {0}},
        {"a Null due date", {"Vantrel"}, {{"DueDate", QVariant()}},
         {"AddItem Vantrel/Task", "SetCompleted 0", "SetDueDate 0", "SetItemNote  ", "SetPriority 3"}, {}, {-1}},
        {"a Null note", {"Vantrel"}, {{"Note", QVariant()}},
         {"AddItem Vantrel/Task", "SetCompleted 0", "SetDueDate 45736", "SetPriority 3"}, {}, {-1}},
        {"completed", {"Vantrel"}, {{"Completed", true}},
         {"AddItem Vantrel/Task", "SetCompleted 1", "SetDueDate 45736", "SetItemNote  ", "SetPriority 3"}, {}, {-1}},
        {"a Null priority", {"Vantrel"}, {{"Priority", QVariant()}},
         {"AddItem Vantrel/Task", "SetCompleted 0", "SetDueDate 45736", "SetItemNote  "},
         {"An error occurred: Invalid use of Null"}, {0}},
    };
    const QStringList itemCalls{"AddCategory", "AddItem", "SetCompleted", "SetDueDate", "SetItemNote", "SetPriority"};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new file for each case leaves one row in the table, so the expected flags hold a
        // single entry.
        exchange = folder.filePath(QStringLiteral("Files/ToDo%1.vtp").arg(++n));
        CreateExchangeDatabase(exchange);
        addToDo(QStringLiteral("Task"), c.row);
        chosen(QStringLiteral("Ann"), exchange);
        // Replaces the whole list, which also drops a Vantrel category that an earlier case had
        // the add-in create.
        host.categories = c.categories;
        host.log.calls.clear();
        host.messages.clear();
        transfer();
        EXPECT_EQ(host.log.callsOf(itemCalls), c.expectedCalls);
        EXPECT_EQ(host.MessageTexts(), c.messages);
        EXPECT_EQ(Flags(exchange, QStringLiteral("tblToDo")), c.flags);
        // Every name was looked at.
        EXPECT_EQ(host.log.callsOf({"CategoryName"}).size(), c.categories.size());
    }
}

TEST_F(AddinCommands, AToDoFailureEndsThatTransferAndTheNextRunGoesOnFromThere)
{
    host.categories = {QStringLiteral("Vantrel")};
    chosen(QStringLiteral("Ann"), exchange);
    for (int i = 1; i <= 5; ++i)
        addToDo(QStringLiteral("Task %1").arg(i));
    addAppointment(QStringLiteral("Meeting"));
    // The third SetPriority belongs to Task 3, whose item the host has already added. The row
    // still counts as not moved, since not all of its steps succeeded.
    host.log.failNth(QStringLiteral("SetPriority"), 3, 0x80004005u, QStringLiteral("The handheld is busy."));
    transfer();
    EXPECT_EQ(host.MessageTexts(), QStringList{"An error occurred: The handheld is busy."});
    EXPECT_EQ(Flags(exchange, QStringLiteral("tblToDo")), (std::vector<qint64>{-1, -1, 0, 0, 0}));
    // The Date Book transfer ran all the same.
    EXPECT_EQ(Flags(exchange, QStringLiteral("tblDateBook")), std::vector<qint64>{-1});

    // Empties only the To Do items, so the list below shows what the second run sent, starting
    // again with Task 3. "Meeting" is the record of the first run; its row was flagged and is not
    // sent twice.
    host.toDo.clear();
    transfer();
    EXPECT_EQ(descriptions(), (QStringList{"Task 3", "Task 4", "Task 5", "Meeting"}));
    EXPECT_EQ(Flags(exchange, QStringLiteral("tblToDo")), (std::vector<qint64>{-1, -1, -1, -1, -1}));
}

// The flags reach the file a group at a time, and all of a transfer's
// before the next transfer starts, a failure's message included: another
// reader sees them as the host adds items and records.
TEST_F(AddinCommands, FlagsAreCommittedInGroupsAndWheneverATransferEnds)
{
    host.categories = {QStringLiteral("Vantrel")};
    chosen(QStringLiteral("Ann"), exchange);
    constexpr int kRows = 250;
    for (int i = 1; i <= kRows; ++i)
        addToDo(QStringLiteral("Task %1").arg(i));
    addAppointment(QStringLiteral("Meeting"));
    // 229 rows are completed before this failure, which leaves a last group of 29 when the groups
    // hold 100.
    host.log.failNth(QStringLiteral("SetPriority"), 230, 0x80004005u, QStringLiteral("The handheld is busy."));
    // Reads the flags from the file, so it counts what has been committed and not what the add-in
    // still keeps in an open group.
    const auto flagged = [&] {
        int n = 0;
        for (qint64 flag : Flags(exchange, QStringLiteral("tblToDo")))
            n += flag == -1 ? 1 : 0;
        return n;
    };
    std::map<QString, int> seen;
    host.onAdded = [&](const QString&, const QString& description, const QString&) {
        if (description == QLatin1String("Task 150") || description == QLatin1String("Task 201")
            || description == QLatin1String("Meeting"))
            seen[description] = flagged();
    };
    transfer();
    EXPECT_EQ(host.MessageTexts(), QStringList{"An error occurred: The handheld is busy."});
    // At Task 150 one group of 100 is stored, and at Task 201 two. The remaining 29 are committed
    // when the To Do transfer fails, so they are there by the time the Date Book transfer adds
    // Meeting: 200 + 29 = 229.
    EXPECT_EQ(seen, (std::map<QString, int>{{"Task 150", 100}, {"Task 201", 200}, {"Meeting", 229}}));
    EXPECT_EQ(flagged(), 229);
    EXPECT_EQ(Flags(exchange, QStringLiteral("tblDateBook")), std::vector<qint64>{-1});
}

// Rows are handed over under their keys; rows of a file made before keys,
// and rows whose key names their routine by its file name only (which
// another routine of that name shares), get keys of their own, stored
// before the first add: a host that holds a row of that old key from
// another routine still gets this one. A host that keeps no keys gets plain
// adds, and each flag is stored as soon as its row is handed over: a crash
// can send again only the row it interrupted.
TEST_F(AddinCommands, RowsGoUnderTheirKeysAndAHostWithoutKeysHasEachFlagStoredAtOnce)
{
    host.categories = {QStringLiteral("Vantrel")};
    // Put in the host before the transfer, under the same old key as the third row but with
    // another description. Were that key used as it stands, the host would take Dentist for an
    // item it already holds.
    host.Hold(QStringLiteral("ToDo"), QStringLiteral("Plans.vtr/E3/45736"), QStringLiteral("Yoga"));
    chosen(QStringLiteral("Ann"), exchange);
    const QString keyed = QStringLiteral("0f0e0d0c-1111-4222-8333-444455556666/E1/45736");
    // The three rows cover the three kinds: a full key that is kept, no key, and an old key that
    // has to be replaced.
    addToDo(QStringLiteral("Task 1"), {{QStringLiteral("ExportKey"), keyed}});
    addToDo(QStringLiteral("Task 2"));
    addToDo(QStringLiteral("Dentist"), {{QStringLiteral("ExportKey"), QStringLiteral("Plans.vtr/E3/45736")}});
    transfer();
    // Yoga at index 0 and the three rows after it in table order, so row n is at index n. The new
    // keys end in the table's name and the row's ID, such as /tblToDo/2.
    ASSERT_EQ(host.toDo.size(), 4u);
    EXPECT_EQ(host.toDo[1].Key, keyed);
    EXPECT_TRUE(host.toDo[2].Key.endsWith(QStringLiteral("/tblToDo/2"))) << host.toDo[2].Key.toStdString();
    EXPECT_EQ(host.toDo[2].Priority, 3);
    EXPECT_EQ(host.toDo[3].Description, QStringLiteral("Dentist"));
    EXPECT_TRUE(host.toDo[3].Key.endsWith(QStringLiteral("/tblToDo/3"))) << host.toDo[3].Key.toStdString();
    EXPECT_EQ(host.toDo[0].Description, QStringLiteral("Yoga"));
    EXPECT_TRUE(host.messages.empty());

    // A second host with an add-in object of its own, working on the same file, where the first
    // three rows are already flagged.
    FakeHost plain;
    plain.keyless = true;
    plain.categories = {QStringLiteral("Vantrel")};
    plain.settings[QStringLiteral("VantrelAddIn/VantrelDB/Ann")] = exchange;
    for (int i = 3; i <= 5; ++i)
        addToDo(QStringLiteral("Task %1").arg(i));
    QStringList flaggedAtAdd;
    plain.onAdded = [&](const QString&, const QString& description, const QString& key) {
        EXPECT_TRUE(key.isEmpty());
        int n = 0;
        for (qint64 flag : Flags(exchange, QStringLiteral("tblToDo")))
            n += flag == -1 ? 1 : 0;
        // Counts the flags stored at the moment of each add, before the row being added can have
        // its own.
        flaggedAtAdd << description + QLatin1Char(' ') + QString::number(n);
    };
    AddinObject plainAddin = InitialisedAddin(plain);
    plain.Command(QStringLiteral("DateBookCommand")).OnCommand();
    // Task 3 finds the three flags of the first host, Task 4 finds four and Task 5 five, so each
    // flag was stored before the next add. Flags held back for a group would give 3 all three
    // times.
    EXPECT_EQ(flaggedAtAdd, (QStringList{"Task 3 3", "Task 4 4", "Task 5 5"}));
    EXPECT_EQ(Flags(exchange, QStringLiteral("tblToDo")), (std::vector<qint64>{-1, -1, -1, -1, -1, -1}));
    EXPECT_TRUE(plain.messages.empty());
}

// A row stored with an empty key is as keyless as one without the column:
// it gets a key of its own, so its flag waits for the group's commit.
TEST_F(AddinCommands, ARowWithAnEmptyKeyGetsAKeyOfItsOwn)
{
    host.categories = {QStringLiteral("Vantrel")};
    chosen(QStringLiteral("Ann"), exchange);
    addToDo(QStringLiteral("Task 1"), {{QStringLiteral("ExportKey"), QString(QLatin1String(""))}});
    addToDo(QStringLiteral("Task 2"), {{QStringLiteral("ExportKey"), QString(QLatin1String(""))}});
    // Set to 0 only when Task 2 is added, so -1 in the end would mean the host never saw that row.
    int flaggedWhenSecondAdded = -1;
    host.onAdded = [&](const QString&, const QString& description, const QString&) {
        if (description != QLatin1String("Task 2"))
            return;
        flaggedWhenSecondAdded = 0;
        for (qint64 flag : Flags(exchange, QStringLiteral("tblToDo")))
            flaggedWhenSecondAdded += flag == -1 ? 1 : 0;
    };
    transfer();
    ASSERT_EQ(host.toDo.size(), 2u);
    EXPECT_TRUE(host.toDo[0].Key.endsWith(QStringLiteral("/tblToDo/1"))) << host.toDo[0].Key.toStdString();
    EXPECT_TRUE(host.toDo[1].Key.endsWith(QStringLiteral("/tblToDo/2"))) << host.toDo[1].Key.toStdString();
    // Task 1 has been handed over by then, but its flag is not in the file yet. Had the row been
    // treated as one without a key, its flag would have been stored at once and this would be 1.
    EXPECT_EQ(flaggedWhenSecondAdded, 0);
    EXPECT_EQ(Flags(exchange, QStringLiteral("tblToDo")), (std::vector<qint64>{-1, -1}));
}

TEST_F(AddinCommands, AnItemThePassedOverAnswerRefusedLeavesItsRowForTheNextRunAndSaysSo)
{
    host.categories = {QStringLiteral("Vantrel")};
    chosen(QStringLiteral("Ann"), exchange);
    // Each row has its own priority, so the checks below can tell which row an item's values came
    // from.
    for (int i = 1; i <= 3; ++i)
        addToDo(QStringLiteral("Task %1").arg(i), {{"Priority", i}});
    // Passing over an AddItem leaves the whole row unsent, here Task 2. Passing over a later step,
    // as the first SetCompleted is for Task 1, costs only that value: the item is finished and its
    // row flagged.
    host.log.failNth(QStringLiteral("AddItem"), 2, desktop::kItemSkipped);
    host.log.failNth(QStringLiteral("SetCompleted"), 1, desktop::kItemSkipped);
    transfer();
    // The row left behind is told of, once, at the end.
    EXPECT_EQ(host.MessageTexts(), QStringList{"1 of the items of this transfer were passed over by the handheld and "
                                               "not added. They wait in the exchange file for the next transfer."});
    EXPECT_EQ(Flags(exchange, QStringLiteral("tblToDo")), (std::vector<qint64>{-1, 0, -1}));
    // Row 1 went on after its passed-over step; row 3's item is its own.
    ASSERT_EQ(host.toDo.size(), 2u);
    EXPECT_FALSE(host.toDo[0].Completed.has_value());
    EXPECT_EQ(host.toDo[0].Priority, 1);
    // The second item is Task 3 with its own priority and completion, so nothing meant for the
    // refused Task 2 was written to a neighbouring item.
    EXPECT_EQ(host.toDo[1].Description, QStringLiteral("Task 3"));
    EXPECT_EQ(host.toDo[1].Priority, 3);
    EXPECT_EQ(host.toDo[1].Completed, 0);
}

TEST_F(AddinCommands, DateBookRowsBecomeRecords)
{
    struct Case {
        const char* name;
        Columns row;
        QStringList expectedCalls;
        QStringList messages;
    };
    const QString add = QStringLiteral("AddRecord 45736.375 45736.4375 Visit");
    // A repeat type of 0 or Null gives no SetRepeat, whatever end date is stored. A repeat without
    // an end sends 0 in its place, as in 1/2/0/5 for type, interval, end and extra. A Null
    // exception date is left out and the alarm calls come only with Alarm set. Unlike in a To Do
    // row, a Null note is an error here: the transfer stops after AddRecord.
    const Case cases[] = {
        {"no repeat", {{"RepeatType", 0}, {"RepeatEndDate", 45800.0}}, {add, "SetRecordNote  ", "AddExceptionDate 45736"}, {}},
        {"a Null repeat type", {{"RepeatType", QVariant()}}, {add, "SetRecordNote  ", "AddExceptionDate 45736"}, {}},
        {"a repeat without an end",
         {{"RepeatType", 1}, {"RepeatInterval", 2}, {"RepeatEndDate", QVariant()}, {"RepeatExtraInfo", 5}},
         {add, "SetRepeat 1/2/0/5", "SetRecordNote  ", "AddExceptionDate 45736"},
         {}},
        {"no exception date", {{"ExceptionDate", QVariant()}, {"Note", "Bring the card"}}, {add, "SetRecordNote Bring the card"}, {}},
        {"an alarm with its advance",
         {{"Alarm", true}, {"AlarmUnit", 1}, {"AlarmAdvanceTime", 15}},
         {add, "SetRecordNote  ", "AddExceptionDate 45736", "SetAlarm 1", "SetAlarmAdvance 1/15"},
         {}},
        {"a Null note", {{"Note", QVariant()}}, {add}, {"An error occurred: Invalid use of Null"}},
    };
    const QStringList recordCalls{"AddRecord", "SetRepeat", "SetRecordNote", "AddExceptionDate", "SetAlarm",
                                  "SetAlarmAdvance"};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exchange = folder.filePath(QStringLiteral("Files/DateBook%1.vtp").arg(++n));
        CreateExchangeDatabase(exchange);
        // A plain row ahead of the one tested shows that a failure leaves the flags of earlier
        // rows stored.
        addAppointment(QStringLiteral("Earlier"));
        addAppointment(QStringLiteral("Visit"), c.row);
        chosen(QStringLiteral("Ann"), exchange);
        host.log.calls.clear();
        host.messages.clear();
        transfer();
        QStringList calls = host.log.callsOf(recordCalls);
        // Three calls, as the default appointment leads to AddRecord, SetRecordNote and
        // AddExceptionDate. A change to the defaults in addAppointment that adds or drops a call
        // has to be followed here.
        calls.erase(calls.begin(), calls.begin() + 3);  // the earlier row's
        EXPECT_EQ(calls, c.expectedCalls);
        EXPECT_EQ(host.MessageTexts(), c.messages);
        const bool failed = !c.messages.isEmpty();
        // The earlier row is moved in every case; the tested one stays at 0 only where a message
        // is expected.
        EXPECT_EQ(Flags(exchange, QStringLiteral("tblDateBook")), (std::vector<qint64>{-1, failed ? 0 : -1}));
        for (const Message& m : host.messages)
            EXPECT_EQ(m.Icon, MessageIcon::Critical);
    }
}

// Every commit the add-in makes to the file moves its commit stamp on by
// one and puts a mark of its own before the marks kept, as the program's
// own commits do, in the table the program makes; a file stamped before
// commits carried marks gets their column.
TEST_F(AddinCommands, EachCommitOfTheAddinMovesTheFilesCommitStampWithAMarkOfItsOwn)
{
    host.categories = {QStringLiteral("Vantrel")};
    chosen(QStringLiteral("Ann"), exchange);
    // commits stays at -1 when the table or its Marks column cannot be read, which no real count
    // equals.
    struct Stamp {
        qint64 commits = -1;
        QStringList marks;
    };
    // Opens the file read-only and closes it again each time, so no connection of the test is left
    // to hinder the transfers.
    const auto stamp = [&] {
        sqlite3* h = nullptr;
        EXPECT_EQ(sqlite3_open_v2(exchange.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        Stamp read;
        if (sqlite3_prepare_v2(h, "SELECT Commits, Marks FROM CommitStamp", -1, &st, nullptr) == SQLITE_OK
            && sqlite3_step(st) == SQLITE_ROW) {
            read.commits = sqlite3_column_int64(st, 0);
            read.marks = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)))
                             .split(QLatin1Char(' '), Qt::SkipEmptyParts);
        }
        sqlite3_finalize(st);
        sqlite3_close(h);
        return read;
    };
    // The file's change counter, in its header: one more for each commit.
    const auto changes = [&] {
        // SQLite keeps this counter in four bytes at offset 24, highest byte first: 00 00 01 02 is
        // 1 * 256 + 2 = 258. It checks the stamp independently, since the engine moves it and not
        // the add-in.
        QFile f(exchange);
        if (!f.open(QIODevice::ReadOnly) || !f.seek(24))
            return qint64(-1);
        const QByteArray b = f.read(4);
        return qint64(quint8(b[0])) << 24 | qint64(quint8(b[1])) << 16 | qint64(quint8(b[2])) << 8 | quint8(b[3]);
    };
    const QRegularExpression markForm(QStringLiteral("^[0-9a-f]{16}$"));
    // 0 stands for a file without the stamp table, 5 for one whose table has the count alone; the
    // same number is the base of the expected counts.
    for (const qint64 before : {0, 5}) {
        SCOPED_TRACE(before ? "a file stamped before commits carried marks" : "a file never stamped");
        QFile::remove(exchange);
        CreateExchangeDatabase(exchange);
        if (before) {
            sqlite3* h = nullptr;
            ASSERT_EQ(sqlite3_open(exchange.toUtf8().constData(), &h), SQLITE_OK);
            // Makes the older shape by hand, with no Marks column, so the add-in has to add the
            // column and count on from 5.
            ASSERT_EQ(sqlite3_exec(h, "CREATE TABLE \"CommitStamp\" (\"Commits\" LONG_INT); "
                                      "INSERT INTO CommitStamp VALUES (5);",
                                   nullptr, nullptr, nullptr),
                      SQLITE_OK);
            sqlite3_close(h);
        }
        for (int i = 1; i <= 150; ++i)
            addToDo(QStringLiteral("Task %1").arg(i));
        // Taken after the rows are laid, because writing them moves the counter as well; the
        // difference is then the transfer's alone.
        const qint64 counterBefore = changes();
        transfer();
        // The rows' keys, their keys at the host, the group of 100 flags and
        // the last 50.
        EXPECT_EQ(stamp().commits, before + 4);
        EXPECT_EQ(changes() - counterBefore, 4) << "the commits of the file, each counted";
        addToDo(QStringLiteral("Later"));
        transfer();
        const Stamp after = stamp();
        // The second transfer adds three commits for its one row: the key, the key at the host and
        // the flag. With the four before, that is 7 for a new file and 12 for one that began at 5.
        EXPECT_EQ(after.commits, before + 7);
        // Seven in both cases: the five commits counted beforehand left no marks, and none are
        // made up for them.
        ASSERT_EQ(after.marks.size(), 7) << "a mark for each commit of the add-in";
        EXPECT_EQ(QSet<QString>(after.marks.begin(), after.marks.end()).size(), 7) << "none repeated";
        for (const QString& mark : after.marks)
            EXPECT_TRUE(markForm.match(mark).hasMatch()) << mark.toStdString();
    }
}

TEST(AddinBuild, TheLibraryNeedsNothingOfTheProgram)
{
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), QStringLiteral(VANTREL_ADDIN_LIBRARY)});
    // False also when readelf could not be started, so a machine without it fails here and not on
    // an empty list.
    ASSERT_TRUE(readelf.waitForFinished(30000));
    QStringList needed;
    // A line of interest looks like "(NEEDED) Shared library: [libc.so.6]"; the two section calls
    // take what stands between the brackets.
    for (const QString& line : QString::fromUtf8(readelf.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.contains(QStringLiteral("(NEEDED)")))
            needed << line.section(QLatin1Char('['), 1).section(QLatin1Char(']'), 0, 0);
    // With an empty list the loop below would pass without looking at anything.
    ASSERT_FALSE(needed.isEmpty());
    EXPECT_TRUE(needed.contains(QStringLiteral("libsqlite3.so.0"))) << needed.join(QLatin1Char(' ')).toStdString();
    for (const QString& library : needed) {
        SCOPED_TRACE(library.toStdString());
        // Only direct dependencies are listed. None may bear the program's name, and of the Qt 6
        // libraries only Core is allowed.
        EXPECT_FALSE(library.contains(QStringLiteral("vantrel")));
        EXPECT_FALSE(library.startsWith(QStringLiteral("libQt6"))
                     && library != QStringLiteral("libQt6Core.so.6"));
    }
}

TEST(AddinBuild, TheColumnsTheAddinReadsAreThoseOfTheProgramsExchangeSchema)
{
    const QStringList golden = GoldenExchangeTables();
    const QStringList expected{
        "tblDateBook: ID Long, Alarm YesNo, AlarmUnit Integer, AlarmAdvanceTime Integer, Description Text(255), "
        "StartTime DateTime, EndTime DateTime, Note Memo, RepeatType Integer, RepeatInterval Integer, RepeatEndDate "
        "DateTime, RepeatExtraInfo Integer, ExceptionDate DateTime, RecordAdded YesNo, ExportKey Memo,",
        "tblToDo: ID Long, Category Text(50), Completed YesNo, Description Text(255), DueDate DateTime, Note Memo, "
        "Priority Integer, RecordAdded YesNo, ExportKey Memo,",
        // The program's note of the routines that sent rows, which the
        // add-in leaves alone.
        "tblSenders: ID Long, RoutineIdentity Text(36), Commits Long,"};
    // Tables, columns, types and their order are compared as whole strings. A change to the
    // program's exchange schema therefore fails here, which is the moment to check the columns the
    // add-in reads as well.
    EXPECT_EQ(golden, expected);
}

} // namespace
