// Help topics: every topic path the sources name ("Vantrel6/Welcome.htm")
// has a page in the help folder and beside the built program, the scan
// itself catches a topic without a page, and a missing page is told in a
// message instead of opening nothing.

#include "services/HelpTopics.h"
#include "services/ProgramState.h"
#include "testsupport/ScriptedPorts.h"
#include "testsupport/TempFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <vector>

namespace {

const QString kSourceDir = QStringLiteral(VANTREL_SOURCE_DIR);
const QString kBuildDir = QStringLiteral(VANTREL_BUILD_DIR);

struct TopicUse {
    QString topic;
    QString where;
};

// The topic paths written as literals in the sources under a folder.
std::vector<TopicUse> topicsNamedIn(const QString& sourceFolder)
{
    static const QRegularExpression literal(QStringLiteral(R"re("(Vantrel6/[^"%\\]+\.htm)")re"));
    std::vector<TopicUse> uses;
    QDirIterator it(sourceFolder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = literal.globalMatch(text); m.hasNext();) {
            const auto match = m.next();
            const int line = int(text.left(match.capturedStart()).count(QLatin1Char('\n'))) + 1;
            uses.push_back({match.captured(1), QStringLiteral("%1:%2").arg(QDir(sourceFolder).relativeFilePath(path)).arg(line)});
        }
    }
    return uses;
}

// The uses whose topic has no page in the help folder, one line each.
QStringList topicsWithoutPage(const QString& sourceFolder, const QString& helpFolder)
{
    QStringList missing;
    for (const TopicUse& use : topicsNamedIn(sourceFolder))
        if (!QFileInfo(helpFolder + QLatin1Char('/') + use.topic).isFile())
            missing << QStringLiteral("%1 names \"%2\", which has no page").arg(use.where, use.topic);
    return missing;
}

void writeFile(const QString& path, const QByteArray& contents)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contents);
}

} // namespace

TEST(HelpCoverageTest, EveryTopicTheSourcesNameHasAPageInstalledWithTheProgram)
{
    const std::vector<TopicUse> uses = topicsNamedIn(kSourceDir + QStringLiteral("/src"));
    QSet<QString> topics;
    for (const TopicUse& use : uses)
        topics.insert(use.topic);
    // The scan sees the topics it must: the main window's and a dialog's.
    EXPECT_TRUE(topics.contains(QStringLiteral("Vantrel6/Priority_Editor.htm")));
    EXPECT_TRUE(topics.contains(QStringLiteral("Vantrel6/Global_Settings.htm")));

    const QStringList missing = topicsWithoutPage(kSourceDir + QStringLiteral("/src"), kSourceDir + QStringLiteral("/data/help"));
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char('\n')).toStdString();

    // The build puts the pages beside the program, where they are looked up.
    for (const QString& topic : topics)
        EXPECT_TRUE(QFileInfo(kBuildDir + QStringLiteral("/help/") + topic).isFile()) << topic.toStdString();

    // The main window's own pages are there whether or not its code names
    // them yet.
    for (const char* page : {"Welcome", "Understanding_the_Vantrel_Concept", "Where_to_Start",
                             "What_to_do_Daily_with_Vantrel", "Vantrel_Main_Screen"})
        EXPECT_TRUE(QFileInfo(kSourceDir + QStringLiteral("/data/help/Vantrel6/%1.htm").arg(QLatin1String(page))).isFile())
            << page;
}

TEST(HelpCoverageTest, TheScanNamesASourceWhoseTopicHasNoPage)
{
    TempFolder folder;
    const QString sources = folder.file(QStringLiteral("src"));
    const QString help = folder.file(QStringLiteral("help"));
    writeFile(sources + QStringLiteral("/windows/frmSample.cpp"),
              "void frmSample::Help()\n"
              "{\n"
              "    HelpTopics::Show(QStringLiteral(\"Vantrel6/Sample_Window.htm\"));\n"
              "}\n"
              "const QString kOther = QStringLiteral(\"Vantrel6/No_Such_Page.htm\");\n");
    writeFile(help + QStringLiteral("/Vantrel6/Sample_Window.htm"), "<html></html>");

    const QStringList missing = topicsWithoutPage(sources, help);
    ASSERT_EQ(missing.size(), 1) << missing.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(missing.first(),
              QStringLiteral("windows/frmSample.cpp:5 names \"Vantrel6/No_Such_Page.htm\", which has no page"));

    // With its page written the source passes.
    writeFile(help + QStringLiteral("/Vantrel6/No_Such_Page.htm"), "<html></html>");
    EXPECT_TRUE(topicsWithoutPage(sources, help).isEmpty());
}

TEST(HelpCoverageTest, APageIsOpenedInTheBrowserAndAMissingOneIsTold)
{
    ProgramStateGuard state;
    TempFolder folder;
    writeFile(folder.file(QStringLiteral("help/Vantrel6/Welcome.htm")), "<html></html>");
    RecordingShellPort shell;
    ScriptedMessagePort messages;

    struct Case {
        const char* name;
        QString helpFilePath;
    };
    const Case cases[] = {
        {"the help folder", folder.file(QStringLiteral("help"))},
        {"the help folder with a slash", folder.file(QStringLiteral("help/"))},
        {"a file beside the help folder", folder.file(QStringLiteral("Vantrel2008.chm"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramState::current().HelpFilePath = c.helpFilePath;
        shell.opened.clear();
        messages.clear();

        HelpTopics::Show(QStringLiteral("Vantrel6/Welcome.htm"));
        ASSERT_EQ(shell.opened.size(), 1);
        EXPECT_EQ(shell.opened.first(), QUrl::fromLocalFile(folder.file(QStringLiteral("help/Vantrel6/Welcome.htm"))));
        EXPECT_EQ(messages.count(), 0);

        HelpTopics::Show(QStringLiteral("Vantrel6/Not_Written.htm"));
        EXPECT_EQ(shell.opened.size(), 1);
        ASSERT_EQ(messages.count(), 1);
        EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("Vantrel6/Not_Written.htm")))
            << messages.last().prompt.toStdString();
        EXPECT_EQ(messages.last().title, QStringLiteral("Help"));
    }
}
