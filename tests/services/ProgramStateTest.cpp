/*
 * Exercises the state the whole program shares, the guard that puts it back, ports that can be
 * replaced for a scope, and the wrapper that keeps a slot's exception from escaping. Most scopes
 * are closed by inner braces, so that the destructor's work can be checked while the test still
 * runs. Guards and overrides nest, each putting back what it found when it was made. The last test
 * sends failures through a direct signal and through the event loop, then reads what reached the
 * message port.
 */
#include "platform/MessagePort.h"
#include "platform/Port.h"
#include "platform/db/DbError.h"
#include "services/Goal.h"
#include "services/ProgramState.h"
#include "services/TrappedSlot.h"
#include "testsupport/PinnedToday.h"
#include "testsupport/ScriptedPorts.h"

#include <QCoreApplication>
#include <QObject>
#include <QTimer>
#include <gtest/gtest.h>

// The module Goal's variables are the program state's members, not copies.
TEST(ProgramState, GoalVariablesAreViewsOfTheState)
{
    // Declared first, so it is destroyed last and takes back the writes made below.
    ProgramStateGuard guard;
    ProgramState& state = ProgramState::current();
    // Written through a new call to current() and read through the reference, then the other way
    // round further down; separate copies would fail one of the two.
    ProgramState::current().TodayDate = 45000;
    ProgramState::current().SortDBPath = QStringLiteral("/tmp/x.srt");
    ProgramState::current().LastErrorAction = 3;
    EXPECT_EQ(state.TodayDate, 45000);
    EXPECT_EQ(state.SortDBPath, QStringLiteral("/tmp/x.srt"));
    EXPECT_EQ(state.LastErrorAction, 3);
    state.CalendarCurrentDate = 45001;
    EXPECT_EQ(ProgramState::current().CalendarCurrentDate, 45001);
    EXPECT_EQ(&ProgramState::current().FontNameCache, &state.FontNameCache);
}

// The guard puts back every member and the clock, whatever the scope did.
TEST(ProgramState, GuardRestoresEveryMemberAndTheClock)
{
    ProgramState& state = ProgramState::current();
    // Taken before the clock is pinned, to have a real day to compare with afterwards.
    const DayNumber systemToday = state.clock().Today();
    // These values are set outside the scope, so they are what its end must bring back.
    state.TodayDate = 100;
    state.SelectedItem = {QStringLiteral("a.vtr"), 1, 5, 2};
    {
        // No ProgramStateGuard is named here: PinnedToday alone has to restore the members as well
        // as the clock. Making it also sets TodayDate, which goes from 100 to the pinned day.
        PinnedToday pinned(Days::Make(2024, 2, 29));
        state.SelectedItem = {QStringLiteral("b.vti"), 2, 9, 4};
        state.Panels.ShowTree = false;
        state.StringsDBPath = QStringLiteral("elsewhere.vtt");
        EXPECT_EQ(state.TodayDate, Days::Make(2024, 2, 29));
        EXPECT_EQ(Days::Today(), Days::Make(2024, 2, 29));
    }
    EXPECT_EQ(state.TodayDate, 100);
    EXPECT_EQ(state.SelectedItem, (ItemSelection{QStringLiteral("a.vtr"), 1, 5, 2}));
    // The test never sets Panels or the strings path before the scope, so this expects both to
    // have been at their defaults when it began.
    EXPECT_EQ(state.Panels, PanelLayout{});
    EXPECT_EQ(state.StringsDBPath, QString());
    // The system's clock is back (a run across midnight may see the next day).
    EXPECT_GE(state.clock().Today(), systemToday);
    EXPECT_LE(state.clock().Today(), systemToday + 1);
}

namespace {

// The defaults differ from the 7 and "before" stored later, so an object that was reset instead of
// restored would show.
struct Counter {
    int value = 0;
    QString label = QStringLiteral("fresh");
};

// Must not be asked for before the guarded scope opens, since the test needs an object that the
// guard found nothing saved for.
struct Other {
    QStringList seen;
};

} // namespace

// The one-of-a-kind objects are saved and restored with the rest of the
// state, in place: a reference taken before or inside the scope stays good,
// and an object first made inside the scope comes back fresh.
TEST(ProgramState, GuardRestoresTheObjectsInPlace)
{
    ProgramObjects& objects = ProgramState::current().Objects;
    Counter& counter = objects.get<Counter>();
    counter = {7, QStringLiteral("before")};
    // A pointer, because the object is first made inside the scope and its address is compared
    // after it.
    Other* other = nullptr;
    {
        ProgramStateGuard guard;
        EXPECT_EQ(objects.get<Counter>().value, 7) << "the scope starts from the program's values";
        // Written through the reference taken before the guard, which must still name the live
        // object.
        counter.value = 8;
        counter.label = QStringLiteral("inside");
        other = &objects.get<Other>();
        other->seen << QStringLiteral("x");
    }
    // Equal addresses show that restoring assigns into the existing object and does not replace
    // it.
    EXPECT_EQ(&objects.get<Counter>(), &counter);
    EXPECT_EQ(counter.value, 7);
    EXPECT_EQ(counter.label, QStringLiteral("before"));
    EXPECT_EQ(&objects.get<Other>(), other) << "an object keeps its address for the run";
    EXPECT_TRUE(other->seen.isEmpty());

    // Guards nest; a copy of the objects is a copy, not a view.
    {
        // The outer guard saves 7 and the inner one saves 1. Leaving the inner scope turns 2 back
        // into 1, and leaving the outer one turns that into 7.
        ProgramStateGuard outer;
        counter.value = 1;
        {
            ProgramStateGuard inner;
            counter.value = 2;
        }
        EXPECT_EQ(counter.value, 1);
    }
    EXPECT_EQ(counter.value, 7);
    ProgramObjects copy = objects;
    copy.get<Counter>().value = 99;
    EXPECT_EQ(counter.value, 7);
}

