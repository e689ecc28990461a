// The parent rules of tasks and appointments as one decision table over
// scripted answers, for both checks; the keys and term treatment of every
// box; the latest date of a branch and the limit an event sets below it.

#include "EventTestSupport.h"
#include "ParentRuleTable.h"

#include "items/ParentRules.h"
#include "testsupport/RoutineBuilder.h"
#include "routine/EventBranch.h"
#include "items/ItemHierarchy.h"
#include "services/modFuncs.h"

#include <functional>

#include <optional>

using eventtest::d;
using R = ParentCheckResult;

namespace {

// The table relies on the order of these dates: 31 March lies before the mover's branch, which
// reaches 30 September, and 15 August and 31 December lie after the 30 June that the goal and the
// event allow.
const DayNumber Jan31 = d(2008, 1, 31);  // today
const DayNumber Feb1 = d(2008, 2, 1);
const DayNumber Mar31 = d(2008, 3, 31);
const DayNumber Jun30 = d(2008, 6, 30);
const DayNumber Aug15 = d(2008, 8, 15);
const DayNumber Sep30 = d(2008, 9, 30);
const DayNumber Dec31 = d(2008, 12, 31);

// A text's key is the stem, then the rule, then Title or Msg. The stem tells which of the two
// checks asked.
const char* const kParentStem = "cEvent.CanThisBeMyParent_";
const char* const kAppStem = "cEvent.CanThisBeMyAppParent_";
// The tests sort rules by name: those beginning with InvalidParent are state errors, the others
// date questions. InvalidDateSequence shares only the first word and stays a question. A new
// rule's name therefore decides how it is tested.
const char* const kRules[] = {"ChildsLongestADateTooLong", "ChildsLongestADateTooLongForParent",
                              "InvalidDateSequence", "InvalidParentArchive", "InvalidParentStatus"};

class EventParentRules : public eventtest::EventRoutine {
protected:
    static void SetUpTestSuite()
    {
        EventRoutine::SetUpTestSuite();
        // Every text names its key and carries a token in its title and its
        // message, so a test sees which key a box read and whether the
        // routine's terms were put in.
        db::Database s = db::Database::open(ProgramState::current().StringsDBPath);
        // Two stems, five rules and two parts make 20 texts. The old row is deleted first so that
        // each key ends up with one text. A title then reads, for example,
        // cEvent.CanThisBeMyParent_InvalidParentStatusTitle [*_TASK_*].
        for (const char* stem : {kParentStem, kAppStem})
            for (const char* rule : kRules)
                for (const char* part : {"Title", "Msg"}) {
                    const QString key = QLatin1String(stem) + QLatin1String(rule) + QLatin1String(part);
                    s.execute(QStringLiteral("DELETE FROM Strings WHERE Key = ?"), {key});
                    s.execute(QStringLiteral("INSERT INTO Strings (Key, English) VALUES (?, ?)"),
                              {key, key + QStringLiteral(" [*_TASK_*]")});
                }
    }

    void SetUp() override
    {
        EventRoutine::SetUp();
        // The term must differ from the token and from the texts around it: a text ending in Step
        // had its token replaced, one still ending in [*_TASK_*] was shown as stored.
        cRoutine::instance().TaskTerm = QStringLiteral("Step");
    }

