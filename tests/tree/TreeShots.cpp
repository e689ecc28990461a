// Pictures of the fixture's success tree for a person to look at:
//   TreeShots <folder>
// writes tree-small.png and tree-large.png (every node expanded, small and
// large icons side by side with the nodes as built) and tree.pdf, the
// tree printed with its heading, and the fixture's routine "My Plan.vtr"
// to open in the program. Run it under Xvfb to see it as shown.

#include "TreeFixture.h"

#include "testsupport/StandInPorts.h"
#include "tree/cTree.h"
#include "tree/ui/basTreePrint.h"
#include "tree/ui/TreePrintOutput.h"
#include "ui/TreeWidgetSink.h"
#include "ui/IconService.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPrinter>
#include <QTreeWidget>
#include <cstdio>

namespace {

bool Shoot(const QString& folder, const QString& routine, int iconSize, const char* name)
{
    QTreeWidget widget;
    widget.setHeaderHidden(true);
    widget.resize(640, iconSize > 16 ? 1000 : 620);
    TreeWidgetSink sink(&widget, iconSize);
    cTree tree;
    tree.TreeControl = &sink;
    tree.FileName = routine;
    tree.LoadTree();
    widget.expandAll();
    widget.show();
    QApplication::processEvents();
    const QString path = QDir(folder).filePath(QLatin1String(name));
    const bool saved = widget.grab().save(path);
    std::printf("%s %s\n", saved ? "saved" : "FAILED", qPrintable(path));
    return saved;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    StandInPorts ports;
    if (argc < 2) {
        std::fprintf(stderr, "usage: TreeShots <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TempFolder tmp;
    ProgramState::current().StringsDBPath = CopyBuiltStrings(tmp.file(QStringLiteral("strings.vtt")));
    cTranslator::SetUserCopyPath(tmp.file(QStringLiteral("no-user-copy.vtt")));
    const QString routine = tmp.file(QStringLiteral("My Plan.vtr"));
    CreateTemplateRoutine(routine);
    PinnedToday today(treetest::d(2008, 1, 31));
    treetest::FillFixture(routine);
    treetest::DefaultPreferences(routine);
    // The fixture's routine itself, to open in the program.
    const QString kept = QDir(folder).filePath(QStringLiteral("My Plan.vtr"));
    QFile::remove(kept);
    QFile::copy(routine, kept);

    bool ok = Shoot(folder, routine, IconService::SmallTreeIcon, "tree-small.png");
    ok = Shoot(folder, routine, IconService::LargeTreeIcon, "tree-large.png") && ok;

    // Printed with small icons (one page) and large ones (two pages, the
    // lines carried across the break).
    for (int iconSize : {IconService::SmallTreeIcon, IconService::LargeTreeIcon}) {
        QTreeWidget widget;
        TreeWidgetSink sink(&widget, iconSize);
        cTree tree;
        tree.TreeControl = &sink;
        tree.FileName = routine;
        tree.LoadTree();
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setOutputFileName(
            QDir(folder).filePath(iconSize > 16 ? QStringLiteral("tree-large.pdf") : QStringLiteral("tree.pdf")));
        {
            PrinterOutput output(printer);
            basTreePrint::PrintTreeView(sink, &output, 1000, 1000, 1000, 1000, QStringLiteral("Success Tree"), 14);
        }
        std::printf("printed %s\n", qPrintable(printer.outputFileName()));
    }

    // Every tree image key at both sizes, one row a kind.
    const QStringList& keys = IconService::TreeImageKeys();
    QImage sheet(7 * 60 + 20, 8 * 44 + 20, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    {
        QPainter p(&sheet);
        for (int i = 0; i < keys.size(); ++i) {
            const int row = i / 7, col = i % 7;
            const QPoint at(10 + col * 60, 10 + row * 44);
            p.drawPixmap(at, IconService::instance().TreePixmap(keys[i], IconService::SmallTreeIcon));
            p.drawPixmap(at + QPoint(20, 0), IconService::instance().TreePixmap(keys[i], IconService::LargeTreeIcon));
        }
    }
    const QString sheetPath = QDir(folder).filePath(QStringLiteral("icons.png"));
    ok = sheet.save(sheetPath) && ok;
    std::printf("saved %s\n", qPrintable(sheetPath));
    cRoutine::instance().FileName.clear();
    return ok ? 0 : 1;
}
