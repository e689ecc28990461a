// Copying a routine into a folder where another program holds a routine of
// the same name: the copy is refused with the locked message and the file
// there is left as it was, whether the holder has the routine open or is in
// the middle of a write to it; once the holder is gone the copy replaces it.

#include "LifecycleFixture.h"
#include "LifecycleTestSupport.h"
#include "SecondProgram.h"

#include "routine/RoutineLock.h"
#include "routine/basBKRestore.h"
#include "testsupport/ScriptedPorts.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <memory>

using namespace lifecycle;
using namespace lifecycletest;

namespace {

class CopyOverHeldRoutine : public ::testing::Test {
protected:
    void SetUp() override { useStringsCopy(tmp); }
    void TearDown() override
    {
        cRoutine::instance().FileName.clear();
        RoutineLock::Release();
    }

    TempFolder tmp;
    ScriptedMessagePort messages;
    RecordingFeedbackPort feedback;
    Window window;
};

TEST_F(CopyOverHeldRoutine, ATargetAProgramHoldsIsRefusedAndLeftAsItWas)
{
    struct Case {
        const char* name;
        const char* mode;  // the second program's
        const char* said;
    };
    const Case cases[] = {
        {"a second program has the routine there open", "open", "opened"},
        {"a second program is in the middle of an operation on it", "hold", "holding"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString source = tmp.file(QStringLiteral("files%1/Plan.vtr").arg(++n));
        const QString copies = tmp.file(QStringLiteral("copies%1/").arg(n));
        const QString target = copies + QStringLiteral("Plan.vtr");
        QDir().mkpath(QFileInfo(source).absolutePath());
        QDir().mkpath(copies);
        makeRoutine(source);
        makeRoutine(target);
        exec(target, QStringLiteral("INSERT INTO Journal (EntryDate, Contents) VALUES (1, 'kept there')"));

        auto holder = std::make_unique<SecondProgram>(QString::fromLatin1(c.mode), target);
        ASSERT_EQ(holder->said, QString::fromLatin1(c.said));
        const QByteArray before = readFile(target);
        const QStringList namesBefore = namesIn(copies);

        ScriptedFolderPicker picker;
        picker.script({copies, copies});
        ScriptedDiskSpace space;
        messages.clear();
        messages.unscripted = MsgAnswer::Yes;  // would replace the file there
        QString copiedTo;
        EXPECT_EQ(basBKRestore::CopyRoutineFile(source, &copiedTo), db::ErrLocked);
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().title, QStringLiteral("Locked"));
        EXPECT_TRUE(messages.last().prompt.contains(target)) << messages.last().prompt.toStdString();
        EXPECT_EQ(copiedTo, QString());
        EXPECT_EQ(readFile(target), before);
        EXPECT_EQ(namesIn(copies), namesBefore);

        // With the holder gone, the user's yes replaces the file there.
        holder->kill();
        messages.clear();
        EXPECT_EQ(basBKRestore::CopyRoutineFile(source, &copiedTo), basBKRestore::CopyDone);
        EXPECT_EQ(copiedTo, target);
        // The routine copied, as a routine of its own (its identity new).
        const auto read = [](const QString& path, const char* sql) {
            db::Database d = db::Database::open(path);
            return d.scalar(QString::fromLatin1(sql)).toString();
        };
        EXPECT_EQ(read(target, "SELECT count(*) FROM Journal"), read(source, "SELECT count(*) FROM Journal"));
        EXPECT_NE(read(target, "SELECT RoutineIdentity FROM Preferences"),
                  read(source, "SELECT RoutineIdentity FROM Preferences"));
    }
}

} // namespace
