/*
 * Checks the path helpers, first as plain text splitting and then against real entries in a
 * temporary folder. The existence tests answer with true or false, while MakePath reports failure
 * by throwing. The last test compares the program's special folders with Qt's standard locations,
 * under a process-wide test mode that it switches on and off itself.
 */
#include "platform/AppError.h"
#include "services/Goal.h"
#include "services/modFuncs.h"
#include "testsupport/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace modFuncs;

namespace {
// Creates an empty file, or empties an existing one. A failed ASSERT leaves only this helper: the
// failure is recorded, but the calling test goes on.
void touch(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}
} // namespace

TEST(PathParts, NameFolderAndClosingSlash)
{
    struct Case { const char* path; const char* name; const char* folder; const char* withSlash; };
    // The split is at the last slash, which belongs to neither part: "/a//b" gives "b" and "/a/".
    // A file directly under the root gets an empty folder, which FolderExists takes as the root.
    // The closing slash is added by text alone, to a file's path too, unless one is already there.
    const Case cases[] = {
        {"/a/b.txt", "b.txt", "/a", "/a/b.txt/"},
        {"/b.txt", "b.txt", "", "/b.txt/"},
        {"/a/", "", "/a", "/a/"},
        {"b.txt", "b.txt", "", "b.txt/"},
        {"", "", "", "/"},
        {"/home/u/Year.Plan.vtr", "Year.Plan.vtr", "/home/u", "/home/u/Year.Plan.vtr/"},
        {"./.hidden", ".hidden", ".", "./.hidden/"},
        {"/a//b", "b", "/a/", "/a//b/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const QString path = QString::fromUtf8(c.path);
        EXPECT_EQ(GetFileNamePart(path), QString::fromUtf8(c.name));
        EXPECT_EQ(GetFolderPart(path), QString::fromUtf8(c.folder));
        EXPECT_EQ(Goal::AddBackslash(path), QString::fromUtf8(c.withSlash));
    }
}

TEST(FileTests, FileExistsIsLiteralAndOnlyForOrdinaryVisibleFiles)
{
    TempFolder tmp;
    touch(tmp.file(QStringLiteral("notes.txt")));
    touch(tmp.file(QStringLiteral(".hidden.txt")));
    touch(tmp.file(QStringLiteral("odd*name?.txt")));
    // Named like a file with an extension, so only the kind of the entry can tell that it is a
    // folder.
    QDir(tmp.path()).mkdir(QStringLiteral("sub.d"));

    struct Case { const char* name; QString path; bool expected; };
    // The pattern rows would match notes.txt if wildcards were expanded; as plain names they
    // belong to no file.
    const Case cases[] = {
        {"ordinary file", tmp.file(QStringLiteral("notes.txt")), true},
        {"name with * and ? taken literally", tmp.file(QStringLiteral("odd*name?.txt")), true},
        {"a pattern matches nothing", tmp.file(QStringLiteral("*.txt")), false},
        {"a ? pattern matches nothing", tmp.file(QStringLiteral("notes.tx?")), false},
        {"hidden file", tmp.file(QStringLiteral(".hidden.txt")), false},
        {"folder", tmp.file(QStringLiteral("sub.d")), false},
        {"missing", tmp.file(QStringLiteral("missing.txt")), false},
        {"empty", QString(), false},
        {"blanks", QStringLiteral("   "), false},
        {"file path followed by a slash", tmp.file(QStringLiteral("notes.txt/")), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FileExists(c.path), c.expected);
    }
}

TEST(FileTests, FolderExistsWithOrWithoutClosingSlash)
{
    TempFolder tmp;
    touch(tmp.file(QStringLiteral("notes.txt")));
    struct Case { const char* name; QString path; bool expected; };
    const Case cases[] = {
        {"folder", tmp.path(), true},
        {"folder with slash", tmp.path() + QLatin1Char('/'), true},
        {"file", tmp.file(QStringLiteral("notes.txt")), false},
        {"missing", tmp.file(QStringLiteral("nothing")), false},
        {"empty is the root", QString(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FolderExists(c.path), c.expected);
    }
}

TEST(FileTests, MakePathCreatesEveryMissingLevel)
{
    TempFolder tmp;
    // Three levels are missing at once, and the closing slash must not count as a fourth, nameless
    // one.
    const QString deep = tmp.file(QStringLiteral("Kestova/Vantrel/Import Files/"));
    MakePath(deep);
    EXPECT_TRUE(FolderExists(deep));
    // Existing levels, and the whole path again, are passed over.
    MakePath(deep);
    MakePath(tmp.file(QStringLiteral("Kestova/Attachments")));
    EXPECT_TRUE(FolderExists(tmp.file(QStringLiteral("Kestova/Attachments"))));

    // A file in the way cannot become a folder; the failure reaches the caller.
    touch(tmp.file(QStringLiteral("plain")));
    try {
        MakePath(tmp.file(QStringLiteral("plain/below")));
        // Reached only when MakePath returns quietly. FAIL then returns from the test, so the
        // handler below is not involved.
        FAIL() << "no failure";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), 75);
    }
}

TEST(ProgramFolders, SpecialFoldersEndInASlashAndFollowTheUsersFolders)
{
    // Must be on before either side of the comparison is computed, because it changes where Qt
    // places some of its locations.
    QStandardPaths::setTestModeEnabled(true);
    struct Case { int csidl; QStandardPaths::StandardLocation location; };
    // The local and the common data ids share one folder, so a file stored under one is found
    // under the other.
    const Case cases[] = {
        {Goal::CSIDL_PERSONAL, QStandardPaths::DocumentsLocation},
        {Goal::CSIDL_DESKTOPDIRECTORY, QStandardPaths::DesktopLocation},
        {Goal::CSIDL_LOCAL_APPDATA, QStandardPaths::GenericDataLocation},
        {Goal::CSIDL_COMMON_APPDATA, QStandardPaths::GenericDataLocation},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.csidl);
        EXPECT_EQ(Goal::GetSpecialFolderPath(c.csidl), QStandardPaths::writableLocation(c.location) + QLatin1Char('/'));
    }
    // An id outside the table gives an empty string, not a lone slash, which would name the root.
    EXPECT_EQ(Goal::GetSpecialFolderPath(6), QString());
    EXPECT_TRUE(Goal::GetAppPath().endsWith(QLatin1Char('/')));
    EXPECT_TRUE(FolderExists(Goal::GetAppPath()));
    EXPECT_TRUE(Goal::GetCachePath().endsWith(QStringLiteral("/Kestova/Vantrel/")));
    // The mode would otherwise stay on for later tests in this process.
    QStandardPaths::setTestModeEnabled(false);
}
