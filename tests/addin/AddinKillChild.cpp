// The child of the add-in's kill test: one transfer of an exchange database
// through the test host, counted (and killed) by the kill-point library.
//   AddinKillChild <exchange.vtp> <host-file>
// The host appends the description of each item or record it adds to the
// host file, synced, before it answers. Says "done" and exits 0 when the
// transfer showed no message.
#include "AddinTestHost.h"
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
    addintest::FakeHost host;
    host.categories = {QStringLiteral("Vantrel")};
    host.settings[QStringLiteral("VantrelAddIn/VantrelDB/Ann")] = args.at(1);
    const QString hostFile = args.at(2);
    host.onAdded = [&](const QString& description) {
        QFile f(hostFile);
        if (!f.open(QIODevice::Append))
            return;
        f.write(description.toUtf8() + '\n');
        f.flush();
        f.close();
    };
    addintest::AddinObject addin = addintest::InitialisedAddin(host);
    KillPoint::Arm();
    host.Command(QStringLiteral("DateBookCommand")).OnCommand();
    KillPoint::Disarm();
    if (!host.messages.empty())
        return 2;
    std::printf("done\n");
    return 0;
}
