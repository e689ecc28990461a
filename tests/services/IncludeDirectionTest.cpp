// Includes run one way: platform <- services <- routine, items and the
// other core folders <- windows. This reads every #include "..." under src/
// and fails on one that reaches a higher layer, and on core code outside
// the routine's own folder that takes the whole of cRoutine.

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

enum Layer { Platform = 0, Services = 1, Core = 2, Windows = 3 };

const char* layerName(Layer layer)
{
    switch (layer) {
    case Platform: return "platform";
    case Services: return "services";
    case Core: return "routine/items";
    case Windows: return "windows";
    }
    return "?";
}

// A path relative to src/: windows are the frm* and mdi* files, the ui/
// folders and the program's main; the rest goes by its top folder.
Layer layerOf(const QString& path)
{
    const QString name = path.section(QLatin1Char('/'), -1);
    if (path == QLatin1String("main.cpp") || name.startsWith(QLatin1String("frm"))
        || name.startsWith(QLatin1String("mdi")) || path.contains(QLatin1String("/ui/")))
        return Windows;
    const QString top = path.section(QLatin1Char('/'), 0, 0);
    if (top == QLatin1String("platform"))
        return Platform;
    if (top == QLatin1String("services"))
        return Services;
    return Core;
}

struct Include {
    QString file;
    int line;
    QString target;
};

std::vector<Include> includesUnder(const QString& src)
{
    static const QRegularExpression directive(QStringLiteral(R"re(^\s*#\s*include\s+"([^"]+)")re"));
    std::vector<Include> found;
    QDirIterator it(src, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        const QString relative = path.mid(src.size() + 1);
        int line = 0;
        while (!f.atEnd()) {
            ++line;
            const auto m = directive.match(QString::fromUtf8(f.readLine()));
            if (m.hasMatch())
                found.push_back({relative, line, m.captured(1)});
        }
    }
    return found;
}

} // namespace

TEST(IncludeDirection, NoIncludeReachesAHigherLayer)
{
    const QString src = QStringLiteral(VANTREL_SOURCE_DIR "/src");
    const std::vector<Include> includes = includesUnder(src);
    ASSERT_GT(includes.size(), 100u) << "the sources were not found under " << src.toStdString();

    QStringList upward;
    QStringList wholeRoutine;
    for (const Include& i : includes) {
        // The add-in links nothing of the program, and nothing links it.
        const bool addin = i.file.startsWith(QLatin1String("addin/"));
        if (addin != i.target.startsWith(QLatin1String("addin/"))) {
            upward << QStringLiteral("%1:%2 includes %3 across the add-in's boundary").arg(i.file).arg(i.line).arg(i.target);
            continue;
        }
        const Layer from = layerOf(i.file);
        const Layer to = layerOf(i.target);
        if (to > from)
            upward << QStringLiteral("%1:%2 (%3) includes %4 (%5)")
                          .arg(i.file).arg(i.line).arg(QLatin1String(layerName(from)), i.target, QLatin1String(layerName(to)));
        if (i.target == QLatin1String("routine/cRoutine.h") && from != Windows
            && !i.file.startsWith(QLatin1String("routine/")))
            wholeRoutine << QStringLiteral("%1:%2").arg(i.file).arg(i.line);
    }
    EXPECT_TRUE(upward.isEmpty()) << upward.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(wholeRoutine.isEmpty())
        << "core code outside src/routine takes what it needs of the open routine from services/OpenRoutinePort.h "
           "or routine/OpenRoutine.h, never cRoutine.h:\n"
        << wholeRoutine.join(QLatin1Char('\n')).toStdString();
}

// The rule itself, on the paths that decide it.
TEST(IncludeDirection, LayersByFolderAndWindowName)
{
    struct Case { const char* path; Layer layer; };
    const Case cases[] = {
        {"platform/db/Database.h", Platform}, {"platform/ui/QtMessagePort.h", Windows},
        {"services/cTranslator.h", Services}, {"services/frmAbout.h", Windows},
        {"services/ui/DialogSupport.h", Windows}, {"routine/cRoutine.h", Core},
        {"items/cGoal.h", Core},              {"journal/cScratchPad.h", Core},
        {"routine/frmRtnManager.h", Windows}, {"mainwindow/mdiMain.h", Windows},
        {"main.cpp", Windows},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(layerOf(QString::fromLatin1(c.path)), c.layer);
    }
}
