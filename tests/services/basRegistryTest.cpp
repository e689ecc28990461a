/*
 * Checks the registry-style settings functions against the INI file they work on, judging each
 * result by the program's own getter, by QSettings or by the raw bytes. The store's folder is set
 * once per test or case and serves the later calls, which take no path, so it has to be set before
 * the first read or write. The first tests store and read single values and compare the file
 * before and after. Later ones hold the program's parser, IniFile, to what QSettings makes of the
 * same bytes, for files written out here and for files put together at random. Tests that need a
 * small file system mount one and are skipped where that is refused.
 */
#include "platform/AppError.h"
#include "platform/IniFile.h"
#include "platform/IniText.h"
#include "platform/SettingsStore.h"
#include "platform/db/FileFailure.h"
#include "services/basRegistry.h"
#include "testsupport/FailingDisk.h"
#include "testsupport/SettingsAfresh.h"
#include "testsupport/TempFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPoint>
#include <QRandomGenerator>
#include <QRect>
#include <QSize>
#include <QSettings>
#include <QtNumeric>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <sys/stat.h>

using namespace basRegistry;

namespace {

// The part up to the version names the settings file and the last part the section in it: the
// value Language under this path is read by QSettings as Locale/Language.
const QString kLocale = QStringLiteral("Software\\Kestova\\Vantrel 6.5\\Locale");
const QString kFolders = QStringLiteral("Software\\Kestova\\Vantrel 6.5\\Folders");

// Every test works on a settings file in its own temporary folder.
class RegistryTest : public ::testing::Test {
protected:
    // Sets the folder only. No settings file is there until something is written, which is why
    // tests that lay out a file by hand first make its folder with mkpath.
    void SetUp() override { SettingsStore::setFolder(m_tmp.path()); }

    // The raw file, as another program would read it.
    QSettings raw() const { return QSettings(SettingsStore::filePath(), QSettings::IniFormat); }

    // Also holds the copies that readAfresh is given, under names apart from the settings file's.
    TempFolder m_tmp;
};

// A file that cannot be opened answers empty bytes, the same as an empty file, so a comparison
// with non-empty bytes also proves that the file is there.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QVariantMap readAfresh(const QString& file, const QString& copy)
{
    return SettingsReadAfresh(file, copy);
}

// The default keeps a key that is absent apart from one that holds an empty text; toString alone
// would answer an empty text for both.
QString onDisk(const QString& file, const QString& key, const QString& copy)
{
    return readAfresh(file, copy).value(key, QStringLiteral("(missing)")).toString();
}

} // namespace

TEST_F(RegistryTest, StoreLivesInTheProgramsIniFileUnderTheTestFolder)
{
    EXPECT_EQ(SettingsStore::filePath(), m_tmp.file(QStringLiteral("Kestova/Vantrel 6.5.ini")));
}

// A key here is a section of the file. The first read finds no Locale section and stores its
// default there, so a plain read can write the file.
TEST_F(RegistryTest, ReadingUnderAMissingKeyCreatesItHoldingTheDefault)
{
    EXPECT_EQ(GetRegistryString(kLocale, QStringLiteral("Language"), HKEY_CURRENT_USER, QStringLiteral("English")),
              QStringLiteral("English"));
    // Looks past the getter, which would answer English from its default even if nothing had been
    // stored.
    EXPECT_EQ(raw().value(QStringLiteral("Locale/Language")).toString(), QStringLiteral("English"));

    // Once the key is there, the stored text wins over another default.
    EXPECT_EQ(GetRegistryString(kLocale, QStringLiteral("Language"), HKEY_CURRENT_USER, QStringLiteral("French")),
              QStringLiteral("English"));
}

TEST_F(RegistryTest, AMissingValueUnderAnExistingKeyAnswersTheDefaultAndStaysMissing)
{
    // Makes the Folders section, so the read below meets a key that exists and lacks the value. In
    // that case the default is answered and not stored, unlike a read under a missing key.
    SetRegistryString(kFolders, QStringLiteral("Files Folder"), QStringLiteral("/home/u/Documents/Kestova/Vantrel/"));
    EXPECT_EQ(GetRegistryString(kFolders, QStringLiteral("Attachments Folder"), HKEY_CURRENT_USER,
                                QStringLiteral("default")),
              QStringLiteral("default"));
    EXPECT_FALSE(raw().contains(QStringLiteral("Folders/Attachments Folder")));
}

