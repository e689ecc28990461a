// The closing check of an editor whose last store was told "perhaps", at
// each door, over each fate the routine can tell of that store: stored
// (the marks hold it), not stored (they reach back past it without it),
// never to be told (the file reads, the commit carries no mark), and not
// yet (the file cannot be read). What the user is asked or told, and
// whether the editor closes, by a small rule per case.

#include "editors/ui/EditorDialog.h"
#include "editors/ui/UnsavedChangesGuard.h"
#include "platform/db/CommitFate.h"
#include "platform/db/Database.h"
#include "services/UnsureAction.h"
#include "services/cTranslator.h"
#include "testsupport/ScriptedPorts.h"
#include "testsupport/StandInPorts.h"
#include "testsupport/TemplateRoutine.h"

#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QApplication>
#include <gtest/gtest.h>

namespace {

enum class Fate { Stored, NotStored, NeverTells, CannotRead };
enum class Door { Escape, Cancel, CloseBox };

// An editor of one field, its store kept by one ticket.
class OneFieldEditor : public EditorDialog {
public:
    OneFieldEditor()
    {
        field = new QLineEdit(QStringLiteral("Swim"), this);
        Changes().Measure();
        Changes().Follow(ticket);
    }
    QLineEdit* field;
    UnsureAction ticket{UnsureAction::Stores::OneItem};
    int left = 0;

protected:
    void Leave() override { ++left; }
};

class GuardFates : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_suite = new SuiteTemplate; }
    static void TearDownTestSuite()
    {
        delete s_suite;
        s_suite = nullptr;
    }
    void SetUp() override
    {
        QFile::remove(routine);
        ASSERT_TRUE(QFile::copy(s_suite->templatePath(), routine));
        QFile::setPermissions(routine, QFile::ReadOwner | QFile::WriteOwner);
        // One commit through the layer, which stamps it with its mark.
        db::Database d = db::Database::open(routine);
        db::Transaction commit(d);
        d.execute(QStringLiteral("UPDATE Preferences SET ObjectiveTerm = ObjectiveTerm"));
        commit.commit();
    }

    // A store of the routine in doubt, whose fate the routine tells as `fate`.
    db::UnsureCommit InDoubt(Fate fate) const
    {
        const QString file = fate == Fate::CannotRead ? s_suite->file(QStringLiteral("Gone/Plan.vtr")) : routine;
        db::UnsureCommit commit(db::detail::KeyFor(file), 0);
        if (fate == Fate::CannotRead || fate == Fate::NeverTells)
            return commit;
        db::Database d = db::Database::open(routine);
        commit.commits = d.scalar(QStringLiteral("SELECT Commits FROM CommitStamp")).toLongLong();
        const QString marks = d.scalar(QStringLiteral("SELECT Marks FROM CommitStamp")).toString();
        commit.mark = fate == Fate::Stored ? marks.section(QLatin1Char(' '), 0, 0) : QStringLiteral("0123456789abcdef");
        return commit;
    }

    static inline SuiteTemplate* s_suite = nullptr;
    const QString routine = s_suite->file(QStringLiteral("Plan.vtr"));
    StandInPorts ports;
    ScriptedMessagePort messages;
};

QString Words(const char* key)
{
    return cTranslator().GetContents(QString::fromLatin1(key));
}

TEST_F(GuardFates, EachDoorFindsTheStoreOutFirstAndTellsWhatTheFileHolds)
{
    const QString discard = Words("UnsavedChangesGuard.DiscardTitle");
    const QString saved = Words("UnsavedChangesGuard.StoredTitle");
    const QString perhaps = Words("UnsavedChangesGuard.PerhapsTitle");
    struct Case {
        const char* name;
        Fate fate;
        Door door;
        bool changedSince;   // the field changed after the store in doubt
        MsgAnswer answer;    // to a question, if one is asked
        bool closes;
        const char* told;    // the title of the one box shown, "" for none
    };
    const Case cases[] = {
        {"stored, Escape, nothing changed since", Fate::Stored, Door::Escape, false, MsgAnswer::No, true, "saved"},
        {"stored, Escape, changed since, kept", Fate::Stored, Door::Escape, true, MsgAnswer::No, false, "discard"},
        {"stored, Escape, changed since, dropped", Fate::Stored, Door::Escape, true, MsgAnswer::Yes, true, "discard"},
        {"stored, Cancel, changed since", Fate::Stored, Door::Cancel, true, MsgAnswer::No, true, "saved"},
        {"stored, the close box", Fate::Stored, Door::CloseBox, false, MsgAnswer::No, true, "saved"},
        {"not stored, Escape", Fate::NotStored, Door::Escape, false, MsgAnswer::No, false, "discard"},
        {"not stored, Cancel", Fate::NotStored, Door::Cancel, false, MsgAnswer::No, true, ""},
        {"cannot be read, Escape", Fate::CannotRead, Door::Escape, false, MsgAnswer::Yes, false, "perhaps"},
        {"cannot be read, Cancel", Fate::CannotRead, Door::Cancel, false, MsgAnswer::Yes, false, "perhaps"},
        {"cannot be read, the close box", Fate::CannotRead, Door::CloseBox, false, MsgAnswer::Yes, false, "perhaps"},
        {"never tells, kept open", Fate::NeverTells, Door::Cancel, false, MsgAnswer::No, false, "perhaps"},
        {"never tells, closed over it", Fate::NeverTells, Door::Escape, true, MsgAnswer::Yes, true, "perhaps"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OneFieldEditor editor;
        editor.show();
        // The OK in doubt stored what the field held then ("Swim, 20
        // lengths"), then the user went on typing, or not.
        editor.field->setText(QStringLiteral("Swim, 20 lengths"));
        editor.ticket.Keep(routine, InDoubt(c.fate), [] {});
        if (c.changedSince)
            editor.field->setText(QStringLiteral("Swim, 30 lengths"));
        messages.clear();
        messages.unscripted = c.answer;
        switch (c.door) {
        case Door::Escape: {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(editor.field, &escape);
            break;
        }
        case Door::Cancel: editor.reject(); break;
        case Door::CloseBox: editor.close(); break;
        }
        EXPECT_EQ(!editor.isVisible(), c.closes);
        EXPECT_EQ(editor.left, c.closes ? 1 : 0);
        EXPECT_EQ(editor.field->text(), QString::fromLatin1(c.changedSince ? "Swim, 30 lengths" : "Swim, 20 lengths"));
        const QString told = QString::fromLatin1(c.told);
        const QString title = told == QLatin1String("saved")     ? saved
                              : told == QLatin1String("discard") ? discard
                              : told == QLatin1String("perhaps") ? perhaps
                                                                 : QString();
        ASSERT_EQ(messages.count(), title.isEmpty() ? 0 : 1);
        if (!title.isEmpty())
            EXPECT_EQ(messages.last().title, title);
        // A store found stored is told of as stored, never as not saved.
        if (c.fate == Fate::Stored) {
            EXPECT_FALSE(messages.last().prompt.contains(Words("UnsavedChangesGuard.DiscardMsg")));
            EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("saved after all")));
        }
        // Questions default to keeping the editor and what it holds.
        if (!title.isEmpty() && messages.last().buttons == MsgButtons::YesNo)
            EXPECT_EQ(messages.last().defaultAnswer, MsgAnswer::No);
        // What the routine still cannot tell of stays kept for the next OK.
        EXPECT_EQ(editor.ticket.Holds(), c.fate == Fate::CannotRead || (c.fate == Fate::NeverTells && !c.closes));
    }
}

} // namespace