TEST(ProgramState, TodayComesFromTheClockOnlyWhenTaken)
{
    // Pinned one second before midnight; SetDay then moves the clock two seconds on, into the next
    // year. Unlike the constructor, SetDay leaves TodayDate alone.
    PinnedToday pinned(Days::Make(2025, 12, 31), QTime(23, 59, 59));
    ProgramState& state = ProgramState::current();
    pinned.SetDay(Days::Make(2026, 1, 1), QTime(0, 0, 1));
    EXPECT_EQ(state.TodayDate, Days::Make(2025, 12, 31)) << "fixed until taken";
    // The call both returns the new day and stores it, as the next line checks.
    EXPECT_EQ(state.TakeTodayFromClock(), Days::Make(2026, 1, 1));
    EXPECT_EQ(state.TodayDate, Days::Make(2026, 1, 1));
}

namespace {

// A port type of this file's own, so that nothing else installs one and its slot starts out empty.
class Greeter : public Port<Greeter> {
public:
    virtual ~Greeter() = default;
    virtual QString greet() = 0;
};

class Fixed : public Greeter {
public:
    // Inside the initialiser's parentheses the name means the parameter, which hides the member of
    // the same name.
    explicit Fixed(QString text) : text(std::move(text)) {}
    QString greet() override { return text; }
    QString text;
};

} // namespace

TEST(Port, MissingPortFailsInsteadOfStandingIn)
{
    // The rest of the test needs an empty slot, so a port left installed ends it here.
    ASSERT_EQ(Greeter::installed(), nullptr);
    // A build with assertions stops at the mistake; one without throws.
#if defined(QT_NO_DEBUG) && !defined(QT_FORCE_ASSERTS)
    EXPECT_THROW(Greeter::current(), AppError);
#else
    // The death test runs the call in a child process, so the abort does not end this one and the
    // checks below still run.
    EXPECT_DEATH(Greeter::current(), "Greeter is installed");
#endif
    // Names come back fully qualified, the unnamed namespace included.
    EXPECT_EQ(MissingPorts<Greeter>(), QStringList{QStringLiteral("(anonymous namespace)::Greeter")});
    EXPECT_TRUE((MissingPorts<MessagePort>().isEmpty())) << "the test main installs the stand-ins";
}

TEST(Port, OverridesNestAndRestoreWhatWasThere)
{
    // Both ports are declared before the overrides and so outlive them. The slot holds their
    // addresses, not copies, as install's answer below shows.
    Fixed outer(QStringLiteral("outer"));
    Fixed inner(QStringLiteral("inner"));
    {
        Greeter::Override first(outer);
        {
            Greeter::Override second(inner);
            EXPECT_EQ(Greeter::current().greet(), QStringLiteral("inner"));
        }
        EXPECT_EQ(Greeter::current().greet(), QStringLiteral("outer"));
        EXPECT_EQ(Greeter::install(&inner), &outer) << "install answers the port it replaces";
        // A plain install undoes nothing by itself, so the outer port is put back by hand before
        // the first override ends.
        Greeter::install(&outer);
    }
    EXPECT_EQ(Greeter::installed(), nullptr);
}

// A slot's failure is reported under its own label, and the signal's
// sender and the event loop go on.
TEST(TrappedSlot, FailureIsReportedUnderTheSlotsLabelAndTheLoopGoesOn)
{
    ScriptedMessagePort box;
    RecordingFeedbackPort feedback;
    QObject sender;
    QStringList seen;
    // Qt emits this signal only when the name really changes, so each name set below must differ
    // from the one before. The slot runs directly inside setObjectName.
    QObject::connect(&sender, &QObject::objectNameChanged, &sender,
                     TrappedSlot("frmTest - txtName_Change", [&](const QString& name) {
                         // Recorded before the throw, so that the failing call is seen too.
                         seen << name;
                         if (name == QLatin1String("bad"))
                             throw db::DbError(db::ErrLocked, QStringLiteral("The file is in use."));
                     }));
    int ticks = 0;
    QTimer timer;
    // The first tick throws and only the second quits, so exec() returns only if the timer keeps
    // firing after the failure.
    QObject::connect(&timer, &QTimer::timeout, &timer, TrappedSlot("frmTest - tmrTick_Timer", [&] {
                         if (++ticks == 1)
                             throw std::runtime_error("first tick fails");
                         QCoreApplication::quit();
                     }));

    sender.setObjectName(QStringLiteral("bad"));
    sender.setObjectName(QStringLiteral("good"));
    timer.start(0);
    QCoreApplication::exec();

    EXPECT_EQ(seen, (QStringList{QStringLiteral("bad"), QStringLiteral("good")}));
    EXPECT_EQ(ticks, 2);
    // Two of the four slot calls throw: the one for "bad" and the first tick. The name's report
    // comes first, as it was made before the loop started.
    ASSERT_EQ(box.count(), 2);
    EXPECT_TRUE(box.messages[0].prompt.contains(QLatin1String("frmTest - txtName_Change")));
    EXPECT_TRUE(box.messages[1].prompt.contains(QLatin1String("frmTest - tmrTick_Timer")));
    EXPECT_EQ(ProgramState::current().LastErrorAction, 3);
}
