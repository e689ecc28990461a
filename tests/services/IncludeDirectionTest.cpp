// Folders are floors, and includes run down: platform < services < schema <
// items and engine < routine, journal, review, export < tree, the selection
// and the other subsystems < the main window's core < the windows (frm*,
// mdi*, every ui/ folder, the program's main). A core file may include its
// own floor or any floor below; folders of one floor may include each other
// one way only, and no chain of includes between folders may come back to
// where it started. Both spellings of an include count, "..." and <...>.
// Windows may include anything; nothing but a window includes a window.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

namespace {

constexpr int kWindows = 9;
constexpr int kUnknown = -1;

// The floor of a folder under src/; kUnknown for a folder the rule does not know.
int folderFloor(const QString& folder)
{
    static const std::map<QString, int> floors = {
        {QStringLiteral("platform"), 1},   {QStringLiteral("services"), 2}, {QStringLiteral("schema"), 3},
        {QStringLiteral("items"), 4},      {QStringLiteral("engine"), 4},   {QStringLiteral("routine"), 5},
        {QStringLiteral("journal"), 5},    {QStringLiteral("review"), 5},   {QStringLiteral("export"), 5},
        {QStringLiteral("tree"), 6},       {QStringLiteral("calendar"), 6}, {QStringLiteral("reports"), 6},
        {QStringLiteral("listview"), 6},   {QStringLiteral("editors"), 6},  {QStringLiteral("options"), 6},
        {QStringLiteral("import"), 6},     {QStringLiteral("addin"), 6},    {QStringLiteral("selection"), 6},
        {QStringLiteral("mainwindow"), 7}, {QStringLiteral("ui"), kWindows},
    };
    const auto it = floors.find(folder);
    return it == floors.end() ? kUnknown : it->second;
}

QString topFolder(const QString& path) { return path.section(QLatin1Char('/'), 0, 0); }

bool isWindow(const QString& path)
{
    const QString name = path.section(QLatin1Char('/'), -1);
    return !path.contains(QLatin1Char('/')) || name.startsWith(QLatin1String("frm"))
        || name.startsWith(QLatin1String("mdi")) || (QLatin1Char('/') + path).contains(QLatin1String("/ui/"));
}

// A path relative to src/.
int floorOf(const QString& path)
{
    return isWindow(path) ? kWindows : folderFloor(topFolder(path));
}

struct Include {
    QString file;    // relative to src/
    int line;
    QString target;  // the included project header, relative to src/
};

// Every include of a project header under src: "..." or <...>, resolved
// beside the including file first, then from src/. Library headers
// (<QString>, <sys/stat.h>) resolve to nothing there and are left out.
std::vector<Include> includesUnder(const QString& src)
{
    static const QRegularExpression directive(QStringLiteral(R"re(^\s*#\s*include\s*[<"]([^>"]+)[>"])re"));
    const QDir root(src);
    std::vector<Include> found;
    QDirIterator it(src, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        const QString relative = root.relativeFilePath(path);
        const QString folder = QFileInfo(path).path();
        int line = 0;
        while (!f.atEnd()) {
            ++line;
            const auto m = directive.match(QString::fromUtf8(f.readLine()));
            if (!m.hasMatch())
                continue;
            const QString name = m.captured(1);
            if (QFileInfo::exists(folder + QLatin1Char('/') + name))
                found.push_back({relative, line, root.relativeFilePath(QDir::cleanPath(folder + QLatin1Char('/') + name))});
            else if (QFileInfo::exists(src + QLatin1Char('/') + name))
                found.push_back({relative, line, QDir::cleanPath(name)});
        }
    }
    return found;
}

QString at(const Include& i) { return QStringLiteral("%1:%2").arg(i.file).arg(i.line); }

// What breaks the floors under src, one line each: file, line and rule.
QStringList violationsUnder(const QString& src)
{
    const std::vector<Include> includes = includesUnder(src);
    QStringList broken;
    // Folder A includes folder B, with the first include that shows it.
    std::map<QString, std::map<QString, const Include*>> edges;
    for (const Include& i : includes) {
        // The add-in links nothing of the program, and nothing links it.
        const bool addin = topFolder(i.file) == QLatin1String("addin") && i.file.contains(QLatin1Char('/'));
        if (addin != (topFolder(i.target) == QLatin1String("addin"))) {
            broken << QStringLiteral("%1: includes %2 across the add-in's boundary").arg(at(i), i.target);
            continue;
        }
        const int from = floorOf(i.file);
        const int to = floorOf(i.target);
        if (from == kUnknown || to == kUnknown) {
            broken << QStringLiteral("%1: includes %2, and folder %3 has no floor")
                          .arg(at(i), i.target, topFolder(from == kUnknown ? i.file : i.target));
            continue;
        }
        if (from == kWindows)
            continue;
        if (to > from) {
            broken << QStringLiteral("%1: includes %2 upward: floor %3 (%4) may not include %5 above it")
                          .arg(at(i), i.target)
                          .arg(from)
                          .arg(topFolder(i.file),
                               to == kWindows ? QStringLiteral("the windows (frm*, mdi*, ui/)")
                                              : QStringLiteral("floor %1 (%2)").arg(to).arg(topFolder(i.target)));
            continue;
        }
        const QString a = topFolder(i.file);
        const QString b = topFolder(i.target);
        if (a != b && !edges[a].count(b))
            edges[a][b] = &i;
        if (i.target == QLatin1String("routine/cRoutine.h") && a != QLatin1String("routine"))
            broken << QStringLiteral("%1: includes routine/cRoutine.h: core code outside src/routine takes the open "
                                     "routine from services/OpenRoutinePort.h or routine/OpenRoutine.h")
                          .arg(at(i));
    }

    // Cycles between folders: a depth-first walk that meets a folder still on
    // its path names the loop with one include for each step.
    std::map<QString, int> state;  // 0 new, 1 on the path, 2 done
    QStringList path;
    std::set<QString> reported;
    std::function<void(const QString&)> visit = [&](const QString& folder) {
        state[folder] = 1;
        path << folder;
        for (const auto& [next, include] : edges[folder]) {
            if (state[next] == 1) {
                const QStringList loop = path.mid(path.indexOf(next)) << next;
                QStringList steps;
                for (int k = 0; k + 1 < loop.size(); ++k)
                    steps << at(*edges[loop[k]][loop[k + 1]]) + QStringLiteral(" includes ")
                                 + edges[loop[k]][loop[k + 1]]->target;
                QStringList sorted = loop.mid(1);
                sorted.sort();
                if (reported.insert(sorted.join(QLatin1Char(','))).second)
                    broken << QStringLiteral("%1: folder cycle %2 (%3)")
                                  .arg(at(*edges[loop[0]][loop[1]]), loop.join(QStringLiteral(" -> ")),
                                       steps.join(QStringLiteral("; ")));
            } else if (state[next] == 0) {
                visit(next);
            }
        }
        path.removeLast();
        state[folder] = 2;
    };
    std::vector<QString> folders;
    for (const auto& [folder, targets] : edges)
        folders.push_back(folder);
    for (const QString& folder : folders) {
        if (state[folder] == 0)
            visit(folder);
    }
    return broken;
}

// A small source tree in a temporary folder: each file with its text.
class PlantedTree {
public:
    PlantedTree() { EXPECT_TRUE(m_dir.isValid()); }
    void add(const QString& path, const QString& text = QString())
    {
        const QString full = m_dir.path() + QLatin1Char('/') + path;
        QDir().mkpath(QFileInfo(full).path());
        QFile f(full);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
    QStringList violations() const { return violationsUnder(m_dir.path()); }

private:
    QTemporaryDir m_dir;
};

QString spelled(const QString& target, bool angle)
{
    return angle ? QStringLiteral("#include <%1>\n").arg(target) : QStringLiteral("#include \"%1\"\n").arg(target);
}

} // namespace

// Each include that the floors refuse, planted in a tree of its own in both
// spellings, is refused once, with its file, its line and the rule.
TEST(IncludeDirection, RefusesEveryPlantedIncludeInBothSpellings)
{
    struct Case {
        const char* name;
        const char* file;
        const char* target;
        const char* rule;
    };
    const Case cases[] = {
        {"items on the tree", "items/cGoal.cpp", "tree/cTree.h", "upward: floor 4 (items) may not include floor 6 (tree)"},
        {"items on the main window", "items/cEvent.cpp", "mainwindow/MainCommands.h",
         "upward: floor 4 (items) may not include floor 7 (mainwindow)"},
        {"the routine on the main window", "routine/cLogin.cpp", "mainwindow/MainCommands.h",
         "upward: floor 5 (routine) may not include floor 7 (mainwindow)"},
        {"services on the routine", "services/Goal.cpp", "routine/RoutineSchema.h",
         "upward: floor 2 (services) may not include floor 5 (routine)"},
        {"the platform on services", "platform/db/Database.cpp", "services/ProgramState.h",
         "upward: floor 1 (platform) may not include floor 2 (services)"},
        {"the engine on the routine", "engine/PatternWalk.cpp", "routine/OpenRoutine.h",
         "upward: floor 4 (engine) may not include floor 5 (routine)"},
        {"core code on a window", "routine/cRoutine.cpp", "routine/frmRtnManager.h",
         "upward: floor 5 (routine) may not include the windows"},
        {"a folder with no floor", "items/cGoal.cpp", "gadgets/Widget.h", "folder gadgets has no floor"},
    };
    for (const Case& c : cases) {
        for (const bool angle : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (angle ? " <...>" : " \"...\""));
            PlantedTree tree;
            tree.add(QLatin1String(c.target));
            tree.add(QLatin1String(c.file), QStringLiteral("#pragma once\n#include <QString>\n") + spelled(QLatin1String(c.target), angle));
            const QStringList found = tree.violations();
            ASSERT_EQ(found.size(), 1) << found.join(QLatin1Char('\n')).toStdString();
            const QString expected = QStringLiteral("%1:3: includes %2").arg(QLatin1String(c.file), QLatin1String(c.target));
            EXPECT_TRUE(found[0].startsWith(expected)) << found[0].toStdString();
            EXPECT_TRUE(found[0].contains(QLatin1String(c.rule))) << found[0].toStdString();
        }
    }
}

// Folders of one floor may lean on each other one way; both ways, or round a
// longer loop, is a cycle, named with an include for each step.
TEST(IncludeDirection, RefusesCyclesBetweenFolders)
{
    for (const bool angle : {false, true}) {
        SCOPED_TRACE(angle ? "<...>" : "\"...\"");
        PlantedTree oneWay;
        oneWay.add(QStringLiteral("journal/cJournal.h"));
        oneWay.add(QStringLiteral("routine/PreferencesRow.cpp"), spelled(QStringLiteral("journal/cJournal.h"), angle));
        EXPECT_TRUE(oneWay.violations().isEmpty()) << oneWay.violations().join(QLatin1Char('\n')).toStdString();

        PlantedTree bothWays;
        bothWays.add(QStringLiteral("journal/cJournal.h"));
        bothWays.add(QStringLiteral("review/cDRManager.h"));
        bothWays.add(QStringLiteral("journal/cScratchPad.cpp"), spelled(QStringLiteral("review/cDRManager.h"), angle));
        bothWays.add(QStringLiteral("review/cDRManager.cpp"),
                     QStringLiteral("\n") + spelled(QStringLiteral("journal/cJournal.h"), angle));
        const QStringList found = bothWays.violations();
        ASSERT_EQ(found.size(), 1) << found.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(found[0].contains(QLatin1String("folder cycle journal -> review -> journal"))) << found[0].toStdString();
        EXPECT_TRUE(found[0].contains(QLatin1String("journal/cScratchPad.cpp:1 includes review/cDRManager.h")));
        EXPECT_TRUE(found[0].contains(QLatin1String("review/cDRManager.cpp:2 includes journal/cJournal.h")));

        PlantedTree roundThree;
        roundThree.add(QStringLiteral("tree/a.h"), spelled(QStringLiteral("calendar/b.h"), angle));
        roundThree.add(QStringLiteral("calendar/b.h"), spelled(QStringLiteral("reports/c.h"), angle));
        roundThree.add(QStringLiteral("reports/c.h"), spelled(QStringLiteral("tree/a.h"), angle));
        const QStringList loop = roundThree.violations();
        ASSERT_EQ(loop.size(), 1) << loop.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(loop[0].contains(QLatin1String("folder cycle"))) << loop[0].toStdString();
    }
}

// What the floors allow: down, within a folder (also by a bare name), from a
// window to anything, and library headers.
TEST(IncludeDirection, AllowsWhatRunsDown)
{
    PlantedTree tree;
    tree.add(QStringLiteral("platform/db/Database.h"));
    tree.add(QStringLiteral("services/ProgramState.h"), QStringLiteral("#include <platform/db/Database.h>\n"));
    tree.add(QStringLiteral("schema/RoutineSchema.h"), QStringLiteral("#include \"platform/db/Database.h\"\n"));
    tree.add(QStringLiteral("items/cGoal.h"), QStringLiteral("#include \"schema/RoutineSchema.h\"\n#include <QString>\n"));
    tree.add(QStringLiteral("items/cEvent.cpp"), QStringLiteral("#include \"cGoal.h\"\n#include <sys/stat.h>\n"));
    tree.add(QStringLiteral("engine/OccurrenceStore.cpp"), QStringLiteral("#include \"items/cGoal.h\"\n"));
    tree.add(QStringLiteral("mainwindow/mdiMain.h"), QStringLiteral("#include \"engine/OccurrenceStore.cpp\"\n"));
    tree.add(QStringLiteral("routine/frmRtnManager.cpp"), QStringLiteral("#include \"mainwindow/mdiMain.h\"\n"));
    tree.add(QStringLiteral("mainwindow/ui/CoachPane.cpp"), QStringLiteral("#include <routine/frmRtnManager.cpp>\n"));
    EXPECT_TRUE(tree.violations().isEmpty()) << tree.violations().join(QLatin1Char('\n')).toStdString();
}

TEST(IncludeDirection, TheSourcesHoldTheFloors)
{
    const QString src = QStringLiteral(VANTREL_SOURCE_DIR "/src");
    ASSERT_GT(includesUnder(src).size(), 100u) << "the sources were not found under " << src.toStdString();
    const QStringList found = violationsUnder(src);
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

// The rule itself, on the paths that decide it.
TEST(IncludeDirection, FloorsByFolderAndWindowName)
{
    struct Case { const char* path; int floor; };
    const Case cases[] = {
        {"platform/db/Database.h", 1},     {"ui/QtMessagePort.h", kWindows},
        {"services/cTranslator.h", 2},     {"services/frmAbout.h", kWindows},
        {"services/ui/DialogSupport.h", kWindows}, {"schema/RoutineSchema.h", 3},
        {"items/cGoal.h", 4},              {"engine/PatternWalk.h", 4},
        {"routine/cRoutine.h", 5},         {"journal/cScratchPad.h", 5},
        {"tree/cTree.h", 6},               {"tree/ui/TreePane.h", kWindows},
        {"mainwindow/MainCommands.h", 7},  {"routine/frmRtnManager.h", kWindows},
        {"mainwindow/mdiMain.h", kWindows}, {"main.cpp", kWindows},
        {"gadgets/Widget.h", kUnknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(floorOf(QString::fromLatin1(c.path)), c.floor);
    }
}
