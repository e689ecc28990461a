// An editor's OK stores everything it stands for in one transaction: when
// the file refuses any one of its rows (a trigger here), nothing of the item
// is stored, the editor stays open with one message that says what was not
// saved and where, and a second OK once the file takes the rows stores the
// whole item afresh.

#include "EventEditorFixture.h"

#include "editors/frmGoal.h"
#include "editors/ui/AttachmentsFrame.h"
#include "editors/ui/NumericEdit.h"
#include "testsupport/TriggersRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QPlainTextEdit>
#include <QPushButton>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using editortest::d;
using editortest::ScriptedRecurrence;

constexpr const char* kTables[] = {"Goals",     "Events",     "Recurrences", "Occurrences",
                                   "Resources", "Challenges", "Requirements"};

class WholeSave : public editortest::EditorRoutine {
protected:
    std::map<QString, int> Counts()
    {
        std::map<QString, int> counts;
        for (const char* table : kTables)
            counts[QLatin1String(table)] = Rows(QLatin1String(table));
        return counts;
    }
    void Refuse(const QString& table, bool refuse)
    {
        db::Database db = db::Database::open(file);
        if (refuse)
            triggersRun.emplace();
        if (refuse)
            db.execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON %1 "
                                      "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                           .arg(table));
        else
            db.execute(QStringLiteral("DROP TRIGGER refuse"));
        if (!refuse)
            triggersRun.reset();
    }
    // The refusal is staged by a trigger, which runs only while this is held.
    std::optional<TriggersRun> triggersRun;
    // The one message a refused OK shows: it names the item and the file.
    void ExpectOneMessageNaming(const QString& item)
    {
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().title, cTranslator().GetContents(QStringLiteral("UserAction.NotSavedTitle")));
        EXPECT_TRUE(messages.last().prompt.contains(item)) << messages.last().prompt.toStdString();
        EXPECT_TRUE(messages.last().prompt.contains(file)) << messages.last().prompt.toStdString();
        EXPECT_FALSE(messages.last().prompt.contains(QLatin1Char('<'))) << "no error box's trace label";
    }
};

TEST_F(WholeSave, AGoalIsStoredWithItsListsAndPictureOrNotAtAll)
{
    for (const char* table : {"Goals", "Resources", "Challenges", "Requirements"}) {
        SCOPED_TRACE(table);
        const std::map<QString, int> before = Counts();
        Refuse(QLatin1String(table), true);
        cGoal goal;
        goal.SetDefaults();
        goal.FileName = file;
        frmGoal w(goal, EditorMode::Add);
        w.show();
        w.txtTitle->setText(QStringLiteral("Run a marathon"));
        w.txtGoal->setPlainText(QStringLiteral("Finish the city marathon"));
        w.txtGoalSupport->setNumber(2);
        w.fraAttachments->row(AttachmentKind::Image).box->setText(QStringLiteral("/pics/finish.png"));
        w.Lists.Resources.Add(QStringLiteral("The running club"), w.Lists.pubTMPId);
        w.Lists.Challenges.Add(QStringLiteral("Knees"), w.Lists.pubTMPId);
        w.Lists.Requirements.Add(QStringLiteral("Shoes"), w.Lists.pubTMPId);
        messages.clear();
        w.btnOK->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(goal.WasCancelled);
        ExpectOneMessageNaming(QStringLiteral("Run a marathon"));
        EXPECT_EQ(Counts(), before);
        EXPECT_EQ(goal.Id, 0) << "the Id of a rolled-back add is not kept";

        Refuse(QLatin1String(table), false);
        messages.clear();
        w.btnOK->click();
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(messages.count(), 0);
        ASSERT_GT(goal.Id, 0);
        EXPECT_EQ(Loaded(goal.Id).Image, QStringLiteral("/pics/finish.png"));
        for (const char* list : {"Resources", "Challenges", "Requirements"})
            EXPECT_EQ(Rows(QLatin1String(list), QStringLiteral("GoalId = ?"), {goal.Id}), 1) << list;
    }
}

