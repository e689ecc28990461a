/*
 * Checks how a path is split into folder, base name and extension, how backup copies are named and
 * recognised, and how making a new backup renumbers the older ones. The path tests work on strings
 * alone, while the others run CreateBackup on real files in a temporary folder. There a listing of
 * name=content pairs shows which copies survived and under which number. A copy's number stands
 * for its age: 001 is the newest, and the highest numbers are dropped first.
 */
#include "LifecycleTestSupport.h"
#include "routine/basNBBackup.h"
#include "testsupport/ScriptedPorts.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace basNBBackup;
using namespace lifecycletest;

// The parts need not add up to the path again. "Year.2008.vtr" gives Year and .vtr with .2008 in
// neither, and "a.bc.vtr" gives a and .bc with .vtr in neither.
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
        // No row has a drive, not even the //server path, whose server and share belong to the
        // folder.
        EXPECT_EQ(GetPathPart(path, PathDrive), QString());
        EXPECT_EQ(GetPathPart(path, PathFolder), QString::fromUtf8(c.folder));
        EXPECT_EQ(GetPathPart(path, PathBaseName), QString::fromUtf8(c.base));
        EXPECT_EQ(GetPathPart(path, PathExtension), QString::fromUtf8(c.extension));
        // A bare 9 is answered like PathWhole, with the path unchanged.
        EXPECT_EQ(GetPathPart(path, 9), path);
    }
    // The new extension is given without its point. The last argument decides whether the folder
    // stays in front of the name.
    EXPECT_EQ(ChangeFileExtension(QStringLiteral("/plans/My Goals.vtr"), QStringLiteral("vtp"), true),
              QStringLiteral("/plans/My Goals.vtp"));
    EXPECT_EQ(ChangeFileExtension(QStringLiteral("/plans/My Goals.vtr"), QStringLiteral("vtp"), false),
              QStringLiteral("My Goals.vtp"));
}

