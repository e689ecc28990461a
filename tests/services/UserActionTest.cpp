// One user action over a file: what its steps write is kept whole or not
// at all, the failures its steps report through the error reporter become
// one message (or the enclosing action's failure), and the error box is
// back for whatever comes after the action.

#include "platform/db/Database.h"
#include "services/OpenRoutinePort.h"
#include "services/ProgramState.h"
#include "services/UnsureAction.h"
#include "services/UserAction.h"
#include "services/cKVError.h"
#include "services/cTranslator.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/ForeignSchema.h"
#include "testsupport/ScriptedPorts.h"
#include "testsupport/TempFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// A step that fails as the item classes do: reported under its label.
void ReportedFailure()
{
    Trap("cGoal - AddToDatabase", [] { throw db::DbError(db::ErrReadOnly, QStringLiteral("read-only")); });
}

class UserActions : public ::testing::Test {
protected:
    void SetUp() override
    {
        ProgramState::current().StringsDBPath = BuiltStringsPath();
        file = tmp.file(QStringLiteral("Plan.vtr"));
        db::Database d = db::Database::create(file);
        d.execute(QStringLiteral("CREATE TABLE Rows (Id INTEGER PRIMARY KEY, Text TEXT)"));
    }
    void Add(const QString& text)
    {
        db::Database d = db::Database::open(file);
        d.execute(QStringLiteral("INSERT INTO Rows (Text) VALUES (?)"), {text});
    }
    int Rows()
    {
        db::Database d = db::Database::open(file);
        return d.scalar(QStringLiteral("SELECT COUNT(*) FROM Rows")).toInt();
    }
    QString NotSavedTitle() const { return cTranslator().GetContents(QStringLiteral("UserAction.NotSavedTitle")); }

    TempFolder tmp;
    QString file;
    ScriptedMessagePort messages;
    RecordingFeedbackPort feedback;
    UnsureAction ticket;
};

TEST_F(UserActions, EveryStepIsKeptOrNoneIsAndAFailureIsOneMessage)
{
    {
        UserAction action(ticket, file, QStringLiteral("The rows"));
        action.Run([&] { Add(QStringLiteral("one")); });
        action.Run([&] { Add(QStringLiteral("two")); });
        EXPECT_TRUE(action.Finish());
    }
    EXPECT_EQ(Rows(), 2);
    EXPECT_EQ(messages.count(), 0);

    struct Case {
        const char* name;
        std::function<void()> failure;
    };
    const Case cases[] = {
        {"a failure the step reports", ReportedFailure},
        {"a failure the step throws", [] { throw db::DbError(db::ErrReadOnly, QStringLiteral("read-only")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        bool later = false;
        {
            UserAction action(ticket, file, QStringLiteral("The rows"));
            action.Run([&] { Add(QStringLiteral("three")); });
            action.Run(c.failure);
            action.Run([&] { later = true; });
            EXPECT_FALSE(action.Finish());
        }
        EXPECT_FALSE(later) << "no step runs after a failure";
        EXPECT_EQ(Rows(), 2);
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().title, NotSavedTitle());
        EXPECT_TRUE(messages.last().prompt.startsWith(QStringLiteral("The rows"))) << messages.last().prompt.toStdString();
        EXPECT_TRUE(messages.last().prompt.contains(file));
        EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("read-only")));
    }

    // After the action the error box is back.
    messages.clear();
    ReportedFailure();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("<cGoal - AddToDatabase>")));
}

TEST_F(UserActions, AnActionLeftUnfinishedKeepsNothingAndAnInnerFailureIsTheOuterOnes)
{
    {
        UserAction action(ticket, file, QStringLiteral("The rows"));
        action.Run([&] { Add(QStringLiteral("dropped")); });
    }
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(messages.count(), 0);

    {
        UserAction outer(ticket, file, QStringLiteral("The outer rows"));
        outer.Run([&] { Add(QStringLiteral("outer")); });
        outer.Run([&] {
            UserAction inner(ticket, file, QStringLiteral("The inner rows"));
            inner.Run([&] { Add(QStringLiteral("inner")); });
            inner.Run([&] { ReportedFailure(); });
            EXPECT_FALSE(inner.Finish());
        });
        EXPECT_TRUE(outer.Failed());
        EXPECT_FALSE(outer.Finish());
    }
    EXPECT_EQ(Rows(), 0);
    ASSERT_EQ(messages.count(), 1) << "the outer action's message only";
    EXPECT_TRUE(messages.last().prompt.startsWith(QStringLiteral("The outer rows")));
}

// The open routine, as the program's routine object answers it.
class OpenFile : public OpenRoutinePort {
public:
    QString FileName() const override { return name; }
    RoutineTerms Terms() const override { return {}; }
    DayNumber FirstLoginDate() const override { return 0; }
    QString name;
};