// A folder that cannot be reached (no permission to enter it) is named in
// plain words, once at each OK, not as a file that cannot be found nor once
// for each step that met it; the editor keeps what was typed and stores it
// once the folder can be reached again.
TEST_F(WholeSave, AFolderThatCannotBeReachedIsNamedOnceAtEachOKAndTheGoalStoredOnceItCanBe)
{
    const QString folder = tmp.file(QStringLiteral("Away"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString away = folder + QStringLiteral("/Plans.vtr");
    ASSERT_TRUE(QFile::copy(file, away));
    file = away;
    cRoutine::instance().FileName = away;
    const int id = AddGoal(0, today.day() + 30);
    AddGoal(id, today.day() + 10);
    cGoal goal = Loaded(id);
    frmGoal w(goal, EditorMode::Edit);
    w.show();
    w.txtTitle->setText(QStringLiteral("Run a marathon"));
    w.txtGoal->setPlainText(QStringLiteral("Finish the city marathon"));

    // The superuser enters any folder: the test steps down to nobody's rights,
    // for whom the test's own folders cannot be entered either.
    // The superuser enters any folder: the test steps down to nobody's
    // rights, who may enter the folders of the test and its strings, and
    // read the strings, but not the routine's folder.
    const bool asRoot = ::geteuid() == 0;
    const QString strings = ProgramState::current().StringsDBPath;
    const QStringList passable{tmp.path(), QFileInfo(strings).absolutePath()};
    const auto mode = [](const QString& path, mode_t bits) { ::chmod(QFile::encodeName(path).constData(), bits); };
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0), 0);
    if (asRoot) {
        for (const QString& path : passable)
            mode(path, 0711);
        mode(strings, 0644);
        ASSERT_EQ(::seteuid(65534), 0);
    }
    QStringList told;
    for (int ok = 0; ok < 2; ++ok) {
        messages.clear();
        w.btnOK->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList shown;
        for (const RecordedMessage& m : messages.messages)
            shown << m.title + QLatin1Char('\t') + m.prompt;
        told << shown.join(QLatin1Char('\n'));
        if (!w.isVisible())
            break;
    }
    if (asRoot) {
        ASSERT_EQ(::seteuid(0), 0);
        for (const QString& path : passable)
            mode(path, 0700);
        mode(strings, 0600);
    }
    mode(folder, 0700);
    ASSERT_EQ(told.size(), 2) << "the editor closed over what it could not store";
    for (const QString& atOK : told) {
        SCOPED_TRACE(atOK.toStdString());
        ASSERT_EQ(atOK.count(QLatin1Char('\t')), 1) << "one message";
        EXPECT_TRUE(atOK.contains(QStringLiteral("cannot be reached")));
        EXPECT_TRUE(atOK.contains(QStringLiteral("Plans.vtr")));
        EXPECT_FALSE(atOK.contains(QStringLiteral("Could not find")));
        EXPECT_FALSE(atOK.contains(QLatin1Char('<'))) << "no error box's trace label";
        EXPECT_FALSE(QRegularExpression(QStringLiteral("\\(\\d+\\)")).match(atOK).hasMatch());
    }

    messages.clear();
    w.btnOK->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(messages.count(), 0) << (messages.count() ? messages.last().prompt.toStdString() : std::string());
    EXPECT_EQ(Loaded(id).Title, QStringLiteral("Run a marathon"));
    EXPECT_EQ(Rows(QStringLiteral("Goals")), 2);
}

