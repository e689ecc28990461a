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
//   script <file> <step>...   steps run in turn in this one process:
//     commit:<name>:<n>   adds a row of that name as own does, with the
//                         disk gone from the commit's call n on (0: never);
//                         prints as above, and keeps a commit told unknown
//     ask:<i>             prints the fate of the i-th commit kept (from 1)
//                         as "fate <i> stored|not stored|unknown"
//     copy:<path>         copies the file to path
//     putBack:<path>      puts that copy back in place of the file
#include "platform/db/CommitFate.h"
#include "platform/db/Database.h"
#include "testsupport/KillPoint.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

namespace {

QString fateText(db::CommitFate fate)
{
    switch (fate) {
    case db::CommitFate::Stored:
        return QStringLiteral("stored");
    case db::CommitFate::NotStored:
        return QStringLiteral("not stored");
    case db::CommitFate::Unknown:
        break;
    }
    return QStringLiteral("unknown");
}

int runScript(const QString& path, const QStringList& steps)
{
    QList<db::UnsureCommit> kept;
    for (const QString& step : steps) {
        const QStringList parts = step.split(QLatin1Char(':'));
        const QString& what = parts.first();
        if (what == QLatin1String("commit") && parts.size() == 3) {
            qputenv("KILLPOINT_GONE_FROM", parts.at(2).toUtf8());
            QString told = QStringLiteral("stored");
            try {
                db::Database d = db::Database::open(path);
                d.append(QStringLiteral("Things"), {QStringLiteral("Name")}, {parts.at(1)});
                KillPoint::Arm();
                d.close();
            } catch (const db::DbError& e) {
                told = e.number() == db::ErrCommitUnknown ? QStringLiteral("unknown")
                                                          : QStringLiteral("refused\t%1").arg(e.number());
            }
            KillPoint::Disarm();
            if (told == QLatin1String("unknown"))
                kept << db::LastUnsureCommit(path);
            std::puts(qPrintable(told));
        } else if (what == QLatin1String("ask") && parts.size() == 2) {
            const int i = parts.at(1).toInt();
            if (i < 1 || i > kept.size())
                return 2;
            std::puts(qPrintable(QStringLiteral("fate %1 %2").arg(i).arg(fateText(db::FateOf(kept.at(i - 1))))));
        } else if (what == QLatin1String("copy") && parts.size() == 2) {
            QFile::remove(parts.at(1));
            if (!QFile::copy(path, parts.at(1)))
                return 2;
        } else if (what == QLatin1String("putBack") && parts.size() == 2) {
            if (!QFile::remove(path) || !QFile::copy(parts.at(1), path))
                return 2;
        } else {
            return 2;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    const QString& how = args.at(1);
    const QString& path = args.at(2);
    if (how == QLatin1String("script"))
        return runScript(path, args.mid(3));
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
        told += QStringLiteral("\nthen ") + fateText(db::FateOf(unsure));
    }
    std::puts(qPrintable(told));
    return 0;
}
