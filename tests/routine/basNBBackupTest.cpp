#include "LifecycleTestSupport.h"
#include "routine/basNBBackup.h"
#include "testsupport/ScriptedPorts.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace basNBBackup;
using namespace lifecycletest;

TEST(basNBBackupPaths, GetPathPartSplitsEveryKindOfPath)
{
    struct Case { const char* path; const char* folder; const char* base; const char* extension; };
    const Case cases[] = {
        {"/plans/My Goals.vtr", "/plans/", "My Goals", ".vtr"},
        {"/plans/Year.2008.vtr", "/plans/", "Year", ".vtr"},      // 4 digits after a point: no extension
        {"/p/a.bc.vtr", "/p/", "a", ".bc"},                        // the leftmost short ending wins
        {"/p/Notes.backup", "/p/", "Notes", ""},
        {"Plan", "", "Plan", ""},
        {"//server/share/Plan.vtr", "//server/share/", "Plan", ".vtr"},
        {"/a.b/c", "/a.b/", "c", ""},                              // points in folders do not count
        {"/p/Plan.001", "/p/", "Plan", ".001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const QString path = QString::fromUtf8(c.path);
        EXPECT_EQ(GetPathPart(path, PathWhole), path);
        EXPECT_EQ(GetPathPart(path, PathDrive), QString());
        EXPECT_EQ(GetPathPart(path, PathFolder), QString::fromUtf8(c.folder));
        EXPECT_EQ(GetPathPart(path, PathBaseName), QString::fromUtf8(c.base));
        EXPECT_EQ(GetPathPart(path, PathExtension), QString::fromUtf8(c.extension));
        EXPECT_EQ(GetPathPart(path, 9), path);
    }
    EXPECT_EQ(ChangeFileExtension(QStringLiteral("/plans/My Goals.vtr"), QStringLiteral("vtp"), true),
              QStringLiteral("/plans/My Goals.vtp"));
    EXPECT_EQ(ChangeFileExtension(QStringLiteral("/plans/My Goals.vtr"), QStringLiteral("vtp"), false),
              QStringLiteral("My Goals.vtp"));
}

TEST(basNBBackupPaths, BackupNamesAreTheWholeNameLessItsExtensionAndThreeDigits)
{
    EXPECT_EQ(BackupBaseName(QStringLiteral("/p/Plan.old.vtr")), QStringLiteral("Plan.old"));
    EXPECT_EQ(BackupFolder(QStringLiteral("/p/Plan.old.vtr")), QStringLiteral("/p/Plan.old/"));
    EXPECT_EQ(BackupFileName(QStringLiteral("Plan"), 7), QStringLiteral("Plan.007"));

    struct Case { const char* name; int number; };
    const Case cases[] = {
        {"Plan.001", 1}, {"Plan.020", 20}, {"Plan.000", 0},
        {"Plan.1", -1}, {"Plan.0001", -1}, {"Plan.bak", -1}, {"Plan.01a", -1},
        {"plan.001", -1}, {"Plan.old.001", -1}, {"Plan.001.txt", -1}, {"Plan", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BackupNumber(QString::fromUtf8(c.name), QStringLiteral("Plan")), c.number);
    }
}

namespace {

// A routine "Plan.vtr" in a temporary folder, and what its backup folder holds.
class BackupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        routine = tmp.file(QStringLiteral("Plan.vtr"));
        folder = tmp.file(QStringLiteral("Plan")) + QLatin1Char('/');
        writeFile(routine, "newest");
    }

    // Copy n holds "copy n", so a test sees where each one went.
    void makeCopies(std::initializer_list<int> numbers)
    {
        for (int n : numbers)
            writeFile(folder + BackupFileName(QStringLiteral("Plan"), n), "copy " + QByteArray::number(n));
    }

    // name=content for every entry of the backup folder, in name order.
    QStringList folderContents() const
    {
        QStringList out;
        for (const QString& name : namesIn(folder))
            out << name + QLatin1Char('=') + QString::fromLatin1(readFile(folder + name));
        return out;
    }

    static QStringList copies(std::initializer_list<std::pair<int, const char*>> expected)
    {
        QStringList out;
        for (const auto& [n, content] : expected)
            out << BackupFileName(QStringLiteral("Plan"), n) + QLatin1Char('=') + QString::fromLatin1(content);
        return out;
    }

    TempFolder tmp;
    QString routine;
    QString folder;
    ScriptedMessagePort messages;
    RecordingFeedbackPort feedback;
};

} // namespace