    // A task with the given columns, under parentId of parentType.
    int AddTask(int parentId, short parentType, DayNumber aDate, bool dated = true, short status = ItemStatus::Active,
                bool archived = false, bool recurring = false)
    {
        return RoutineBuilder::AddTask(file, {.parentId = parentId, .parentType = parentType, .due = aDate,
                                              .preset = dated ? DatePreset::Custom : DatePreset::None, .status = status,
                                              .archived = archived, .recurring = recurring, .createDate = Jan31});
    }
};

// The table names its targets by kind, and target() turns each kind into an id and a type once the
// rows exist.
enum class Parent { None, Goal, UndatedGoal, DoneGoal, ArchivedGoal, Event, DoneEvent, ArchivedEvent, MissingEvent,
                    OwnChild, OwnGrandchild, Itself };
// Besides the method called, this picks the stem of the keys and the buttons expected on a date
// question.
enum class Check { Parent, App };

TEST_F(EventParentRules, DecisionTable)
{
    const int goal = AddGoal(0, Jun30);
    // Undated and without a parent, so it sets no limit. Rows under it can reach the question
    // about the event's own branch without first failing against the parent's date.
    const int undatedGoal = AddGoal(0, Feb1, false);
    const int doneGoal = AddGoal(0, Dec31, true, ItemStatus::Completed);
    // Undated too, so only the archived state can refuse an event here. The completed goal gets
    // the same effect from 31 December, the latest date the rows use.
    const int archivedGoal = AddGoal(0, Feb1, false, ItemStatus::Active, true);
    const int event = AddTask(0, 0, Jun30);
    const int doneEvent = AddTask(0, 0, Dec31, true, ItemStatus::Completed);
    const int archivedEvent = AddTask(0, 0, Dec31, false, ItemStatus::Active, true);
    // The stored task being placed, under the undated goal; its branch
    // reaches 30 September through an undated child.
    const int mover = AddTask(undatedGoal, 2, Mar31);
    // The child's stored 1 February does not count because it is undated; the walk goes through it
    // to the grandchild, which gives the branch its 30 September.
    const int child = AddTask(mover, 3, Feb1, false);
    const int grandchild = AddTask(child, 3, Sep30);
    struct Target { int id; short type; };
    auto target = [&](Parent p) -> Target {
        switch (p) {
        case Parent::None: return {0, 0};
        case Parent::Goal: return {goal, 2};
        case Parent::UndatedGoal: return {undatedGoal, 2};
        case Parent::DoneGoal: return {doneGoal, 2};
        case Parent::ArchivedGoal: return {archivedGoal, 2};
        case Parent::Event: return {event, 3};
        case Parent::DoneEvent: return {doneEvent, 3};
        case Parent::ArchivedEvent: return {archivedEvent, 3};
        // No event has the id 999, so this stands for a parent that is named but cannot be found.
        case Parent::MissingEvent: return {999, 4};
        case Parent::OwnChild: return {child, 3};
        case Parent::OwnGrandchild: return {grandchild, 3};
        case Parent::Itself: return {mover, 3};
        }
        // Each enumerator returns above; this gives the lambda a value on the path the language
        // still allows after the switch.
        return {0, 0};
    };

    using A = MsgAnswer;
    const std::optional<A> none;
    const short act = ItemStatus::Active, comp = ItemStatus::Completed;
    // The row is handed whole to the helpers in parentrules. As the type is local to this test,
    // they can only be templates that use its fields by name, so renaming a field here means
    // changing them and the other tables that share them.
    struct Case {
        const char* name;
        Check check;
        Parent parent;
        // Decides between a new event and the stored mover. Only the mover has a branch, so the
        // questions about a branch need this to be true.
        bool stored;
        bool dated;
        DayNumber aDate;
        short status;
        bool archived;
        bool copy;
        // No value means that the row expects no question and scripts no answer.
        std::optional<A> answer;
        R expected;
        // The date the event holds in memory after the check. It differs from aDate where No moves
        // the event's own date.
        DayNumber aDateAfter;
        const char* box;  // the rule whose box shows, or none
        int beeps;
    };
    const Check P = Check::Parent, App = Check::App;
    // Yes and No lead opposite ways in the two kinds of question. Due 31 December under the goal's
    // 30 June, Yes keeps the date and returns ExtendAbove, while No sets 30 June and returns
    // ShortenBelow. Due 31 March with a branch to 30 September, Yes keeps the date and returns
    // ShortenBelow, while No sets 30 September and returns ExtendAbove. The missing event counts
    // as due on 31 January, so 31 March is too late for it.
    const Case cases[] = {
        // 1: no parent.
        {"new event at the top", P, Parent::None, false, true, Mar31, act, false, false, none, R::Accepted, Mar31, nullptr, 0},
        {"undated event at the top whatever its branch", P, Parent::None, true, false, Mar31, act, false, false, none, R::Accepted, Mar31, nullptr, 0},
        {"top, copy mode asks nothing", P, Parent::None, true, true, Mar31, act, false, true, none, R::Accepted, Mar31, nullptr, 0},
        {"top, equal to its branch", P, Parent::None, true, true, Sep30, act, false, false, none, R::Accepted, Sep30, nullptr, 0},
        {"top before its branch, Yes", P, Parent::None, true, true, Mar31, act, false, false, A::Yes, R::ShortenBelow, Mar31, "ChildsLongestADateTooLong", 0},
        {"top before its branch, No", P, Parent::None, true, true, Mar31, act, false, false, A::No, R::ExtendAbove, Sep30, "ChildsLongestADateTooLong", 0},
        {"top before its branch, Cancel", P, Parent::None, true, true, Mar31, act, false, false, A::Cancel, R::Refused, Mar31, "ChildsLongestADateTooLong", 0},
        // 3 and 4: state rules, before the dates and in copy mode too.
        {"active under a completed goal", P, Parent::DoneGoal, true, true, Dec31, act, false, false, none, R::Refused, Dec31, "InvalidParentStatus", 0},
        {"active under a completed event", P, Parent::DoneEvent, true, true, Dec31, act, false, false, none, R::Refused, Dec31, "InvalidParentStatus", 0},
        {"completed under a completed goal", P, Parent::DoneGoal, true, true, Dec31, comp, false, false, none, R::Accepted, Dec31, nullptr, 0},
        {"unarchived under an archived goal", P, Parent::ArchivedGoal, true, true, Dec31, act, false, false, none, R::Refused, Dec31, "InvalidParentArchive", 0},
        {"unarchived under an archived event", P, Parent::ArchivedEvent, true, true, Dec31, act, false, false, none, R::Refused, Dec31, "InvalidParentArchive", 0},
        {"archived under an archived goal", P, Parent::ArchivedGoal, true, true, Dec31, act, true, false, none, R::Accepted, Dec31, nullptr, 0},
        {"copy mode refuses a completed parent", P, Parent::DoneGoal, true, true, Dec31, act, false, true, none, R::Refused, Dec31, "InvalidParentStatus", 0},
        {"copy mode refuses an archived parent", P, Parent::ArchivedEvent, true, true, Dec31, act, false, true, none, R::Refused, Dec31, "InvalidParentArchive", 0},
        // 5: later than the parent allows.
        {"later than the goal allows, Yes", P, Parent::Goal, true, true, Dec31, act, false, false, A::Yes, R::ExtendAbove, Dec31, "InvalidDateSequence", 0},
        {"later than the goal allows, No", P, Parent::Goal, true, true, Dec31, act, false, false, A::No, R::ShortenBelow, Jun30, "InvalidDateSequence", 0},
        {"later than the goal allows, Cancel", P, Parent::Goal, true, true, Dec31, act, false, false, A::Cancel, R::Refused, Dec31, "InvalidDateSequence", 0},
        {"later than the event allows, No", P, Parent::Event, true, true, Aug15, act, false, false, A::No, R::ShortenBelow, Jun30, "InvalidDateSequence", 0},
        {"a missing parent event stands as due today", P, Parent::MissingEvent, true, true, Mar31, act, false, false, A::Cancel, R::Refused, Mar31, "InvalidDateSequence", 1},
        // 6: before its own branch.
        {"before its branch, Yes", P, Parent::UndatedGoal, true, true, Mar31, act, false, false, A::Yes, R::ShortenBelow, Mar31, "ChildsLongestADateTooLong", 0},
        {"before its branch, No", P, Parent::UndatedGoal, true, true, Mar31, act, false, false, A::No, R::ExtendAbove, Sep30, "ChildsLongestADateTooLong", 0},
        {"before its branch, Cancel", P, Parent::UndatedGoal, true, true, Mar31, act, false, false, A::Cancel, R::Refused, Mar31, "ChildsLongestADateTooLong", 0},
        // 7: undated, its branch later than the parent allows.
        {"undated, branch past the goal, Yes", P, Parent::Goal, true, false, Mar31, act, false, false, A::Yes, R::ShortenBelow, Mar31, "ChildsLongestADateTooLongForParent", 0},
        {"undated, branch past the goal, No", P, Parent::Goal, true, false, Mar31, act, false, false, A::No, R::ExtendAbove, Sep30, "ChildsLongestADateTooLongForParent", 0},
        {"undated, branch past the goal, Cancel", P, Parent::Goal, true, false, Mar31, act, false, false, A::Cancel, R::Refused, Mar31, "ChildsLongestADateTooLongForParent", 0},
        {"copy mode asks no date question", P, Parent::Goal, true, true, Dec31, act, false, true, none, R::Accepted, Dec31, nullptr, 0},
        // 8.
        {"in order under an undated goal", P, Parent::UndatedGoal, true, true, Dec31, act, false, false, none, R::Accepted, Dec31, nullptr, 0},
        // Never below itself.
        {"its own child is refused", P, Parent::OwnChild, true, true, Dec31, act, false, false, none, R::Refused, Dec31, nullptr, 1},
        {"its own grandchild is refused", P, Parent::OwnGrandchild, true, true, Dec31, act, false, false, none, R::Refused, Dec31, nullptr, 1},
        {"itself is refused", P, Parent::Itself, true, true, Dec31, act, false, false, none, R::Refused, Dec31, nullptr, 1},
        {"a copy may go inside its own branch", P, Parent::OwnChild, true, true, Dec31, act, false, true, none, R::Accepted, Dec31, nullptr, 0},

        // The appointment check: OK and Cancel, no step 7, the date never moves.
        {"app: new event at the top", App, Parent::None, false, true, Mar31, act, false, false, none, R::Accepted, Mar31, nullptr, 0},
        {"app: top before its branch, OK", App, Parent::None, true, true, Mar31, act, false, false, A::Ok, R::ShortenBelow, Mar31, "ChildsLongestADateTooLong", 0},
        {"app: top before its branch, Cancel", App, Parent::None, true, true, Mar31, act, false, false, A::Cancel, R::Refused, Mar31, "ChildsLongestADateTooLong", 0},
        {"app: active under a completed goal", App, Parent::DoneGoal, true, true, Dec31, act, false, false, none, R::Refused, Dec31, "InvalidParentStatus", 0},
        {"app: unarchived under an archived event", App, Parent::ArchivedEvent, true, true, Dec31, act, false, false, none, R::Refused, Dec31, "InvalidParentArchive", 0},
        {"app: copy mode refuses a completed parent", App, Parent::DoneEvent, true, true, Dec31, act, false, true, none, R::Refused, Dec31, "InvalidParentStatus", 0},
        {"app: later than the goal allows, OK", App, Parent::Goal, true, true, Dec31, act, false, false, A::Ok, R::ExtendAbove, Dec31, "InvalidDateSequence", 0},
        {"app: later than the goal allows, Cancel", App, Parent::Goal, true, true, Dec31, act, false, false, A::Cancel, R::Refused, Dec31, "InvalidDateSequence", 0},
        {"app: before its branch, OK", App, Parent::UndatedGoal, true, true, Mar31, act, false, false, A::Ok, R::ShortenBelow, Mar31, "ChildsLongestADateTooLong", 0},
        {"app: before its branch, Cancel", App, Parent::UndatedGoal, true, true, Mar31, act, false, false, A::Cancel, R::Refused, Mar31, "ChildsLongestADateTooLong", 0},
        {"app: undated, branch past the goal, no question", App, Parent::Goal, true, false, Mar31, act, false, false, none, R::Accepted, Mar31, nullptr, 0},
        {"app: copy mode asks no date question", App, Parent::Goal, true, true, Dec31, act, false, true, none, R::Accepted, Dec31, nullptr, 0},
        {"app: in order", App, Parent::UndatedGoal, true, true, Dec31, act, false, false, none, R::Accepted, Dec31, nullptr, 0},
        {"app: its own child is refused", App, Parent::OwnChild, true, true, Dec31, act, false, false, none, R::Refused, Dec31, nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each row and before the event is checked, so that boxes and beeps belong
        // to this row alone.
        const parentrules::RowPorts ports(c);
        cEvent e = parentrules::PlacedItem<cEvent>(c, file, [&] { return LoadedEvent(mover); });
        const Target t = target(c.parent);
        // Both checks take the same arguments and give the same kind of result, which lets one
        // table serve them.
        const R answer = c.check == P ? EventBranch(e).CanThisBeMyParent(t.id, t.type, file, c.copy)
                                      : EventBranch(e).CanThisBeMyAppParent(t.id, t.type, file, c.copy);
        // Result, date, box and beeps are compared in the helper. It returns null for a row
        // without a box, and the text checks below are then skipped.
        const RecordedMessage* shown = parentrules::ExpectOutcome(c, answer, e.ADate, ports);
        if (!shown)
            continue;
        const RecordedMessage& box = *shown;
        const QString key = QLatin1String(c.check == P ? kParentStem : kAppStem) + QLatin1String(c.box);
        const QByteArray rule(c.box);
        const bool stateRule = rule.startsWith("InvalidParent");
        // The state errors put the terms into title and text, the branch
        // questions into the text only, the date-sequence question nowhere.
        const QString titleTerm = stateRule ? QStringLiteral("Step") : QStringLiteral("[*_TASK_*]");
        const QString textTerm = rule == "InvalidDateSequence" ? QStringLiteral("[*_TASK_*]") : QStringLiteral("Step");
        EXPECT_EQ(box.title, key + QStringLiteral("Title ") + titleTerm);
        // A date question's text is followed by the detail naming the items.
        const QString text = key + QStringLiteral("Msg ") + textTerm;
        // A state error's text must match in full. For a date question only the beginning and the
        // blank line after it are fixed here; the detail behind it has its own test.
        if (stateRule)
            EXPECT_EQ(box.prompt, text);
        else
            EXPECT_TRUE(box.prompt.startsWith(text + QStringLiteral("\n\n"))) << box.prompt.toStdString();
        // State errors only inform, with the critical icon, while the date rules ask and carry no
        // icon.
        EXPECT_EQ(box.question, !stateRule);
        EXPECT_EQ(box.icon, stateRule ? MsgIcon::Critical : MsgIcon::None);
        if (!stateRule) {
            EXPECT_EQ(box.buttons, c.check == P ? MsgButtons::YesNoCancel : MsgButtons::OkCancel);
            // A question that moves stored dates defaults to moving none.
            EXPECT_EQ(box.defaultAnswer, A::Cancel);
        }
    }
    // The check may change the date of the event in memory, as after No, but the row still holds
    // 31 March once all cases have run. Storing is left to the caller.
    EXPECT_EQ(EventDate(mover), Mar31) << "the rules never store";
}

// Each date question names the items and the dates that do not fit, whichever
// check asks it: an appointment made under a task due earlier (a task dropped
// on the calendar), a task due before its own branch, an undated task whose
// branch runs past its new parent.
TEST_F(EventParentRules, ADateQuestionNamesTheItemsAndTheirDates)
{
    const DayNumber Dec18 = d(2026, 12, 18), Dec20 = d(2026, 12, 20), Dec24 = d(2026, 12, 24);
    // The gift is the parent in two of the cases. Its 18 December is earlier than both the
    // appointment's 20 December and the 24 December of the party's branch.
    const int gift = RoutineBuilder::AddTask(
        file, {.text = QStringLiteral("Buy gift"), .due = Dec18, .preset = DatePreset::Custom, .createDate = Jan31});
    const int party = RoutineBuilder::AddTask(
        file, {.text = QStringLiteral("Plan party"), .due = Dec18, .preset = DatePreset::Custom, .createDate = Jan31});
    RoutineBuilder::AddTask(file, {.text = QStringLiteral("Send invitations"), .parentId = party, .parentType = 3,
                                   .due = Dec24, .preset = DatePreset::Custom, .createDate = Jan31});
    // Read from the routine and not written out, because SetUp has replaced the task term.
    const QString task = cRoutine::instance().TaskTerm;
    const QString appointment = cRoutine::instance().AppointmentTerm;
    // Builds the wording expected for an item, for example: The Step "Buy gift".
    auto named = [](const QString& term, const char* title) {
        return QStringLiteral("The %1 \"%2\"").arg(term, QLatin1String(title));
    };
    // The same formatting call supplies the expected dates, so the test holds whatever short date
    // format is in force.
    auto date = [](DayNumber day) { return modFuncs::FormatShortDate(day); };

    // Each case prepares its event in its own way, so it carries a function that builds the event
    // and returns the check's result.
    struct Case {
        const char* name;
        std::function<R()> ask;
        QStringList shown;  // in this order in the detail
    };
    const Case cases[] = {
        {"an appointment later than its task",
         [&] {
             // This appointment is built in memory and not stored. It goes through the general
             // check, not the appointment one. Its text has a line break, which the question is
             // expected to show as a space: Dentist check-up.
             cEvent e;
             e.SetDefaults();
             e.FileName = file;
             e.EventStyle = ItemTypeCode::Appointment;
             e.Contents = QStringLiteral("Dentist\ncheck-up");
             e.ADatePreset = DatePreset::Custom;
             e.ADate = Dec20;
             return EventBranch(e).CanThisBeMyParent(gift, 3, file, false);
         },
         {named(appointment, "Dentist check-up"), date(Dec20), named(task, "Buy gift"), date(Dec18)}},
        {"a task due before its branch",
         [&] {
             // At the top there is no parent to name, so the detail holds just the task, its 18
             // December and the 24 December of its branch.
             cEvent e = LoadedEvent(party);
             return EventBranch(e).CanThisBeMyParent(0, 0, file, false);
         },
         {named(task, "Plan party"), date(Dec18), date(Dec24)}},
        {"an undated task whose branch runs past its new parent",
         [&] {
             cEvent e = LoadedEvent(party);
             // The preset is cleared in the loaded copy only. The task then has no date of its own
             // to compare, and its branch's 24 December is held against the gift's 18 December.
             e.ADatePreset = DatePreset::None;
             return EventBranch(e).CanThisBeMyParent(gift, 3, file, false);
         },
         {named(task, "Plan party"), date(Dec24), named(task, "Buy gift"), date(Dec18)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The port is shared by the cases, so the earlier box is removed to let each count start
        // at nothing. Cancel then has to come back as Refused.
        messages.clear();
        messages.script({MsgAnswer::Cancel});
        EXPECT_EQ(c.ask(), R::Refused);
        ASSERT_EQ(messages.count(), 1);
        const RecordedMessage& box = messages.last();
        EXPECT_EQ(box.defaultAnswer, MsgAnswer::Cancel);
        // Takes what follows the last blank line, which is the detail, so a match in the general
        // text before it does not count.
        const QString detail = box.prompt.section(QStringLiteral("\n\n"), -1);
        // The search for each part starts behind the one before, which checks the order as well as
        // the presence. If a part is missing the position stays where it is, so the parts after it
        // are still looked for and one gap does not fail them all.
        qsizetype from = 0;
        for (const QString& part : c.shown) {
            const qsizetype at = detail.indexOf(part, from);
            EXPECT_GE(at, from) << part.toStdString() << " in " << detail.toStdString();
            from = at < 0 ? from : at + part.size();
        }
    }
    EXPECT_EQ(EventDate(gift), Dec18) << "nothing was stored";
}

// A recurring event is dated by its recurrence's end for the appointment
// check, and by its own preset for the other.
TEST_F(EventParentRules, TheAppointmentCheckDatesARecurringEventByItsRecurrence)
{
    const int goal = AddGoal(0, Jun30);
    // The event has no preset of its own but is recurring, and its recurrence ends on 31 December.
    // The two checks therefore see different things in the same row.
    const int recurring = AddTask(0, 0, Dec31, false, ItemStatus::Active, false, true);
    AddRecurrence(recurring, Dec31, 17);
    cEvent e = LoadedEvent(recurring);
    // One Cancel for each of the two checks. Cancelling leaves the event as it was, so the second
    // check can use the same object.
    messages.script({MsgAnswer::Cancel, MsgAnswer::Cancel});
    // Dated by its recurrence, the event is due 31 December, later than the goal's 30 June, and so
    // the date-sequence question is asked.
    EXPECT_EQ(EventBranch(e).CanThisBeMyAppParent(goal, 2, file, false), R::Refused);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().title.contains(QStringLiteral("InvalidDateSequence")));
    // The other check takes the event's own preset: undated, so its stored
    // date counts as its branch's latest.
    EXPECT_EQ(EventBranch(e).CanThisBeMyParent(goal, 2, file, false), R::Refused);
    ASSERT_EQ(messages.count(), 2);
    // This title shows that the event was taken as undated: 31 December is weighed as the end of
    // its branch and not as its own date.
    EXPECT_TRUE(messages.last().title.contains(QStringLiteral("TooLongForParent")));
}

// The texts checked here are those of the built file, not the ones SetUpTestSuite writes over the
// fixture's copy. It is opened for reading only, so the test cannot change what the build made.
TEST_F(EventParentRules, EveryKeyHasATextAndTextsShownAsStoredHoldNoToken)
{
    const QString built = QStringLiteral(VANTREL_BUILD_DIR) + QStringLiteral("/Vantrel2008.vtt");
    // Stops the test here, since each check below needs a text from this file.
    ASSERT_TRUE(QFile::exists(built));
    db::Database s = db::Database::open(built, db::Access::ReadOnly);
    auto text = [&](const QString& key) { return s.scalar(QStringLiteral("SELECT English FROM Strings WHERE Key = ?"), {key}).toString(); };
    for (const char* stem : {kParentStem, kAppStem}) {
        for (const char* rule : kRules) {
            // Wrapping one side in QByteArray makes this compare the characters; two plain
            // pointers would be compared by address.
            const bool app = QByteArray(stem) == kAppStem;
            // The appointment check does not ask this question, so no text is required for it.
            if (app && QByteArray(rule) == "ChildsLongestADateTooLongForParent")
                continue;
            const QString key = QLatin1String(stem) + QLatin1String(rule);
            SCOPED_TRACE(key.toStdString());
            const QString title = text(key + QStringLiteral("Title"));
            const QString msg = text(key + QStringLiteral("Msg"));
            EXPECT_FALSE(title.isEmpty());
            EXPECT_FALSE(msg.isEmpty());
            const bool stateRule = QByteArray(rule).startsWith("InvalidParent");
            if (!stateRule) {
                // Titles of date questions do not have terms put in, so a token left in the stored
                // text would appear on the screen as it is.
                EXPECT_FALSE(title.contains(QStringLiteral("[*_"))) << "shown as stored";
            }
            // This is the one rule whose message is shown as stored too. The branch questions and
            // the state errors may hold tokens in their messages.
            if (QByteArray(rule) == "InvalidDateSequence") {
                EXPECT_FALSE(msg.contains(QStringLiteral("[*_"))) << "shown as stored";
            }
            // The OK/Cancel questions offer no No.
            if (app && !stateRule) {
                // The stored messages explain their buttons, and a line for No would describe a
                // button that this box does not have.
                EXPECT_FALSE(msg.contains(QStringLiteral("No:")));
            }
        }
    }
}

// Branch dates: T at the top (1 Mar) with
//   U1 undated (stored 1 Apr) > U2 undated (stored 1 May) > D dated 1 Jun (> L 1 Dec below, hidden);
//   R1 recurring, end preset 0 (own ADate 1 Feb) > R1c dated 1 Jul;
//   R2 recurring, end preset 17 ending 1 Aug (own ADate 1 Jan 2009).
TEST_F(EventParentRules, LatestDateOfABranchAndTheLimitBelowAnEvent)
{
    const int top = AddTask(0, 0, d(2008, 3, 1));
    const int u1 = AddTask(top, 3, d(2008, 4, 1), false);
    const int u2 = AddTask(u1, 3, d(2008, 5, 1), false);
    const int dated = AddTask(u2, 3, d(2008, 6, 1));
    AddTask(dated, 3, d(2008, 12, 1));
    // R1 is dated in its own row, yet its recurrence has end preset 0, so it counts as undated and
    // its child is visited. The recurrence's 1 January 2010 must not turn up in the results for
    // the same reason.
    const int r1 = AddTask(top, 3, d(2008, 2, 1), true, ItemStatus::Active, false, true);
    AddRecurrence(r1, d(2010, 1, 1), 0);
    AddTask(r1, 3, d(2008, 7, 1));
    // Here the event's own date is later than the recurrence's end, so a result of 1 January 2009
    // would show that the wrong one was read.
    const int r2 = AddTask(top, 3, d(2009, 1, 1), true, ItemStatus::Active, false, true);
    AddRecurrence(r2, d(2008, 8, 1), 17);

    // The walk from the top finds 1 June through U1 and U2, 1 July through R1 and 1 August as R2's
    // end, and the latest wins. L's 1 December stays hidden behind D.
    EXPECT_EQ(Days::ToDate(EventBranch(LoadedEvent(top)).ChildsLongestAdate()), QDate(2008, 8, 1));
    EXPECT_EQ(Days::ToDate(EventBranch(LoadedEvent(u1)).ChildsLongestAdate()), QDate(2008, 6, 1));
    EXPECT_EQ(Days::ToDate(EventBranch(LoadedEvent(r1)).ChildsLongestAdate()), QDate(2008, 7, 1));
    // An item's date hides its branch only when it is met from above. Asked about itself, D looks
    // below and finds 1 December.
    EXPECT_EQ(Days::ToDate(EventBranch(LoadedEvent(dated)).ChildsLongestAdate()), QDate(2008, 12, 1)) << "own branch is read";

    // Limits: an undated chain ends at MaxDate; a dated ancestor decides; a
    // recurring ancestor gives its recurrence's end; a goal hands on its own.
    const int goal = AddGoal(AddGoal(0, d(2008, 10, 31)), Feb1, false);
    const int underGoal = AddTask(goal, 2, Feb1, false);
    const int underUnderGoal = AddTask(underGoal, 3, Feb1, false);
    const int loneUndated = AddTask(0, 0, Feb1, false);
    const int underR2 = AddTask(r2, 3, Feb1, false);
    // Its parent u2 is undated, as is u1 above that, so the limit comes from the top task's 1
    // March.
    const int underDated = AddTask(u2, 3, Feb1, false);
    const int underMissing = AddTask(999, 3, Feb1, false);
    // The id is that of the dated top task, but type 8 names no item, so its 1 March must not be
    // used.
    const int underStrangeType = AddTask(top, 8, Feb1, false);
    struct Case { const char* name; int id; DayNumber expected; };
    // R2 answers differently for itself and for what lies below it: its own limit is its stored 1
    // January 2009, while the undated event under it gets the recurrence's end, 1 August 2008.
    const Case cases[] = {
        {"a dated event is its own limit", dated, d(2008, 6, 1)},
        {"a recurring event with an end keeps its own date", r2, d(2009, 1, 1)},
        {"undated at the top", loneUndated, ProgramState::MaxDate},
        {"undated under an undated chain to a dated top", u2, d(2008, 3, 1)},
        {"undated under undated under a goal chain", underUnderGoal, d(2008, 10, 31)},
        {"under a recurring event: its recurrence's end", underR2, d(2008, 8, 1)},
        {"under undated events", underDated, d(2008, 3, 1)},
        {"under a missing event", underMissing, ProgramState::MaxDate},
        {"under a parent type that names no item", underStrangeType, ProgramState::MaxDate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Days::ToDate(ItemHierarchy::GetMaximumADate(LoadedEvent(c.id))), Days::ToDate(c.expected));
    }
    // Neither the missing parent nor the unknown type is reported; both simply end the climb
    // without a limit.
    EXPECT_EQ(messages.count(), 0);
}

// All three events are undated, so neither walk meets a date that would end it before it comes
// back to its start.
TEST_F(EventParentRules, ALoopBelowOrAboveEndsWithOneReport)
{
    const int a = AddTask(0, 0, Feb1, false);
    const int b = AddTask(a, 3, Feb1, false);
    const int c = AddTask(b, 3, d(2008, 5, 1), false);
    {
        db::Database db = db::Database::open(file);
        db.execute(QStringLiteral("UPDATE Events SET ParentId = ?, ParentType = 3 WHERE Id = ?"), {c, a});
    }
    cEvent e = LoadedEvent(a);
    // The result is left aside, as only the single report is laid down here. The report names
    // cGoal although the walk began at an event, so the expected text has to do so as well.
    EventBranch(e).ChildsLongestAdate();
    EXPECT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("cGoal - ChildsLongestADate")));
    messages.clear();
    // A loop gives 0, unlike a chain that merely runs out, which gives MaxDate. A caller can
    // therefore tell the two apart, but must not take 0 for a usable limit.
    EXPECT_EQ(ItemHierarchy::GetMaximumADate(e), 0);
    EXPECT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("cEvent - GetMaximumADate")));
}

} // namespace