TEST_F(RegistryTest, ValuesReadBackExactlyAndRewritesReplaceThem)
{
    struct Case { const char* name; QString value; };
    // The order matters, as each value is written over the one before. Eng1ish follows English
    // because both have seven characters: a reader that goes by size and time could still answer
    // the old text. In the case with a NUL, the 7 behind it is a hex digit, which must not be read
    // as part of the NUL's escape.
    const Case cases[] = {
        {"empty text is a value, not the default", QString(QLatin1String(""))},
        {"plain", QStringLiteral("English")},
        {"as long as the text before, within its millisecond", QStringLiteral("Eng1ish")},
        {"path with spaces", QStringLiteral("/home/u/My Documents/Kestova/Vantrel/")},
        {"commas and quotes", QStringLiteral("a, b \"c\"; d=e")},
        {"backslashes", QStringLiteral("C:\\Data\\")},
        {"beyond one code page", QStringLiteral("Zoë — 日本")},
        {"spaces at both ends", QStringLiteral("  padded  ")},
        {"a text that reads as a marked value", QStringLiteral("@Invalid()")},
        {"escapes and a hex digit after a NUL", QString(QStringLiteral("a\tb\\x41")) + QChar(0) + QStringLiteral("7")},
        {"quotes, semicolons, equals and a section's brackets", QStringLiteral("\"[x]\";=y")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetRegistryString(kFolders, QStringLiteral("Files Folder"), c.value);
        const QString back = GetRegistryString(kFolders, QStringLiteral("Files Folder"), HKEY_CURRENT_USER,
                                               QStringLiteral("default"));
        EXPECT_EQ(back, c.value);
        // Qt compares a null string equal to an empty one, so the comparison above would accept a
        // null answer for the stored empty text; this tells the two apart.
        EXPECT_FALSE(back.isNull());
        // Reads the file itself as well, so a value that the program only remembered, or an escape
        // that only its own reader undoes, does not pass.
        EXPECT_EQ(onDisk(SettingsStore::filePath(), QStringLiteral("Folders/Files Folder"),
                         m_tmp.file(QStringLiteral("copy.ini"))),
                  c.value);
    }
}


// Every shape is written by Qt, then two values are stored by the program, and Qt's readings
// before and after are compared key by key.
TEST_F(RegistryTest, AWriteKeepsEveryValueOfTheFileAsQtReadsIt)
{
    // A file as Qt writes it, holding every shape its INI form has.
    const QVariantMap shapes = {
        {QStringLiteral("Loose"), QStringLiteral("no section")},
        {QStringLiteral("General/Inner"), QStringLiteral("a section named General")},
        {QStringLiteral("Defaults/Deep/Deeper/X"), QStringLiteral("nested")},
        {QStringLiteral("Odd Keys/a%b c=d;e[f]\\g"), QStringLiteral("key of escapes")},
        {QStringLiteral("Odd Keys/Zoë 日本"), QStringLiteral("日本語 — Zoë")},
        {QStringLiteral("Odd Keys/beyond the plane 😀"), QStringLiteral("😀 and 𝄞")},
        {QStringLiteral("Values/commas"), QStringLiteral("a, b, c")},
        {QStringLiteral("Values/list"), QStringList{QStringLiteral("a"), QStringLiteral("b, c"), QStringLiteral(" d ")}},
        {QStringLiteral("Values/list of marked"), QVariantList{QStringLiteral("@x"), QByteArray("y")}},
        {QStringLiteral("Values/spaces"), QStringLiteral("  both ends  ")},
        {QStringLiteral("Values/quotes"), QStringLiteral("say \"hi\" \\ back ; # [x]")},
        {QStringLiteral("Values/controls"), QString(QStringLiteral("tab\there\nnew")) + QChar(0) + QStringLiteral("1f\x7f")},
        {QStringLiteral("Values/marked text"), QStringLiteral("@Invalid()")},
        {QStringLiteral("Values/bytes"), QByteArray("\x01\xff(a)")},
        {QStringLiteral("Values/rect"), QRect(1, -2, 3, 4)},
        {QStringLiteral("Values/size"), QSize(5, 6)},
        {QStringLiteral("Values/point"), QPoint(-7, 8)},
        {QStringLiteral("Values/date"), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC)},
        {QStringLiteral("Values/number"), 42},
        {QStringLiteral("Values/none"), QVariant()},
        {QStringLiteral("Values/empty"), QString(QLatin1String(""))},
    };
    const QString file = SettingsStore::filePath();
    QDir().mkpath(QFileInfo(file).absolutePath());
    {
        // The inner scope matters: QSettings writes out what it holds when it is destroyed, so the
        // file is complete before it is read below.
        QSettings qt(file, QSettings::IniFormat);
        for (auto it = shapes.begin(); it != shapes.end(); ++it)
            qt.setValue(it.key(), it.value());
    }
    const QString copy = m_tmp.file(QStringLiteral("copy.ini"));
    // The expected values come from reading the file, not from shapes, because the INI form does
    // not keep every type: the number 42 comes back as the text 42.
    QVariantMap expected = readAfresh(file, copy);
    // Guards the comparison below: had two shapes fallen on one key, or one been lost by Qt, the
    // test would check less than it lists.
    ASSERT_EQ(expected.size(), shapes.size());

    // A new value, and a new value over one of those.
    SetRegistryString(QStringLiteral("Software\\Kestova\\Vantrel 6.5\\Odd Keys"), QStringLiteral("Zoë 日本"),
                      QStringLiteral("=\"; changed"));
    SetRegistryString(kFolders, QStringLiteral("Files Folder"), QStringLiteral("/home/u/"));
    // The first store replaces a value, so the map keeps its 21 keys; the second adds one and
    // makes 22.
    expected.insert(QStringLiteral("Odd Keys/Zoë 日本"), QStringLiteral("=\"; changed"));
    expected.insert(QStringLiteral("Folders/Files Folder"), QStringLiteral("/home/u/"));

    const QVariantMap after = readAfresh(file, copy);
    // Both lists come from a QMap and so are sorted, which makes them comparable whatever order
    // the file has. It also catches a key that was added by mistake, which the loop below would
    // not see.
    EXPECT_EQ(after.keys(), expected.keys());
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
}

