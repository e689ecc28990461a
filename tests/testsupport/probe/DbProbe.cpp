// Tries to open a database file from a process of its own, and runs a
// statement on it when one is given:
// DbProbe <path> [shared [statement]]
// Exit code: 0 opened (and run), 1 refused as locked, 2 any other failure.
#include "platform/db/Database.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    try {
        const bool shared = argc > 2 && qstrcmp(argv[2], "shared") == 0;
        db::Database d = db::Database::open(QString::fromLocal8Bit(argv[1]),
                                            shared ? db::Access::Shared : db::Access::Exclusive);
        d.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
        if (argc > 3)
            d.execute(QString::fromUtf8(argv[3]));
        d.close();
        return 0;
    } catch (const db::DbError& e) {
        return e.number() == db::ErrLocked ? 1 : 2;
    }
}
