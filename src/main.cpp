#include "mainwindow/mdiMain.h"
#include "platform/ui/VantrelApplication.h"

int main(int argc, char** argv)
{
    VantrelApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Kestova"));
    QCoreApplication::setApplicationName(QStringLiteral("Vantrel 6.5"));

    // At most one argument: the path of a routine, taken as passed.
    const QStringList arguments = QCoreApplication::arguments();
    const QString commandLine = arguments.size() > 1 ? arguments.mid(1).join(QLatin1Char(' ')) : QString();

    return mdiMain::Run(commandLine);
}
