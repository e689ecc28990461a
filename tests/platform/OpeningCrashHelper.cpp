// A second process for the opening transaction's crash test.
//   hold <file>   opens the file, adds a row through a nested opening and
//                 one through the outer, says "written" and waits to be
//                 killed with its handle still open
//   close <file>  does the same, lets go of the file and says "closed"
// Exit code 0 after "closed", 2 on a failure.
#include "platform/db/Database.h"

#include <QCoreApplication>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    try {
        db::Database outer = db::Database::open(args.at(2));
        {
            db::Database inner = db::Database::open(args.at(2));
            inner.append(QStringLiteral("Things"), {QStringLiteral("Name")}, {QStringLiteral("inner")});
        }
        outer.append(QStringLiteral("Things"), {QStringLiteral("Name")}, {QStringLiteral("outer")});
        std::puts("written");
        std::fflush(stdout);
        if (args.at(1) == QLatin1String("hold")) {
            for (;;)
                ::pause();
        }
        outer.close();
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    std::puts("closed");
    return 0;
}
