// Makes the sample import files the program installs from their sources:
// each source "<name>.txt" becomes "<name>.vts", built by the program's own
// creation code (cImportFile::Build and the item classes), marked read-only
// and without passwords.
//
//   MakeSampleFiles <sources folder> <output folder> <strings database>
//
// A source holds one item a line, a kind, a tab and the text, and for
// objectives and goals optionally a tab and notes:
//   O  an objective            G  a goal under the last objective
//   R  a resource of the last objective or goal
//   T  a task, A an appointment, under the last goal (or objective)
//   TR, AR  the same, recurring every day ("TR7": every 7 days)
//   C  a creed, Q a question, S a stimulant, at the top of the file
// Lines that are blank or begin with "#" are passed over; a line "@ <text>"
// gives the file's copyright text.

#include "import/ImportFilePreferences.h"
#include "import/cImportFile.h"
#include "items/cEnhancement.h"
#include "items/cEvent.h"
#include "items/cGoal.h"
#include "platform/FeedbackPort.h"
#include "platform/MessagePort.h"
#include "platform/db/Database.h"
#include "routine/OpenRoutine.h"
#include "schema/ItemTypes.h"
#include "services/ProgramState.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <cstdio>

namespace {

bool g_failed = false;

// A failure of a step is printed and fails the build.
class PrintingMessages : public MessagePort {
public:
    void show(MsgIcon, const QString& prompt, const QString& title) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(prompt));
        g_failed = true;
    }
    MsgAnswer ask(MsgIcon, const QString& prompt, const QString& title, MsgButtons, MsgAnswer answer) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(prompt));
        g_failed = true;
        return answer;
    }
    MsgAnswer askWithHelp(MsgIcon icon, const QString& prompt, const QString& title, MsgButtons buttons,
                          MsgAnswer answer, const std::function<void()>&) override
    {
        return ask(icon, prompt, title, buttons, answer);
    }
};

class NoFeedback : public FeedbackPort {
public:
    void beep() override { g_failed = true; }
    void setBusy(bool) override {}
};

bool makeSample(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(source));
        return false;
    }
    QFile::remove(target);
    ImportFilePreferences preferences;
    preferences.FirstName = QStringLiteral("Kestova");
    preferences.LastName = QStringLiteral("Vantrel");
    preferences.Company = QStringLiteral("Kestova");
    preferences.FileNotes = QStringLiteral("Samples to copy into your routine and make your own.");
    QStringList lines;
    QTextStream text(&in);
    while (!text.atEnd())
        lines << text.readLine();
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String("@ ")))
            preferences.Copyright = line.mid(2).trimmed();
    }
    if (!cImportFile::Build(target, preferences))
        return false;

    int objective = 0;
    int goal = 0;
    for (const QString& line : std::as_const(lines)) {
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char('@')))
            continue;
        const QStringList parts = line.split(QLatin1Char('\t'));
        const QString kind = parts.value(0);
        const QString words = parts.value(1).trimmed();
        const QString notes = parts.value(2).trimmed();
        if (kind == QLatin1String("O") || kind == QLatin1String("G")) {
            cGoal item;
            item.SetDefaults();
            item.FileName = target;
            item.Title = words.left(60);
            item.Goal = words;
            item.Notes = notes;
            item.ParentId = kind == QLatin1String("G") ? objective : 0;
            item.AddToDatabase();
            (kind == QLatin1String("O") ? objective : goal) = item.Id;
            if (kind == QLatin1String("O"))
                goal = 0;
        } else if (kind == QLatin1String("R")) {
            db::Database d = db::Database::open(target);
            d.append(QStringLiteral("Resources"), {QStringLiteral("GoalId"), QStringLiteral("Contents")},
                     {goal ? goal : objective, words});
        } else if (kind.startsWith(QLatin1Char('T')) || kind.startsWith(QLatin1Char('A'))) {
            const bool recurring = kind.size() > 1 && kind.at(1) == QLatin1Char('R');
            const int every = recurring ? qMax(1, kind.mid(2).toInt()) : 0;
            cEvent item;
            item.SetDefaults();
            item.FileName = target;
            item.EventStyle = kind.startsWith(QLatin1Char('T')) ? 3 : 4;
            item.Contents = words;
            item.Notes = notes;
            item.ParentId = goal ? goal : objective;
            item.ParentType = item.ParentId ? ItemTypeCode::Goal : 0;
            item.IsRecurrence = recurring;
            item.AddToDatabase();
            if (recurring) {
                // A pattern of every day or every n days from today, without
                // an end; an import file keeps no occurrences.
                const DayNumber today = ProgramState::current().TodayDate;
                db::Database d = db::Database::open(target);
                d.append(QStringLiteral("Recurrences"),
                         {QStringLiteral("EventId"), QStringLiteral("RecStyle"), QStringLiteral("RecSubStyle"),
                          QStringLiteral("Every"), QStringLiteral("SDate"), QStringLiteral("ADate"),
                          QStringLiteral("ADateStyle"), QStringLiteral("ADatePreset")},
                         {item.Id, 1, 1, every, today, ProgramState::MaxDate, 4, 0});
            }
        } else if (kind == QLatin1String("C") || kind == QLatin1String("Q") || kind == QLatin1String("S")) {
            cEnhancement item;
            item.SetDefaults();
            item.FileName = target;
            item.EnhancementType = kind == QLatin1String("C")   ? ItemTypeCode::Creed
                                   : kind == QLatin1String("Q") ? ItemTypeCode::Question
                                                                : ItemTypeCode::Stimulant;
            item.Enhancement = words;
            item.ParentType = ItemTypeCode::Routine;
            item.AddToDatabase();
        } else {
            std::fprintf(stderr, "%s: unknown kind \"%s\"\n", qPrintable(source), qPrintable(kind));
            return false;
        }
    }
    // Samples are looked at and copied from, never changed.
    db::Database d = db::Database::open(target);
    d.execute(QStringLiteral("UPDATE Preferences SET IsReadOnly = -1"));
    return !g_failed;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: MakeSampleFiles <sources folder> <output folder> <strings database>\n");
        return 2;
    }
    PrintingMessages messages;
    MessagePort::Override messagesInstalled(messages);
    NoFeedback feedback;
    FeedbackPort::Override feedbackInstalled(feedback);
    InstallOpenRoutine();
    ProgramState& state = ProgramState::current();
    state.StringsDBPath = args.at(3);
    state.TakeTodayFromClock();
    QDir().mkpath(args.at(2));
    const QDir sources(args.at(1));
    for (const QString& name : sources.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
        const QString target = QDir(args.at(2)).filePath(name.chopped(4) + QStringLiteral(".vts"));
        if (!makeSample(sources.filePath(name), target)) {
            QFile::remove(target);
            return 1;
        }
    }
    return 0;
}
