/*
 * Checks how the program's settings are read from an INI file, completed with defaults, written
 * back, and protected when the disk is full or the file cannot be read. Tests act through a
 * settings object and then look at the file on their own, so what the program shows and what is
 * stored are compared separately. A start-up is LoadData, then SetDefaultFolders, then
 * LoadLoadOnStartUp; the start-up routine has a load and an update of its own. The later tests
 * expect a refused write to give one message, leave the file's bytes alone and undo the change in
 * the object.
 */
#include "LifecycleTestSupport.h"
#include "platform/AppError.h"
#include "platform/SettingsStore.h"
#include "routine/SettingsEditorPort.h"
#include "routine/cGlobalSettings.h"
#include "services/basRegistry.h"
#include "testsupport/FailingDisk.h"
#include "testsupport/ScriptedPorts.h"
#include "testsupport/SettingsAfresh.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QSettings>
#include <gtest/gtest.h>
#include <functional>
#include <sys/stat.h>

using namespace lifecycletest;

namespace {

// Every test starts from a fresh profile and a fresh settings object.
class GlobalSettingsTest : public ::testing::Test {
protected:
    // The settings file as another program (the add-in) reads it.
    QSettings raw() const { return QSettings(SettingsStore::filePath(), QSettings::IniFormat); }

    // The order matters: SetDefaultFolders works with the folder that LoadData has read, and it
    // also writes the loaded values to the file. The start-up routine is read apart from the rest,
    // so a complete settings file needs all three calls.
    void startUp()
    {
        settings.LoadData();
        settings.SetDefaultFolders();
        settings.LoadLoadOnStartUp();
    }

    // Declared before the settings object, so the fresh profile is in place when that object is
    // constructed.
    PrivateProfile profile;
    cGlobalSettings settings;
    ScriptedMessagePort messages;
    RecordingFeedbackPort feedback;
};

} // namespace

