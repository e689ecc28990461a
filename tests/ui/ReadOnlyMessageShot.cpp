// Shows the error box of a write that a read-only folder refuses, as the
// program shows it, for a person to look at under Xvfb:
//   ReadOnlyMessageShot <folder> [seconds]
// The box stays up for the seconds given (3 if none), so a screenshot of
// the screen can be taken meanwhile; a picture of the box alone is saved
// as read-only-message.png in the folder. It must run as the superuser:
// the write runs as an ordinary user, past whom the folder's bits count.

#include "platform/db/Database.h"
#include "platform/db/TableDef.h"
#include "services/ProgramState.h"
#include "services/cKVError.h"
#include "services/cTranslator.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/StandInPorts.h"
#include "ui/QtMessagePort.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    StandInPorts ports;
    QtMessagePort boxes;
    const MessagePort::Override shown(boxes);
    if (argc < 2 || ::geteuid() != 0) {
        std::fprintf(stderr, "usage (as the superuser): ReadOnlyMessageShot <folder> [seconds]\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 3;
    ProgramState::current().StringsDBPath = BuiltStringsPath();
    QTemporaryDir scratch;
    cTranslator::SetUserCopyPath(scratch.filePath(QStringLiteral("none.vtt")));

    const QString folder = scratch.filePath(QStringLiteral("Shared Plans"));
    QDir().mkpath(folder);
    const QString routine = folder + QStringLiteral("/Year Plan.vtr");
    {
        db::Database d = db::Database::create(routine);
        d.appendTable(db::TableDef(QStringLiteral("Goals")).key().text(QStringLiteral("Title"), 60));
    }
    ::chmod(QFile::encodeName(scratch.path()).constData(), 0755);
    ::chmod(QFile::encodeName(routine).constData(), 0666);
    ::chmod(QFile::encodeName(folder).constData(), 0555);

    bool saved = false;
    QTimer::singleShot(seconds * 1000, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                saved = box->grab().save(QDir(out).filePath(QStringLiteral("read-only-message.png")));
                box->accept();
            }
        }
    });
    if (::seteuid(65534) != 0)
        return 1;
    Trap("cGoal - AddToDatabase", [&] {
        db::Database d = db::Database::open(routine);
        d.execute(QStringLiteral("INSERT INTO Goals (Title) VALUES ('Run a marathon')"));
    });
    if (::seteuid(0) != 0)
        return 1;
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    std::printf("%s\n", saved ? "saved" : "FAILED");
    return saved ? 0 : 1;
}
