// The child process of the journal's whole-action tests: one user action of
// the journal or the scratch pad on a routine, as the window or dialog runs
// it, counted (and killed, or refused writes as on a full disk) by the
// kill-point library between Arm and Disarm.
//   entry <routine> <day>        the journal's store of a new entry
//   edit <routine> <day>         the journal's store of the day's entry, edited
//   topic <routine> <name>       the topic dialog's OK on a new topic
//   rename <routine> <id>        the topic dialog's OK renaming a topic
//   deletetopic <routine> <id>   the deletion of a topic with its entries
//   page <routine> <title>       the page-title dialog's OK on a new page
// Prints "stored" or "refused", then one line per message shown
// ("message<TAB>title<TAB>prompt", line breaks as \n) or per commit lost
// when a file was let go ("lost<TAB>description"). After a refusal the
// action runs once more, with the disk's space back, and prints "again
// stored" or "again refused". Exits 0, or 2 on a wrong call.
#include "journal/JournalTopicsList.h"
#include "journal/JournalWindowRules.h"
#include "journal/NamingDialogRules.h"
#include "journal/cJournal.h"
#include "journal/cJournalTopic.h"
#include "journal/cScratchPad.h"
#include "platform/db/CommitFailurePort.h"
#include "platform/db/DbError.h"
#include "services/ProgramState.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/KillPoint.h"
#include "testsupport/ScriptedPorts.h"
#include "testsupport/StandInPorts.h"

#include <QCoreApplication>
#include <cstdio>
#include <functional>

namespace {

void print(const QString& line)
{
    std::fputs(qPrintable(QString(line).replace(QLatin1Char('\n'), QLatin1String("\\n")) + u'\n'), stdout);
    std::fflush(stdout);
}

// A commit lost when a file's last handle went: the action never heard of it.
class LostCommits : public db::CommitFailurePort {
public:
    void Report(const db::DbError& error) noexcept override { print(QStringLiteral("lost\t") + error.description()); }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    StandInPorts ports;
    ScriptedMessagePort messages;
    LostCommits lost;
    db::CommitFailurePort::install(&lost);
    ProgramState::current().StringsDBPath = BuiltStringsPath();
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return 2;
    const QString& action = args.at(1);
    const QString& routine = args.at(2);
    const QString& value = args.at(3);

    // Each action is set up once; `run` is what the user's click runs, and
    // runs again on the same objects after a refusal, as a second click.
    std::function<bool()> run;
    cJournal entry;
    cJournalTopic topic;
    cScratchPad page;
    // What the naming dialogs keep between two OKs.
    NamingDialogRules::UnsureName<cJournalTopic> topicUnsure;
    NamingDialogRules::UnsureName<cScratchPad> pageUnsure;
    if (action == QLatin1String("entry") || action == QLatin1String("edit")) {
        JournalTopicsList topics;
        topics.Load(routine, QStringLiteral("Mine"));
        topics.Update(routine, value.toInt());
        JournalWindowRules::ChooseFirstEntry(entry, topics, action == QLatin1String("entry") ? 0 : -1, routine,
                                             value.toInt());
        if ((entry.Id > 0) != (action == QLatin1String("edit")))
            return 2;
        run = [&] {
            return JournalWindowRules::SaveEntry(entry, QStringLiteral("<p>Ran <b>10 km</b></p>"),
                                                 QStringLiteral("Ran 10 km"))
                   == JournalWindowRules::EntryStore::Stored;
        };
    } else if (action == QLatin1String("topic") || action == QLatin1String("rename")
               || action == QLatin1String("deletetopic")) {
        topic.SetDefaults();
        topic.FileName = routine;
        if (action == QLatin1String("topic")) {
            run = [&] {
                return NamingDialogRules::ConfirmTopic(topic, EditorMode::Add, value, &topicUnsure)
                    == NamingDialogRules::Confirmation::Stored;
            };
        } else {
            topic.Id = value.toInt();
            topic.LoadFromId();
            if (topic.Id <= 0)
                return 2;
            if (action == QLatin1String("rename"))
                run = [&] {
                    return NamingDialogRules::ConfirmTopic(topic, EditorMode::Edit, QStringLiteral("Fitness"),
                                                           &topicUnsure)
                        == NamingDialogRules::Confirmation::Stored;
                };
            else
                run = [&] { return topic.Delete(); };
        }
    } else if (action == QLatin1String("page")) {
        page.SetDefaults();
        page.FileName = routine;
        page.GetDefaultId();
        page.LoadFromId();
        run = [&] {
            return NamingDialogRules::ConfirmPageTitle(page, EditorMode::Add, value, &pageUnsure)
                == NamingDialogRules::Confirmation::Stored;
        };
    } else {
        return 2;
    }

    const auto report = [&](const QString& prefix, bool stored) {
        print(prefix + (stored ? QStringLiteral("stored") : QStringLiteral("refused")));
        for (const RecordedMessage& m : messages.messages)
            print(QStringLiteral("message\t%1\t%2").arg(m.title, m.prompt));
        messages.clear();
    };
    KillPoint::Arm();
    const bool stored = run();
    KillPoint::Disarm();
    report(QString(), stored);
    if (!stored)
        report(QStringLiteral("again "), run());
    return 0;
}