// Committing the event apart from its recurrence and occurrences would leave
// the event stored, flagged recurring, when a later row is refused.
TEST_F(WholeSave, ANewRecurringEventIsStoredWithItsRecurrenceAndOccurrencesOrNotAtAll)
{
    struct Case {
        const char* refused;
        short style;
        int occurrences;  // what the whole store adds
    };
    // A task stores its next occurrence only; an appointment every date up
    // to today.
    const Case cases[] = {
        {"Events", ItemTypeCode::Task, 1},
        {"Recurrences", ItemTypeCode::Task, 1},
        {"Occurrences", ItemTypeCode::Task, 1},
        {"Recurrences", ItemTypeCode::Appointment, 4},
        {"Occurrences", ItemTypeCode::Appointment, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1, style %2").arg(QLatin1String(c.refused)).arg(c.style).toStdString());
        const std::map<QString, int> before = Counts();
        Refuse(QLatin1String(c.refused), true);
        cEvent e = NewEvent(c.style);
        frmEvent w(e, EditorMode::Add);
        w.show();
        w.txtEvent->setPlainText(QStringLiteral("Swim"));
        recurrence.answers.push_back(ScriptedRecurrence::WeeklyFrom(d(2008, 1, 7), 4));
        w.btnRecurrence->click();
        messages.clear();
        w.btnOK->click();
        EXPECT_TRUE(w.isVisible());
        ExpectOneMessageNaming(QStringLiteral("Swim"));
        EXPECT_EQ(Counts(), before);
        EXPECT_EQ(e.Id, 0);

        Refuse(QLatin1String(c.refused), false);
        messages.clear();
        w.btnOK->click();
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(messages.count(), 0);
        ASSERT_GT(e.Id, 0);
        EXPECT_TRUE(LoadedEvent(e.Id).IsRecurrence);
        EXPECT_EQ(Rows(QStringLiteral("Recurrences"), QStringLiteral("EventId = ?"), {e.Id}), 1);
        EXPECT_EQ(Rows(QStringLiteral("Occurrences"), QStringLiteral("EventId = ?"), {e.Id}), c.occurrences);
    }
}

// The recurrence button of a stored event stores at once: the recurrence
// and the event's flag go together.
TEST_F(WholeSave, ARecurrenceAddedWhileEditingIsStoredWithTheEventsFlagOrNotAtAll)
{
    const int id = AddWrittenEvent(ItemTypeCode::Task);
    const std::map<QString, int> before = Counts();
    Refuse(QStringLiteral("Occurrences"), true);
    cEvent e = LoadedEvent(id);
    frmEvent w(e, EditorMode::Edit);
    recurrence.answers.push_back(ScriptedRecurrence::WeeklyFrom(d(2008, 1, 7), 4));
    messages.clear();
    w.btnRecurrence->click();
    ExpectOneMessageNaming(QStringLiteral("Written"));
    EXPECT_EQ(Counts(), before);
    EXPECT_FALSE(LoadedEvent(id).IsRecurrence);
    EXPECT_FALSE(e.IsRecurrence);
    w.btnCancel->click();
    EXPECT_EQ(mainWindow.refreshes, 0) << "nothing was stored to show";
}

// Removing a stored recurrence takes its occurrences and the event's flag
// with it; refused at the event's row, the last of them, the event keeps
// all three, in the file and in the editor, and a second Remove once the
// file takes it removes them afresh.
TEST_F(WholeSave, ARecurrenceRemovedWhileEditingGoesWithItsOccurrencesAndTheEventsFlagOrNotAtAll)
{
    TriggersRun triggersRun; // the failure is staged by a trigger
    const int id = AddWrittenEvent(ItemTypeCode::Task);
    cEvent e = LoadedEvent(id);
    frmEvent w(e, EditorMode::Edit);
    recurrence.answers.push_back(ScriptedRecurrence::WeeklyFrom(d(2008, 1, 7), 4));
    w.btnRecurrence->click();
    ASSERT_TRUE(LoadedEvent(id).IsRecurrence);
    const std::map<QString, int> recurring = Counts();

    {
        db::Database db = db::Database::open(file);
        db.execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Events "
                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
    recurrence.answers.push_back(ScriptedRecurrence::Remove);
    messages.clear();
    w.btnRecurrence->click();
    ExpectOneMessageNaming(QStringLiteral("Written"));
    EXPECT_EQ(Counts(), recurring);
    EXPECT_TRUE(LoadedEvent(id).IsRecurrence);
    EXPECT_TRUE(e.IsRecurrence) << "the editor shows what the file holds";

    Refuse(QStringLiteral("Events"), false);
    recurrence.answers.push_back(ScriptedRecurrence::Remove);
    messages.clear();
    w.btnRecurrence->click();
    EXPECT_EQ(messages.count(), 0);
    EXPECT_FALSE(LoadedEvent(id).IsRecurrence);
    EXPECT_EQ(Rows(QStringLiteral("Recurrences"), QStringLiteral("EventId = ?"), {id}), 0);
    EXPECT_EQ(Rows(QStringLiteral("Occurrences"), QStringLiteral("EventId = ?"), {id}), 0);
}

} // namespace