TEST_F(GlobalSettingsTest, AFreshProfileGetsEveryDefaultAndTheFoldersExist)
{
    settings.LoadData();
    // Reading makes each section with the first value read from it; the
    // other terms come from their defaults without being written yet.
    EXPECT_TRUE(raw().contains(QStringLiteral("Defaults/Use External Video Player")));
    EXPECT_FALSE(raw().contains(QStringLiteral("Defaults/Goal Term")));

    // After LoadData the file is still incomplete. This call writes the remaining values, and the
    // next one adds the StartUp section.
    settings.SetDefaultFolders();
    settings.LoadLoadOnStartUp();

    const QString files = profile.home() + QStringLiteral("/Documents/Kestova/Vantrel/");
    const QString data = profile.dataFolder();
    struct Value { const char* key; QString stored; };
    const Value values[] = {
        {"Folders/Files Folder", files},
        {"Last Routine/File1", QString()},
        {"Locale/Language", QStringLiteral("English")},
        {"Defaults/Use External Video Player", QStringLiteral("no")},
        {"Defaults/Objective Term", QStringLiteral("Major Goal")},
        {"Defaults/Goal Term", QStringLiteral("Goal")},
        {"Defaults/Task Term", QStringLiteral("Task")},
        {"Defaults/Appointment Term", QStringLiteral("Appointment")},
        {"Defaults/Creed Term", QStringLiteral("Success Creed")},
        {"Defaults/Question Term", QStringLiteral("Success Question")},
        {"Defaults/Stimulant Term", QStringLiteral("Success Stimulant")},
        {"StartUp/Load On StartUp", QString()},
    };
    const QSettings file = raw();
    for (const auto& v : values) {
        SCOPED_TRACE(v.key);
        // Presence is checked apart from the value, because a missing key would also read as an
        // empty string and pass for the settings stored empty.
        EXPECT_TRUE(file.contains(QString::fromLatin1(v.key)));
        EXPECT_EQ(file.value(QString::fromLatin1(v.key)).toString(), v.stored);
    }
    // No key may exist beyond the table, so a setting added to the program has to be added above
    // as well.
    EXPECT_EQ(file.allKeys().size(), int(std::size(values)));

    EXPECT_EQ(settings.FilesFolder, files);
    EXPECT_EQ(settings.UserLanguage, QStringLiteral("English"));
    EXPECT_FALSE(settings.UseExternalVideoPlayer);
    EXPECT_EQ(settings.ObjectiveTerm, QStringLiteral("Major Goal"));
    EXPECT_EQ(settings.StimulantTerm, QStringLiteral("Success Stimulant"));
    // These three folders are worked out from the data folder and have no key in the file, as the
    // table shows.
    EXPECT_EQ(settings.AttachmentsFolder, data + QStringLiteral("Kestova/Attachments/"));
    EXPECT_EQ(settings.MotImagesFolder, data + QStringLiteral("Kestova/Glimmora Images/"));
    EXPECT_EQ(settings.ImportFilesFolder, data + QStringLiteral("Kestova/Vantrel/Import Files/"));
    for (const QString& folder : {settings.FilesFolder, settings.AttachmentsFolder, settings.MotImagesFolder,
                                  settings.ImportFilesFolder}) {
        SCOPED_TRACE(folder.toStdString());
        EXPECT_TRUE(QFileInfo(folder).isDir());
    }
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(GlobalSettingsTest, OnlyLowerCaseYesSwitchesThePlayerOnAndOthersAreWrittenBackAsNo)
{
    struct Case { const char* stored; bool on; const char* writtenBack; };
    // The comparison is exact: other capitals, a leading space, true and 1 all count as off. The
    // last row stores an empty value, which is not the same as a missing key.
    const Case cases[] = {
        {"yes", true, "yes"}, {"no", false, "no"},   {"Yes", false, "no"}, {"YES", false, "no"},
        {" yes", false, "no"}, {"true", false, "no"}, {"1", false, "no"},  {"", false, "no"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // The temporary QSettings is destroyed at the end of the statement and writes its change
        // to the file then, so LoadData already finds it.
        raw().setValue(QStringLiteral("Defaults/Use External Video Player"), QString::fromLatin1(c.stored));
        settings.LoadData();
        EXPECT_EQ(settings.UseExternalVideoPlayer, c.on);
        // What is written is the flag, not the text that was read: "Yes" is loaded as off and goes
        // back as "no".
        settings.UpdateData();
        EXPECT_EQ(raw().value(QStringLiteral("Defaults/Use External Video Player")).toString(),
                  QString::fromLatin1(c.writtenBack));
    }
}

TEST_F(GlobalSettingsTest, StoredValuesAreKeptAndAMissingOneReadsItsDefault)
{
    const QString mine = profile.tmp.file(QStringLiteral("My Routines/"));
    {
        // The block ends the QSettings object, which puts its changes on disk before the start-up
        // reads them.
        QSettings file = raw();
        file.setValue(QStringLiteral("Folders/Files Folder"), mine);
        file.setValue(QStringLiteral("Last Routine/File1"), QStringLiteral("/old/place/Plan.vtr"));
        file.setValue(QStringLiteral("Locale/Language"), QStringLiteral("French"));
        file.setValue(QStringLiteral("Defaults/Objective Term"), QStringLiteral("Dream"));
        file.setValue(QStringLiteral("StartUp/Load On StartUp"), QStringLiteral("/gone/Plan.vtr"));
    }
    startUp();

    EXPECT_EQ(settings.FilesFolder, mine);
    // Nothing made this folder beforehand: a folder of the user's own choice is created like the
    // default one.
    EXPECT_TRUE(QFileInfo(mine).isDir());
    EXPECT_EQ(settings.LastRoutine, QStringLiteral("/old/place/Plan.vtr"));
    EXPECT_EQ(settings.UserLanguage, QStringLiteral("French"));
    EXPECT_EQ(settings.ObjectiveTerm, QStringLiteral("Dream"));
    EXPECT_EQ(settings.GoalTerm, QStringLiteral("Goal"));
    // A start-up routine that no longer exists stays as it is.
    EXPECT_EQ(settings.LoadOnStartUp, QStringLiteral("/gone/Plan.vtr"));

    // The start-up wrote every value back, the missing term included.
    const QSettings file = raw();
    EXPECT_EQ(file.value(QStringLiteral("Defaults/Goal Term")).toString(), QStringLiteral("Goal"));
    EXPECT_EQ(file.value(QStringLiteral("Last Routine/File1")).toString(), QStringLiteral("/old/place/Plan.vtr"));
    EXPECT_EQ(file.value(QStringLiteral("StartUp/Load On StartUp")).toString(), QStringLiteral("/gone/Plan.vtr"));
}

TEST_F(GlobalSettingsTest, OnlyTheExactMarkerMeansTheDefaultFilesFolder)
{
    raw().setValue(QStringLiteral("Folders/Files Folder"), QStringLiteral("Default"));
    // "Default" is taken as a relative folder name, so the folder is made under the current
    // directory. That directory is moved to the temporary folder for this test to keep the result
    // there.
    const QString cwd = QDir::currentPath();
    QDir::setCurrent(profile.tmp.path());
    startUp();
    EXPECT_EQ(settings.FilesFolder, QStringLiteral("Default"));
    EXPECT_TRUE(QFileInfo(profile.tmp.file(QStringLiteral("Default"))).isDir());
    EXPECT_FALSE(QFileInfo::exists(profile.home() + QStringLiteral("/Documents/Kestova")));
    // The working directory belongs to the whole process and would otherwise carry over into later
    // tests. The checks above are EXPECT, so a failed one does not skip this line.
    QDir::setCurrent(cwd);
}

TEST_F(GlobalSettingsTest, TheStartUpRoutineIsWrittenOnlyByItsOwnUpdate)
{
    startUp();
    settings.LoadOnStartUp = QStringLiteral("/r/Plan.vtr");
    // UpdateData stores the other settings and leaves this key as the start-up wrote it, empty.
    // Code that changes LoadOnStartUp has to call UpdateLoadOnStartUp as well.
    settings.UpdateData();
    EXPECT_EQ(raw().value(QStringLiteral("StartUp/Load On StartUp")).toString(), QString());
    settings.UpdateLoadOnStartUp();
    EXPECT_EQ(raw().value(QStringLiteral("StartUp/Load On StartUp")).toString(), QStringLiteral("/r/Plan.vtr"));

    // A second object has nothing but the file to read from, so this shows that the value was
    // really stored.
    cGlobalSettings next;
    next.LoadLoadOnStartUp();
    EXPECT_EQ(next.LoadOnStartUp, QStringLiteral("/r/Plan.vtr"));
}

TEST_F(GlobalSettingsTest, AStartUpThatChangesNothingLeavesTheSettingsFileAlone)
{
    // The first start-up writes the defaults; only after it can a second one have nothing to
    // change.
    startUp();
    const QFileInfo file(SettingsStore::filePath());
    const QByteArray before = readFile(file.filePath());
    ASSERT_FALSE(before.isEmpty());
    // A rewrite replaces the file, so a new inode tells of any write.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(file.filePath()).constData(), &st), 0);
    const ino_t inode = st.st_ino;

    // A new object stands for the next run of the program. The calls are those of startUp, which
    // works on the fixture's own object.
    cGlobalSettings next;
    next.LoadData();
    next.SetDefaultFolders();
    next.LoadLoadOnStartUp();
    ASSERT_EQ(::stat(QFile::encodeName(file.filePath()).constData(), &st), 0);
    EXPECT_EQ(st.st_ino, inode) << "the second start-up wrote the settings file";
    // The content is compared too, since a write in place would keep the inode.
    EXPECT_EQ(readFile(file.filePath()), before);
}

TEST_F(GlobalSettingsTest, AFilesFolderThatCannotBeMadeFailsToTheCaller)
{
    // A plain file stands where a parent folder is needed, so making the folder fails whatever
    // rights the user running the test has.
    const QString blocked = profile.tmp.file(QStringLiteral("blocker"));
    writeFile(blocked, "a file where a folder should be");
    raw().setValue(QStringLiteral("Folders/Files Folder"), blocked + QStringLiteral("/Routines/"));
    settings.LoadData();
    EXPECT_THROW(settings.SetDefaultFolders(), AppError);
    // The values were written before the folder was tried.
    EXPECT_EQ(raw().value(QStringLiteral("Defaults/Task Term")).toString(), QStringLiteral("Task"));
}

TEST_F(GlobalSettingsTest, EditSettingsRunsTheInstalledEditor)
{
    struct CountingEditor : SettingsEditorPort {
        void Edit(cGlobalSettings& s) override
        {
            ++runs;
            edited = &s;
        }
        int runs = 0;
        cGlobalSettings* edited = nullptr;
    } editor;
    {
        // The editor is installed for this block alone, and the override ends before the editor
        // object does.
        SettingsEditorPort::Override installed(editor);
        settings.EditSettings();
    }
    EXPECT_EQ(editor.runs, 1);
    // The address is compared: the editor receives the caller's own object, so its changes need no
    // copying back.
    EXPECT_EQ(editor.edited, &settings);
}

TEST_F(GlobalSettingsTest, EveryWriteOnAFullSettingsDiskIsToldOnceAndTheSettingsHoldWhatIsStored)
{
    // Mounted where the settings file lives, and before the start-up, so the file is created on
    // the small disk and can run out of room there.
    SmallDisk disk(profile.tmp.file(QStringLiteral("settings")), "size=128k");
    if (!disk.mounted)
        GTEST_SKIP() << "no privilege to mount a small file system";
    startUp();
    // Gives the third door something to write back. The bytes compared later are taken after this,
    // so they are those of a file without the Task Term.
    raw().remove(QStringLiteral("Defaults/Task Term"));
    const QString file = SettingsStore::filePath();
    const QString filler = profile.tmp.file(QStringLiteral("settings/.filler"));
    const QByteArray before = readFile(file);

    struct Door {
        const char* name;
        std::function<bool(cGlobalSettings&)> write;  // a change, then its write
        // Reads from the object the fields to compare after the refusal.
        std::function<QString(const cGlobalSettings&)> shown;
        QString stored;
    };
    // A refused write has to undo the change in the object too. In the first door GoalTerm goes
    // from Aim back to Goal, and FilesFolder returns from /mnt/elsewhere/ to the default folder.
    // The answers of the write functions are not looked at; the third returns true just to fit the
    // type.
    const Door doors[] = {
        {"the settings editor's OK",
         [](cGlobalSettings& s) {
             s.GoalTerm = QStringLiteral("Aim");
             s.FilesFolder = QStringLiteral("/mnt/elsewhere/");
             return s.UpdateData();
         },
         [](const cGlobalSettings& s) { return s.GoalTerm + QLatin1Char('|') + s.FilesFolder; },
         QStringLiteral("Goal|") + profile.home() + QStringLiteral("/Documents/Kestova/Vantrel/")},
        {"the load-on-start-up box",
         [](cGlobalSettings& s) {
             s.LoadOnStartUp = QStringLiteral("/r/Plan.vtr");
             return s.UpdateLoadOnStartUp();
         },
         [](const cGlobalSettings& s) { return s.LoadOnStartUp; }, QString()},
        {"a start-up that writes a missing value back",
         [](cGlobalSettings& s) {
             s.LoadData();
             s.SetDefaultFolders();
             s.LoadLoadOnStartUp();
             return true;
         },
         [](const cGlobalSettings& s) { return s.TaskTerm + QLatin1Char('|') + s.UserLanguage; },
         QStringLiteral("Task|English")},
    };
    disk.fill(filler);
    for (const Door& door : doors) {
        SCOPED_TRACE(door.name);
        // No event loop runs here, so deferred deletions are delivered by hand, as would happen
        // between two commands. This keeps the doors apart, and each failure is told anew.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        messages.clear();
        door.write(settings);
        // One message even for the third door, which makes three calls on the full disk.
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().title, QStringLiteral("Disk Full"));
        EXPECT_TRUE(messages.last().prompt.contains(file)) << messages.last().prompt.toStdString();
        EXPECT_EQ(feedback.beeps, 0) << "the error box's beep";
        EXPECT_EQ(door.shown(settings), door.stored);
        // Byte for byte the same, so a failed write has neither cut the file short nor left part
        // of the new values in it.
        EXPECT_EQ(readFile(file), before);
    }

    // Room again: the next write stores its own value, none of the refused.
    QFile::remove(filler);
    settings.LoadOnStartUp = QStringLiteral("/r/Work.vtr");
    EXPECT_TRUE(settings.UpdateLoadOnStartUp());
    // Reads the file as the next run would. Aim or /mnt/elsewhere/ turning up here would mean that
    // a refused value had been kept and written along with this one.
    cGlobalSettings next;
    next.LoadData();
    next.LoadLoadOnStartUp();
    EXPECT_EQ(next.LoadOnStartUp, QStringLiteral("/r/Work.vtr"));
    EXPECT_EQ(next.GoalTerm, QStringLiteral("Goal"));
    EXPECT_EQ(next.FilesFolder, profile.home() + QStringLiteral("/Documents/Kestova/Vantrel/"));
}

namespace {

// The path for the copy lies in the folder passed in. The test passes the main temporary folder,
// which is outside the small disk, so reading does not use up the room being measured.
QVariantMap readAfresh(const QString& file, const QString& folder)
{
    return SettingsReadAfresh(file, folder + QStringLiteral("/copy"));
}

} // namespace

// Whatever room a nearly full disk leaves, one more setting is written whole
// beside the file or not at all: the file keeps every earlier setting, and a
// setting that could not be kept is told once, never answered as stored.
TEST_F(GlobalSettingsTest, OneMoreSettingOnANearlyFullDiskIsStoredWholeOrToldOnceAndEverySettingStays)
{
    SmallDisk disk(profile.tmp.file(QStringLiteral("settings")), "size=256k");
    if (!disk.mounted)
        GTEST_SKIP() << "no privilege to mount a small file system";
    const QString file = SettingsStore::filePath();
    const QString filler = profile.tmp.file(QStringLiteral("settings/.filler"));
    const QString copies = profile.tmp.path();
    // The last part of the key path becomes the section in the file: a value "New Value" under
    // this path is found there as Extra/New Value.
    const QString extra = QString::fromLatin1(basRegistry::ProgramKeyPath) + QStringLiteral("Extra");

    // Collects all prompts rather than the last, so a refusal told twice is noticed.
    const auto told = [&] {
        QStringList prompts;
        for (const RecordedMessage& m : messages.messages)
            prompts << m.prompt;
        return prompts;
    };
    // One way to write one setting, with the key and value to look for in the file and the text to
    // be shown if it is refused. The registry door reports by an exception and the others by
    // messages; write turns both into a list of texts, so the same checks serve all doors.
    struct Door {
        const char* name;
        QString key;  // the setting the door writes, as the file names it
        QString value;
        QString shownUnstored;  // what the program shows when it is not stored
        std::function<void()> prepare;  // on a disk with room
        std::function<QStringList(cGlobalSettings&)> write;  // answers what was told
        std::function<QString(cGlobalSettings&)> shown;
    };
    const Door doors[] = {
        {"the registry's own write", QStringLiteral("Extra/New Value"), QStringLiteral("new"), QStringLiteral("(none)"),
         [] {},
         [&](cGlobalSettings&) {
             try {
                 basRegistry::SetRegistryString(extra, QStringLiteral("New Value"), QStringLiteral("new"));
             } catch (const AppError& e) {
                 return QStringList{e.description()};
             }
             return QStringList();
         },
         [&](cGlobalSettings&) {
             // The fallback "(none)" comes back when the value is not stored, so a refused write
             // cannot be mistaken for a stored one.
             return basRegistry::GetRegistryString(extra, QStringLiteral("New Value"), basRegistry::HKEY_CURRENT_USER,
                                                   QStringLiteral("(none)"));
         }},
        {"the settings editor's OK", QStringLiteral("Defaults/Goal Term"), QStringLiteral("Aim"), QStringLiteral("Goal"),
         [] {},
         [&](cGlobalSettings& s) {
             s.GoalTerm = QStringLiteral("Aim");
             s.UpdateData();
             return told();
         },
         [](cGlobalSettings& s) { return s.GoalTerm; }},
        {"the load-on-start-up box", QStringLiteral("StartUp/Load On StartUp"), QStringLiteral("/r/Plan.vtr"),
         QString(QLatin1String("")), [] {},
         [&](cGlobalSettings& s) {
             s.LoadOnStartUp = QStringLiteral("/r/Plan.vtr");
             s.UpdateLoadOnStartUp();
             return told();
         },
         [](cGlobalSettings& s) { return s.LoadOnStartUp; }},
        {"a start-up that writes a missing section back", QStringLiteral("Locale/Language"), QStringLiteral("English"),
         QStringLiteral("English"), [&] { raw().remove(QStringLiteral("Locale")); },
         [&](cGlobalSettings& s) {
             // Here the value shown is English whether or not it was stored, because that is also
             // the default for a missing language. For this door the file alone tells the two
             // outcomes apart.
             s.LoadData();
             s.SetDefaultFolders();
             s.LoadLoadOnStartUp();
             return told();
         },
         [](cGlobalSettings& s) { return s.UserLanguage; }},
    };

    // A file of a few pages that a disk with 12 KiB free cannot hold twice,
    // and one of less than a page that one with 4 KiB free can.
    const struct {
        const char* name;
        int length;  // of each of the 60 added settings
    } files[] = {{"60 long settings", 300}, {"60 short settings", 4}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        QFile::remove(filler);
        QFile::remove(file);
        startUp();
        // The letters run from a to z and start again, so value 0 and value 26 are both made of a.
        // At 300 characters the values alone come to 18000 bytes, at 4 characters to 240.
        for (int i = 0; i < 60; ++i)
            basRegistry::SetRegistryString(extra, QStringLiteral("Value %1").arg(i),
                                           QString(f.length, QChar(u'a' + i % 26)));
        const QByteArray whole = readFile(file);
        // A start-up writes 12 settings and the loop adds 60. A smaller number would mean that the
        // starting point was already incomplete.
        ASSERT_EQ(readAfresh(file, copies).size(), 72);

        // No room at all, one to three blocks of 4096 bytes, and one byte less than a second copy
        // of the file would take.
        for (const qint64 level : {qint64(0), qint64(4096), qint64(8192), qint64(12288), qint64(whole.size() - 1)}) {
            for (const Door& door : doors) {
                SCOPED_TRACE(std::string(door.name) + ", " + std::to_string(level) + " bytes free");
                // The filler goes first because putting the file back, loading it and preparing
                // the door all need room. The state to compare with is taken after the
                // preparation, which may remove a section, and only then is the disk filled again.
                QFile::remove(filler);
                writeFile(file, whole);
                settings.LoadData();
                settings.LoadLoadOnStartUp();
                door.prepare();
                const QVariantMap before = readAfresh(file, copies);
                const QByteArray bytes = readFile(file);
                // The bounds at the end go by the room answered here, not by the level asked for.
                const qint64 room = disk.fillLeaving(filler, level);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                messages.messages.clear();

                const QStringList tellings = door.write(settings);
                const QVariantMap after = readAfresh(file, copies);
                // The file decides whether the setting was stored. What was told and what the
                // program shows are then measured against that, so either outcome can pass, but
                // not a mixture of the two.
                const bool stored = after.value(door.key) == door.value;
                // The door's own key is left out, as it may change. A lost key reads as "(lost)",
                // because an empty value, such as Last Routine/File1 after a fresh start, would
                // otherwise look the same as a missing one.
                for (auto it = before.begin(); it != before.end(); ++it) {
                    if (it.key() != door.key)
                        EXPECT_EQ(after.value(it.key(), QStringLiteral("(lost)")).toString(), it.value().toString())
                            << it.key().toStdString();
                }
                if (stored) {
                    EXPECT_EQ(tellings, QStringList());
                    // The count grows only when the key is new: Extra/New Value turns 72 settings
                    // into 73, while a changed Goal Term leaves them at 72.
                    EXPECT_EQ(after.size(), before.size() + (before.contains(door.key) ? 0 : 1));
                } else {
                    ASSERT_EQ(tellings.size(), 1);
                    EXPECT_TRUE(tellings.first().contains(file) && tellings.first().contains(QStringLiteral("is full")))
                        << tellings.first().toStdString();
                    EXPECT_EQ(readFile(file), bytes);
                }
                EXPECT_EQ(door.shown(settings), stored ? door.value : door.shownUnstored);
                // No room for a second copy of the file: refused; room to spare: stored.
                if (room < bytes.size())
                    EXPECT_FALSE(stored);
                // Between the two bounds either outcome is accepted. For a file of 20000 bytes,
                // less than 20000 free must be refused and 28192 or more must be stored.
                if (room >= bytes.size() + 8192)
                    EXPECT_TRUE(stored);
            }
        }
    }
    QFile::remove(filler);
}

// A start-up that cannot read the settings file tells it once, goes on with
// the defaults and writes none of them over the file; a setting changed
// meanwhile is refused while the file stays unreadable, and once it can be
// read, is stored alone, every other setting as the file holds it.
TEST_F(GlobalSettingsTest, AStartUpThatCannotReadTheFileWritesNoDefaultOverItAndALaterChangeKeepsTheRest)
{
    // French and Dream differ from the defaults English and Major Goal, so the checks can tell a
    // value read from the file from one filled in.
    raw().setValue(QStringLiteral("Locale/Language"), QStringLiteral("French"));
    raw().setValue(QStringLiteral("Defaults/Objective Term"), QStringLiteral("Dream"));
    startUp();
    const QString file = SettingsStore::filePath();
    const QByteArray before = readFile(file);
    // This object has not loaded the file before it becomes unreadable, so it has nothing but
    // defaults to fall back on. In the test after this one the object has already read the file.
    cGlobalSettings next;
    {
        // The file is unreadable for the length of this block and can be read again after it.
        const UnreadableFile unreadable(file);
        messages.clear();
        next.LoadData();
        next.SetDefaultFolders();
        next.LoadLoadOnStartUp();
        // Three calls ran into the unreadable file, and the user hears of it once.
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().title, QStringLiteral("File Cannot Be Opened"));
        EXPECT_TRUE(messages.last().prompt.contains(file) &&
                    messages.last().prompt.contains(QStringLiteral("this user may not read it")))
            << messages.last().prompt.toStdString();
        EXPECT_EQ(next.UserLanguage, QStringLiteral("English"));
        EXPECT_EQ(next.ObjectiveTerm, QStringLiteral("Major Goal"));

        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        messages.clear();
        next.GoalTerm = QStringLiteral("Aim");
        // Had this been let through, the defaults held by the object could have replaced the
        // stored French and Dream.
        EXPECT_FALSE(next.UpdateData());
        EXPECT_EQ(messages.count(), 1);
    }
    EXPECT_EQ(readFile(file), before);

    messages.clear();
    // A refused change is not kept waiting for the file to come back, so it is made again.
    next.GoalTerm = QStringLiteral("Aim");
    EXPECT_TRUE(next.UpdateData());
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(next.GoalTerm, QStringLiteral("Aim"));
    // The object held English until now, as a default. After the successful write it shows the
    // file's French, so the other settings were taken from the file and not written over it.
    EXPECT_EQ(next.UserLanguage, QStringLiteral("French"));
    const QSettings stored = raw();
    EXPECT_EQ(stored.value(QStringLiteral("Defaults/Goal Term")).toString(), QStringLiteral("Aim"));
    EXPECT_EQ(stored.value(QStringLiteral("Locale/Language")).toString(), QStringLiteral("French"));
    EXPECT_EQ(stored.value(QStringLiteral("Defaults/Objective Term")).toString(), QStringLiteral("Dream"));
}

