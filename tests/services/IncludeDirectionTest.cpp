// Folders are floors, and includes run down: platform < services < schema <
// items and engine < routine, journal, review, export < tree, the selection
// and the other subsystems < the main window's core < the windows (frm*,
// mdi*, every ui/ folder, the program's main). A core file may include its
// own floor or any floor below; folders of one floor may include each other
// one way only, and no chain of includes between folders may come back to
// where it started. Both spellings of an include count, "..." and <...>.
// Windows may include anything; nothing but a window includes a window.
// Below the floors, no chain of includes between units may come back to
// where it started either, windows included: a unit is a header with the
// sources of the same name (X.h, X.cpp, X.inl) and the header-less sources
// that add to its class (XPart.cpp beside X.h).

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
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

// Every suffix a C++ source or header may carry: an include hidden in an
// inline part (.inl, .ipp) counts as much as one in a .cpp.
const QStringList& headerSuffixes()
{
    static const QStringList suffixes = {QStringLiteral("h"), QStringLiteral("hh"), QStringLiteral("hpp"),
                                         QStringLiteral("hxx"), QStringLiteral("h++")};
    return suffixes;
}

const QStringList& sourceSuffixes()
{
    static const QStringList suffixes = headerSuffixes() + QStringList{
        QStringLiteral("inl"), QStringLiteral("ipp"), QStringLiteral("tpp"), QStringLiteral("txx"),
        QStringLiteral("c"), QStringLiteral("cc"), QStringLiteral("cpp"), QStringLiteral("cxx"),
        QStringLiteral("c++"), QStringLiteral("ixx"), QStringLiteral("cppm")};
    return suffixes;
}

QStringList sourcePatterns()
{
    QStringList patterns;
    for (const QString& suffix : sourceSuffixes())
        patterns << QStringLiteral("*.") + suffix;
    return patterns;
}

