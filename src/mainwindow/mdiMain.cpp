#include "mainwindow/mdiMain.h"

#include <QMdiArea>

mdiMain::mdiMain(QWidget* parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Kestova Vantrel"));
    auto* area = new QMdiArea(this);
    setCentralWidget(area);
    resize(1024, 720);
}
