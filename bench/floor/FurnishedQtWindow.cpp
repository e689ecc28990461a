// The second floor of the program's whole start-up: a program of Qt alone
// that shows what the program must show at its start, a main window
// maximized with the program's menus (from its menu table), a toolbar of
// the table's 22 positions with theme icons, a status bar and a list; it
// tells its parent on descriptor 3 when the window is drawn (its processor
// time so far, in ms), as BareQtWindow does. MainWindowStartUiBench
// launches both beside the program, so a start-up is measured against the
// bare window and against this one.
#include "mainwindow/MainMenuTable.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QStandardPaths>
#include <QStatusBar>
#include <QToolBar>
#include <QWindow>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// The icon theme as the program sets it up: the system's icon folders, the
// freedesktop base theme where the platform names none, Adwaita behind it.
void prepareIconTheme()
{
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString& folder : QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                                                           QStringLiteral("icons"), QStandardPaths::LocateDirectory))
        if (!paths.contains(folder))
            paths << folder;
    QIcon::setThemeSearchPaths(paths);
    if (QIcon::themeName().isEmpty())
        QIcon::setThemeName(QStringLiteral("hicolor"));
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
}

void addMenus(QMainWindow& window)
{
    using MainMenuTable::Kind;
    QHash<QString, QMenu*> menus;
    for (const MainMenuTable::MenuRow& row : MainMenuTable::Menus()) {
        QMenu* parent = menus.value(QString::fromLatin1(row.parent));
        switch (row.kind) {
        case Kind::Separator:
            if (parent)
                parent->addSeparator();
            break;
        case Kind::Popup:
            menus.insert(QString::fromLatin1(row.name), new QMenu(QString::fromUtf8(row.caption), &window));
            break;
        case Kind::Menu:
            menus.insert(QString::fromLatin1(row.name),
                         parent ? parent->addMenu(QString::fromUtf8(row.caption))
                                : window.menuBar()->addMenu(QString::fromUtf8(row.caption)));
            break;
        case Kind::Item:
            if (parent)
                parent->addAction(QString::fromUtf8(row.caption));
            break;
        }
    }
}

void addToolbar(QMainWindow& window)
{
    QToolBar* toolbar = window.addToolBar(QStringLiteral("tbrMain"));
    toolbar->setMovable(false);
    toolbar->setIconSize(QSize(24, 24));
    for (const MainMenuTable::ToolbarRow& row : MainMenuTable::Toolbar()) {
        if (row.separator) {
            toolbar->addSeparator();
            continue;
        }
        // The program's add buttons show its own drawings; here every
        // button takes a theme icon.
        const QString name = row.itemIcon ? QStringLiteral("list-add") : QString::fromLatin1(row.iconName);
        toolbar->addAction(QIcon::fromTheme(name), QString::fromUtf8(row.text));
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    prepareIconTheme();
    QMainWindow window;
    addMenus(window);
    addToolbar(window);
    window.statusBar()->addWidget(new QLabel(QStringLiteral("Ready")));
    auto* list = new QListWidget;
    list->addItems({QStringLiteral("Routine"), QStringLiteral("Objectives"), QStringLiteral("Goals")});
    window.setCentralWidget(list);
    window.resize(1024, 720);
    window.showMaximized();
    QApplication::processEvents();
    QElapsedTimer waited;
    waited.start();
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) && waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    // The exposure has drawn the window.

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double cpuMs = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
                         + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    const QByteArray line = QByteArray::number(cpuMs) + '\n';
    return write(3, line.constData(), size_t(line.size())) == line.size() ? 0 : 1;
}
