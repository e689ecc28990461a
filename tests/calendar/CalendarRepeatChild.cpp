// The child process of the calendar's repeat test: one store of the
// calendar window a user repeats after a message, counted (and failed) by
// the kill-point library between Arm and Disarm.
//   <routine> task [again]   "Buy milk" typed into the task box, Enter
//   <routine> grid [again]   "Call mum" typed into the day view from 10:00
//                            to 11:00, Enter
// With "again", a store that showed a message is made once more after
// Disarm, once the library stops failing, as the user does after it: the
// same text, Enter again. Prints "again" when it did, then the title of
// every box shown, one a line; exits 0, or 2 on a wrong call.
#include "calendar/CalendarCommands.h"
#include "calendar/CalendarViewHandlers.h"
#include "routine/cRoutine.h"
#include "services/ProgramState.h"
#include "services/UnsureAction.h"
#include "services/cTranslator.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/KillPoint.h"
#include "testsupport/PinnedToday.h"
#include "testsupport/ScriptedPorts.h"
#include "testsupport/StandInPorts.h"

#include <QApplication>
#include <cstdio>
#include <functional>

namespace {

// The day view's one typed item.
class TypedItem : public CalendarViewItems {
public:
    QString ItemText(int) const override { return QStringLiteral("Call mum"); }
    int ItemStart(int) const override { return 600; }
    int ItemEnd(int) const override { return 660; }
    DayNumber ItemDate(int) const override { return ProgramState::current().CalendarCurrentDate; }
    QString ItemKey(int) const override { return key; }
    void SetItemKey(int, const QString& k) override { key = k; }
    void SetItemPicture(int, int, short) override {}
    qint32 ItemColumnKey(int) const override { return 0; }
    void SelectItem(int) override {}
    QString key;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    StandInPorts ports;
    ScriptedMessagePort messages;
    const QStringList args = app.arguments();
    const bool again = args.size() == 4 && args.at(3) == QLatin1String("again");
    if (args.size() != 3 && !again)
        return 2;
    const QString file = args.at(1);
    const QString what = args.at(2);
    PinnedToday today(Days::Make(2026, 12, 17));
    ProgramState::current().CalendarCurrentDate = Days::Make(2026, 12, 17);
    ProgramState::current().StringsDBPath = BuiltStringsPath();
    cTranslator::SetUserCopyPath(file + QStringLiteral(".no-user-copy"));
    cRoutine::instance().FileName = file;

    // The task box's ticket, as the calendar window keeps it.
    UnsureAction taskBox;
    bool loading = false;
    bool appAdded = false;
    qint32 index = 0;
    bool madeChange = false;
    qint32 dragType = 0;
    CalendarViewHandlers handlers({&loading, &appAdded, &index, &madeChange, &dragType}, {},
                                  [](cEvent&) { return ParentCheckResult::Accepted; });
    TypedItem typed;
    std::function<void()> store;
    if (what == QLatin1String("task")) {
        store = [&] { CalendarCommands::AddTask(taskBox, QStringLiteral("Buy milk"), CalendarCommands::TaskPrompt()); };
    } else if (what == QLatin1String("grid")) {
        store = [&] {
            handlers.ItemAdded(CalendarViewHandlers::View::Day, typed, 1, 600, 660,
                               ProgramState::current().CalendarCurrentDate);
        };
    } else {
        return 2;
    }
    KillPoint::Arm();
    store();
    KillPoint::Disarm();
    if (again && messages.count() > 0) {
        std::fputs("again\n", stdout);
        store();
    }
    for (const RecordedMessage& m : messages.messages)
        std::printf("box\t%s\n", qPrintable(m.title));
    return 0;
}