TEST_F(BackupTest, RotationKeepsTheNewestAtTheHighestNumber)
{

    struct Case {
        const char* name;
        std::vector<int> before;
        QStringList strays;  // other files in the folder, left alone
        QStringList expected;
    };
    QStringList nineteenAfter;
    for (int n = 1; n <= 19; ++n)
        nineteenAfter << BackupFileName(QStringLiteral("Plan"), n) + QStringLiteral("=copy %1").arg(n);
    const QStringList nineteenPlusNewest = nineteenAfter + QStringList{QStringLiteral("Plan.020=newest")};
    QStringList twentyAfter;  // 001 dropped, the rest one lower
    for (int n = 1; n <= 19; ++n)
        twentyAfter << BackupFileName(QStringLiteral("Plan"), n) + QStringLiteral("=copy %1").arg(n + 1);
    twentyAfter << QStringLiteral("Plan.020=newest");
    QStringList tooManyAfter;  // 25 copies from a larger count: the six oldest go
    for (int n = 1; n <= 19; ++n)
        tooManyAfter << BackupFileName(QStringLiteral("Plan"), n) + QStringLiteral("=copy %1").arg(n + 6);
    tooManyAfter << QStringLiteral("Plan.020=newest");
    std::vector<int> one20, one25, gap20;
    for (int n = 1; n <= 20; ++n)
        one20.push_back(n);
    for (int n = 1; n <= 25; ++n)
        one25.push_back(n);
    for (int n = 1; n <= 21; ++n)
        if (n != 7)
            gap20.push_back(n);
    QStringList gap20After;
    int k = 0;
    for (int n : gap20)
        if (n != 1)
            gap20After << BackupFileName(QStringLiteral("Plan"), ++k) + QStringLiteral("=copy %1").arg(n);
    gap20After << QStringLiteral("Plan.020=newest");

    const Case cases[] = {
        {"empty folder", {}, {}, copies({{1, "newest"}})},
        {"one copy", {1}, {}, copies({{1, "copy 1"}, {2, "newest"}})},
        {"19 copies become 20", std::vector<int>(one20.begin(), one20.end() - 1), {}, nineteenPlusNewest},
        {"20 stay 20, the oldest dropped", one20, {}, twentyAfter},
        {"more than kept: the oldest go", one25, {}, tooManyAfter},
        {"a gap closes up", {1, 2, 5}, {}, copies({{1, "copy 1"}, {2, "copy 2"}, {3, "copy 5"}, {4, "newest"}})},
        {"a gap in a full folder", gap20, {}, gap20After},
        {"a copy numbered 000 is not one of ours", {0, 1}, {}, copies({{0, "copy 0"}, {1, "copy 1"}, {2, "newest"}})},
        {"stray files are left alone",
         {1, 2},
         {QStringLiteral("Plan.bak"), QStringLiteral("Plan.001.txt"), QStringLiteral("Plan.1"),
          QStringLiteral("notes.txt"), QStringLiteral("Other.001")},
         copies({{1, "copy 1"}, {2, "copy 2"}, {3, "newest"}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        for (int n : c.before)
            makeCopies({n});
        QStringList expected = c.expected;
        for (const QString& stray : c.strays) {
            writeFile(folder + stray, "stray");
            expected << stray + QStringLiteral("=stray");
        }
        expected.sort();

        messages.clear();

        CreateBackup(routine, MaxBackups);

        QStringList found = folderContents();
        found.sort();
        EXPECT_EQ(found.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
        EXPECT_EQ(messages.count(), 0) << qPrintable(messages.count() ? messages.last().prompt : QString());
    }
}

TEST_F(BackupTest, FirstBackupMakesTheFolderAndACountOfZeroWritesNothing)
{
    CreateBackup(routine, 0);
    EXPECT_FALSE(QFileInfo::exists(folder));

    CreateBackup(routine, MaxBackups);
    EXPECT_EQ(folderContents(), copies({{1, "newest"}}));
    EXPECT_EQ(readFile(routine), QByteArray("newest"));
}

TEST_F(BackupTest, RoutinesWhoseNamesShareAPrefixKeepApartFolders)
{
    const QString old = tmp.file(QStringLiteral("Plan.old.vtr"));
    writeFile(old, "old routine");
    CreateBackup(routine, MaxBackups);
    CreateBackup(old, MaxBackups);
    CreateBackup(old, MaxBackups);

    EXPECT_EQ(namesIn(folder), QStringList{QStringLiteral("Plan.001")});
    EXPECT_EQ(namesIn(tmp.file(QStringLiteral("Plan.old"))),
              (QStringList{QStringLiteral("Plan.old.001"), QStringLiteral("Plan.old.002")}));
}

TEST_F(BackupTest, AFailedBackupIsReportedAndCostsNoOldCopy)
{
    makeCopies({1, 2, 3});
    const QStringList before = folderContents();

    // A full folder and a routine that cannot be read: the oldest copy must
    // not be dropped for a new one that never comes.
    QFile::remove(routine);
    CreateBackup(routine, 3);
    EXPECT_EQ(folderContents(), before);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("basNBBackup - CreateBackup")));

    // A file where the backup folder belongs.
    const QString other = tmp.file(QStringLiteral("Other.vtr"));
    writeFile(other, "other");
    writeFile(tmp.file(QStringLiteral("Other")), "in the way");
    CreateBackup(other, MaxBackups);
    EXPECT_EQ(messages.count(), 2);
    EXPECT_EQ(readFile(tmp.file(QStringLiteral("Other"))), QByteArray("in the way"));
}
