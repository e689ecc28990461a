// The child process of the journal kill test: one user action on a
// routine, counted (and killed) by the kill-point library between Arm and
// Disarm.
//   entry <routine> <day>        adds an entry of the default topic
//   deletetopic <routine> <id>   deletes a topic with its entries
//   save <routine> <day>         the journal window's store at a date change:
//                                the entry the window shows on the day, edited
//   blank <routine> <day>        the same store with the text emptied
//   page <routine> <title>       adds a page as the title dialog's OK does
// Says "done" and exits 0 when the action was stored; 2 otherwise.
#include "journal/JournalTopicsList.h"
#include "journal/JournalWindowRules.h"
#include "journal/NamingDialogRules.h"
#include "journal/cJournal.h"
#include "journal/cJournalTopic.h"
#include "journal/cScratchPad.h"
#include "services/ProgramState.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/KillPoint.h"
#include "testsupport/StandInPorts.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    StandInPorts ports;
    // The actions name themselves in the program's words.
    ProgramState::current().StringsDBPath = BuiltStringsPath();
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return 2;
    const QString& action = args.at(1);
    const QString& routine = args.at(2);
    bool stored = false;
    if (action == QLatin1String("entry")) {
        cJournal entry;
        entry.SetDefaults();
        entry.FileName = routine;
        entry.EntryDate = args.at(3).toInt();
        entry.FContents = QStringLiteral("<p>Ran <b>5 km</b></p>");
        entry.Contents = QStringLiteral("Ran 5 km");
        KillPoint::Arm();
        stored = entry.AddToDatabase();
        KillPoint::Disarm();
    } else if (action == QLatin1String("deletetopic")) {
        cJournalTopic topic;
        topic.SetDefaults();
        topic.FileName = routine;
        topic.Id = args.at(3).toInt();
        topic.LoadFromId();
        KillPoint::Arm();
        topic.Delete();
        KillPoint::Disarm();
        stored = true;
    } else if (action == QLatin1String("save") || action == QLatin1String("blank")) {
        JournalTopicsList topics;
        topics.Load(routine, QStringLiteral("Mine"));
        topics.Update(routine, args.at(3).toInt());
        cJournal entry;
        JournalWindowRules::ChooseFirstEntry(entry, topics, -1, routine, args.at(3).toInt());
        const QString text = action == QLatin1String("save") ? QStringLiteral("Ran 10 km") : QString();
        KillPoint::Arm();
        stored = JournalWindowRules::SaveEntry(entry, QStringLiteral("<p>%1</p>").arg(text), text)
                 == JournalWindowRules::EntryStore::Stored;
        KillPoint::Disarm();
    } else if (action == QLatin1String("page")) {
        cScratchPad page;
        page.SetDefaults();
        page.FileName = routine;
        page.GetDefaultId();
        page.LoadFromId();
        KillPoint::Arm();
        stored = NamingDialogRules::ConfirmPageTitle(page, EditorMode::Add, args.at(3)) ==
                 NamingDialogRules::Confirmation::Stored;
        KillPoint::Disarm();
    }
    if (!stored)
        return 2;
    std::fputs("done\n", stdout);
    return 0;
}
