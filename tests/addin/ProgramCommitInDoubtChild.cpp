// The child of the test of a program's commit in doubt with an add-in
// transfer between it and its read-back:
//   ProgramCommitInDoubtChild <exchange.vtp>
// The program adds the task "In doubt" to the exchange file and commits it,
// counted by the kill-point library (which takes the disk away from a call
// on) between Arm and Disarm. When the commit is told unknown, the add-in
// moves the file's rows through the test host once the disk is back, and
// the program then asks the commit's fate. Prints "stored",
// "refused<TAB><number>" or "unknown", after "unknown" the fate asked
// ("then stored", "then not stored", "then unknown"), and the add-in's
// messages ("message: ..."). Exits 0, or 2 on a wrong call.
#include "AddinTestHost.h"
#include "platform/db/CommitFate.h"
#include "platform/db/Database.h"
#include "testsupport/KillPoint.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2)
        return 2;
    const QString& path = args.at(1);
    QString told = QStringLiteral("stored");
    try {
        db::Database d = db::Database::open(path);
        d.append(QStringLiteral("tblToDo"),
                 {QStringLiteral("Category"), QStringLiteral("Completed"), QStringLiteral("Description"),
                  QStringLiteral("DueDate"), QStringLiteral("Note"), QStringLiteral("Priority"),
                  QStringLiteral("RecordAdded")},
                 {QStringLiteral("Vantrel"), 0, QStringLiteral("In doubt"), 45736.0, QStringLiteral(" "), 3, 0});
        KillPoint::Arm();
        d.close();
    } catch (const db::DbError& e) {
        told = e.number() == db::ErrCommitUnknown ? QStringLiteral("unknown")
                                                  : QStringLiteral("refused\t%1").arg(e.number());
    }
    KillPoint::Disarm();
    if (told == QLatin1String("unknown")) {
        const db::UnsureCommit unsure = db::LastUnsureCommit(path);
        if (unsure.isNull())
            return 2;
        addintest::FakeHost host;
        host.categories = {QStringLiteral("Vantrel")};
        host.settings[QStringLiteral("VantrelAddIn/VantrelDB/Ann")] = path;
        {
            addintest::AddinObject addin = addintest::InitialisedAddin(host);
            host.Command(QStringLiteral("DateBookCommand")).OnCommand();
        }
        switch (db::FateOf(unsure)) {
        case db::CommitFate::Stored:
            told += QStringLiteral("\nthen stored");
            break;
        case db::CommitFate::NotStored:
            told += QStringLiteral("\nthen not stored");
            break;
        case db::CommitFate::Unknown:
            told += QStringLiteral("\nthen unknown");
            break;
        }
        for (const QString& text : host.MessageTexts())
            told += QStringLiteral("\nmessage: ") + text;
    }
    std::puts(qPrintable(told));
    return 0;
}
