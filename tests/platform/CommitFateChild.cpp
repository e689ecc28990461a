// The child of the commit fate test: adds three rows to a file's table
// Things and commits them, counted by the kill-point library (which fails
// the syncs from a call on) between Arm and Disarm.
//   own <file>     in the transaction of the file's opening, committed as
//                  its last handle is let go
//   begun <file>   in a transaction begun on a file made here (a creation
//                  has no transaction of its own)
//   moved <file>   as own, with the file moved away before the commit, so
//                  that nothing can read it back under its name
//   ask <file>     as own; once the library stops failing, a commit told
//                  unknown is asked its fate
//   other <file>   as ask, after another commit to the file (a row "other")
// Prints "stored", "refused<TAB><number>" or "unknown"; after "unknown"
// the fate asked ("then stored", "then not stored", "then unknown"). Exits
// 0, or 2 on a wrong call.
#include "platform/db/CommitFate.h"
#include "platform/db/Database.h"
#include "testsupport/KillPoint.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    const QString& how = args.at(1);
    const QString& path = args.at(2);
    const auto add = [](db::Database& d) {
        for (const char* name : {"one", "two", "three"})
            d.append(QStringLiteral("Things"), {QStringLiteral("Name")}, {QString::fromLatin1(name)});
    };
    QString told;
    try {
        if (how == QLatin1String("begun")) {
            db::Database d = db::Database::create(path);
            d.appendTable(db::TableDef(QStringLiteral("Things")).key().text(QStringLiteral("Name"), 20));
            db::Transaction t(d);
            add(d);
            KillPoint::Arm();
            t.commit();
        } else {
            db::Database d = db::Database::open(path);
            add(d);
            if (how == QLatin1String("moved") && !QFile::rename(path, path + QStringLiteral(".moved")))
                return 2;
            KillPoint::Arm();
            d.close();
        }
        told = QStringLiteral("stored");
    } catch (const db::DbError& e) {
        told = e.number() == db::ErrCommitUnknown ? QStringLiteral("unknown")
                                                  : QStringLiteral("refused\t%1").arg(e.number());
    }
    KillPoint::Disarm();
    if (told == QLatin1String("unknown") && (how == QLatin1String("ask") || how == QLatin1String("other"))) {
        const db::UnsureCommit unsure = db::LastUnsureCommit(path);
        if (unsure.isNull())
            return 2;
        try {
            if (how == QLatin1String("other")) {
                db::Database d = db::Database::open(path);
                d.append(QStringLiteral("Things"), {QStringLiteral("Name")}, {QStringLiteral("other")});
                d.close();
            }
        } catch (const db::DbError&) {
            return 2;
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
    }
    std::puts(qPrintable(told));
    return 0;
}