TEST_F(UserActions, ATicketAnswersForItsOwnFileOnlyAndEndsWhenThatRoutineCloses)
{
    OpenFile open;
    open.name = file;
    OpenRoutinePort::Override installed(open);
    const QString other = tmp.file(QStringLiteral("Other.vtr"));
    {
        db::Database d = db::Database::create(other);
        d.execute(QStringLiteral("CREATE TABLE Rows (Id INTEGER PRIMARY KEY, Text TEXT)"));
    }
    // A commit of the routine in doubt, as a window keeps it.
    UnsureAction ticket;
    int toldAgain = 0;
    ticket.Keep(file, db::UnsureCommit{QStringLiteral("the routine's"), 1}, [&] { ++toldAgain; });
    ASSERT_TRUE(ticket.Holds(file));
    EXPECT_FALSE(ticket.Holds(other));

    // A store into another file goes on as if nothing were kept: neither
    // refused nor answered by the routine's doubt, which stays.
    {
        UserAction action(ticket, other, QStringLiteral("The rows"));
        EXPECT_FALSE(action.Held());
        EXPECT_FALSE(action.EarlierStored());
        action.Run([&] {
            db::Database d = db::Database::open(other);
            d.execute(QStringLiteral("INSERT INTO Rows (Text) VALUES ('elsewhere')"));
        });
        EXPECT_TRUE(action.Finish());
    }
    EXPECT_EQ(toldAgain, 0);
    EXPECT_EQ(messages.count(), 0);
    EXPECT_TRUE(ticket.Holds(file)) << "the routine's doubt is still its own";

    // The routine closes: what the ticket kept of it ends with it.
    open.name.clear();
    EXPECT_FALSE(ticket.Holds());
}

} // namespace

// A store the file refuses by a rule the program never made, which another
// program put there after the file was opened (a unique index, an index on
// an expression that overflows on every row): the action keeps nothing and
// tells, once, that the file is damaged or was changed, in the program's
// words for the file's kind; the error box of a step outside an action
// tells it in plain words too. Never the engine's words, nor its number.
TEST_F(UserActions, AStoreTheFileRefusesIsToldAsADamagedFileInThePlainWords)
{
    const QString damagedTitle = cTranslator().GetContents(QStringLiteral("UserAction.DamagedTitle"));
    struct Case {
        const char* name;
        const char* rule;
        UserAction::FileKind kind;
        const char* told;
    };
    const char* const unique = "CREATE UNIQUE INDEX OneOnly ON Rows (Text)";
    const char* const overflowing = "CREATE INDEX Over ON Rows (abs(-9223372036854775807 - 1 + length(Text) * 0))";
    const Case cases[] = {
        {"a unique index, a routine", unique, UserAction::FileKind::Routine, "The rows could not be saved: the routine file"},
        {"an overflowing index, a routine", overflowing, UserAction::FileKind::Routine,
         "The rows could not be saved: the routine file"},
        {"a unique index, an import file", unique, UserAction::FileKind::ImportFile,
         "The rows could not be saved: the import file"},
        {"an overflowing index, an import file", overflowing, UserAction::FileKind::ImportFile,
         "The rows could not be saved: the import file"},
    };
    const auto inEnginesWords = [](const QString& text) {
        for (const char* words : {"constraint", "UNIQUE", "overflow", "Error Trapping", "3903"}) {
            if (text.contains(QLatin1String(words)))
                return true;
        }
        return false;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(file);
        SetUp();
        const bool withARow = std::string(c.rule) == unique;
        if (withARow)
            Add(QStringLiteral("same"));
        ForeignSchema::Run(file, QString::fromLatin1(c.rule));
        const int before = Rows();
        messages.clear();
        {
            UserAction action(ticket, file, QStringLiteral("The rows"), c.kind);
            action.Run([&] { Add(QStringLiteral("other")); });
            action.Run([&] { Add(QStringLiteral("same")); });
            EXPECT_FALSE(action.Finish());
        }
        EXPECT_EQ(Rows(), before);
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().title, damagedTitle);
        EXPECT_TRUE(messages.last().prompt.startsWith(QLatin1String(c.told))) << messages.last().prompt.toStdString();
        EXPECT_TRUE(messages.last().prompt.contains(QDir::toNativeSeparators(file)));
        EXPECT_FALSE(inEnginesWords(messages.last().prompt)) << messages.last().prompt.toStdString();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // A step of no action that meets it: one plain box, naming the file.
        messages.clear();
        Trap("cGoal - AddToDatabase", [&] { Add(QStringLiteral("same")); });
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().title, QStringLiteral("File Damaged"));
        EXPECT_TRUE(messages.last().prompt.contains(file)) << messages.last().prompt.toStdString();
        EXPECT_FALSE(inEnginesWords(messages.last().prompt)) << messages.last().prompt.toStdString();
        EXPECT_FALSE(messages.last().prompt.contains(QLatin1String("cGoal"))) << messages.last().prompt.toStdString();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
