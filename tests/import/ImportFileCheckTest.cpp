// Import files the opening refuses before it writes a byte: one from a
// later version of the program, one that lost a table or its Preferences
// row, one cut short, each with its own message, byte for byte unchanged,
// one changed by hand (a trigger, a view, a known table of another shape),
// and no import file left open.

#include "ImportTestSupport.h"

#include "routine/RoutineUpgrade.h"
#include "testsupport/ForeignSchema.h"
#include "services/cTranslator.h"

#include <QFileInfo>

using namespace importtest;

namespace {

class ImportFileCheck : public ImportFixture {};

// Cuts the file to `size` bytes.
void cut(const QString& path, qint64 size)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.resize(size));
}

TEST_F(ImportFileCheck, ABadFileIsRefusedUnchangedWithItsMessage)
{
    const auto later = [](const QString& path) {
        exec(path, QStringLiteral("ALTER TABLE Goals ADD COLUMN Horizon TEXT"));
        exec(path, QStringLiteral("CREATE TABLE Milestones (Id INTEGER PRIMARY KEY, Title TEXT)"));
        exec(path, QStringLiteral("PRAGMA user_version = %1").arg(RoutineUpgrade::SchemaVersion + 92));
    };
    const auto pageSize = [](const QString& path) { return scalar(path, QStringLiteral("PRAGMA page_size")).toLongLong(); };
    struct Case {
        const char* name;
        std::function<void(const QString&)> spoil;
        const char* messageKey;
        const char* titleKey;
    };
    const Case cases[] = {
        {"from a later version, with a field and a table this one does not know", later,
         "cImportFile.OpenThisFile.LaterVersionMsg", "cImportFile.OpenThisFile.LaterVersionTitle"},
        {"without its Goals table", [](const QString& p) { exec(p, QStringLiteral("DROP TABLE Goals")); },
         "cImportFile.OpenThisFile.DamagedMsg", "cImportFile.OpenThisFile.DamagedTitle"},
        {"without its Times table", [](const QString& p) { exec(p, QStringLiteral("DROP TABLE Times")); },
         "cImportFile.OpenThisFile.DamagedMsg", "cImportFile.OpenThisFile.DamagedTitle"},
        {"without its Preferences row", [](const QString& p) { exec(p, QStringLiteral("DELETE FROM Preferences")); },
         "cImportFile.OpenThisFile.DamagedMsg", "cImportFile.OpenThisFile.DamagedTitle"},
        {"cut short at a page", [&](const QString& p) { cut(p, 3 * pageSize(p)); },
         "cImportFile.OpenThisFile.DamagedMsg", "cImportFile.OpenThisFile.DamagedTitle"},
        {"cut short inside a page", [&](const QString& p) { cut(p, 3 * pageSize(p) + 1000); },
         "cImportFile.OpenThisFile.DamagedMsg", "cImportFile.OpenThisFile.DamagedTitle"},
        // Another kind of file keeps the message it always had.
        {"a routine", [](const QString& p) {
             QFile::remove(p);
             lifecycle::makeRoutine(p);
         },
         "cImportFile.OpenThisFile.NotFileTypeMsg", "cImportFile.OpenThisFile.NotFileTypeTitle"},
    };
    const QString model = make(QStringLiteral("Model.vti"));
    exec(model, QStringLiteral("INSERT INTO Goals (Title, ParentId) VALUES ('Fitness', 0)"));
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // Files changed by hand: nothing of them is run or taken as the
    // program's own.
    for (const ForeignSchema::Change& change : ForeignSchema::Changes(QStringLiteral("Goals"), QStringLiteral("Title")))
        all.push_back({change.name, [sql = change.sql](const QString& p) { ForeignSchema::Run(p, sql); },
                       "cImportFile.OpenThisFile.DamagedMsg", "cImportFile.OpenThisFile.DamagedTitle"});
    int n = 0;
    for (const auto& c : all) {
        SCOPED_TRACE(c.name);
        const QString path = tmp.file(QStringLiteral("Bad%1.vti").arg(++n));
        ASSERT_TRUE(QFile::copy(model, path));
        c.spoil(path);
        const QByteArray bytes = checksum(path);
        messages.messages.clear();
        importWindow.steps.clear();

        EXPECT_FALSE(cImportFile::instance().OpenThisFile(path, false));

        EXPECT_EQ(checksum(path), bytes);
        EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-journal")));
        EXPECT_TRUE(cImportFile::instance().FileName().isEmpty());
        EXPECT_TRUE(importWindow.steps.isEmpty()) << importWindow.steps.join(u' ').toStdString();
        ASSERT_EQ(messages.count(), 1);
        cTranslator t;
        EXPECT_EQ(messages.messages.front().prompt, t.GetContents(QString::fromLatin1(c.messageKey)));
        EXPECT_EQ(messages.messages.front().title, t.GetContents(QString::fromLatin1(c.titleKey)));
    }
}

TEST_F(ImportFileCheck, AFileOfThisVersionStillOpens)
{
    const QString path = make(QStringLiteral("Mine.vti"));
    exec(path, QStringLiteral("PRAGMA user_version = %1").arg(RoutineUpgrade::SchemaVersion));
    EXPECT_TRUE(cImportFile::instance().OpenThisFile(path, false));
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(cImportFile::instance().FileName(), path);
}

} // namespace