// A file changed by hand keeps what it holds: its comments, the spaces
// about its values, its order; a write changes the one value it sets, and
// adds a line (or a section) for one it lacks.
TEST_F(RegistryTest, AWriteChangesItsOneValueAndLeavesEveryOtherByteOfTheFile)
{
    const QString file = SettingsStore::filePath();
    QDir().mkpath(QFileInfo(file).absolutePath());
    // Holds the whole file as it should be and is carried from step to step. Its line ends are
    // mixed on purpose, LF in the first section and CR LF in the second, so that a write that
    // evened them out would show.
    QByteArray expected = "; kept by hand\n[Folders]\nFiles%20Folder = /old/ ; the old place\nOther=\"a;b\"\n\n"
                          "; about the language\r\n[Locale]\r\nLanguage=French\r\n";
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(expected);
    }
    const struct {
        const char* name;
        QString keyPath;
        QString valueName;
        QString value;
        QByteArray before;  // what the file holds where the change goes
        QByteArray after;
    } steps[] = {
        {"a value changed", kFolders, QStringLiteral("Files Folder"), QStringLiteral("/new place/"),
         "Files%20Folder = /old/ ;", "Files%20Folder =/new place/;"},
        {"a value added to its section", kFolders, QStringLiteral("Backup Folder"), QStringLiteral("a, b"),
         "Other=\"a;b\"\n", "Other=\"a;b\"\nBackup%20Folder=\"a, b\"\n"},
        {"a value added to a section whose lines end in CR LF", kLocale, QStringLiteral("Region"),
         QStringLiteral("@home"), "Language=French\r\n", "Language=French\r\nRegion=@@home\n"},
        {"a section added", QStringLiteral("Software\\Kestova\\Vantrel 6.5\\StartUp"),
         QStringLiteral("Load On StartUp"), QStringLiteral("/r/Plan.vtr"), "Region=@@home\n",
         "Region=@@home\n\n[StartUp]\nLoad%20On%20StartUp=/r/Plan.vtr\n"},
    };
    // The steps build on one another and cannot be reordered: the last looks for the Region line
    // that the third one added. In the first, the blanks on both sides of the old value go with
    // it, while the blank before the equals sign and the comment after the semicolon stay. In the
    // third, the leading @ is doubled, so that Qt does not take the text for a marked value, and
    // the new line ends in LF although its section uses CR LF.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        SetRegistryString(step.keyPath, step.valueName, step.value);
        // A replace that finds nothing changes nothing, so without this a mistyped piece would
        // show up only as a puzzling difference in the file. The piece should occur once, as
        // replace changes every occurrence.
        ASSERT_TRUE(expected.contains(step.before));
        expected.replace(step.before, step.after);
        EXPECT_EQ(bytesOf(file), expected);
        EXPECT_EQ(GetRegistryString(step.keyPath, step.valueName), step.value);
    }
}

// A value Qt reads as one that never equals itself (a number that is none,
// written into the file by hand) stays as written, and blocks no write.
TEST_F(RegistryTest, AValueThatNeverEqualsItselfLetsEveryLaterWriteBeStored)
{
    const QString file = SettingsStore::filePath();
    QDir().mkpath(QFileInfo(file).absolutePath());
    // The program's own writer supplies the text for a NaN, so the line has the form of a typed
    // value. The optional is empty for a value that has no such text, hence the check before it is
    // used.
    const std::optional<QByteArray> notANumber = IniText::ValueText(QVariant(qQNaN()));
    ASSERT_TRUE(notANumber.has_value());
    const QByteArray line = "not%20a%20number=" + *notANumber + "\n";
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Hand]\n" + line);
    }
    const QVariant read = raw().value(QStringLiteral("Hand/not a number"));
    // Makes sure that Qt reads the line back as a number. Read as plain text it would equal
    // itself, and the test would prove nothing.
    ASSERT_EQ(read.userType(), QMetaType::Double);
    // NaN differs from itself, so a writer that compared all values before and after its change
    // would find a difference here each time.
    ASSERT_NE(read, read) << "the file holds a value equal to itself";

    // Two rounds, because the second write starts from a file that the program has written itself
    // and that must still hold the line.
    for (const QString& value : {QStringLiteral("/home/u/"), QStringLiteral("/home/v/")}) {
        SCOPED_TRACE(value.toStdString());
        SetRegistryString(kFolders, QStringLiteral("Files Folder"), value);
        EXPECT_EQ(onDisk(file, QStringLiteral("Folders/Files Folder"), m_tmp.file(QStringLiteral("copy"))), value);
        EXPECT_TRUE(bytesOf(file).contains(line));
    }
}

