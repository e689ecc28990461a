#include "mainwindow/mdiMain.h"
#include "ui/VantrelApplication.h"

int main(int argc, char** argv)
{
    VantrelApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Kestova"));
    QCoreApplication::setApplicationName(QStringLiteral("Vantrel 6.5"));

    // The first argument is the path of a routine, taken exactly as given
    // (the shell has removed any quotes, so a path with blanks arrives
    // whole).
    const QStringList arguments = QCoreApplication::arguments();
    const QString commandLine = arguments.size() > 1 ? arguments.at(1) : QString();

    return mdiMain::Run(commandLine);
}
