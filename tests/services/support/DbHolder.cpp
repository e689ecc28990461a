// Holds a database file open from a process of its own: opens it, writes
// "ready" and keeps it open until its standard input closes.
// Exit code: 0 after holding it, 2 when it could not open it.
#include "platform/db/Database.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    try {
        db::Database d = db::Database::open(QString::fromLocal8Bit(argv[1]));
        std::puts("ready");
        std::fflush(stdout);
        while (std::getchar() != EOF) {
        }
        return 0;
    } catch (const db::DbError&) {
        return 2;
    }
}
