// The child of the add-in's kill tests: one transfer of an exchange database
// through the test host, counted (and killed) by the kill-point library.
//   AddinKillChild <exchange.vtp> <host-file>
// The host file is what the host holds, one line an item or record added
// ("ToDo|DateBook <tab> key <tab> description"): the host reads it at the
// start and appends each add, synced, before it answers. Those writes go
// past the kill-point library (the host is another program; what it got it
// keeps). Prints each message the transfer showed ("message: ...") and
// "done", and exits 0.
#include "AddinTestHost.h"
#include "testsupport/KillPoint.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    addintest::FakeHost host;
    host.categories = {QStringLiteral("Vantrel")};
    host.settings[QStringLiteral("VantrelAddIn/VantrelDB/Ann")] = args.at(1);
    const QString hostFile = args.at(2);
    {
        QFile held(hostFile);
        if (held.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : held.readAll().split('\n')) {
                const QList<QByteArray> cells = line.split('\t');
                if (cells.size() < 3)
                    continue;
                host.Hold(QString::fromUtf8(cells[0]), QString::fromUtf8(cells[1]), QString::fromUtf8(cells[2]));
            }
        }
    }
    const int fd = ::open(hostFile.toUtf8().constData(), O_WRONLY | O_APPEND | O_CREAT, 0600);
    if (fd < 0)
        return 2;
    host.onAdded = [&](const QString& list, const QString& description, const QString& key) {
        const QByteArray line = (list + QLatin1Char('\t') + key + QLatin1Char('\t') + description).toUtf8() + '\n';
        ::syscall(SYS_write, fd, line.constData(), size_t(line.size()));
        ::syscall(SYS_fdatasync, fd);
    };
    addintest::AddinObject addin = addintest::InitialisedAddin(host);
    KillPoint::Arm();
    host.Command(QStringLiteral("DateBookCommand")).OnCommand();
    KillPoint::Disarm();
    ::close(fd);
    for (const QString& text : host.MessageTexts())
        std::printf("message: %s\n", text.toUtf8().constData());
    std::printf("done\n");
    return 0;
}