// A write refused while the file cannot be read leaves the program with the
// values it knew the file to hold, never with their defaults, and says so in
// the one telling of the refusal.
TEST_F(GlobalSettingsTest, AWriteRefusedWhileTheFileCannotBeReadKeepsTheValuesHeld)
{
    raw().setValue(QStringLiteral("Locale/Language"), QStringLiteral("French"));
    raw().setValue(QStringLiteral("Defaults/Goal Term"), QStringLiteral("Aim"));
    raw().setValue(QStringLiteral("StartUp/Load On StartUp"), QStringLiteral("/r/Plan.vtr"));
    // Reads the stored values while that is still possible; they are what the object must fall
    // back on later.
    startUp();
    const QString file = SettingsStore::filePath();
    const QByteArray before = readFile(file);
    {
        const UnreadableFile unreadable(file);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        messages.clear();
        settings.GoalTerm = QStringLiteral("Dream");
        EXPECT_FALSE(settings.UpdateData());
        ASSERT_EQ(messages.count(), 1);
        const QString told = messages.last().prompt;
        // Only the setting that was changed is named as not stored, although UpdateData covers
        // many more.
        EXPECT_TRUE(told.contains(file) && told.contains(QStringLiteral("Not stored: Goal Term.")) &&
                    told.contains(QStringLiteral("could not be read again")))
            << told.toStdString();
        // Back to the Aim read at start-up: neither the refused Dream nor the default Goal.
        EXPECT_EQ(settings.GoalTerm, QStringLiteral("Aim"));
        EXPECT_EQ(settings.UserLanguage, QStringLiteral("French"));

        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        messages.clear();
        settings.LoadOnStartUp = QStringLiteral("/r/Work.vtr");
        EXPECT_FALSE(settings.UpdateLoadOnStartUp());
        EXPECT_EQ(messages.count(), 1);
        // The start-up routine follows the same rule through its own update: the refused Work.vtr
        // is dropped and the path read earlier returns.
        EXPECT_EQ(settings.LoadOnStartUp, QStringLiteral("/r/Plan.vtr"));
    }
    EXPECT_EQ(readFile(file), before);
}