// Every include of a project file under src: "..." or <...>, resolved
// beside the including file first, then from src/. Library headers
// (<QString>, <sys/stat.h>) resolve to nothing there and are left out.
// In the order of file and line.
std::vector<Include> includesUnder(const QString& src)
{
    static const QRegularExpression directive(QStringLiteral(R"re(^\s*#\s*include\s*[<"]([^>"]+)[>"])re"));
    const QDir root(src);
    std::vector<Include> found;
    QDirIterator it(src, sourcePatterns(), QDir::Files, QDirIterator::Subdirectories);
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
    std::sort(found.begin(), found.end(), [](const Include& a, const Include& b) {
        return a.file != b.file ? a.file < b.file : a.line < b.line;
    });
    return found;
}

QString at(const Include& i) { return QStringLiteral("%1:%2").arg(i.file).arg(i.line); }

// The unit of each file: the path of its header without the suffix. A
// source without a header of its own belongs to the longest header of its
// folder that its name starts with (cRoutineDateFormats.cpp to
// cRoutine.h); a file with neither is a unit alone.
class Units {
public:
    explicit Units(const QString& src)
    {
        QDirIterator it(src, sourcePatterns(), QDir::Files, QDirIterator::Subdirectories);
        const QDir root(src);
        while (it.hasNext()) {
            const QString path = root.relativeFilePath(it.next());
            if (headerSuffixes().contains(QFileInfo(path).completeSuffix()))
                m_headers.insert(withoutSuffix(path));
        }
    }

    QString of(const QString& path) const
    {
        const QString own = withoutSuffix(path);
        if (m_headers.count(own))
            return own;
        const QString folder = own.contains(QLatin1Char('/')) ? own.section(QLatin1Char('/'), 0, -2) : QString();
        QString best;
        for (const QString& header : m_headers) {
            const QString headerFolder =
                header.contains(QLatin1Char('/')) ? header.section(QLatin1Char('/'), 0, -2) : QString();
            if (headerFolder == folder && own.startsWith(header) && header.size() > best.size())
                best = header;
        }
        return best.isEmpty() ? own : best;
    }

private:
    static QString withoutSuffix(const QString& path)
    {
        const QFileInfo info(path);
        const QString name = info.fileName().section(QLatin1Char('.'), 0, 0);
        return info.path() == QLatin1String(".") ? name : info.path() + QLatin1Char('/') + name;
    }

    std::set<QString> m_headers;
};

// A set of units that include each other round a loop, with every include
// between them: each lies on a loop.
struct UnitCycle {
    std::set<QString> units;
    QStringList includes;
    QString text() const
    {
        const QStringList names(units.begin(), units.end());
        return QStringLiteral("%1: file cycle between units %2 (%3)")
            .arg(includes.first().section(QLatin1Char(' '), 0, 0), names.join(QStringLiteral(", ")),
                 includes.join(QStringLiteral("; ")));
    }
};

// The cycles between units: the strongly connected sets of the unit graph
// (Tarjan's walk), each named once whatever the number of its loops.
std::vector<UnitCycle> unitCycles(const QString& src, const std::vector<Include>& includes)
{
    const Units units(src);
    std::map<QString, std::map<QString, const Include*>> edges;
    for (const Include& i : includes) {
        const QString from = units.of(i.file);
        const QString to = units.of(i.target);
        if (from != to && !edges[from].count(to))
            edges[from][to] = &i;
    }
    std::map<QString, int> index;
    std::map<QString, int> low;
    QStringList stack;
    std::set<QString> onStack;
    std::vector<UnitCycle> cycles;
    std::function<void(const QString&)> connect = [&](const QString& unit) {
        index[unit] = low[unit] = int(index.size());
        stack << unit;
        onStack.insert(unit);
        for (const auto& [next, include] : edges[unit]) {
            if (!index.count(next)) {
                connect(next);
                low[unit] = std::min(low[unit], low[next]);
            } else if (onStack.count(next)) {
                low[unit] = std::min(low[unit], index[next]);
            }
        }
        if (low[unit] != index[unit])
            return;
        UnitCycle cycle;
        QString member;
        do {
            member = stack.takeLast();
            onStack.erase(member);
            cycle.units.insert(member);
        } while (member != unit);
        if (cycle.units.size() < 2)
            return;
        for (const QString& from : cycle.units) {
            for (const auto& [to, include] : edges[from]) {
                if (cycle.units.count(to))
                    cycle.includes << at(*include) + QStringLiteral(" includes ") + include->target;
            }
        }
        cycles.push_back(cycle);
    };
    std::vector<QString> all;
    for (const auto& [unit, targets] : edges)
        all.push_back(unit);
    for (const QString& unit : all) {
        if (!index.count(unit))
            connect(unit);
    }
    return cycles;
}

// A cycle that exists while the change that breaks it is under way: the
// units it may still hold (any part of them), and that change.
struct AllowedCycle {
    std::set<QString> units;
    const char* brokenBy;
};

// What breaks the floors under src, one line each: file, line and rule. A
// cycle between units within an allowed one is printed, not refused.
QStringList violationsUnder(const QString& src, const std::vector<AllowedCycle>& allowed = {})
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
        if (from == kWindows) {
            // A window reaches another window folder's windows only through
            // the main window's registry and ports; the pieces windows share
            // live on their own floor, ui/. The main window, which opens the
            // others, and the program's main may include any of them.
            const QString a = topFolder(i.file);
            const QString b = topFolder(i.target);
            const bool opensOthers = a == QLatin1String("mainwindow") || !i.file.contains(QLatin1Char('/'));
            if (to == kWindows && a != b && b != QLatin1String("ui") && !opensOthers)
                broken << QStringLiteral("%1: includes %2 of another window folder: windows share pieces through ui/ "
                                         "and reach each other through the main window's registry")
                              .arg(at(i), i.target);
            continue;
        }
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

    for (const UnitCycle& cycle : unitCycles(src, includes)) {
        const auto within = std::find_if(allowed.begin(), allowed.end(), [&](const AllowedCycle& a) {
            return std::includes(a.units.begin(), a.units.end(), cycle.units.begin(), cycle.units.end());
        });
        if (within == allowed.end())
            broken << cycle.text();
        else
            std::cout << "allowed until " << within->brokenBy << ": " << cycle.text().toStdString() << '\n';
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
    QStringList violations(const std::vector<AllowedCycle>& allowed = {}) const
    {
        return violationsUnder(m_dir.path(), allowed);
    }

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
        {"a window on another folder's ui/", "journal/frmJournal.cpp", "calendar/ui/MonthCalendar.h",
         "of another window folder"},
        {"a window on another folder's window", "routine/frmRtnManager.cpp", "import/frmImpSetup.h",
         "of another window folder"},
        {"a ui/ piece on another folder's ui/", "options/ui/StyleGrid.cpp", "reports/ui/ReportLayout.h",
         "of another window folder"},
        {"the shared floor on a window folder", "ui/ColorButton.cpp", "editors/ui/EditorPage.h",
         "of another window folder"},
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

        // Round three folders through files that form no loop themselves.
        PlantedTree roundThree;
        roundThree.add(QStringLiteral("tree/a.h"), spelled(QStringLiteral("calendar/b.h"), angle));
        roundThree.add(QStringLiteral("calendar/c.h"), spelled(QStringLiteral("reports/d.h"), angle));
        roundThree.add(QStringLiteral("reports/e.h"), spelled(QStringLiteral("tree/f.h"), angle));
        roundThree.add(QStringLiteral("calendar/b.h"));
        roundThree.add(QStringLiteral("reports/d.h"));
        roundThree.add(QStringLiteral("tree/f.h"));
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
    tree.add(QStringLiteral("mainwindow/MainCommands.h"), QStringLiteral("#include \"engine/OccurrenceStore.cpp\"\n"));
    tree.add(QStringLiteral("routine/frmRtnManager.cpp"), QStringLiteral("#include \"mainwindow/MainCommands.h\"\n"));
    // A window on the shared floor; the main window on any window.
    tree.add(QStringLiteral("ui/ColorButton.h"), QStringLiteral("#include \"services/ProgramState.h\"\n"));
    tree.add(QStringLiteral("journal/frmJournal.cpp"), QStringLiteral("#include \"ui/ColorButton.h\"\n"));
    tree.add(QStringLiteral("mainwindow/ui/StartUp.cpp"), QStringLiteral("#include \"journal/frmJournal.cpp\"\n"));
    tree.add(QStringLiteral("mainwindow/ui/CoachPane.cpp"), QStringLiteral("#include <routine/frmRtnManager.cpp>\n"));
    // Within one unit: a header, its inline part and its sources.
    tree.add(QStringLiteral("engine/PatternWalk.h"), QStringLiteral("#include \"engine/PatternWalk.inl\"\n"));
    tree.add(QStringLiteral("engine/PatternWalk.inl"), QStringLiteral("#include \"engine/PatternWalk.h\"\n"));
    tree.add(QStringLiteral("engine/PatternWalkDates.cpp"), QStringLiteral("#include \"engine/PatternWalk.h\"\n"));
    tree.add(QStringLiteral("engine/PatternWalk.cpp"), QStringLiteral("#include \"engine/PatternWalkDates.cpp\"\n"));
    EXPECT_TRUE(tree.violations().isEmpty()) << tree.violations().join(QLatin1Char('\n')).toStdString();
}

// Cycles between units that src/ may hold while a change breaks them, each
// named with its units and the step that breaks it; none is left.
const std::vector<AllowedCycle>& cyclesBeingBroken()
{
    static const std::vector<AllowedCycle> allowed = {
    };
    return allowed;
}

TEST(IncludeDirection, TheSourcesHoldTheFloors)
{
    const QString src = QStringLiteral(VANTREL_SOURCE_DIR "/src");
    ASSERT_GT(includesUnder(src).size(), 100u) << "the sources were not found under " << src.toStdString();
    const QStringList found = violationsUnder(src, cyclesBeingBroken());
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

// Units include each other round a loop through any of their files, also
// when no file includes itself again: a source and its header are one unit,
// and so are a class's header-less part sources and its inline parts.
// Windows form cycles as much as core code does.
TEST(IncludeDirection, RefusesCyclesBetweenUnits)
{
    struct File {
        const char* path;
        const char* includes;
        bool onTheLoop = true;  // false for an include within the unit
    };
    struct Case {
        const char* name;
        std::vector<File> files;
        const char* units;
    };
    const Case cases[] = {
        {"a source includes a header whose source includes its own",
         {{"routine/cRoutine.h", ""}, {"routine/cRoutine.cpp", "routine/RoutineSession.h"},
          {"routine/RoutineSession.h", ""}, {"routine/RoutineSession.cpp", "routine/cRoutine.h"}},
         "routine/RoutineSession, routine/cRoutine"},
        {"three headers round",
         {{"items/A.h", "items/B.h"}, {"items/B.h", "items/C.h"}, {"items/C.h", "items/A.h"}},
         "items/A, items/B, items/C"},
        {"a part source of the class",
         {{"routine/cRoutine.h", ""}, {"routine/cRoutineDateFormats.cpp", "routine/UserDateFormat.h"},
          {"routine/UserDateFormat.h", ""}, {"routine/UserDateFormat.cpp", "routine/cRoutine.h"}},
         "routine/UserDateFormat, routine/cRoutine"},
        {"an inline part",
         {{"engine/Walk.h", "engine/Walk.inl", false}, {"engine/Walk.inl", "engine/Frame.h"}, {"engine/Frame.h", ""},
          {"engine/Frame.ipp", "engine/Walk.h"}},
         "engine/Frame, engine/Walk"},
        {"windows of one folder",
         {{"calendar/ui/TimeGridView.h", ""}, {"calendar/ui/TimeGridView.cpp", "calendar/frmCalendar.h"},
          {"calendar/frmCalendar.h", ""}, {"calendar/frmCalendarViews.cpp", "calendar/ui/TimeGridView.h"}},
         "calendar/frmCalendar, calendar/ui/TimeGridView"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlantedTree tree;
        for (const File& f : c.files) {
            const QString target = QLatin1String(f.includes);
            tree.add(QLatin1String(f.path), target.isEmpty() ? QString() : QStringLiteral("#pragma once\n") + spelled(target, false));
        }
        const QStringList found = tree.violations();
        ASSERT_EQ(found.size(), 1) << found.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(found[0].contains(QStringLiteral("file cycle between units %1 (").arg(QLatin1String(c.units))))
            << found[0].toStdString();
        // Every include of the loop is named, with its line.
        for (const File& f : c.files) {
            if (*f.includes && f.onTheLoop)
                EXPECT_TRUE(found[0].contains(QStringLiteral("%1:2 includes %2").arg(QLatin1String(f.path), QLatin1String(f.includes))))
                    << found[0].toStdString();
        }
    }
}

// An include is read from every kind of source file, and refused upward
// whichever file holds it.
TEST(IncludeDirection, ReadsEverySourceSuffix)
{
    for (const char* suffix : {"h", "cpp", "inl", "ipp", "tpp", "hpp", "hh", "cc", "cxx", "c"}) {
        SCOPED_TRACE(suffix);
        PlantedTree tree;
        tree.add(QStringLiteral("tree/cTree.h"));
        const QString file = QStringLiteral("items/cGoal.") + QLatin1String(suffix);
        tree.add(file, spelled(QStringLiteral("tree/cTree.h"), true));
        const QStringList found = tree.violations();
        ASSERT_EQ(found.size(), 1) << found.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(found[0].startsWith(file + QStringLiteral(":1: includes tree/cTree.h upward"))) << found[0].toStdString();
    }
    // An inline part is a target like any header.
    PlantedTree inlinePart;
    inlinePart.add(QStringLiteral("tree/cTree.inl"));
    inlinePart.add(QStringLiteral("items/cGoal.h"), spelled(QStringLiteral("tree/cTree.inl"), false));
    ASSERT_EQ(inlinePart.violations().size(), 1);
    EXPECT_TRUE(inlinePart.violations()[0].contains(QLatin1String("includes tree/cTree.inl upward")));
}

// A cycle inside an allowed one (what is left of it while it is being
// broken) passes; one that reaches a unit outside it fails.
TEST(IncludeDirection, AllowsOnlyWhatIsLeftOfAnAllowedCycle)
{
    const std::vector<AllowedCycle> allowed = {{{"items/A", "items/B", "items/C"}, "the change under way"}};
    PlantedTree within;
    within.add(QStringLiteral("items/A.h"), spelled(QStringLiteral("items/B.h"), false));
    within.add(QStringLiteral("items/B.h"), spelled(QStringLiteral("items/A.h"), false));
    EXPECT_TRUE(within.violations(allowed).isEmpty()) << within.violations(allowed).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(within.violations().size(), 1);

    PlantedTree beyond;
    beyond.add(QStringLiteral("items/A.h"), spelled(QStringLiteral("items/D.h"), false));
    beyond.add(QStringLiteral("items/D.h"), spelled(QStringLiteral("items/A.h"), false));
    ASSERT_EQ(beyond.violations(allowed).size(), 1);
    EXPECT_TRUE(beyond.violations(allowed)[0].contains(QLatin1String("file cycle between units items/A, items/D")));
}

// The rule itself, on the paths that decide it.
TEST(IncludeDirection, FloorsByFolderAndWindowName)
{
    struct Case { const char* path; int floor; };
    const Case cases[] = {
        {"platform/db/Database.h", 1},     {"ui/QtMessagePort.h", kWindows},
        {"services/cTranslator.h", 2},     {"ui/frmAbout.h", kWindows},
        {"ui/DialogSupport.h", kWindows}, {"schema/RoutineSchema.h", 3},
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