TEST_F(RegistryTest, AValueAlreadyStoredIsNotWrittenAgain)
{
    // Every write replaces the file with a new one, so its inode tells
    // whether the file was written.
    const auto inode = [] {
        // Answers 0 when the file cannot be looked up, which the ASSERT_NE below rules out before
        // the number is relied on.
        struct stat st {};
        return ::stat(QFile::encodeName(SettingsStore::filePath()).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    SetRegistryString(kFolders, QStringLiteral("Files Folder"), QStringLiteral("/home/u"));
    const ino_t written = inode();
    ASSERT_NE(written, ino_t(0));
    SetRegistryString(kFolders, QStringLiteral("Files Folder"), QStringLiteral("/home/u"));
    EXPECT_EQ(inode(), written) << "the same value was written again";

    // The second change stores the text /home/u, which the file already held under another name,
    // so skipping a write has to go by name and text together. The third puts an empty text over
    // /home/v, which has to count as a change.
    const struct {
        const char* name;
        QString valueName;
        QString value;
    } changes[] = {
        {"another value", QStringLiteral("Files Folder"), QStringLiteral("/home/v")},
        {"a value not stored yet", QStringLiteral("Backup Folder"), QStringLiteral("/home/u")},
        {"an empty text in place of one", QStringLiteral("Files Folder"), QString(QLatin1String(""))},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        // Taken anew in each round, since the round before has replaced the file and its inode
        // with it.
        const ino_t before = inode();
        SetRegistryString(kFolders, c.valueName, c.value);
        // The old file is still there while the new one is made, so the two cannot have the same
        // inode number.
        EXPECT_NE(inode(), before);
        EXPECT_EQ(raw().value(QStringLiteral("Folders/") + c.valueName).toString(), c.value);
    }
}

TEST_F(RegistryTest, ASettingsFileThatIsALinkIsWrittenWhereTheLinkLeads)
{
    const QString file = SettingsStore::filePath();
    const QString elsewhere = m_tmp.file(QStringLiteral("dotfiles/vantrel.ini"));
    QDir().mkpath(QFileInfo(file).absolutePath());
    QDir().mkpath(QFileInfo(elsewhere).absolutePath());
    // The link is made while its target does not exist; only the target's folder does. The first
    // write therefore has to create the file through a dangling link, and the second has to
    // replace a file that is there.
    ASSERT_TRUE(QFile::link(elsewhere, file));

    SetRegistryString(kFolders, QStringLiteral("Files Folder"), QStringLiteral("/home/u/"));
    SetRegistryString(kLocale, QStringLiteral("Language"), QStringLiteral("French"));
    // A rename onto the link's own path would put an ordinary file in its place, and the target
    // would no longer be updated.
    EXPECT_TRUE(QFileInfo(file).isSymLink());
    EXPECT_EQ(QFileInfo(file).symLinkTarget(), elsewhere);
    const QSettings target(elsewhere, QSettings::IniFormat);
    EXPECT_EQ(target.value(QStringLiteral("Folders/Files Folder")).toString(), QStringLiteral("/home/u/"));
    EXPECT_EQ(target.value(QStringLiteral("Locale/Language")).toString(), QStringLiteral("French"));
}

TEST_F(RegistryTest, KeyPathsMapToSectionsWhateverTheSeparatorOrCase)
{
    // Three spellings of the same program key: with a separator at the end, in lower case with
    // forward slashes, and with several levels below it. The common part is dropped in each, and
    // what follows it becomes the section.
    SetRegistryString(QStringLiteral("Software\\Kestova\\Vantrel 6.5\\StartUp\\"), QStringLiteral("Window"),
                      QStringLiteral("1"));
    SetRegistryString(QStringLiteral("software/kestova/vantrel 6.5/Last Routine"), QStringLiteral("Path"),
                      QStringLiteral("/r.vtr"));
    SetRegistryString(QStringLiteral("Software\\Kestova\\Vantrel 6.5\\Defaults\\Deep\\Deeper"),
                      QStringLiteral("X"), QStringLiteral("y"));

    QSettings file = raw();
    EXPECT_EQ(file.value(QStringLiteral("StartUp/Window")).toString(), QStringLiteral("1"));
    EXPECT_EQ(file.value(QStringLiteral("Last Routine/Path")).toString(), QStringLiteral("/r.vtr"));
    EXPECT_EQ(file.value(QStringLiteral("Defaults/Deep/Deeper/X")).toString(), QStringLiteral("y"));
    // Stored with backslashes and read with forward slashes, so both spellings have to lead to one
    // section.
    EXPECT_EQ(GetRegistryString(QStringLiteral("Software/Kestova/Vantrel 6.5/Defaults/Deep/Deeper"),
                                QStringLiteral("X")),
              QStringLiteral("y"));
}


// Uses no fixture, as each case puts its settings file on a small file system of its own. One
// value is stored while writes work, then writes are refused, then they are allowed again.
TEST(RegistryRefusal, AWriteTheFileRefusesThrowsItsPlainFailureAndTheStoreKeepsWhatItHeld)
{
    struct Case {
        const char* name;
        db::FileFailure kind;
        // Makes the settings file refuse writes for as long as what it
        // answers lives.
        std::function<std::shared_ptr<void>(SmallDisk&, const QString& file)> refuse;
    };
    const Case cases[] = {
        {"the disk full", db::FileFailure::DiskFull,
         [](SmallDisk& disk, const QString& file) {
             // The filler lies in the settings file's own folder, so it takes up the room that a
             // new settings file would need.
             const QString filler = QFileInfo(file).absolutePath() + QStringLiteral("/.filler");
             disk.fill(filler);
             // A shared_ptr made with a deleter runs it even when it holds a null pointer, so the
             // filler is removed as soon as the last owner goes. The path is captured by value
             // because the deleter outlives this call's arguments.
             return std::shared_ptr<void>(nullptr, [filler](void*) { QFile::remove(filler); });
         }},
        {"the file and its folder read-only", db::FileFailure::ReadOnly,
         [](SmallDisk&, const QString& file) { return std::static_pointer_cast<void>(std::make_shared<ReadOnlyRoutine>(file)); }},
        // A new file renamed over it would take its place all the same.
        {"the file alone read-only", db::FileFailure::ReadOnly,
         [](SmallDisk&, const QString& file) {
             const QByteArray name = QFile::encodeName(file);
             ::chmod(name.constData(), 0444);
             // Gives the owner write permission back when the guard goes; without it the store at
             // the end of the case would be refused as well.
             return std::shared_ptr<void>(nullptr, [name](void*) { ::chmod(name.constData(), 0600); });
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the disk, so it is destroyed after it: the folder has to outlast the
        // file system mounted inside it.
        TempFolder tmp;
        SmallDisk disk(tmp.file(QStringLiteral("small")), "size=128k");
        // The skip leaves the whole test, not just this case, since the later cases need the same
        // privilege.
        if (!disk.mounted)
            GTEST_SKIP() << "no privilege to mount a small file system";
        SettingsStore::setFolder(tmp.file(QStringLiteral("small")));
        const QString file = SettingsStore::filePath();
        // Lies outside the small file system, so making the copy needs no room there.
        const QString copy = tmp.file(QStringLiteral("copy.ini"));
        SetRegistryString(kFolders, QStringLiteral("Files Folder"), QStringLiteral("/home/u/"));
        const QByteArray before = bytesOf(file);
        {
            // The refusal lasts exactly as long as this block; the store after it relies on the
            // guard being gone.
            const std::shared_ptr<void> refusing = c.refuse(disk, file);
            // One name is already stored and the other is not, so both the replacing and the
            // adding of a value are refused once in each case.
            for (const QString& valueName : {QStringLiteral("Files Folder"), QStringLiteral("Backup Folder")}) {
                SCOPED_TRACE(valueName.toStdString());
                try {
                    SetRegistryString(kFolders, valueName, QStringLiteral("/mnt/new/"));
                    // Reached only when nothing was thrown. A refused write must not return
                    // quietly, or the caller would take the setting as kept.
                    ADD_FAILURE() << "the refused write answered as stored";
                } catch (const AppError& e) {
                    // The number carried by the error is turned back into the kind of failure, and
                    // the description has to name the settings file.
                    EXPECT_EQ(db::FileFailureOf(e.number()), c.kind) << e.description().toStdString();
                    EXPECT_TRUE(e.description().contains(file)) << e.description().toStdString();
                }
                EXPECT_EQ(bytesOf(file), before);
                // The program reads what the file holds, not what it was refused.
                EXPECT_EQ(GetRegistryString(kFolders, QStringLiteral("Files Folder")), QStringLiteral("/home/u/"));
                // Backup Folder was never stored, so the caller's default has to come back. The
                // refused text /mnt/new/ here would mean that the program remembers what the file
                // does not hold.
                EXPECT_EQ(GetRegistryString(kFolders, QStringLiteral("Backup Folder"), HKEY_CURRENT_USER,
                                            QStringLiteral("none")),
                          QStringLiteral("none"));
            }
            // A read that would make its key answers the default all the same.
            EXPECT_EQ(GetRegistryString(kLocale, QStringLiteral("Language"), HKEY_CURRENT_USER,
                                        QStringLiteral("English")),
                      QStringLiteral("English"));
            EXPECT_EQ(bytesOf(file), before);
        }
        // Writable again: the next setting is stored without the refused ones.
        SetRegistryString(kLocale, QStringLiteral("Language"), QStringLiteral("French"));
        EXPECT_EQ(onDisk(file, QStringLiteral("Locale/Language"), copy), QStringLiteral("French"));
        EXPECT_EQ(onDisk(file, QStringLiteral("Folders/Files Folder"), copy), QStringLiteral("/home/u/"));
        // Shows that a refused value is not held back and written along with the next store that
        // succeeds.
        EXPECT_EQ(onDisk(file, QStringLiteral("Folders/Backup Folder"), copy), QStringLiteral("(missing)"));
    }
}

// QSettings reads a file again only when its size, or its time to the
// millisecond, is not what it read last; on a disk as quick as memory two
// writes of the same length fall within one millisecond.
TEST(RegistryOnAQuickDisk, AValueReadRightAfterItsWriteIsTheOneWrittenWhateverItsLength)
{
    TempFolder tmp;
    SmallDisk disk(tmp.file(QStringLiteral("quick")), "size=1m");
    if (!disk.mounted)
        GTEST_SKIP() << "no privilege to mount a small file system";
    SettingsStore::setFolder(tmp.file(QStringLiteral("quick")));
    int stale = 0;
    for (int i = 0; i < 500; ++i) {
        // Both texts have three letters, so the file keeps its size from one write to the next:
        // round 0 stores two, round 1 one, round 2 two again. Only the time could then give a
        // change away, and it may not.
        const QString value = i % 2 != 0 ? QStringLiteral("one") : QStringLiteral("two");
        SetRegistryString(kFolders, QStringLiteral("Files Folder"), value);
        // Counted instead of checked in each round, so a failure gives one number out of 500 and
        // not hundreds of messages.
        if (GetRegistryString(kFolders, QStringLiteral("Files Folder")) != value)
            ++stale;
    }
    EXPECT_EQ(stale, 0);
}


namespace {

// Qt looks a key up by its tidy form only ("a/b", never "/a" or "a//b").
bool Tidy(const QString& key)
{
    // The empty key is untidy too. Untidy keys are still compared by name further down, but their
    // values are not.
    return !key.isEmpty() && !key.startsWith(QLatin1Char('/')) && !key.endsWith(QLatin1Char('/')) &&
           !key.contains(QStringLiteral("//"));
}

// What Qt reads from the bytes: each key with its value (where it looks the
// key up), and whether a line was dropped.
struct QtReading {
    // An untidy key is kept here with an invalid value as a placeholder, so this map's keys can be
    // compared in full while its values are used for tidy keys only.
    QVariantMap values;
    bool dropped = false;
};

QtReading ReadByQt(const QByteArray& bytes, const QString& folder)
{
    // Gives every reading a path of its own. QSettings may keep what it read under a path and go
    // by size and time, so one path used again could answer for earlier bytes.
    static int files = 0;
    const QString path = folder + QStringLiteral("/read%1.ini").arg(++files);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        ADD_FAILURE() << "could not lay out " << path.toStdString();
    // Closing flushes the bytes to disk; the file object is still in scope when Qt opens the path.
    f.close();
    const QSettings qt(path, QSettings::IniFormat);
    QtReading reading;
    for (const QString& key : qt.allKeys())
        reading.values.insert(key, Tidy(key) ? qt.value(key) : QVariant());
    // Qt reads a section's lines only once a key is asked for.
    reading.dropped = qt.status() == QSettings::FormatError;
    QFile::remove(path);
    return reading;
}

// What Qt reads from the bytes, and what the program reads: the same keys,
// each with the same value, and a line dropped by both or by neither.
void ExpectReadAsQtReadsIt(const QByteArray& bytes, const QString& folder)
{
    const QtReading qt = ReadByQt(bytes, folder);
    const IniFile ours(bytes);
    QStringList ourKeys = ours.keys();
    // The other side's keys come from a QMap in sorted order, so these are sorted to match; the
    // order in the file is not compared here.
    ourKeys.sort();
    EXPECT_EQ(ourKeys, qt.values.keys());
    // droppedLine answers 0 when no line was dropped. Qt tells only whether one was, so the
    // comparison is reduced to yes or no.
    EXPECT_EQ(ours.droppedLine() != 0, qt.dropped);
    for (auto it = qt.values.begin(); it != qt.values.end(); ++it) {
        if (Tidy(it.key()))
            EXPECT_EQ(ours.value(it.key()), it.value()) << it.key().toStdString();
    }
}

// One value changed in the bytes by the program, read by Qt: that value is
// the text given, and every other key holds what it held.
void ExpectChangedAsQtReadsIt(const QByteArray& bytes, const QString& key, const QString& text, const QString& folder)
{
    const std::optional<QByteArray> changed = IniFile(bytes).withText(key, text);
    if (!changed) {
        // Only where a value runs on to the end of a file whose byte-order
        // mark its first line begins with: no line can go before it.
        EXPECT_TRUE(bytes.startsWith("\xef\xbb\xbf"));
        // Being refused is the right outcome here, and there are no changed bytes to compare.
        return;
    }
    // Expected values come from Qt's reading before the change with the one key set, so neither
    // side of the comparison rests on the program's own reader.
    const QtReading before = ReadByQt(bytes, folder);
    QVariantMap expected = before.values;
    expected.insert(key, text);
    const QtReading after = ReadByQt(*changed, folder);
    // A change may neither spoil a line that was read before nor quietly mend or remove one that
    // was dropped.
    EXPECT_EQ(after.dropped, before.dropped);
    // Asks about the bytes before the change. Where the key was already there its value is
    // replaced, so the bytes around it need not add up to the old file and only Qt's reading is
    // compared.
    if (!IniFile(bytes).contains(key)) {
        // A line added in one place, every byte of the file around it kept.
        qsizetype head = 0;
        // Counts the bytes that both versions share from the start. For a=1 with b=2 added on a
        // line after it, head covers the whole old file; with b=2 added before it, head is 0 and
        // the tail below covers it.
        while (head < bytes.size() && bytes[head] == changed->at(head))
            ++head;
        qsizetype tail = 0;
        // Counts from the end, but only over the bytes that head has not taken. Without that bound
        // a byte could count twice: for an old file of one line end and a new one of two, head is
        // 1 and tail would be 1 as well, giving 2 for a file of 1 byte.
        while (tail < bytes.size() - head && bytes[bytes.size() - 1 - tail] == changed->at(changed->size() - 1 - tail))
            ++tail;
        // The two parts make up the old file exactly when the new bytes went in at a single place.
        EXPECT_EQ(head + tail, bytes.size()) << changed->toStdString();
    }
    EXPECT_EQ(after.values.keys(), expected.keys());
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        if (Tidy(it.key()))
            EXPECT_EQ(after.values.value(it.key()), it.value()) << it.key().toStdString();
    }
}

} // namespace

TEST(RegistryReading, AFileIsReadAndChangedAsQtReadsItWhateverItsLinesHold)
{
    TempFolder tmp;
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // Each case gathers lines that Qt treats in a way of their own, so a failure names the rule
    // that differs. In the first, g=2 under [General] is read as plain g, as if it had no section,
    // while n=3 under [%General] is read as General/n.
    const Case cases[] = {
        {"sections, the general one and one named so",
         "top=1\n[General]\ng=2\n[%General]\nn=3\n[%general]\nl=4\n[A%20B\\C]\nk=5\n"},
        {"keys with escapes, spaces about the =", "[S]\n  a%20b\\c%U65E5  =  v  \nx%2=1\ny%ZZ=2\n%=3\n"},
        {"comments, blank lines, CR LF and CR line ends", "; head\r\n\r\n[S]\r\na=1 ; after\rb=2\r\n   ;x=9\n"},
        {"quoted texts over lines, with the signs in them", "[S]\na=\"x;y=z,w\"\nb=\"one\ntwo\"\nc=\"open\n"},
        {"escapes", "[S]\na=\\t\\x41z\\101\\0\\q\\\"\nb=tail\\\nc=\\x\nd=x\\\ne=\\x4142434445\n"},
        {"a backslash carries a line on", "[S]\na=one\\\n two\nb=x\\\r\ny\n"},
        {"lists", "[S]\na=a, b ,c\nb=\"a\", \"b, c\"\nc=,\nd= a ,\ne=@@x, y\nf=@x, y\n"},
        {"marked values", "[S]\na=@Invalid()\nb=@Rect(1 -2 3 4)\nc=@Size(1)\nd=@Point(5 6)\ne=@ByteArray(a\\x1b)\n"
                          "f=@@at\ng=@\nh=@Size(1 2\n"},
        {"text beyond ASCII, and bytes that are none", "[S]\na=Zo\xc3\xab \xe6\x97\xa5\nb=\xff\xfe\nc=\\xe9\n"},
        {"a byte-order mark before a section", "\xef\xbb\xbf[S]\na=1\n"},
        {"a byte-order mark before a setting", "\xef\xbb\xbf a=1\n[S]\nb=2\n"},
        {"a key twice, a section twice: the last one holds", "[S]\na=1\n[T]\nb=2\n[S]\na=3\n"},
        {"a section without its ]", "[S]\na=1\n[T\nb=2\n"},
        {"a line that is no setting", "[S]\na=1\njunk\nb=2\n"},
        {"no line end at the end", "[S]\na=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectReadAsQtReadsIt(c.bytes, tmp.path());
    }

    // And files put together at random from the pieces Qt's reader tells
    // apart, each with a value changed or added.
    const char* headers[] = {"[S]", "[General]", "[%General]", "[T%20U]", "[S", " [V] x", "[a\\b]"};
    const char* keys[] = {"k", "a b", "x%20y", "d\\e", "%U65E5", "General", " sp ", "q\"k\"", "Kk"};
    // Some of these do not end with their line: an open quote or a backslash at the end can draw
    // the following line into the value, so what a later line means depends on the ones before it.
    const char* values[] = {"", "v", " v ", "\"q\"", "\"a;b\"", "a;c", "a,b", " a , b ", "\"a\",\"b\"",
                            "\\t", "\\x41z", "\\101", "\\0", "\\", "\\x", "@@x", "@Invalid()",
                            "@Rect(1 2 3 4)", "@Size(1)", "@ByteArray(ab)", "\xc3\xa4\xe2\x82\xac", "\xff",
                            "\"open", "a\\\nb", "\"multi\nline\"", "x=y", "\\\"", "a\tb"};
    const char* others[] = {"; comment", "", "junk", "  ", "=nokey"};
    const char* ends[] = {"\n", "\r\n", "\r"};
    // Most of these can match a header and key from the lists above, as T U/d/e does with [T%20U]
    // and d\e; New/y z never does and needs a section that no file has. Values are therefore both
    // replaced and added.
    const QString changedKeys[] = {QStringLiteral("k"), QStringLiteral("S/k"), QStringLiteral("S/a b"),
                                   QStringLiteral("General/x"), QStringLiteral("T U/d/e"), QStringLiteral("New/y z"),
                                   QStringLiteral("general/w"), QStringLiteral("a/b/k")};
    const QString texts[] = {QString(QLatin1String("")), QStringLiteral("/home/u/"), QStringLiteral(" a, b; c=d "),
                             QStringLiteral("@x"), QStringLiteral("\"q\" \\ \t\n"), QStringLiteral("Zoë 日本")};
    // The seed is fixed, so a build makes the same files on every run and a failure comes back.
    QRandomGenerator random(20260101);
    // bounded answers a number from 0 up to but not including the list's length, so the index
    // stays inside the list.
    const auto pick = [&random](const auto& list) { return list[random.bounded(int(std::size(list)))]; };
    for (int file = 0; file < 1000; ++file) {
        QByteArray bytes = random.bounded(10) == 0 ? QByteArray("\xef\xbb\xbf") : QByteArray();
        // From 0 to 11 lines, so an empty file, or one that is just a byte-order mark, comes up as
        // well.
        const int lines = random.bounded(12);
        for (int line = 0; line < lines; ++line) {
            // Out of 20 numbers, 0 to 3 give a header, 4 to 16 a setting and 17 to 19 one of the
            // other lines, so about two lines in three are settings.
            const int kind = random.bounded(20);
            if (kind < 4)
                bytes += pick(headers);
            else if (kind < 17)
                bytes += QByteArray(pick(keys)) + (random.bounded(2) != 0 ? " = " : "=") + pick(values);
            else
                bytes += pick(others);
            // Picked for each line, so one file can mix all three kinds of line end.
            bytes += pick(ends);
        }
        // Puts the file's bytes into any failure message; without them a file made at random could
        // not be looked at.
        SCOPED_TRACE(bytes.toStdString());
        ExpectReadAsQtReadsIt(bytes, tmp.path());
        ExpectChangedAsQtReadsIt(bytes, pick(changedKeys), pick(texts), tmp.path());
        // Stops at the first file that fails, so the output shows one file. A failure in the fixed
        // cases counts too, and then the loop ends after its first file.
        if (::testing::Test::HasFailure())
            break;
    }
}

// A settings file edited by hand: a line in it that is no setting is passed
// over as Qt passes it over, every other setting is read and used, and a
// setting stored changes its own value alone, that line kept byte for byte.
TEST(RegistryHandEdited, ALineThatIsNoSettingIsPassedOverAndKeptWhileEveryOtherSettingIsReadAndStored)
{
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"a comment after #", "# my settings\n[Folders]\nFiles%20Folder=/home/u/\n[Locale]\nLanguage=French\n"},
        {"a byte-order mark", "\xef\xbb\xbf[Folders]\r\nFiles%20Folder=/home/u/\r\n[Locale]\r\nLanguage=French\r\n"},
        {"a stray line of words", "[Folders]\nFiles%20Folder=/home/u/\nwritten by hand\n[Locale]\nLanguage=French\n"},
        {"a section without its ]", "[Locale]\nLanguage=French\n[Folders\nFiles%20Folder=/home/u/\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder tmp;
        SettingsStore::setFolder(tmp.path());
        const QString file = SettingsStore::filePath();
        QDir().mkpath(QFileInfo(file).absolutePath());
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
        }
        const QtReading qt = ReadByQt(c.bytes, tmp.path());
        // Guards the cases themselves: a file that Qt takes whole would say nothing about lines
        // passed over.
        ASSERT_TRUE(qt.dropped) << "Qt takes every line of the file";
        ExpectReadAsQtReadsIt(c.bytes, tmp.path());
        // The setting has to be readable for Qt despite the odd line, even below the header that
        // lacks its bracket, or the program could not be expected to find it.
        ASSERT_EQ(qt.values.value(QStringLiteral("Folders/Files Folder")).toString(), QStringLiteral("/home/u/"));

        // Read and used, never the defaults, and nothing written.
        const RegistryReading reading;
        // A line passed over does not count as a failed reading; the file as a whole still
        // answers.
        EXPECT_TRUE(reading.ReadWhole());
        EXPECT_EQ(reading.GetString(kFolders, QStringLiteral("Files Folder"), QStringLiteral("default")),
                  QStringLiteral("/home/u/"));
        EXPECT_EQ(GetRegistryString(kLocale, QStringLiteral("Language"), HKEY_CURRENT_USER, QStringLiteral("English")),
                  QStringLiteral("French"));
        // The Locale section is there in every case, so the read above has no reason to store its
        // default, and the file must be untouched.
        EXPECT_EQ(bytesOf(file), c.bytes);

        // A value changed: that value's bytes alone.
        SetRegistryString(kFolders, QStringLiteral("Files Folder"), QStringLiteral("/mnt/new/"));
        QByteArray expected = c.bytes;
        // The old path occurs once in each case, so this changes just the bytes of that value.
        expected.replace("/home/u/", "/mnt/new/");
        EXPECT_EQ(bytesOf(file), expected);
        // A value added: a line of its own, every other byte kept.
        SetRegistryString(kLocale, QStringLiteral("Region"), QStringLiteral("North"));
        const QByteArray added = bytesOf(file);
        // Taking the new line out again has to give the file from before the store. It is looked
        // for with a plain LF, also in the case whose other lines end in CR LF.
        EXPECT_EQ(QByteArray(added).replace("Region=North\n", ""), expected);
        const QtReading after = ReadByQt(added, tmp.path());
        QVariantMap values = qt.values;
        values.insert(QStringLiteral("Folders/Files Folder"), QStringLiteral("/mnt/new/"));
        values.insert(QStringLiteral("Locale/Region"), QStringLiteral("North"));
        // Comparing whole maps also proves where the line went: in the last case Locale comes
        // first, and a line put at the end of the file would be read as part of Folders.
        EXPECT_EQ(after.values, values);
        EXPECT_EQ(GetRegistryString(kLocale, QStringLiteral("Region")), QStringLiteral("North"));
    }
}