// Only the last extension is cut here, unlike PathBaseName, which stops at the leftmost short
// ending. Plan.old.vtr therefore backs up into Plan.old and not into the folder of Plan.vtr.
TEST(basNBBackupPaths, BackupNamesAreTheWholeNameLessItsExtensionAndThreeDigits)
{
    EXPECT_EQ(BackupBaseName(QStringLiteral("/p/Plan.old.vtr")), QStringLiteral("Plan.old"));
    EXPECT_EQ(BackupFolder(QStringLiteral("/p/Plan.old.vtr")), QStringLiteral("/p/Plan.old/"));
    EXPECT_EQ(BackupFileName(QStringLiteral("Plan"), 7), QStringLiteral("Plan.007"));

    struct Case { const char* name; int number; };
    // -1 means the name is not that of a copy. 000 has the right form and gives 0, so a caller
    // must still check the range. The base name is compared with its case, as plan.001 shows.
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
    // Only the routine is written; the backup folder appears when a test or CreateBackup makes it.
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

    // Builds entries in the same form as folderContents, so the two lists compare directly. Where
    // they are not sorted first, the numbers must be given in ascending order.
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

// Each row fills the folder, makes one backup and compares everything the folder then holds, so a
// copy too many fails as surely as one too few.
TEST_F(BackupTest, RotationKeepsTheNewestAt001)
{
    struct Case {
        const char* name;
        std::vector<int> before;
        QStringList strays;  // other files in the folder, left alone
        QStringList expected;
    };
    // Copies 1..n before the closing move up one number; the new one is 001.
    const auto movedUp = [](int from, int to) {
        QStringList out{QStringLiteral("Plan.001=newest")};
        // movedUp(1, 2) gives Plan.001=newest, Plan.002=copy 1 and Plan.003=copy 2.
        for (int n = from; n <= to; ++n)
            out << BackupFileName(QStringLiteral("Plan"), n + 1) + QStringLiteral("=copy %1").arg(n);
        return out;
    };
    // These hold 1 to 19, 1 to 20, 1 to 25, and 1 to 21 without 7, which again makes 20 copies.
    std::vector<int> nineteen, twenty, twentyFive, gapFull;
    for (int n = 1; n <= 25; ++n) {
        if (n <= 19)
            nineteen.push_back(n);
        if (n <= 20)
            twenty.push_back(n);
        twentyFive.push_back(n);
        if (n <= 21 && n != 7)
            gapFull.push_back(n);
    }
    QStringList gapFullAfter{QStringLiteral("Plan.001=newest")};  // 21 dropped, the gap at 7 closed
    // k is the last number given out. Copies 1 to 6 go to 002 to 007; copy 8 then lands on 008,
    // and 8 to 20 keep their numbers, because the gap takes up the shift.
    int k = 1;
    for (int n : gapFull)
        if (n != 21)
            gapFullAfter << BackupFileName(QStringLiteral("Plan"), ++k) + QStringLiteral("=copy %1").arg(n);

    // Copies are renumbered by their rank, not by adding one: 1, 2 and 5 become 2, 3 and 4. With
    // 25 copies, 20 to 25 are dropped, leaving the new one and 19 old ones.
    const Case cases[] = {
        {"none: an empty folder", {}, {}, copies({{1, "newest"}})},
        {"first: one copy moves to 002", {1}, {}, movedUp(1, 1)},
        {"19 copies become 20", nineteen, {}, movedUp(1, 19)},
        {"20 stay 20, the oldest dropped", twenty, {}, movedUp(1, 19)},
        {"more than kept: the oldest go", twentyFive, {}, movedUp(1, 19)},
        {"a gap closes up", {1, 2, 5}, {}, copies({{1, "newest"}, {2, "copy 1"}, {3, "copy 2"}, {4, "copy 5"}})},
        {"a gap in a full folder", gapFull, {}, gapFullAfter},
        {"a copy numbered 000 is not one of ours", {0, 1}, {}, copies({{0, "copy 0"}, {1, "newest"}, {2, "copy 1"}})},
        {"stray files are left alone",
         {1, 2},
         {QStringLiteral("Plan.bak"), QStringLiteral("Plan.001.txt"), QStringLiteral("Plan.1"),
          QStringLiteral("notes.txt"), QStringLiteral("Other.001")},
         movedUp(1, 2)},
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
        // Both lists are sorted because the strays are appended at the end here but fall between
        // the copies in the folder's listing.
        expected.sort();

        messages.clear();

        CreateBackup(routine, MaxBackups);

        QStringList found = folderContents();
        found.sort();
        // Joined into one text so that a failing row prints readable lines.
        EXPECT_EQ(found.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
        EXPECT_EQ(messages.count(), 0) << qPrintable(messages.count() ? messages.last().prompt : QString());
    }
}

TEST_F(BackupTest, FirstBackupMakesTheFolderAndACountOfZeroWritesNothing)
{
    // A count of zero must not even make the folder, which can be seen only before the first real
    // backup makes it.
    CreateBackup(routine, 0);
    EXPECT_FALSE(QFileInfo::exists(folder));

    CreateBackup(routine, MaxBackups);
    EXPECT_EQ(folderContents(), copies({{1, "newest"}}));
    // The routine is copied, not moved, so it is still there with its content.
    EXPECT_EQ(readFile(routine), QByteArray("newest"));
}

// One backup of the first routine against two of the second: if either took the other's copies for
// its own, a listing would have the wrong names or the wrong number of them.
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
    // With a limit of 3, a backup that worked would have dropped copy 3 and renumbered the others,
    // so the unchanged listing shows that the failure cost nothing.
    CreateBackup(routine, 3);
    EXPECT_EQ(folderContents(), before);
    ASSERT_EQ(messages.count(), 1);
    // A failure of the file, told in plain words that name it.
    EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("Plan.part"))) << messages.last().prompt.toStdString();
    EXPECT_FALSE(messages.last().prompt.contains(QStringLiteral("basNBBackup - CreateBackup")));

    // A file where the backup folder belongs, in a command of its own.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QString other = tmp.file(QStringLiteral("Other.vtr"));
    writeFile(other, "other");
    // Backups of Other.vtr belong in a folder called Other. A plain file of that name makes it
    // impossible to create the folder, and must itself come through untouched.
    writeFile(tmp.file(QStringLiteral("Other")), "in the way");
    CreateBackup(other, MaxBackups);
    // The record was not cleared after the first failure, so this stands for one message per
    // failed backup.
    EXPECT_EQ(messages.count(), 2);
    EXPECT_EQ(readFile(tmp.file(QStringLiteral("Other"))), QByteArray("in the way"));
}
