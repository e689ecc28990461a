#include "mainwindow/mdiMain.h"
#include "platform/ui/VantrelApplication.h"

int main(int argc, char** argv)
{
    VantrelApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Kestova"));
    QCoreApplication::setApplicationName(QStringLiteral("Vantrel 6.5"));

    mdiMain window;
    window.show();
    return app.exec();
}
