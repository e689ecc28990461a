// The child process of the paste kill test: puts one goal or event of a
// routine on the clipboard, cut or copied with its branch, and pastes it
// at the top of another file, counted (and killed) by the kill-point
// library between Arm and Disarm.
//   <source> <target> <item type> <item id> cut|copy [again]
// The target may be the source: a copy within the file. With "again", a
// paste that showed a box is pasted once more after Disarm, once the
// library stops failing, as the user does after the message.
// Says the title of every box the paste showed, one a line, then "done",
// and exits 0 when the paste ran to its end; 2 on a wrong call.
#include "routine/cVTClipboard.h"
#include "routine/cRoutine.h"
#include "schema/ItemTypes.h"
#include "services/cTranslator.h"
#include "services/Goal.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/KillPoint.h"
#include "testsupport/ScriptedPorts.h"
#include "testsupport/StandInPorts.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    StandInPorts ports;
    ScriptedMessagePort boxes;
    const QStringList args = app.arguments();
    const bool again = args.size() == 7 && args.at(6) == QLatin1String("again");
    if (args.size() != 6 && !again)
        return 2;
    const QString action = args.at(5);
    if (action != QLatin1String("cut") && action != QLatin1String("copy"))
        return 2;
    ProgramState::current().StringsDBPath = BuiltStringsPath();
    cTranslator::SetUserCopyPath(args.at(2) + QStringLiteral(".no-user-copy"));
    // The program has a routine open while it pastes: the target.
    cRoutine::instance().FileName = args.at(2);
    cVTClipboard& clipboard = cVTClipboard::instance();
    clipboard.ActionTaken(args.at(4).toInt(), qint16(args.at(3).toInt()), args.at(1),
                          action == QLatin1String("cut") ? cVTClipboard::Cut : cVTClipboard::CopyBranch);
    KillPoint::Arm();
    clipboard.ActionTaken(0, ItemTypeCode::Routine, args.at(2), cVTClipboard::Paste);
    KillPoint::Disarm();
    // The user pastes again when told it was not saved, or perhaps not.
    const QStringList failed{cTranslator().GetContents(QStringLiteral("UserAction.NotSavedTitle")),
                             cTranslator().GetContents(QStringLiteral("UserAction.MayBeStoredTitle"))};
    const bool told = std::any_of(boxes.messages.cbegin(), boxes.messages.cend(),
                                  [&](const RecordedMessage& box) { return failed.contains(box.title); });
    if (again && told) {
        std::fputs("again\n", stdout);
        clipboard.ActionTaken(0, ItemTypeCode::Routine, args.at(2), cVTClipboard::Paste);
    }
    for (const RecordedMessage& box : boxes.messages)
        std::printf("box\t%s\n", qPrintable(box.title));
    std::fputs("done\n", stdout);
    return 0;
}
